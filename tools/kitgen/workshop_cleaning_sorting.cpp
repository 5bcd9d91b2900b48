// "L5", sorting, in four rounds: spare parts into their bins, litter into the dustbin (its lid opens as
// the litter comes near, and it drives off when full), leaves picked up with the tongs into the sack, and
// fruit into the diner's fridge. Each round's pieces live under one group that shows in its turn.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_cleaning_pieces.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using namespace cleaning;
using scenekit::action;

// Places are relative to the group that takes the piece. The groups here sit at the origin, so
// they read as canvas units.
struct Piece {
    const char* name;
    const char* sprite;
    float x, y, w, h;
};

// Draggable pieces under `group`, wired to the manager on `controller`.
Json addPieces(Obj& group, const std::string& groupPath, const std::string& controller,
               const std::vector<Piece>& pieces)
{
    // The paths come back in the order of the pieces, which the drag managers need to pair each
    // piece with its end picture. groupPath must be the group's real path from the root:
    // "Canvas/Parts" and "Spanner0" give "Canvas/Parts/Spanner0".
    Json paths = Json::array();
    for (const Piece& p : pieces) {
        const std::string path = groupPath + "/" + p.name;
        group.add(dragItem(p.name, p.sprite, p.x, p.y, p.w, p.h, path, controller, "beginDragItems", "onDragItems",
                           "EndDragItems"));
        paths.push_back(path);
    }
    return paths;
}

// The first round, and the only one left active at the start. Its manager sits on the group
// itself, which is why the pieces' controller is "Canvas/Parts".
Obj partsRound()
{
    Obj g = mark("Parts", 0, 0);
    g.add(image("Bin", "cl_parts_bin", -120, -220, 260, 170));
    g.add(image("Crate", "crate", 320, -215, 200, 180));
    Json ends = Json::array();
    const float inBin[][2] = {{-170, -175}, {-90, -175}, {300, -170}, {360, -170}};
    const char* sprites[] = {"cl_spanner", "cl_spanner_red", "ws_tyre_full", "ws_tyre_full"};
    // The first two are spanners in the bin at 110 by 40, the other two tyres in the crate at 80
    // by 80, all smaller than the loose pieces they stand for. Their order repeats that of the
    // pieces below.
    for (int i = 0; i < 4; ++i) {
        const std::string n = "InBin" + std::to_string(i);
        g.add(image(n, sprites[i], inBin[i][0], inBin[i][1], i < 2 ? 110 : 80, i < 2 ? 40 : 80));
        ends.push_back("Canvas/Parts/" + n);
    }
    const Json items = addPieces(g, "Canvas/Parts", "Canvas/Parts",
                                 {{"Spanner0", "cl_spanner", -150, 40, 150, 56},
                                  {"Spanner1", "cl_spanner_red", 380, 60, 150, 56},
                                  {"Tyre0", "ws_tyre_full", 100, 80, 120, 120},
                                  {"Tyre1", "ws_tyre_full", 200, -30, 120, 120}});
    // ItemSeparator cuts the four items into two for the bin and two for the crate, in DragHit's
    // order. Adding a piece means changing the count, its end picture and the "0/4" label as well.
    g.with("DragAndDropManager",
           {{"DragObjects", items},
            {"DragHit", {"Canvas/Parts/Bin", "Canvas/Parts/Crate"}},
            {"ItemSeparator", {"2", "2"}},
            {"DragEndObjects", ends},
            {"dragCountText", "Canvas/Counter/Count"},
            {"StarParticle", "Canvas/Star"},
            {"HandArrow", "Canvas/Hand"},
            {"isLastHide", true},
            {"onCompleteDrag", {action("Typer", "StartTyping"), action("Canvas/Yard", "SetActive", true)}}});
    return g;
}

Obj yardRound()
{
    Obj g = mark("Yard", 0, 0);
    // At x = 760 the 220 wide bin has its left edge at 650, past the 640 that is half of the 1280
    // wide drag layer, so it is wholly out of view. The other mark is the bin's own starting
    // place.
    g.add(mark("DustBinOutPos", 760, -170));
    g.add(mark("DustBinInPos", 300, -170));
    Obj bin = image("Dustbin", "cl_dustbin", 300, -170, 220, 240);
    Obj lid = image("Lid", "cl_lid", 0, 125, 220, 84);
    lid.component("Rect")["pivot"] = {0.02, 0.3}; // the hinge at its left end
    // Replaces the place given to image() above, because the moved pivot changes what the position
    // refers to. The pivot lies 4.4 units in from the lid's left edge, so the lid spans about -112
    // to 108, nearly the bin's own -110 to 110. Change pivot and position together.
    lid.component("Rect")["anchoredPosition"] = {-108, 110};
    bin.add(lid);
    g.add(bin);
    Obj litter = mark("Litter", 0, 0);
    // The returned paths aren't needed, since this manager is given the parent of the litter
    // instead of a list. The pieces sit one level deeper than their controller, so the two paths
    // differ.
    addPieces(litter, "Canvas/Yard/Litter", "Canvas/Yard",
              {{"Can", "cl_can", -150, -10, 80, 130},
               {"Paper", "cl_paper", 60, 110, 110, 110},
               {"Bottle", "cl_bottle", 10, -220, 80, 170}});
    g.add(litter);
    // The lid's sound is a root object, hence no "Canvas/" in its path; the scene builder adds it.
    // There are no end pictures in this round.
    g.with("DustbinCleanup",
           {{"DragObjectParent", "Canvas/Yard/Litter"},
            {"OuterParent", "Canvas/DragLayer"},
            {"dragCountText", "Canvas/Counter/Count"},
            {"StarParticle", "Canvas/Star"},
            {"HandArrow", "Canvas/Hand"},
            {"lidSound", "LidSound"},
            {"isEndMove", true},
            {"isSelfOff", true},
            {"ReverseOpen", true},
            {"onCompleteDrag", {action("Typer", "StartTyping"), action("Canvas/Leaves", "SetActive", true)}}});
    // Hidden until the parts round completes and switches it on; the next two groups wait in the
    // same way.
    g.inactive();
    return g;
}

Obj leavesRound()
{
    Obj g = mark("Leaves", 0, 0);
    g.add(image("Sack", "cl_sack", 330, -170, 220, 260));
    Json ends = Json::array(), items = Json::array();
    const float inSack[][2] = {{290, -90}, {340, -70}, {380, -100}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "InSack" + std::to_string(i);
        g.add(image(n, "cl_leaf", inSack[i][0], inSack[i][1], 90, 64));
        ends.push_back("Canvas/Leaves/" + n);
    }
    const float leafAt[][2] = {{-120, -200}, {40, -260}, {120, -150}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "Leaf" + std::to_string(i);
        // The leaves are plain pictures without drag events: the child moves the tongs, and the
        // manager gets the leaves through its list.
        g.add(image(n, i == 1 ? "cl_leaf_green" : "cl_leaf", leafAt[i][0], leafAt[i][1], 110, 80));
        items.push_back("Canvas/Leaves/" + n);
    }
    Obj tongs = dragItem("Tongs", "cl_tongs", -160, 80, 90, 250, "Canvas/Leaves/Tongs", "Canvas/Leaves",
                         "beginDragTool", "onDragTool", "EndDragTool");
    // The held leaf is a child of the tongs, so it moves with them. At y = -110 it sits 15 units
    // above the lower end of the 250 tall picture.
    Obj held = image("Held", "cl_leaf", 0, -110, 90, 64);
    tongs.add(held);
    g.add(tongs);
    // The single "3" sends all three leaves to the one sack. On completion this group is hidden
    // before the diner shows, and the tongs go with it.
    g.with("DragAndDropWithToolManager", {{"DragObjects", items},
                                          {"DragHit", {"Canvas/Leaves/Sack"}},
                                          {"DragEndObjects", ends},
                                          {"ItemSeparator", {"3"}},
                                          {"StarParticle", "Canvas/Star"},
                                          {"HandArrow", "Canvas/Hand"},
                                          {"DragTool", "Canvas/Leaves/Tongs"},
                                          {"hitObjOnTool", "Canvas/Leaves/Tongs/Held"},
                                          {"countTxt", "Canvas/Counter/Count"},
                                          {"onCompleteDrag",
                                           {action("Typer", "StartTyping"), action("Canvas/Leaves", "SetActive", false),
                                            action("Canvas/Diner", "SetActive", true)}}});
    g.inactive();
    return g;
}

Obj dinerRound()
{
    Obj g = mark("Diner", 0, 0);
    g.add(image("Fridge", "cl_fridge", 330, -100, 240, 360));
    Json ends = Json::array();
    const float shelf[][2] = {{290, -10}, {370, -10}, {330, -130}};
    const char* sprites[] = {"cl_apple", "cl_apple", "cl_banana"};
    // Two apples, then the banana, in the same order as the pieces below; the banana's picture is
    // wider, 110 against 70.
    for (int i = 0; i < 3; ++i) {
        const std::string n = "Cold" + std::to_string(i);
        Obj cold = image(n, sprites[i], shelf[i][0], shelf[i][1], i < 2 ? 70 : 110, 64);
        cold.component("Image")["color"] = "#bfe6ff"; // frosty until the fridge takes it
        g.add(cold);
        ends.push_back("Canvas/Diner/" + n);
    }
    const Json items = addPieces(g, "Canvas/Diner", "Canvas/Diner",
                                 {{"Apple0", "cl_apple", -150, -220, 100, 100},
                                  {"Apple1", "cl_apple", 0, 80, 100, 100},
                                  {"Banana", "cl_banana", 60, -260, 150, 80}});
    // As the last round it switches on no further group but ends the activity with done().
    g.with("DragAndDropManager", {{"DragObjects", items},
                                  {"DragHit", {"Canvas/Diner/Fridge"}},
                                  {"ItemSeparator", {"3"}},
                                  {"DragEndObjects", ends},
                                  {"dragCountText", "Canvas/Counter/Count"},
                                  {"StarParticle", "Canvas/Star"},
                                  {"HandArrow", "Canvas/Hand"},
                                  {"CustomEndMode", true},
                                  {"LevelName", "Fridge"},
                                  {"onCompleteDrag", done()}});
    g.inactive();
    return g;
}

} // namespace

std::vector<Obj> cleaningSortingScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_grade_2"));
    std::vector<Obj> more;
    Obj counter = image("Counter", "coin_plate", 215, 255, 200, 64);
    // All four rounds write to this one label; its first text fits the four spare parts, while the
    // later rounds have three pieces each.
    counter.add(label("Count", "0/4", 10, 0, 140, 50, 38));
    c.add(counter);
    c.add(partsRound());
    c.add(yardRound());
    c.add(leavesRound());
    c.add(dinerRound());
    // Spans the whole 1280 by 720 canvas and comes after the round groups, so a piece moved into
    // it is drawn over them. The yard round names it as its OuterParent.
    c.add(Obj("DragLayer").with("Rect", rect(0, 0, 1280, 720)));
    c.add(hand("Hand"));
    c.add(sparkles("Star", 0, 0, "star_particle", 12));
    // Five lines for four rounds: the first is typed at once, and each round's completion types
    // one more, the last through done().
    guide(c, more, kSortingLines);
    finish(c, more, "L5", false);
    Obj lid("LidSound");
    // Must not play on awake, or the lid would clank as the scene opens.
    lid.with("AudioSource", {{"clip", "lid_clank"}, {"playOnAwake", false}});
    more.push_back(std::move(lid));
    return roots(std::move(c), std::move(more));
}

} // namespace kitgen
