// "L4", the muddy driver: the sponge scrubs the mud off her face and clothes (she shuts her eyes while
// it scrubs), the brush knocks the dried chunks loose so they fall, the magnifier finds three bugs, and
// the shampoo bottle squirts paste onto her hair for a finger to rub in. One CleanToolSetup per tool,
// each starting the next when it is done.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_cleaning_pieces.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using namespace cleaning;
using scenekit::action;

constexpr float kToolX = 370, kToolY = -200; // where each tool waits (canvas units)
constexpr float kDriverScale = 0.95f;
// The dirt's places are drawn for her middle at y = -60; character() stands her on the bottom edge, and
// the dirt moves with her.
constexpr float kDrop = 520 * kDriverScale / 2 - kHalfHeight + 60;

Json tool(const std::string& next, Json fields)
{
    Json base{{"loader", "Canvas/Loader"},
              {"bar", "Canvas/Loader/Bar"},
              {"hand", "Canvas/Hand"},
              {"isLastHide", true},
              {"soundIndex", kWipeSound}};
    base["OnComplete"] =
        next.empty() ? Json(done()) : Json{action("Typer", "StartTyping"), action(next, "StartCleanTool")};
    base.update(fields);
    return base;
}

Obj rubbingTool(const std::string& name, const std::string& sprite, float w, float h, bool zoom)
{
    const std::string path = "Canvas/" + name;
    Obj o = image(name, sprite, kToolX, kToolY, w, h);
    o.component("Image")["raycastTarget"] = true;
    o.with("EventTrigger", {{"beginDrag", {action(path, "BeginDrag")}},
                            {"drag", {action(path, "onDrag")}},
                            {"endDrag", {action(path, zoom ? "EndDragZoom" : "EndDrag")}}});
    return o;
}

} // namespace

std::vector<Obj> cleaningDriverScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_grade_2"));
    std::vector<Obj> more;
    c.add(character("Driver", "driver", 90, kDriverScale));
    // Mud to scrub, dried chunks to knock off, bugs to find, and the hair's dirt under the shampoo.
    Json mud = Json::array(), chunks = Json::array(), bugs = Json::array();
    const float mudAt[][2] = {{40, 60}, {150, 40}, {40, -130}, {170, -190}};
    for (int i = 0; i < 4; ++i) {
        c.add(dirt("Mud" + std::to_string(i), i < 2 ? "cl_mud_small" : "cl_mud", mudAt[i][0], mudAt[i][1] + kDrop, 110,
                   80, 1));
        mud.push_back("Canvas/Mud" + std::to_string(i));
    }
    const float chunkAt[][2] = {{-10, -60}, {90, -90}, {190, -40}, {120, -250}};
    for (int i = 0; i < 4; ++i) {
        Obj chunk = dirt("Chunk" + std::to_string(i), "cl_mud_chunk_" + std::to_string(i % 3), chunkAt[i][0],
                         chunkAt[i][1] + kDrop, 90, 76, 1);
        chunk.with("Rigidbody2D", {{"gravityScale", 2}, {"enabled", false}}); // switched on when knocked loose
        c.add(chunk);
        chunks.push_back("Canvas/Chunk" + std::to_string(i));
    }
    const float bugAt[][2] = {{-30, 110}, {215, 185}, {250, -150}};
    for (int i = 0; i < 3; ++i) {
        c.add(dirt("Bug" + std::to_string(i), "cl_bug", bugAt[i][0], bugAt[i][1] + kDrop, 44, 44, 0.55f));
        bugs.push_back("Canvas/Bug" + std::to_string(i));
    }
    Obj under = mark("HairDirt", 0, 0);
    Obj pastes = image("Hair", "", 90, 150 + kDrop, 330, 110);
    pastes.component("Image").erase("sprite");
    pastes.component("Image").update({{"color", "#ffffff00"}, {"raycastTarget", true}});
    pastes.with("CanvasGroup", {{"interactable", false}, {"blocksRaycasts", false}});
    pastes.with("EventTrigger", {{"beginDrag", {action("Canvas/Shampoo", "BeginDragfinger")}},
                                 {"drag", {action("Canvas/Shampoo", "onDragFinger")}},
                                 {"endDrag", {action("Canvas/Shampoo", "EndDragFinger")}}});
    for (int i = 0; i < 3; ++i) {
        const float x = -100 + i * 100.0f;
        under.add(dirt("Dirt" + std::to_string(i), "cl_mud_small", 90 + x, 150 + kDrop, 80, 60, 0.85f));
        Obj paste = dirt("Paste" + std::to_string(i), "cl_paste", x, 0, 100, 76, 1);
        paste.scaled(0);
        pastes.add(paste);
    }
    c.add(under);
    c.add(pastes);
    c.add(image("Squirt", "cl_paste", 0, 0, 50, 38).inactive());
    c.add(image("Finger", "hand_pointer", 0, 0, 10, 10).inactive());
    c.add(sparkles("Found", 0, 0, "star_particle", 10));
    c.add(sparkles("Suds", 0, 0, "soap_bubble", 0));
    // The four tools, each waiting in the same corner for its turn.
    Obj sponge = rubbingTool("Sponge", "tool_sponge", 170, 130, false);
    sponge.with("CleanToolSetup", tool("Canvas/Brush", {{"defaultStart", true},
                                                        {"dust", mud},
                                                        {"hitValue", 0.9},
                                                        {"fadeValue", 0.05},
                                                        {"rotZ", -15},
                                                        {"isVibrate", true},
                                                        {"cleanParticle", "Canvas/Suds"},
                                                        {"eyes", {"Canvas/Driver/Eyes"}}}));
    c.add(sponge);
    Obj brush = rubbingTool("Brush", "cl_brush", 200, 100, false);
    brush.with("CleanToolSetup",
               tool("Canvas/Magnifier",
                    {{"isRigBodyMode", true}, {"dust", chunks}, {"hitValue", 0.8}, {"fadeValue", 0.1}, {"rotZ", 20}}));
    brush.inactive();
    c.add(brush);
    Obj magnifier = rubbingTool("Magnifier", "cl_magnifier", 170, 180, true);
    magnifier.with(
        "CleanToolSetup",
        tool("Canvas/Shampoo", {{"cleanId", 5}, {"dust", bugs}, {"hitValue", 0.7}, {"rewP", "Canvas/Found"}}));
    magnifier.inactive();
    c.add(magnifier);
    Obj bottle = image("Shampoo", "cl_shampoo", kToolX, kToolY, 120, 220);
    bottle.component("Image")["raycastTarget"] = true;
    bottle.with("EventTrigger",
                {{"beginDrag", {action("Canvas/Shampoo", "BeginDragShamp", {{"object", "Canvas/Shampoo"}})}},
                 {"drag", {action("Canvas/Shampoo", "onDragShamp")}},
                 {"endDrag", {action("Canvas/Shampoo", "EndDragShamp")}}});
    bottle.with("CleanToolSetup", tool("", {{"cleanId", 1},
                                            {"hitValue", 1.5},
                                            {"fadeValue", 0.05},
                                            {"shamppastParent", "Canvas/Hair"},
                                            {"bloodParent", "Canvas/HairDirt"},
                                            {"animShamp", "Canvas/Squirt"},
                                            {"runObj", "Canvas/Finger"},
                                            {"arrow", "Canvas/Arrow"}}));
    bottle.inactive();
    c.add(bottle);
    Obj arrow = image("Arrow", "ws_arrow", 0, 0, 90, 106);
    arrow.with("Floating", {{"floatSpeed", 5}, {"floatDistance", 0.15}});
    arrow.inactive();
    c.add(arrow);
    c.add(progressPanel(215, 255));
    c.add(hand("Hand"));
    guide(c, more, kDriverLines);
    finish(c, more, "L4", false);
    return roots(std::move(c), std::move(more));
}

} // namespace kitgen
