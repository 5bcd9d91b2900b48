// Grade 3 of the Workshop: assembly and tools. "L7" screw the wheels on, "L8" tidy the pegboard and feed
// the tow truck, "L9" the paint shop, "L10" the digger, "L11" the mechanics' diner, "L12" polish the
// truck. Each activity's task lines are its Typer's Dialogues (one list per scene, typed in order as the
// steps finish), and each ends through its SceneActivity: the next button back to the menu.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using scenekit::action;

// The shared audio owner's particle clips these activities play (tools/servicesgen).
constexpr int kRatchet = 5;
constexpr int kSizzle = 6;
constexpr int kMixer = 7;
constexpr int kSpray = 8;
constexpr int kSponge = 9;

Json ref(const std::string& path) { return {{"object", path}}; }

// A picture the kit fades (a visibility group) and that takes touches when asked.
Obj piece(const std::string& name, const std::string& sprite, float x, float y, float w, float h)
{
    Obj o = image(name, sprite, x, y, w, h);
    o.with("CanvasGroup", Json::object());
    return o;
}

// A piece the finger drags: its drag events call begin (with the piece), drag and end on the controller.
Obj draggable(const std::string& name, const std::string& path, const std::string& sprite, float x, float y, float w,
              float h, const std::string& controller, const std::string& begin, const std::string& drag,
              const std::string& end, bool passSelf = true)
{
    Obj o = piece(name, sprite, x, y, w, h);
    o.component("Image")["raycastTarget"] = true;
    o.with("EventTrigger",
           {{"beginDrag", {passSelf ? action(controller, begin, ref(path)) : action(controller, begin)}},
            {"drag", {action(controller, drag)}},
            {"endDrag", {action(controller, end)}}});
    return o;
}

// A draggable piece under `parent` (whose path is parentPath), its path added to `paths`.
void addDraggable(Obj& parent, const std::string& parentPath, Json& paths, const std::string& name,
                  const std::string& sprite, float x, float y, float w, float h, const std::string& controller,
                  const std::string& begin, const std::string& drag, const std::string& end)
{
    const std::string path = parentPath + "/" + name;
    parent.add(draggable(name, path, sprite, x, y, w, h, controller, begin, drag, end));
    paths.push_back(path);
}

// The hidden "Run" piece the controller moves with the finger, and the "Pop" sparkles of a placed piece.
void addRunAndPop(Obj& canvas, const std::string& runSprite, float w, float h)
{
    Obj run = piece("Run", runSprite, 0, 0, w, h);
    run.inactive();
    canvas.add(run);
    canvas.add(sparkles("Pop", 0, 0, "sparkle", 12));
}

// A hidden piece at (x, y): an object inactive in the scene file is laid out only when first shown, so
// a target that is measured (or a shaker whose rest is read) while hidden sits in a shown holder mark.
Obj hiddenAt(const std::string& holder, float x, float y, Obj child)
{
    child.inactive();
    Obj h = mark(holder, x, y);
    h.add(std::move(child));
    return h;
}

Obj hand()
{
    Obj h = image("Hand", "hand_pointer", 0, 0, 120, 120);
    h.inactive();
    return h;
}

// A nut spinning while a wrench turns it.
Obj spinner(const std::string& name, float x, float y)
{
    Obj o = image(name, "ws_nut_spin", x, y, 56, 56);
    Json spin = {{"name", "Spin"},
                 {"duration", 0.4},
                 {"loop", true},
                 {"tracks", {{{"property", "rotation"}, {"keys", {{0, 0}, {0.4, -360}}}}}}};
    o.with("Animator", {{"controller", {{"defaultState", "Spin"}, {"states", {spin}}}}});
    o.inactive();
    return o;
}

// The frame every activity shares: the background and the mechanic, and (added last, so on top) his
// bubble, the guiding hand, the win sparkles and the next button; the Activity finishes the level, the Typer types the
// task.
struct Frame {
    Obj canvas = kitgen::canvas();
    std::vector<Obj> more;

    explicit Frame(const char* background)
    {
        canvas.add(workshop::background(background));
        // Inside the 4:3 frame, the bubble clear of the settings gear in the top left corner.
        canvas.add(character("Mechanic", "mechanic", -385, 0.55f));
    }

    std::vector<Obj> finish(const char* scene, std::vector<std::string> lines, float nextX = 420)
    {
        canvas.add(bubble("Bubble", "ws_bubble_mechanic", -140, 236, 0.56f)); // over the props, under the pieces
        canvas.add(hand());
        canvas.add(sparkles("Win", 150, 0, "star_particle", 30));
        Obj next = button("Next", "btn_next", nextX, -260, 150, 150, {action("Activity", "LoadScene", "menu")});
        next.with("CustomButton", {{"speed", 4}});
        next.inactive();
        canvas.add(next);
        Obj activity("Activity");
        activity.with(
            "SceneActivity",
            {{"nextBtn", "Canvas/Next"}, {"winParticle", "Canvas/Win"}, {"isFinalLevel", isFinalActivity(scene)}});
        Obj typer("Typer");
        typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                                   {"Dialogues", lines},
                                   {"TypeSoundIndex", kTypeTick},
                                   {"wordsPerSecond", 3},
                                   {"lipCtrl", "Canvas/Mechanic/Mouth"}});
        more.insert(more.begin(), std::move(typer));
        more.insert(more.begin(), std::move(activity));
        return roots(std::move(canvas), std::move(more));
    }
};

Json nextLine() { return action("Typer", "StartTyping"); }

Json levelDone() { return action("Activity", "GotoNextstep"); }

// "L7": four wheels onto the hubs, then two lamps; then the wrench to each hub while the nut spins.
std::vector<Obj> screwScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    c.add(image("Chassis", "ws_chassis", 110, 40, 640, 270));
    const float hubX[] = {-109, -16, 236, 337};
    const float hubY = -36;
    Obj hubs = mark("Hubs", 0, 0);
    Obj wheels = mark("Wheels", 0, 0);
    Obj nuts = mark("Nuts", 0, 0);
    Obj spots = mark("WrenchSpots", 0, 0);
    Json wheelSlots = Json::array(), spins = Json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        hubs.add(image("H" + n, "ws_hub", hubX[i], hubY, 110, 110));
        wheels.add(piece("W" + n, "ws_tyre_full", hubX[i], hubY, 118, 118));
        nuts.add(spinner("N" + n, hubX[i], hubY));
        spots.add(mark("S" + n, hubX[i] - 70, hubY)); // where the wrench's middle goes for its head on the hub
        wheelSlots.push_back("Canvas/Wheels/W" + n);
        spins.push_back("Canvas/Nuts/N" + n);
    }
    c.add(hubs);
    c.add(wheels);
    const float lampX[] = {-190, 405}, lampY[] = {28, 8};
    Obj guides = mark("LampGuides", 0, 0);
    Obj lamps = mark("Lamps", 0, 0);
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        guides.add(image("G" + n, "ws_lamp_slot", lampX[i], lampY[i], 72, 72));
        lamps.add(piece("L" + n, "ws_lamp", lampX[i], lampY[i], 72, 72));
    }
    c.add(guides);
    c.add(lamps);
    c.add(nuts);
    c.add(spots);
    // The tray: wheels "i-0" and lamps "i-1" (id and group).
    Obj parts = mark("Parts", 0, 0);
    Json dragObjs = Json::array();
    const std::string wheelName[] = {"0-0", "1-0", "2-0", "3-0"};
    for (int i = 0; i < 4; ++i)
        addDraggable(parts, "Canvas/Parts", dragObjs, wheelName[i], "ws_tyre_full", -170 + 130.0f * i, -250, 110, 110,
                     "Screw", "BeginDragGroup", "Drag", "EndDragGroup");
    for (int i = 0; i < 2; ++i)
        addDraggable(parts, "Canvas/Parts", dragObjs, std::to_string(i) + "-1", "ws_lamp", 350 + 90.0f * i, -250, 74,
                     74, "Screw", "BeginDragGroup", "Drag", "EndDragGroup");
    c.add(parts);
    Obj wrench = draggable("Wrench", "Canvas/Wrench", "ws_wrench", 120, -250, 240, 86, "Screw", "BeginDragObj",
                           "DragObj", "EndDragDriver");
    wrench.add(mark("Tip", 80, 0));
    wrench.inactive();
    c.add(wrench);
    addRunAndPop(c, "ws_tyre_full", 110, 110);
    Obj screw("Screw");
    screw.with("ScrewSetup",
               {{"dragObjs", dragObjs},
                {"group0EndObjs", wheelSlots},
                {"group1EndObjs", {"Canvas/Lamps/L0", "Canvas/Lamps/L1"}},
                {"hitValue", 0.6},
                {"isDefaultStart", true},
                {"isOnebyone", true},
                {"hand", "Canvas/Hand"},
                {"runObj", "Canvas/Run"},
                {"rewP", "Canvas/Pop"},
                {"screwDriver", "Canvas/Wrench"},
                {"screwDriverHit", "Canvas/Wrench/Tip"},
                {"screwAnimObjs", spins},
                {"screwSoundIndex", kRatchet},
                {"Steps", {{nextLine(), action("Screw", "EnableScewDriver")}, {nextLine(), levelDone()}}}});
    f.more.push_back(std::move(screw));
    return f.finish("L7", {"Wheels on the hubs first, then the two lamps!", "Now tighten every wheel with the wrench.",
                           "Rock solid! This truck is ready to roll."});
}

// "L8": tools onto their outlines and paint cans onto the shelf; then feed the tow truck its green can.
std::vector<Obj> pegboardScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    Obj board = mark("Board", 0, 0);
    board.add(image("Pegboard", "ws_pegboard", 190, 130, 500, 330));
    struct Tool {
        const char* sprite;
        float x, y, w, h, tx;
    };
    const Tool tools[] = {{"ws_wrench", 90, 200, 220, 80, -160},
                          {"ws_hammer", 250, 110, 90, 180, -40},
                          {"ws_screwdriver", 370, 110, 52, 180, 60}};
    Json places = Json::array(), dragObjs = Json::array();
    for (int i = 0; i < 3; ++i) {
        const Tool& t = tools[i];
        const std::string n = std::to_string(i);
        board.add(image(std::string("Outline") + n, std::string(t.sprite) + "_outline", t.x, t.y, t.w, t.h));
        board.add(hiddenAt("Spot" + n, t.x, t.y, piece("Placed" + n, t.sprite, 0, 0, t.w, t.h)));
        places.push_back("Canvas/Board/Spot" + n + "/Placed" + n);
    }
    board.add(image("Shelf", "ws_shelf", 190, -110, 480, 56));
    const float slotX[] = {110, 270};
    const char* cans[] = {"ws_paint_red", "ws_paint_blue"};
    Obj slots = mark("Slots", 0, 0); // the slots are named "i-g" when the activity starts
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        board.add(image("CanSlot" + n, "ws_paint_slot", slotX[i], -50, 96, 110));
        slots.add(hiddenAt("Spot" + n, slotX[i], -50, piece("Can" + n, cans[i], 0, 0, 96, 110)));
    }
    board.add(slots);
    // The bench: tools by id ("0", "1", "2") to their own places, cans "0-0" and "0-1" to their group's slot.
    for (int i = 0; i < 3; ++i) {
        const Tool& t = tools[i];
        addDraggable(board, "Canvas/Board", dragObjs, std::to_string(i), t.sprite, t.tx, -255, t.w * 0.8f, t.h * 0.8f,
                     "Tidy", "BeginDrag", "Drag", "EndDrag");
    }
    for (int i = 0; i < 2; ++i)
        addDraggable(board, "Canvas/Board", dragObjs, "0-" + std::to_string(i), cans[i], 200 + 120.0f * i, -255, 90,
                     104, "Tidy", "BeginDragGroup", "Drag", "EndDragGroup");
    c.add(board);
    // The feeding: the hungry tow truck wants the green diesel can; the others spring back.
    Obj feed = mark("Feed", 0, 0);
    Obj truck = image("Truck", "ws_tow_face", 230, 60, 340, 340);
    truck.add(image("Mouth", "ws_tow_mouth_2", 0, -78, 130, 66));
    feed.add(truck);
    const char* fuel[] = {"ws_fuel_green", "ws_fuel_red", "ws_fuel_blue"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        feed.add(draggable(n, "Canvas/Feed/" + n, fuel[i], -180 + 140.0f * i, -250, 110, 140, "Feeder", "BeginDrag",
                           "Drag", "EndDragFeed"));
    }
    Obj bite = piece("Bite", "ws_fuel_green", 0, 0, 110, 140);
    bite.inactive();
    feed.add(bite);
    feed.inactive();
    c.add(feed);
    addRunAndPop(c, "ws_wrench", 100, 100);
    Obj tidy("Tidy");
    tidy.with("SimpleDragManager", {{"dragObjs", dragObjs},
                                    {"dragObjsCount", 5},
                                    {"endObjs", places},
                                    {"group0EndObjs", {"Canvas/Board/Slots/Spot0/Can0"}},
                                    {"group1EndObjs", {"Canvas/Board/Slots/Spot1/Can1"}},
                                    {"hitValue", 0.7},
                                    {"hand", "Canvas/Hand"},
                                    {"runObj", "Canvas/Run"},
                                    {"rewP", "Canvas/Pop"},
                                    {"isDefaultStart", true},
                                    {"OnComplete",
                                     {nextLine(), action("Canvas/Board", "SetActive", false),
                                      action("Canvas/Feed", "SetActive", true), action("Feeder", "StartDrag")}}});
    Obj feeder("Feeder");
    feeder.with("SimpleDragManager", {{"dragObjs", {"Canvas/Feed/0", "Canvas/Feed/1", "Canvas/Feed/2"}},
                                      {"dragObjsCount", 3},
                                      {"hitValue", 0.8},
                                      {"mouth", "Canvas/Feed/Truck/Mouth"},
                                      {"animFood", "Canvas/Feed/Bite"},
                                      {"curFoodId", 0},
                                      {"runObj", "Canvas/Run"},
                                      {"rewP", "Canvas/Pop"},
                                      {"OnComplete", {nextLine(), levelDone()}}});
    f.more.push_back(std::move(tidy));
    f.more.push_back(std::move(feeder));
    return f.finish("L8",
                    {"Tools on their outlines, paint cans on the shelf!",
                     "The tow truck is hungry! Give it the green diesel can.", "Yum! A full tank and a tidy wall."});
}

// "L9": the spray can reveals a decal, the pressure washer plays on the wheels, three stickers on outlines.
std::vector<Obj> paintScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    c.add(image("Truck", "truck01_thumb", 170, 40, 520, 384));
    c.add(hiddenAt("DecalSpot", 210, 70, piece("Decal", "ws_decal", 0, 0, 150, 150)));
    c.add(mark("SprayAt", 210, -30)); // the can's middle when its nozzle is on the decal
    Obj can = draggable("SprayCan", "Canvas/SprayCan", "ws_spray_can", -170, -240, 74, 178, "Canvas/SprayCan",
                        "BeginDrag", "onDrag", "EndDrag", false);
    can.add(mark("Nozzle", 0, 90));
    can.with("DragToolControl", {{"defaultStart", true},
                                 {"hitValue", 0.6},
                                 {"startRotateZ", -15},
                                 {"isLastHide", true},
                                 {"toolHit", "Canvas/SprayCan/Nozzle"},
                                 {"endObj", "Canvas/DecalSpot/Decal"},
                                 {"hand", "Canvas/Hand"},
                                 {"rewP", "Canvas/Pop"},
                                 {"OnComplete", {nextLine(), action("Canvas/Washer", "SetActive", true)}}});
    c.add(can);
    c.add(mark("WashSpot", 60, -110));
    Obj jet = image("Jet", "ws_washer_jet", 120, -110, 280, 140);
    jet.inactive();
    c.add(jet);
    Obj washer = draggable("Washer", "Canvas/Washer", "ws_washer", -150, -250, 240, 96, "Canvas/Washer", "BeginDrag",
                           "onDrag", "EndDrag", false);
    washer.with("DragToolControlWAnim", {{"hitValue", 0.8},
                                         {"soundIndex", kSpray},
                                         {"isLastHide", true},
                                         {"endHit", "Canvas/WashSpot"},
                                         {"hand", "Canvas/Hand"},
                                         {"fadeTime", 2},
                                         {"animObjs", {"Canvas/Jet"}},
                                         {"OnComplete", {nextLine(), action("Canvas/Stickers", "SetActive", true)}}});
    washer.inactive();
    c.add(washer);
    // Stickers: each onto its outline on the truck.
    const char* kinds[] = {"star", "heart", "bolt"};
    const float ox[] = {40, 120, 330}, oy[] = {150, -10, 120};
    Json ends = Json::array(), drags = Json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string k = kinds[i];
        c.add(image("Outline" + std::to_string(i), "ws_sticker_" + k + "_outline", ox[i], oy[i], 100, 100));
        const std::string n = std::to_string(i);
        c.add(hiddenAt("Spot" + n, ox[i], oy[i], piece("On" + n, "ws_sticker_" + k, 0, 0, 100, 100)));
        ends.push_back("Canvas/Spot" + n + "/On" + n);
    }
    Obj stickers = mark("Stickers", 0, 0);
    for (int i = 0; i < 3; ++i) // DragToolSetup finds each sticker's outline by its name, the index
        addDraggable(stickers, "Canvas/Stickers", drags, std::to_string(i), std::string("ws_sticker_") + kinds[i],
                     -60 + 150.0f * i, -260, 100, 100, "Canvas/Stickers", "BeginDrag", "onDrag", "EndDrag");
    stickers.with("CanvasGroup", Json::object());
    stickers.with("DragToolSetup", {{"defaultStart", true},
                                    {"hitValue", 0.6},
                                    {"dragObjs", drags},
                                    {"endObjs", ends},
                                    {"hand", "Canvas/Hand"},
                                    {"rewP", "Canvas/Pop"},
                                    {"OnComplete", {nextLine(), levelDone()}}});
    stickers.inactive();
    c.add(stickers);
    c.add(sparkles("Pop", 0, 0, "sparkle", 14));
    return f.finish("L9", {"Spray the door to find the secret picture!", "Now wash the wheels with the washer.",
                           "Stick the three stickers on their outlines.", "What a beauty! Fresh paint and stickers."});
}

// "L10": the digger's bucket scoops rock heaps into the dump truck's bed; "n/total" counts the loads.
std::vector<Obj> diggerScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    c.add(image("DumpTruck", "ws_dump_truck", 265, -130, 400, 222));
    c.add(mark("Bed", 195, -62));
    c.add(mark("BedAim", 175, -12)); // the bucket's middle when its tip is over the bed
    const float lx[] = {135, 200, 265, 200}, ly[] = {-52, -52, -52, -14};
    const float rx[] = {-230, -130, -30, -130}, ry[] = {-250, -250, -250, -140};
    Obj aims = mark("Aims", 0, 0);
    for (int i = 0; i < 4; ++i) // the bucket's middle when its tip is on rock i
        aims.add(mark("A" + std::to_string(i), rx[i] - 20, ry[i] + 50));
    c.add(aims);
    Obj loads = mark("Loads", 0, 0);
    Obj rocks = mark("Rocks", 0, 0);
    Json slots = Json::array(), items = Json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        Obj load = image("R" + n, "ws_rock", lx[i], ly[i], 90, 76);
        load.inactive();
        loads.add(load);
        rocks.add(image("R" + n, i % 2 ? "ws_rock_brown" : "ws_rock", rx[i], ry[i], 110, 92));
        slots.push_back("Canvas/Loads/R" + n);
        items.push_back("Canvas/Rocks/R" + n);
    }
    c.add(rocks);
    c.add(loads);
    Obj counter = label("Counter", "0/4", 300, 120, 240, 90, 72);
    c.add(counter);
    Obj bucket = draggable("Bucket", "Canvas/Bucket", "ws_bucket", -60, 110, 200, 184, "Scoop", "ToolBeginDrag",
                           "ToolDrag", "ToolEndDrag", false);
    bucket.add(hiddenAt("TipAt", 20, -50, image("Tip", "ws_rock", 0, 0, 80, 68)));
    c.add(bucket);
    c.add(sparkles("Pop", 0, 0, "sparkle", 12));
    Obj scoop("Scoop");
    scoop.with("DragToolManager", {{"hand", "Canvas/Hand"},
                                   {"dropPos", "Canvas/Bed"},
                                   {"toolObj", "Canvas/Bucket"},
                                   {"toolHitObj", "Canvas/Bucket/TipAt/Tip"},
                                   {"rewP", "Canvas/Pop"},
                                   {"countTxt", "Canvas/Counter"},
                                   {"isDefaultStart", true},
                                   {"pickHitValue", 0.7},
                                   {"dropHitHitValue", 1.0},
                                   {"items", items},
                                   {"endItems", slots},
                                   {"OnComplete", {nextLine(), levelDone()}}});
    f.more.push_back(std::move(scoop));
    return f.finish("L10", {"Dig! Scoop each rock into the dump truck.", "Full load! Off to the building site."});
}

// "L11": pour milk and flour in the bowl, the pan on the stove, the knob sizzles while the bar fills, the
// blender, the plate to the driver.
std::vector<Obj> dinerScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    c.add(image("Stove", "ws_stove", 200, -170, 420, 230));
    c.add(image("Bowl", "ws_bowl", -120, -230, 220, 118));
    Obj milkIn = piece("MilkIn", "ws_batter", -120, -218, 180, 44);
    milkIn.inactive();
    c.add(milkIn);
    Obj batter = piece("Batter", "ws_batter", -120, -214, 190, 50);
    batter.inactive();
    c.add(batter);
    c.add(mark("PourAt", -110, -110));
    c.add(mark("StoveRing", 160, -90));
    c.add(mark("ServedAt", -120, 60));
    Obj milk = draggable("Milk", "Canvas/Milk", "ws_milk", -200, 20, 96, 176, "Canvas/Milk", "BeginDrag", "onDrag",
                         "EndDrag", false);
    milk.with("MixToolControl", {{"defaultStart", true},
                                 {"hitValue", 0.8},
                                 {"startRotateZ", -40},
                                 {"isLastHide", true},
                                 {"endHit", "Canvas/PourAt"},
                                 {"hand", "Canvas/Hand"},
                                 {"fadeTime", 1},
                                 {"soundIndex", 2},
                                 {"fadeObjs", {"Canvas/MilkIn"}},
                                 {"OnComplete", {nextLine(), action("Canvas/Flour", "StartTool")}}});
    c.add(milk);
    Obj flour = draggable("Flour", "Canvas/Flour", "ws_flour", -60, 20, 110, 160, "Canvas/Flour", "BeginDrag", "onDrag",
                          "EndDrag", false);
    flour.with("MixToolControl", {{"hitValue", 0.8},
                                  {"startRotateZ", -40},
                                  {"isLastHide", true},
                                  {"endHit", "Canvas/PourAt"},
                                  {"hand", "Canvas/Hand"},
                                  {"fadeTime", 1.5},
                                  {"soundIndex", 2},
                                  {"fadeObjs", {"Canvas/Batter"}},
                                  {"animFadeObjs", {"Canvas/MilkIn"}},
                                  {"OnComplete", {nextLine(), action("Stove", "EnableDragObj")}}});
    flour.inactive();
    c.add(flour);
    // The stove: the pan onto the ring, the knob on for 5 s while it sizzles.
    c.add(hiddenAt("StoveSpot", 160, -90, piece("PanOnStove", "ws_pan_cooking", 0, 0, 250, 88)));
    Obj fry = sparkles("Fry", 160, -60, "smoke_puff", 4);
    fry.component("ParticleSystem").update({{"playOnAwake", true}, {"looping", true}, {"rateOverTime", 6}});
    fry.inactive();
    c.add(fry);
    Obj pan =
        draggable("Pan", "Canvas/Pan", "ws_pan", -130, 0, 230, 80, "Stove", "BeginDragRunObj", "DragRunObj", "EndDrag");
    pan.inactive();
    c.add(pan);
    Obj knob = button("Knob", "ws_knob_off", 330, -220, 100, 100, {action("Stove", "StoveControl")}, false);
    knob.with("CanvasGroup", {{"interactable", false}, {"blocksRaycasts", false}});
    c.add(knob);
    // The blender: pressed, the fruit whizzes into a shake for 5 s.
    Obj empty = piece("BlenderEmpty", "ws_blender", 400, 40, 120, 210);
    c.add(empty);
    c.add(hiddenAt("BlenderSpot", 400, 40, piece("BlenderFull", "ws_blender_full", 0, 0, 120, 210)));
    Obj blend = button("BlenderBtn", "", 400, -40, 110, 90, {action("Blender", "MixerControl")}, false);
    blend.component("Image").erase("sprite");
    blend.component("Image")["color"] = "#ffffff00";
    blend.with("CanvasGroup", {{"interactable", false}, {"blocksRaycasts", false}});
    c.add(blend);
    // The stove's and the blender's bar, clear of the blender's top on its right and the bubble above.
    Obj loader = image("Loader", "progress_frame", 150, 120, 300, 56);
    loader.add(image("Bar", "progress_fill", 0, 0, 274, 34));
    loader.inactive();
    c.add(loader);
    Obj arrow = image("Arrow", "ws_arrow", 0, 0, 90, 105);
    arrow.inactive();
    c.add(arrow);
    // The plate for the driver waiting at the counter.
    c.add(hiddenAt("ServedSpot", -120, 60, piece("Served", "ws_plate_served", 0, 0, 240, 130)));
    Obj plate = draggable("Plate", "Canvas/Plate", "ws_plate_served", 200, -60, 220, 118, "Canvas/Plate", "BeginDrag",
                          "onDrag", "EndDrag", false);
    plate.with("DragToolControl", {{"hitValue", 0.8},
                                   {"isLastHide", true},
                                   {"endObj", "Canvas/ServedSpot/Served"},
                                   {"hand", "Canvas/Hand"},
                                   {"rewP", "Canvas/Pop"},
                                   {"OnComplete", {nextLine(), levelDone()}}});
    plate.inactive();
    c.add(plate);
    addRunAndPop(c, "ws_pan", 230, 80);
    Obj stove("Stove");
    stove.with("StoveSetup", {{"arrow", "Canvas/Arrow"},
                              {"hand", "Canvas/Hand"},
                              {"loader", "Canvas/Loader"},
                              {"bar", "Canvas/Loader/Bar"},
                              {"runObj", "Canvas/Run"},
                              {"dragObj", "Canvas/Pan"},
                              {"targetObj", "Canvas/StoveSpot/PanOnStove"},
                              {"btn", "Canvas/Knob"},
                              {"fryP", "Canvas/Fry"},
                              {"mixerP", "Canvas/StoveSpot/PanOnStove"},
                              {"soundIndex", kSizzle},
                              {"btnsprs", {"ws_knob_off", "ws_knob_on"}},
                              {"Steps",
                               {{nextLine(), action("Canvas/StoveSpot/PanOnStove", "SetActive", false),
                                 action("Blender", "EnableStove")}}}});
    Obj mixer("Blender");
    mixer.with(
        "StoveSetup",
        {{"arrow", "Canvas/Arrow"},
         {"loader", "Canvas/Loader"},
         {"bar", "Canvas/Loader/Bar"},
         {"btn", "Canvas/BlenderBtn"},
         {"mixerP", "Canvas/BlenderSpot/BlenderFull"},
         {"soundIndex", kMixer},
         {"mixerSoundIndex", kMixer},
         {"mixerItems", {"Canvas/BlenderEmpty", "Canvas/BlenderSpot/BlenderFull"}},
         {"Steps", {{nextLine(), action("Canvas/Plate", "SetActive", true), action("Canvas/Plate", "StartTool")}}}});
    f.more.push_back(std::move(stove));
    f.more.push_back(std::move(mixer));
    // The next button right of the stove: in its usual place it would cover the stove's corner and knob.
    return f.finish("L11",
                    {"Pancakes for the drivers! Pour the milk into the bowl.", "Now the flour.",
                     "Pan on the stove, turn the knob. Turn it off when the bar is full.",
                     "Yummy! Press the blender, and again when the shake is done.", "Serve the plate to the counter.",
                     "Lunch is ready! Thank you, chef."},
                    530);
}

// "L12": rub the mud off the windscreen inside its frame while the headlight eyes squeeze shut, then
// polish a shine on.
std::vector<Obj> polishScene()
{
    Frame f("ws_bg_grade_3");
    Obj& c = f.canvas;
    Obj truck = image("Truck", "ws_truck_front", 150, 10, 420, 404);
    Obj eyes = image("Eyes", "ws_truck_eyes_0", 0, -8, 372, 81);
    eyes.with("EyeBlinkControl",
              {{"sprs0", {"ws_truck_eyes_0", "ws_truck_eyes_1", "ws_truck_eyes_2"}}, {"isScriptControl", true}});
    truck.add(eyes);
    c.add(truck);
    Json mud = Json::array(), shine = Json::array();
    Obj dirt = mark("Mud", 0, 0);
    Obj shines = mark("Shine", 0, 0);
    for (int i = 0; i < 6; ++i) {
        const float x = 40 + 110.0f * static_cast<float>(i % 3), y = i < 3 ? 140 : 80;
        const std::string n = std::to_string(i);
        dirt.add(piece("M" + n, "ws_mud_" + std::to_string(i % 3), x, y, 96, 82));
        Obj s = piece("S" + n, "ws_shine", x + 10, y - 5, 70, 70);
        s.component("CanvasGroup")["alpha"] = 0;
        shines.add(s);
        mud.push_back("Canvas/Mud/M" + n);
        shine.push_back("Canvas/Shine/S" + n);
    }
    c.add(dirt);
    c.add(shines);
    c.add(mark("WipeLeft", 20, 110));
    c.add(mark("WipeRight", 290, 110));
    Obj loader = image("Loader", "progress_frame", 150, 262, 360, 56);
    Obj bar = image("Bar", "progress_fill", 0, 0, 330, 36);
    bar.scaled(0.01f);
    loader.add(bar);
    loader.inactive();
    c.add(loader);
    Obj spray = sparkles("Spray", 0, 0, "soap_bubble", 0);
    spray.inactive();
    Obj cloth = draggable("Cloth", "Canvas/Cloth", "ws_cloth", 280, 110, 120, 90, "Canvas/Cloth", "BeginDragObj",
                          "DragObj", "EndDragObj");
    cloth.add(spray);
    cloth.with("DragLimitControl",
               {{"hand", "Canvas/Hand"},
                {"loader", "Canvas/Loader"},
                {"bar", "Canvas/Loader/Bar"},
                {"cleanParticle", "Canvas/Cloth/Spray"},
                {"defaultStart", true},
                {"soundIndex", kSponge},
                {"particleEmitRate", 1},
                {"leftL", 0.05},
                {"rightL", 2.95},
                {"downL", 0.55},
                {"upL", 1.7},
                {"fadeValue", 0.08},
                {"hitValue", 0.55},
                {"dust", mud},
                {"dustGroup", shine},
                {"eyes", {"Canvas/Truck/Eyes"}},
                {"activities", {{nextLine(), action("Canvas/Cloth", "ShowTool")}, {nextLine(), levelDone()}}}});
    c.add(cloth);
    return f.finish("L12", {"Muddy! Rub the windscreen clean with the cloth.", "Now polish it until it shines!",
                            "Sparkling! Grade three is done. Well done, mechanic!"});
}

} // namespace

void writeWorkshopAssembly(Output& out)
{
    out.scene("L7", screwScene());
    out.scene("L8", pegboardScene());
    out.scene("L9", paintScene());
    out.scene("L10", diggerScene());
    out.scene("L11", dinerScene());
    out.scene("L12", polishScene());
}

} // namespace kitgen
