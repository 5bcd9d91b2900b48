// The Workshop's grade 2, cleaning: "L3" the messy garage (tidy up, then duster, spray, sponge and mop
// with the wall clock showing the time). The other activities are in workshop_cleaning_*.cpp.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_cleaning_pieces.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {

// The three builders live in sibling files and have no header, so these declarations are their
// only link to this one. They stay outside the unnamed namespace because a name declared inside it
// would be local to this file and would not link to theirs.
std::vector<Obj> cleaningDriverScene();  // workshop_cleaning_driver.cpp
std::vector<Obj> cleaningSortingScene(); // workshop_cleaning_sorting.cpp
std::vector<Obj> cleaningWashScene();    // workshop_cleaning_wash.cpp

namespace {

using namespace workshop;
using namespace cleaning;
using scenekit::action;

// Names the root object that carries the CleaningManager and is also the target of each drag
// action below, so the two can't drift apart.
constexpr const char* kManager = "Manager";

// Builds the canvas in `c` and gathers the other root objects in `more`. Parts refer to each other
// by path text such as "Canvas/Dust0", so renaming an object means changing its path too. The
// manager comes last because it needs the path lists filled on the way.
std::vector<Obj> garageScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_grade_2"));
    std::vector<Obj> more;
    // Right of the shelf, between the tyre stack and the grade sign (not over it).
    c.add(wallClock("Clock", 520, 118, 130));
    // The places things belong: the toolbox (group 0) and the shelf (group 1), with the tidied pictures.
    Obj toolbox = image("Toolbox", "cl_toolbox", -110, -225, 250, 180);
    c.add(toolbox);
    Obj shelf = image("Shelf", "cl_shelf", 250, 70, 380, 110);
    c.add(shelf);
    Json endObjs = Json::array();
    const float endX[] = {-175, -110, -45};
    // The tidied pictures run in the same order as the loose things further down: Stowed1 is red
    // like Spanner1, and Shelved1 is pink like Ball1. Keep both orders in step, since the path
    // lists are matched only by position.
    for (int i = 0; i < 3; ++i) {
        c.add(image("Stowed" + std::to_string(i), i == 1 ? "cl_spanner_red" : "cl_spanner", endX[i], -150, 110, 40));
        endObjs.push_back("Canvas/Stowed" + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
        // The balls land at x = 180 and 320, 70 to either side of the shelf's middle at 250.
        c.add(image("Shelved" + std::to_string(i), i ? "cl_ball_pink" : "cl_ball", 180 + i * 140, 160, 90, 90));
        endObjs.push_back("Canvas/Shelved" + std::to_string(i));
    }
    // The dirt of the cleaning phase: dust on the shelf and wall, mud under the water drops, puddles.
    Json dust = Json::array(), water = Json::array(), mud = Json::array(), puddles = Json::array();
    const float dustAt[][2] = {{150, 140}, {330, 150}, {-30, 60}};
    for (int i = 0; i < 3; ++i) {
        c.add(dirt("Dust" + std::to_string(i), "cl_dust", dustAt[i][0], dustAt[i][1], 160, 100, 1));
        dust.push_back("Canvas/Dust" + std::to_string(i));
    }
    const float mudAt[][2] = {{60, -60}, {240, -90}};
    for (int i = 0; i < 2; ++i) {
        c.add(dirt("Mud" + std::to_string(i), "cl_mud", mudAt[i][0], mudAt[i][1], 150, 110, 1));
        mud.push_back("Canvas/Mud" + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
        // The drops reuse mudAt, so each lies exactly on the mud of the same index. They start at
        // alpha 0, unseen, whereas dust, mud and puddles start at 1.
        c.add(dirt("Drops" + std::to_string(i), "cl_foam", mudAt[i][0], mudAt[i][1], 150, 110, 0));
        water.push_back("Canvas/Drops" + std::to_string(i));
    }
    const float puddleAt[][2] = {{130, -280}, {350, -250}};
    for (int i = 0; i < 2; ++i) {
        c.add(dirt("Puddle" + std::to_string(i), "cl_puddle", puddleAt[i][0], puddleAt[i][1], 220, 70, 1));
        puddles.push_back("Canvas/Puddle" + std::to_string(i));
    }
    // The loose things of the tidy-up: three spanners and two balls.
    struct Loose {
        // The name is also the last part of the item's path, so it must be unique on the canvas.
        // Spanners must stay ahead of balls: the manager's "3", "2" split gives the first three to
        // the toolbox and the next two to the shelf.
        const char* name;
        const char* sprite;
        float x, y, w, h;
    } loose[] = {{"Spanner0", "cl_spanner", 70, -190, 150, 56},
                 {"Spanner1", "cl_spanner_red", 260, -280, 150, 56},
                 {"Spanner2", "cl_spanner", 400, -120, 150, 56},
                 {"Ball0", "cl_ball", -240, 40, 110, 110},
                 {"Ball1", "cl_ball_pink", 420, -20, 110, 110}};
    Json items = Json::array();
    for (const Loose& l : loose) {
        const std::string path = std::string("Canvas/") + l.name;
        // The begin event alone carries the item's path; drag and end send none, so the manager
        // has to remember which item was taken up.
        c.add(dragItem(l.name, l.sprite, l.x, l.y, l.w, l.h, path, kManager, "beginDragItems", "onDragItems",
                       "EndDragItems"));
        items.push_back(path);
    }
    // The tools, one at a time: duster, spray, sponge, mop; each is renamed by its id ("0" ...).
    Obj tools("Tools");
    // The group sits at the origin, so the tools inside it can be placed in plain canvas units.
    tools.with("Rect", rect(0, 0, 10, 10));
    struct Tool {
        // The position in this list is the tool's id, and the sounds follow it: counting the clips
        // listed in the pieces header from 0, wipe is 10, spray 11, sponge 12 and the second wipe
        // 13. Reordering the kit would part tools from their sounds.
        const char* name;
        const char* sprite;
        float w, h;
    } kit[] = {{"Duster", "cl_duster", 120, 220},
               {"Spray", "cl_spray", 120, 200},
               {"Sponge", "tool_sponge", 170, 130},
               {"Mop", "cl_mop", 130, 230}};
    Json cleanObjs = Json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("Canvas/Tools/") + kit[i].name;
        tools.add(dragItem(kit[i].name, kit[i].sprite, 370, -200, kit[i].w, kit[i].h, path, kManager, "BeginClean",
                           "onDrag", "EndClean"));
        cleanObjs.push_back(path);
    }
    c.add(tools);
    Obj counter = image("Counter", "coin_plate", 215, 255, 200, 64);
    // The 5 is the number of loose things; change it along with that list.
    counter.add(label("Count", "0/5", 10, 0, 140, 50, 38));
    c.add(counter);
    // Takes the same spot as the counter, which works because the panel starts hidden and the
    // counter is what shows during the tidy-up.
    c.add(progressPanel(215, 255));
    c.add(hand("Hand"));
    c.add(sparkles("Star", 0, 0, "star_particle", 12));
    // The number of lines must fit the steps: one is typed at once, one when the tidy-up completes
    // and one from done(), which makes the three of kGarageLines.
    guide(c, more, kGarageLines);
    finish(c, more, "L3", false);
    std::vector<Json> cleaned = done();
    Obj manager(kManager);
    // The separator's counts are strings and add up to the five DragObjects, in the order of
    // DragHit: toolbox, then shelf. The clock hands, bar and count are reached by child path, so
    // the names given inside wallClock and progressPanel matter here.
    manager.with("CleaningManager", {{"DragObjects", items},
                                     {"DragHit", {"Canvas/Toolbox", "Canvas/Shelf"}},
                                     {"dragItemsSeperator", {"3", "2"}},
                                     {"DragEndObjs", endObjs},
                                     {"dragCountText", "Canvas/Counter/Count"},
                                     {"StarParticle", "Canvas/Star"},
                                     {"handArrow", "Canvas/Hand"},
                                     {"popup", "Canvas/Counter"},
                                     {"CleanObjects", cleanObjs},
                                     {"dust1", dust},
                                     {"sprayWater", water},
                                     {"dirtyMud", mud},
                                     {"floorWater", puddles},
                                     {"loader", "Canvas/Loader"},
                                     {"bar", "Canvas/Loader/Bar"},
                                     {"secondStick", "Canvas/Clock/Second"},
                                     {"MinuteStick", "Canvas/Clock/Minute"},
                                     {"HourStick", "Canvas/Clock/Hour"},
                                     {"cleaningOrder", "0123"},
                                     {"soundStartIndex", kWipeSound},
                                     {"onCompleteDragItem", {action("Typer", "StartTyping")}},
                                     {"onCompleteCleaning", cleaned}});
    more.push_back(std::move(manager));
    return roots(std::move(c), std::move(more));
}

} // namespace

void writeCleaningScenes(Output& out)
{
    // The scene name here must equal the one its builder hands to finish(), which uses it to tell
    // whether the activity is the final one.
    out.scene("L3", garageScene());
    out.scene("L4", cleaningDriverScene());
    out.scene("L5", cleaningSortingScene());
    out.scene("L6", cleaningWashScene());
}

} // namespace kitgen
