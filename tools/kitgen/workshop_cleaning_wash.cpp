// "L6", the truck wash bay, the last of grade 2: one CleanControl takes out brush, cloth, foam, rinse and
// dryer in turn, each with its own reach and strength; the doors then open onto the home screen.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_cleaning_pieces.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using namespace cleaning;
using scenekit::action;

// The name of the root object that holds the CleanControl. The tools' drag actions are aimed at
// this same constant, so the object and its callers can't drift apart.
constexpr const char* kWash = "Wash";

// Spots of one kind on the truck; their paths.
Json spots(Obj& c, const std::string& stem, const std::string& sprite, const std::vector<std::vector<float>>& at,
           float w, float h, float alpha)
{
    Json paths = Json::array();
    for (std::size_t i = 0; i < at.size(); ++i) {
        const std::string name = stem + std::to_string(i);
        // Each spot goes straight under c, so its path is Canvas/ plus the stem and index: the
        // second mud spot is Mud1 at Canvas/Mud1. This holds as long as c is the root named
        // Canvas.
        c.add(dirt(name, sprite, at[i][0], at[i][1], w, h, alpha));
        paths.push_back("Canvas/" + name);
    }
    return paths;
}

} // namespace

std::vector<Obj> cleaningWashScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_grade_2"));
    std::vector<Obj> more;
    c.add(image("Truck", "truck02_thumb", 80, -70, 620, 460));
    const Json mud = spots(c, "Mud", "dirt_1", {{-110, -175}, {150, -165}, {300, -120}}, 130, 100, 1);
    const Json smudges = spots(c, "Smudge", "cl_mud_small", {{-40, 60}, {100, 70}}, 100, 70, 1);
    const Json grime = spots(c, "Grime", "dirt_3", {{-120, -80}, {60, -100}, {260, -40}}, 120, 90, 1);
    // The foam has the same three centres as the grime, but is larger (150 x 110 against 120 x 90)
    // and starts at alpha 0, so each patch can come up over its own grime. Move both lists
    // together.
    const Json foam = spots(c, "Foam", "cl_foam", {{-120, -80}, {60, -100}, {260, -40}}, 150, 110, 0);
    const Json wet = spots(c, "Wet", "cl_drop", {{-10, -10}, {140, -10}, {350, -60}}, 60, 70, 1);
    // The tools by id (2 is not used here: its place holds an empty object).
    Obj tray = mark("Tray", 0, 0);
    struct Tool {
        const char* sprite;
        float w, h;
    } tools[] = {{"cl_brush", 200, 100}, {"cl_cloth", 150, 120}, {"", 10, 10},
                 {"cl_foam", 170, 120},  {"cl_hose", 200, 110},  {"cl_dryer", 180, 160}};
    Json objs = Json::array();
    for (int id = 0; id < 6; ++id) {
        const std::string name = std::to_string(id);
        const std::string path = "Canvas/Tray/" + name;
        // Id 2 still gets a named, inactive object, and its path goes into objs like the others.
        // That keeps list position equal to tool id: foam stays at 3, hose at 4, dryer at 5.
        if (id == 2) {
            tray.add(mark(name, 370, -230).inactive());
        } else {
            tray.add(dragItem(name, tools[id].sprite, 370, -230, tools[id].w, tools[id].h, path, kWash, "BeginDrag",
                              "onDrag", "EndDrag"));
        }
        objs.push_back(path);
    }
    c.add(tray);
    c.add(sparkles("Bubbles", 0, 0, "soap_bubble", 0));
    c.add(progressPanel(215, 255));
    c.add(hand("Hand"));
    guide(c, more, kWashLines);
    finish(c, more, "L6", true);
    Obj wash(kWash);
    // hitValues, fadeValues and cleanParticles have six places, one per tool id, with place 2
    // filled although cleaningOrder skips it. So the foam at id 3 has the fade of 0.1 and the
    // bubbles, and the hose at id 4 has the reach of 1.2.
    wash.with("CleanControl", {{"cleanObjs", objs},
                               {"cleaningOrder", "01345"},
                               {"hitValues", {1.0, 1.0, 1.0, 1.0, 1.2, 1.0}},
                               {"fadeValues", {0.05, 0.05, 0.05, 0.1, 0.05, 0.05}},
                               {"isParticleOnTypes", {false, false, false, false, false, false}},
                               {"cleanParticles", {nullptr, nullptr, nullptr, "Canvas/Bubbles", nullptr, nullptr}},
                               {"soundIds", {kWipeSound, kWipeSound, kWipeSound + 2, kWipeSound + 1, kWipeSound}},
                               {"dustMinus", mud},
                               {"dustMinus1", smudges},
                               {"dustPlus", foam},
                               {"shampMinus", grime},
                               {"dustMinus2", wet},
                               {"hand", "Canvas/Hand"},
                               {"loader", "Canvas/Loader"},
                               {"bar", "Canvas/Loader/Bar"},
                               {"panel", "Canvas/Tray"},
                               {"isDefaultStart", true},
                               {"OnComplete", done()}});
    more.push_back(std::move(wash));
    return roots(std::move(c), std::move(more));
}

} // namespace kitgen
