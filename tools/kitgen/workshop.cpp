// The Workshop: the kit's second game, short touch activities in the truck town's garage with a talking
// mechanic. "Load" (splash) -> "HomeTitle" -> "Home" (four grades) -> "menu" (the grade's activities)
// -> "L1", "L2" ... -> back to "menu" / "Home"; "Shop".
#include "tools/adsgen/hand_over.h"
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using scenekit::action;

// The menu's activities, one list per grade, in order; the last of a grade's list finishes the grade.
// Another kit area adds its activity scene with one line in its grade's list. Grades whose own activities
// are not built yet offer grade 1's, so every grade is playable.
struct Activity {
    const char* scene;
    const char* card;    // card sprite
    const char* picture; // what the card shows
    const char* caption;
};
const std::vector<Activity> kGrade1 = {
    {"L1", "ws_card_green", "ws_tyre_flat", "Fix the tyre"},
    {"L2", "ws_card_purple", "ws_driver", "Say hello"},
};
const std::vector<Activity> kGrade2 = {
    {"L3", "ws_card_green", "cl_toolbox", "Tidy up"},
    {"L4", "ws_card_purple", "ws_driver", "Wash the driver"},
    {"L5", "ws_card_green", "cl_dustbin", "Sort it out"},
    {"L6", "ws_card_purple", "tool_sponge", "Truck wash"},
};
const std::vector<Activity> kGrade3 = {
    {"L7", "ws_card_green", "ws_chassis", "Wheels on"},    {"L8", "ws_card_purple", "ws_tow_face", "Tidy and feed"},
    {"L9", "ws_card_green", "ws_spray_can", "Paint shop"}, {"L10", "ws_card_purple", "ws_bucket", "Digger"},
    {"L11", "ws_card_green", "ws_plate_served", "Diner"},  {"L12", "ws_card_purple", "ws_cloth", "Polish"},
};
const std::vector<Activity> kGrade4 = {
    {"L13", "ws_card_green", "dress_truck_body", "Decorate"},
    {"L14", "ws_card_purple", "dress_horn_0", "Pick a horn"},
};
const std::vector<Activity> kGradeActivities[] = {kGrade1, kGrade2, kGrade3, kGrade4};

} // namespace

// Whether the scene finishes the grade it is played in (it ends a grade's list).
bool workshop::isFinalActivity(const char* scene)
{
    for (const auto& list : kGradeActivities)
        if (!list.empty() && std::string(list.back().scene) == scene)
            return true;
    return false;
}

namespace {

const char* const kGradeBgs[] = {"ws_bg_grade_1", "ws_bg_grade_2", "ws_bg_grade_3", "ws_bg_grade_4"};

Json objRef(const std::string& path) { return {{"object", path}}; }

// Back to the Home screen: at the top left under the settings gear, clear of the mechanic standing at the
// bottom left.
Obj homeButton()
{
    Obj b = button("HomeBtn", "btn_home", 100, -240, 130, 130, {goTo("Home")}, false);
    b.component("Rect").update({{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}});
    return b;
}

Obj title(float y)
{
    Obj t = image("Title", "ws_logo", 0, y, 760, 248);
    Obj name("Name");
    name.with("Rect", rect(0, 4, 640, 150)).with("Text", scenekit::lettering("WORKSHOP", 130));
    t.add(std::move(name));
    return t;
}

std::vector<Obj> loadScene()
{
    Obj c = canvas();
    c.add(background("bg_splash"));
    c.add(title(120));
    // The mechanic stands aside, so the line at the bottom, in every language, is clear of him.
    c.add(character("Mechanic", "mechanic", -420, 0.62f));
    c.add(label("Loading", "Opening the workshop...", 0, -330, 700, 60, 40));
    Obj load("Splash");
    load.with("LoadControl", {{"delay", 3}, {"scene", "HomeTitle"}});
    return roots(std::move(c), {std::move(load)}, false);
}

std::vector<Obj> homeTitleScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_home"));
    c.add(title(200));
    c.add(mark("PlayStart", 0, -700));
    c.add(mark("MechanicStart", -1000, -120));
    c.add(button("Play", "btn_play", 0, -60, 208, 208, {goTo("Home")}, false));
    c.add(character("Mechanic", "mechanic", -340, 0.8f));
    c.add(button("Back", "btn_back", -560, -290, 130, 130, {goTo("MainMenu")}, false));
    Obj home("Home");
    home.with("HomeManager", {{"Title", "Canvas/Title"},
                              {"isTitleAnim", true},
                              {"moveObjs", {"Canvas/Play", "Canvas/Mechanic"}},
                              {"startPoses", {"Canvas/PlayStart", "Canvas/MechanicStart"}},
                              {"nextMoveObjDelayies", {0.3, 0.3}},
                              {"animTimes", {0.8, 0.8}}});
    return roots(std::move(c), {std::move(home)}, false);
}

std::vector<Obj> homeScene()
{
    Obj c = canvas();
    c.add(background("ws_bg_home"));
    Obj sparkleParent("Sparkles");
    sparkleParent.with("Rect", rect(0, 0, 10, 10));
    const float sx[] = {-480, -160, 160, 480, -320, 320};
    // Just above this screen's canvas, so under every panel drawn over it (the exit dialog, the gate).
    for (int i = 0; i < 6; ++i) {
        Obj sparkle = sparkles("Sparkle" + std::to_string(i), sx[i], i < 4 ? 200 : 60, "sparkle", 6);
        sparkle.component("ParticleSystem").update({{"sortingLayer", "UI"}, {"orderInLayer", 1}});
        sparkleParent.add(std::move(sparkle));
    }
    c.add(sparkleParent);
    c.add(label("Pick", "Pick a grade!", 0, 270, 700, 80, 60));
    Json moveObjs = Json::array(), startPoses = Json::array(), delays = Json::array(), times = Json::array();
    Json btns = Json::array(), locks = Json::array(), rew = Json::array();
    Json groups[4];
    const float gx[] = {-420, -140, 140, 420};
    for (int g = 0; g < 4; ++g) {
        const std::string name = "Grade" + std::to_string(g + 1);
        Obj b =
            button(name, "ws_grade_" + std::to_string(g + 1), gx[g], 40, 220, 220, {action("Home", "LoadScene", g)});
        Obj lock = image("Lock", "icon_lock", 60, -60, 110, 140);
        b.add(lock);
        Obj star = image("Star", "ws_star", -70, 80, 110, 110);
        star.inactive();
        b.add(star);
        b.add(sparkles("Reward", 0, 0, "star_particle", 10));
        c.add(b);
        c.add(mark(name + "Start", gx[g], -600));
        moveObjs.push_back("Canvas/" + name);
        startPoses.push_back("Canvas/" + name + "Start");
        delays.push_back(0.15);
        times.push_back(0.7);
        btns.push_back("Canvas/" + name);
        locks.push_back("Canvas/" + name + "/Lock");
        rew.push_back("Canvas/" + name + "/Reward");
        groups[g].push_back("Canvas/" + name + "/Star");
    }
    c.add(button("Back", "btn_back", -560, -290, 130, 130, {goTo("HomeTitle")}, false));
    c.add(button("Shop", "btn_shop", 560, -290, 130, 130, {goTo("Shop")}, false));
    // Left of the garage's right post (470), so its caption, in every language, stays on the door.
    Obj reset = button("Reset", "btn_replay", 300, -290, 130, 130, {action("Home", "ResetAndLoadMenu")});
    // Above: below it is off a 16:9 screen; two lines for the longer words of other languages.
    reset.add(label("Caption", "Start over", 0, 104, 220, 76, 30));
    c.add(reset);
    Obj privacy = button("Privacy", "", -340, -300, 240, 120, {action("Home", "LearnMore")});
    privacy.component("Image").erase("sprite");
    privacy.component("Image")["color"] = "#ffffff00";
    privacy.add(label("Caption", "Privacy", 0, 0, 240, 60, 34));
    c.add(privacy);
    // The terms notice, shown once.
    Obj terms = image("Terms", "ws_panel_terms", 0, -40, 760, 420);
    Obj hello("Hello");
    hello.with("Rect", rect(0, 122, 640, 100)).with("Text", scenekit::lettering("HELLO!", 76));
    terms.add(std::move(hello));
    terms.add(label("Text", "Grown-ups: we keep only game progress on this device. No accounts, no chat.", 0, -40, 640,
                    160, 34));
    terms.add(button("Ok", "btn_yes", 0, -150, 130, 130, {action("Canvas/Terms", "SetActive", false)}));
    c.add(terms);
    c.add(mark("TermsStart", 0, 700));
    Obj home("Home");
    home.with("HomeManager", {{"particleP", "Canvas/Sparkles"},
                              {"termsPanel", "Canvas/Terms"},
                              {"termsPanelStartPos", "Canvas/TermsStart"},
                              {"isMenu", true},
                              {"moveObjs", moveObjs},
                              {"startPoses", startPoses},
                              {"nextMoveObjDelayies", delays},
                              {"animTimes", times},
                              {"btns", btns},
                              {"locks", locks},
                              {"showGroup0", groups[0]},
                              {"showGroup1", groups[1]},
                              {"showGroup2", groups[2]},
                              {"showGroup3", groups[3]},
                              {"rewParticles", rew},
                              {"gradeScene", "menu"},
                              {"loadSceneCtrl", adsgen::kHandOverControl}});
    // A grade and the reset leave through the loading panel and, once the child has played, the big advert.
    std::vector<Obj> more{std::move(home)};
    for (Obj& o : adsgen::handOver(0.3f))
        more.push_back(std::move(o));
    return roots(std::move(c), std::move(more), false);
}

// Cards right of the mechanic, under the bubble: one row of up to three, two rows of smaller cards for
// more (from the bottom edge: 47 to 273 and 302 to 528 on 16:9, clear of the bubble and the grade sign).
struct CardAt {
    float x, y, scale;
};
CardAt menuCardPosition(std::size_t i, std::size_t count)
{
    const std::size_t perRow = count > 3 ? (count + 1) / 2 : count;
    const std::size_t rows = (count + perRow - 1) / perRow;
    const std::size_t row = i / perRow, col = i % perRow;
    const std::size_t inRow = row + 1 < rows ? perRow : count - row * perRow;
    const float pitch = rows == 1 ? 290 : 262;
    const float x = 200 + (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * pitch;
    const float y = rows == 1 ? -60 : (row == 0 ? 55 : -200);
    return {x, y, rows == 1 ? 1 : 226.0f / 260};
}

std::vector<Obj> menuScene()
{
    Obj c = canvas();
    Obj bg = background(kGradeBgs[0]);
    // One card group per grade; the background's GradeControl shows the stored grade's group.
    Json groups = Json::array();
    for (std::size_t g = 0; g < std::size(kGradeActivities); ++g)
        groups.push_back("Canvas/Grade" + std::to_string(g + 1));
    bg.with("GradeControl", {{"mySprs", {kGradeBgs[0], kGradeBgs[1], kGradeBgs[2], kGradeBgs[3]}}, {"objs", groups}});
    c.add(bg);
    c.add(character("Mechanic", "mechanic", -470, 0.75f));
    // Above the cards, right of the settings and home buttons (clear of them at every shape).
    c.add(bubble("Bubble", "ws_bubble_mechanic", -150, 262, 0.55f));
    std::vector<Obj> menus;
    for (std::size_t g = 0; g < std::size(kGradeActivities); ++g) {
        const std::string group = "Grade" + std::to_string(g + 1);
        const std::string menuName = "Menu" + std::to_string(g + 1);
        Obj cards = mark(group, 0, 0);
        Json names = Json::array(), btns = Json::array();
        const auto& list = kGradeActivities[g];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Activity& a = list[i];
            const CardAt at = menuCardPosition(i, list.size());
            const std::string name = std::string("Card") + std::to_string(i + 1);
            Obj card = button(name, a.card, at.x, at.y, 260, 260, {action(menuName, "LoadLevel", static_cast<int>(i))});
            card.scaled(at.scale);
            card.add(image("Picture", a.picture, 0, 42, 144, 120));
            // Two lines where a caption is long (in some languages most are): wrapped inside the card's face,
            // a margin short of its frame, under the picture.
            card.add(label("Caption", a.caption, 0, -60, 192, 68, 28));
            cards.add(card);
            names.push_back(a.scene);
            btns.push_back("Canvas/" + group + "/" + name);
        }
        c.add(cards);
        Obj menu(menuName);
        menu.with("MenuManager", {{"isAnimationOn", true}, {"levelNames", names}, {"btns", btns}});
        menus.push_back(std::move(menu));
    }
    c.add(homeButton());
    Obj typer("Typer");
    typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues", {"Pick a job and let's fix some trucks!"}},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"lipCtrl", "Canvas/Mechanic/Mouth"},
                               {"EnableSound", true}});
    menus.push_back(std::move(typer));
    return roots(std::move(c), std::move(menus));
}

// Fix a flat tyre: cut the tape along the dotted line, tap the pump three times, swipe the truck away.
std::vector<Obj> tyreScene()
{
    Obj c = canvas();
    c.add(background(kGradeBgs[0]));
    // Step 1: the tape strip with its cut line, dots and the scissors that follow them.
    Obj tape = button("Tape", "ws_tape", 160, 190, 560, 150, {action("Canvas/Scissors", "StartAnimation")});
    tape.add(image("Line", "ws_cut_line", 0, 0, 520, 24));
    c.add(tape);
    Json dots = Json::array();
    for (int i = 0; i < 6; ++i) {
        const std::string d = "Dot" + std::to_string(i + 1);
        c.add(image(d, "ws_dot", -60 + i * 90, 190, 36, 36));
        dots.push_back("Canvas/" + d);
    }
    Obj scissors = image("Scissors", "ws_scissors", -150, 190, 210, 113);
    scissors.with("PathAnimControl", {{"isScissor", false},
                                      {"soundId", kSnip},
                                      {"animSpeed", 2.4},
                                      {"line", "Canvas/Tape/Line"},
                                      {"lineStartFill", 0},
                                      {"lineEndFill", 1},
                                      {"poses", dots},
                                      {"Oncomplete",
                                       {action("Canvas/Tape", "SetActive", false),
                                        action("Canvas/Dot6", "SetActive", false), action("Canvas/Patch", "StartMove"),
                                        action("Canvas/Pump", "StartClick"), action("Canvas/Tyre", "StartClick"),
                                        action("Typer", "StartTyping"), action("Activity", "GotoNextstep")}}});
    c.add(scissors);
    // Step 2: the tyre and the pump; three pumps fill the tyre.
    Obj tyre = image("Tyre", "ws_tyre_flat", 110, -110, 320, 320);
    tyre.with("MyClickControl", {{"sprs", {"ws_tyre_low", "ws_tyre_half", "ws_tyre_full"}}});
    c.add(tyre);
    c.add(mark("PatchFrom", 160, 190));
    c.add(mark("PatchTo", 100, -240));
    Obj patch = image("Patch", "ws_tape", 160, 190, 120, 44);
    patch.with("MyMoveControl", {{"startPos", "Canvas/PatchFrom"}, {"endPos", "Canvas/PatchTo"}, {"time", 0.6}});
    c.add(patch);
    Obj pump = button("Pump", "ws_pump_0", 400, -120, 210, 300,
                      {action("Canvas/Pump", "MyClick"), action("Canvas/Tyre", "MyClick"),
                       action("Activity", "PlayParticleSound", kAirPump)});
    pump.with(
        "MyClickControl",
        {{"sprs", {"ws_pump_2", "ws_pump_1", "ws_pump_0"}},
         {"OnComplete",
          {action("Activity", "HideObj", objRef("Canvas/Pump")), action("Activity", "HideObj", objRef("Canvas/Tyre")),
           action("Activity", "HideObj", objRef("Canvas/Patch")), action("Canvas/Truck", "StartMove"),
           action("Swipe", "SetActive", true), action("Typer", "StartTyping"), action("Activity", "GotoNextstep")}}});
    c.add(pump);
    // Step 3: the mended truck rolls in; a swipe sends it off.
    c.add(mark("TruckFrom", -1100, -100));
    c.add(mark("TruckTo", 150, -100));
    c.add(mark("Away", 1300, -100));
    Obj truck = image("Truck", "truck01_thumb", -1100, -100, 460, 340);
    truck.with("MyMoveControl", {{"startPos", "Canvas/TruckFrom"}, {"endPos", "Canvas/TruckTo"}, {"time", 1.0}});
    c.add(truck);
    // The guide: the mechanic, the bubble, the arrow over the current step.
    c.add(character("Mechanic", "mechanic", -500, 0.62f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -290, 70, 0.62f));
    c.add(mark("SwipeEnd", 560, -100));
    Obj arrow("Arrow");
    arrow.with("Rect", rect(0, 0, 10, 10));
    // Above the step's piece: on the tape (its middle 170 units below the top of a 16:9 screen) the arrow's
    // tip reaches its upper half and its tail, bobbing, stays on screen; on the pump it points at the handle.
    Obj pointer = image("Pointer", "ws_arrow", 0, 95, 96, 112);
    pointer.with("Floating", {{"floatSpeed", 5}, {"floatDistance", 0.15}});
    arrow.add(pointer);
    c.add(arrow);
    c.add(sparkles("Win", 150, 0, "star_particle", 30));
    Obj next = button("Next", "btn_next", 480, -250, 150, 150, {action("Activity", "LoadScene", "menu")});
    next.with("CustomButton", {{"speed", 4}});
    next.inactive();
    c.add(next);
    Obj activity("Activity");
    activity.with("SceneActivity", {{"nextBtn", "Canvas/Next"},
                                    {"arrow", "Canvas/Arrow"},
                                    {"hand", "Canvas/Arrow/Pointer"},
                                    {"winParticle", "Canvas/Win"},
                                    {"startPos", "Canvas/Away"},
                                    {"bg", "Canvas/Background"},
                                    {"bgSprs", {kGradeBgs[0], kGradeBgs[1], kGradeBgs[2], kGradeBgs[3]}},
                                    {"moveTime", 1.0},
                                    {"isFinalLevel", isFinalActivity("L1")},
                                    {"objs", {"Canvas/Tape", "Canvas/Pump", "Canvas/Truck"}}});
    Obj swipe("Swipe");
    swipe.inactive().with(
        "SwipeControl", {{"Left", false},
                         {"Up", false},
                         {"Down", false},
                         {"SwipeRight",
                          {action("Activity", "MoveToObj", objRef("Canvas/Truck")), action("Swipe", "SetActive", false),
                           action("Canvas/Arrow", "SetActive", false), action("Activity", "PlayParticleSound", 2),
                           action("Typer", "StartTyping"), action("Activity", "GotoNextstep")}}});
    Obj typer("Typer");
    typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues",
                                {"A flat tyre! Tap the tape to cut a patch.", "Now pump: tap three times!",
                                 "Fixed! Swipe the truck away.", "Beep beep! Well done!"}},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"lipCtrl", "Canvas/Mechanic/Mouth"}});
    return roots(std::move(c), {std::move(activity), std::move(swipe), std::move(typer)});
}

// A short talk between the mechanic and the driver; tapping the driver makes a dream bubble pop up.
std::vector<Obj> talkScene()
{
    Obj c = canvas();
    c.add(background(kGradeBgs[0]));
    c.add(image("Truck", "truck01_thumb", 30, -170, 400, 296));
    c.add(character("Mechanic", "mechanic", -430, 0.8f));
    Obj driver = character("Driver", "driver", 430, 0.8f);
    Obj* driverBody = driver.child("Body");
    driverBody->component("Image")["raycastTarget"] = true;
    driverBody->with("Button", {{"onClick", {action("Dreamer", "ShowDream")}}});
    c.add(driver);
    c.add(bubble("Bubble", "ws_bubble_mechanic", 0, 160, 0.8f));
    // The dream floats just over the driver's cap, under the grade sign (200 units up and more) at its right.
    Obj dream = image("Dream", "ws_dream", 460, 106, 230, 170);
    dream.add(label("Text", "", 0, 13, 200, 66, 34));
    c.add(dream);
    c.add(mark("DreamAt1", 460, 106));
    c.add(mark("DreamAt2", 480, 102));
    Obj more = button("Continue", "btn_next", 0, -10, 130, 130, {action("Typer", "StartTyping")}, false);
    more.inactive();
    c.add(more);
    Obj done = button("Done", "btn_yes", 0, -10, 150, 150,
                      {action("Canvas/Done", "SetActive", false), action("Flowers", "PlayFlowerParticle"),
                       action("Activity", "GotoNextstep")});
    done.with("CustomButton", {{"speed", 4}});
    done.inactive();
    c.add(done);
    // Where the done button was (it has gone by then): at the bottom right it covered the driver.
    Obj home = button("HomeNext", "btn_home", 0, -10, 150, 150,
                      {action("DoorSound", "Play"), action("Canvas/DoorLeft", "SetActive", true),
                       action("Canvas/DoorRight", "SetActive", true), action("Activity", "opendoor")});
    home.with("CustomButton", {{"speed", 4}});
    home.inactive();
    c.add(home);
    // Each door covers its half of the screen, whatever the shape.
    Obj left = image("DoorLeft", "ws_door_left", 0, 0, 0, 0);
    left.component("Rect").update({{"anchorMin", {0, 0}}, {"anchorMax", {0.5, 1}}});
    left.component("Image").update(
        {{"preserveAspect", false}, {"fillMethod", 1}, {"fillOrigin", 0}, {"raycastTarget", true}});
    left.inactive();
    Obj right = image("DoorRight", "ws_door_right", 0, 0, 0, 0);
    right.component("Rect").update({{"anchorMin", {0.5, 0}}, {"anchorMax", {1, 1}}});
    right.component("Image").update(
        {{"preserveAspect", false}, {"fillMethod", 1}, {"fillOrigin", 1}, {"raycastTarget", true}});
    right.inactive();
    c.add(left);
    c.add(right);
    Obj activity("Activity");
    activity.with("SceneActivity", {{"nextBtn", "Canvas/HomeNext"},
                                    {"bg", "Canvas/Background"},
                                    {"bgSprs", {kGradeBgs[0], kGradeBgs[1], kGradeBgs[2], kGradeBgs[3]}},
                                    {"isFinalLevel", isFinalActivity("L2")},
                                    {"Doors", {"Canvas/DoorLeft", "Canvas/DoorRight"}}});
    Obj pop("Speakers");
    pop.with("Popupchange", {{"popup", "Canvas/Bubble"},
                             {"lips", {"Canvas/Mechanic/Mouth", "Canvas/Driver/Mouth"}},
                             {"popupSpr", {"ws_bubble_mechanic", "ws_bubble_driver"}},
                             {"characterOrder", {0, 1, 0, 1}},
                             {"typewritter", "Typer"}});
    Obj typer("Typer");
    typer.with("Typewritter", {{"pop", "Speakers"},
                               {"isConversation", true},
                               {"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues",
                                {"Hello, driver! Your truck is as good as new.", "Thank you! What a shiny tyre.",
                                 "Drive safely, and come back for a wash.", "I will! Beep beep, see you soon!"}},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"continueBtn", "Canvas/Continue"},
                               {"NextBtn", "Canvas/Done"}});
    Obj dreamer("Dreamer");
    dreamer.with("DreamControl", {{"dream", "Canvas/Dream"},
                                  {"dreamTxt", "Canvas/Dream/Text"},
                                  {"words", {"RACE!", "JUMP!", "COINS!", "VROOM!", "WASH!"}},
                                  {"poses", {"Canvas/DreamAt1", "Canvas/DreamAt2"}}});
    Obj flowers("Flowers");
    flowers.tagged("Respawn").with("FlowerParticle", {{"FlowerP", {"Flowers/Burst"}}});
    Obj burst = sparkles("Burst", 0, 0, "sparkle", 40);
    burst.component("ParticleSystem")["sortingLayer"] = "Particle";
    flowers.add(burst);
    Obj doorSound("DoorSound");
    doorSound.with("AudioSource", {{"clip", "door_roll"}, {"playOnAwake", false}});
    return roots(std::move(c), {std::move(activity), std::move(pop), std::move(typer), std::move(dreamer),
                                std::move(flowers), std::move(doorSound)});
}

std::vector<Obj> shopScene()
{
    Obj c = canvas();
    c.add(background(kGradeBgs[2]));
    c.add(character("Mechanic", "mechanic", -470, 0.75f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -195, 150, 0.7f)); // clear of the home button
    const struct {
        const char* sprite;
        const char* price;
    } items[] = {{"ws_tyre_full", "30"}, {"ws_pump_0", "50"}, {"ws_scissors", "20"}};
    for (int i = 0; i < 3; ++i) {
        const float x = -20 + i * 250;
        Obj card = image("Item" + std::to_string(i + 1), i == 1 ? "ws_card_purple" : "ws_card_green", x, -60, 220, 220);
        card.add(image("Picture", items[i].sprite, 0, 20, 150, 130));
        Obj tag = image("Price", "coin_plate", 0, -125, 200, 64);
        tag.add(label("Amount", items[i].price, 20, 0, 120, 50, 36));
        card.add(tag);
        c.add(card);
    }
    c.add(homeButton());
    Obj typer("Typer");
    typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues", {"New parts arrive soon. Keep fixing trucks!"}},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"lipCtrl", "Canvas/Mechanic/Mouth"}});
    return roots(std::move(c), {std::move(typer)});
}

} // namespace

void writeWorkshopScenes(Output& out)
{
    out.scene("Load", loadScene());
    out.scene("HomeTitle", homeTitleScene());
    out.scene("Home", homeScene());
    out.scene("menu", menuScene());
    out.scene("L1", tyreScene());
    out.scene("L2", talkScene());
    out.scene("Shop", shopScene());
}

} // namespace kitgen
