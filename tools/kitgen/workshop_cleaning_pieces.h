#pragma once
// Pieces of the Workshop's cleaning activities (grade 2: "L3" garage, "L4" driver, "L5" sorting, "L6" wash
// bay) and what the mechanic says in each, line by line: the typed bubble text, kept here so that it can
// be voiced from one place. Canvas units; content stays within 500 of the centre (the 4:3 safe area).
#include <string>
#include <vector>

#include "tools/kitgen/kitgen.h"

namespace kitgen::cleaning {

// The mechanic's lines, in the order each activity types them.
inline const std::vector<std::string> kGarageLines = {
    "What a mess! Spanners in the toolbox, balls on the shelf.",
    "Now clean up: rub each tool until its bar is full!",
    "Sparkling! The garage is tidy again.",
};
inline const std::vector<std::string> kDriverLines = {
    "Oh no, the driver is muddy! Scrub her with the sponge.",
    "Knock the dried mud off with the brush!",
    "Bugs! Find all three with the magnifier.",
    "Shampoo time: drop it on her head, then rub it in!",
    "All clean! She is ready to drive.",
};
inline const std::vector<std::string> kSortingLines = {
    "Spanners in the orange bin, tyres in the crate!",
    "Litter in the dustbin: watch the lid open!",
    "Pick the leaves up with the tongs, into the sack.",
    "Fruit for the diner: into the fridge!",
    "Everything sorted. Great job!",
};
inline const std::vector<std::string> kWashLines = {
    "The wash bay! Brush, cloth, foam, rinse and dry.",
    "Shiny as new! Grade two is done!",
};

// Particle clips of the shared audio owner (tools/servicesgen): burst, star, reveal, snip, air_pump, grade
// 3's five, then the cleaning tools' wipe, spray, sponge, wipe (by tool id in the garage) and lid_clank.
inline constexpr int kWipeSound = 10;

// A picture that takes drags: its begin, drag and end pointer events call `controller`'s operations
// (the begin passes the object itself).
Obj dragItem(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
             const std::string& path, const std::string& controller, const std::string& begin, const std::string& drag,
             const std::string& end, bool passObject = true);
// Dirt: a picture whose visibility group alpha is the dirt (starts at `alpha`), taking no touches.
Obj dirt(const std::string& name, const std::string& sprite, float x, float y, float w, float h, float alpha);
// The progress panel "Loader" with its "Bar" filling from the left; hidden until a tool is used.
Obj progressPanel(float x, float y);
// A wall clock with "Hour", "Minute" and "Second" hands.
Obj wallClock(const std::string& name, float x, float y, float size);
// The guiding hand (a looping move shows it the way); hidden at the start.
Obj hand(const std::string& name);
// The mechanic, its bubble and the typewriter "Typer" that types `lines` into it (the first at once).
void guide(Obj& canvas, std::vector<Obj>& roots, const std::vector<std::string>& lines);
// The scene's controller "Activity" with its win sparkles and a pulsing next button back to the menu, or
// (last) the doors home.
void finish(Obj& canvas, std::vector<Obj>& roots, const char* scene, bool doorsHome);
// The actions that end the activity: the last line, then the done path.
std::vector<Json> done();

} // namespace kitgen::cleaning
