#pragma once
// kitgen: the activity kit's scenes and templates, built with scenekit. Each kit area writes its files
// from one function in its own file (tools/kitgen/<area>.cpp), listed once in areas.cpp.
//
//   void writeCleaningScenes(Output& out)
//   {
//       Obj canvas = kitgen::canvas();
//       canvas.add(kitgen::picture("Sponge", "kit_sponge", -400, 0, 200, 200));
//       out.scene("Cleaning", {kitgen::camera(), canvas});   // assets/scenes/Cleaning.json
//   }
#include <string>
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace kitgen {

using scenekit::Json;
using scenekit::Obj;

// Where the files go, under the source tree. Each write happens only when the text changed (or, in
// check mode, is recorded as stale).
class Output {
public:
    explicit Output(std::string sourceTree);

    void scene(const std::string& name, const std::vector<Obj>& roots); // assets/scenes/NAME.json
    void sceneTemplate(const std::string& name, const Obj& root);       // assets/templates/NAME.json
    // Scenes only the tests load: tests/probe/assets/scenes/NAME.json (run by truckyard_probe).
    void testScene(const std::string& name, const std::vector<Obj>& roots);

private:
    std::string root_;
};

// Every area's writer (areas.cpp calls them in order).
void writeAll(Output& out);
void writeTestScenes(Output& out);
void writeWorkshopScenes(Output& out);   // workshop.cpp: the Workshop game
void writeWorkshopAssembly(Output& out); // workshop_assembly.cpp: grade 3, assembly and tools
void writeCleaningScenes(Output& out);   // workshop_cleaning.cpp: the Workshop's grade 2
void writeServicesGallery(Output& out);  // services_gallery.cpp
void writeDressupScenes(Output& out);    // workshop_dressup.cpp: grade 4, the dress-up

// Pieces every kit scene is made of. Canvas units: 1280 x 720 reference, matched on height (on screens
// narrower than 16:9, on width: 4:3 sees 1280 x 960).
inline constexpr float kMinTouch = 120; // canvas units: a small finger's reach
// A rectangle anchored at the parent's centre: position and size in canvas units.
Json rect(float x, float y, float w, float h);
Obj camera(const std::string& background = "#4cc3ff");
Obj canvas();
// A picture that takes no touches (sprite stem, or "" for a plain colour block).
Obj picture(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
            const std::string& colour = "#ffffff");
Obj label(const std::string& name, const std::string& text, float x, float y, float w, float h, float size);

} // namespace kitgen
