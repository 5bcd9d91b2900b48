// Grade 4 of the Workshop, the dress-up: "L13" decorate the truck (paint, wheels from the twenty trucks,
// roof lights; two lights locked behind a video) -> "L13Stickers" (a sticker from the scrolling panel) ->
// "L13Show" (the saved truck) -> menu; "L14" pick a horn -> "L14Show" (the truck with its horn toots)
// -> doors -> home. The prop slot, badge and sticker templates come from the same pieces.
#include "tools/kitgen/kitgen.h"
#include "tools/kitgen/workshop_pieces.h"

namespace kitgen {
namespace {

using namespace workshop;
using scenekit::action;

// What the mechanic says in each scene, in order: the one place of the grade's task texts.
struct Lines {
    const char* scene;
    std::vector<const char*> lines;
};
// Keyed by the scene names that the builders below pass to typerFor. A renamed scene must be
// renamed here too, or its mechanic gets an empty list of lines.
const Lines kTaskText[] = {
    {"L13", {"Pick a part up top, then drag one onto the truck!", "Super! Now the stickers."}},
    {"L13Stickers", {"Tap the star, then drag a sticker on!", "Looking cool! Let's see it."}},
    {"L13Show", {"Your very own truck! Tap it to drive."}},
    {"L14", {"Drag a horn onto the front of the truck!"}},
    {"L14Show", {"Tap the horn: toot toot!"}},
};
// The name is compared by content, entry by entry. A scene without an entry yields an empty array,
// not an error, so a misspelt name shows up only as a silent mechanic.
Json linesOf(const std::string& scene)
{
    for (const auto& l : kTaskText)
        if (scene == l.scene)
            return Json(l.lines);
    return Json::array();
}

constexpr const char* kBg = "ws_bg_grade_4";
const Json kGradeBgs = {"ws_bg_grade_1", "ws_bg_grade_2", "ws_bg_grade_3", "ws_bg_grade_4"};
constexpr const char* kDress = "Dressup";
// Every flat list of the truck is cut into blocks of this size, even where a part has fewer props;
// the unused places hold null sprites. The twenty wheels fill their block exactly.
constexpr int kPropsPerPart = 20; // flat lists: part p's props start at p x 20

// The decorated truck: where it stands and where its parts go (canvas units, 1280 x 720 reference).
constexpr float kTruckX = -60, kTruckY = -120, kTruckW = 500, kTruckH = 242;
// The offsets are from the truck's centre, so moving kTruckX or kTruckY moves all the parts with
// it. Here the wheels come to y -225, the back one at x -197 and the front one at x 93.
constexpr float kWheelY = kTruckY - 105, kBackWheelX = kTruckX - 137, kFrontWheelX = kTruckX + 153;
constexpr float kLightX = kTruckX + 121, kLightY = kTruckY + 111;
constexpr float kStickerX = kTruckX - 89, kStickerY = kTruckY + 12;
// Comes to (202, -80). The horn picture, its copy for the wipe and the touch area of the toot
// button all use this point, so they stay aligned.
constexpr float kHornX = kTruckX + 262, kHornY = kTruckY + 40;

// The truck's parts and their props, as both the decorating scene and the show scenes list them.
const char* const kPaints[] = {"#f23d3d", "#2f7bff", "#3cc24f", "#ffd21f", "#9a4dff", "#ff6fb5"};
constexpr int kLights = 7;
constexpr int kStickers = 8;
constexpr int kHorns = 4;
// The last two of the seven lights, as flat indices: 2 x 20 + 5 = 45 and 2 x 20 + 6 = 46. If
// kLights changes, check that these still point at existing sprites.
const int kLockedLights[] = {2 * kPropsPerPart + 5, 2 * kPropsPerPart + 6};

// Truck numbers start at 1 and are padded to two digits: 7 gives truck07_wheel_front and 12 gives
// truck12_wheel_front. Padding covers one digit only, which is enough for twenty trucks.
std::string wheelSprite(int truck)
{
    const std::string n = (truck < 10 ? "0" : "") + std::to_string(truck);
    return "truck" + n + "_wheel_front";
}

// Sprites of every prop index (paint 0.., wheels 20.., lights 40..); an empty name is no sprite.
Json modelSprites()
{
    Json s = Json::array();
    for (int i = 0; i < 3 * kPropsPerPart; ++i) {
        // Splits the flat index back into part and place: 45 is part 2, place 5, so dress_light_5.
        // Wheel places start at 0 but trucks at 1, hence k + 1 in the wheel branch: index 20 is
        // truck 1.
        const int part = i / kPropsPerPart, k = i % kPropsPerPart;
        // A paint changes the body's colour and not its picture, so its sprite stays null here;
        // the colour is found at the same index in propColours.
        if (part == 0)
            s.push_back(nullptr);
        else if (part == 1)
            s.push_back(wheelSprite(k + 1));
        else
            s.push_back(k < kLights ? Json("dress_light_" + std::to_string(k)) : Json(nullptr));
    }
    return s;
}
Json panelSprites()
{
    // The panel needs a picture for each paint where the truck itself has null, so the first six
    // places are overwritten with the paint blob. Places 6 to 19 stay null, and wheels and lights
    // are the same in both lists.
    Json s = modelSprites();
    for (int k = 0; k < 6; ++k)
        s[static_cast<std::size_t>(k)] = "dress_paint";
    return s;
}
// Paint colours; white for every other prop, so their buttons keep their own colours.
Json propColours()
{
    // Must stay as long as modelSprites and in the same order, since one prop index is used for
    // both. The test i < 6 also keeps the read inside kPaints, which has six entries.
    Json c = Json::array();
    for (int i = 0; i < 3 * kPropsPerPart; ++i)
        c.push_back(i < 6 ? kPaints[i] : "#ffffff");
    return c;
}
Json stickerSprites()
{
    // With a single part there are no blocks: the index is the sticker's own number, 0 to 7, and
    // it agrees with the slot names in the scrolling list.
    Json s = Json::array();
    for (int k = 0; k < kStickers; ++k)
        s.push_back("dress_sticker_" + std::to_string(k));
    return s;
}

// Wraps an object's path as an action argument. The object form sets it apart from plain text
// arguments, such as the scene name given to LoadScene.
Json path(const std::string& p) { return {{"object", p}}; }

// Takes the whole rect as Json, unlike mark and image, so that a caller can give its own anchors
// and pivot, as the scrolling content and the scrollbar handle do.
Obj uiBox(const std::string& name, Json rectJson)
{
    Obj o(name);
    o.with("Rect", std::move(rectJson));
    return o;
}

// A panel that slides between an off-screen place and its own on "In" and "Out".
Json slide(float fromX, float fromY, float toX, float toY)
{
    // A move is two keys, at 0 and 0.35 seconds. The second time must equal the state's duration
    // below, or the slide would be cut short or followed by a pause.
    auto keys = [](float ax, float ay, float bx, float by) {
        return Json::array({Json::array({0, {ax, ay}}), Json::array({0.35, {bx, by}})});
    };
    auto state = [](const char* name, Json k) {
        return Json{
            {"name", name}, {"duration", 0.35}, {"tracks", Json::array({{{"property", "position"}, {"keys", k}}})}};
    };
    // The panel waits in Away, a single key at the off-screen place, until a trigger comes. Out is
    // In with its ends swapped. For slide(40, 500, 40, 215) the panel drops from y 500 to 215 and
    // later climbs back. The from of * lets either trigger act whatever the current state.
    return {
        {"controller",
         {{"parameters", Json::array({{{"name", "In"}, {"type", "trigger"}}, {{"name", "Out"}, {"type", "trigger"}}})},
          {"defaultState", "Away"},
          {"states",
           Json::array({state("Away", Json::array({Json::array({0, {fromX, fromY}})})),
                        state("In", keys(fromX, fromY, toX, toY)), state("Out", keys(toX, toY, fromX, fromY))})},
          {"transitions",
           Json::array({{{"from", "*"}, {"to", "In"}, {"conditions", Json::array({{{"param", "In"}}})}},
                        {{"from", "*"}, {"to", "Out"}, {"conditions", Json::array({{{"param", "Out"}}})}}})}}}};
}

// The prop slot template: a picture that takes touches, its record, and the group that makes it untouchable
// under a badge.
Obj propSlotPiece(const std::string& name, const std::string& slotPath, float x, float y)
{
    // The picture has no sprite yet, because the same slot shows different props as pages turn.
    // The record's btn is the path of the slot itself, so slotPath must match the place where the
    // caller adds it.
    Obj s(name);
    s.with("Rect", rect(x, y, 96, 96))
        .with("Image", {{"preserveAspect", true}, {"raycastTarget", true}})
        .with("CanvasGroup")
        .with("ObjManager", {{"btn", slotPath}});
    return s;
}
// A slot of a scene: the template's pieces with the pointer events wired to the scene's dress-up.
Obj propSlot(const std::string& name, const std::string& slotPath, float x, float y)
{
    // Builds on the same piece as the template, so that both keep one size and one set of
    // components. BeginDrag and OnClick carry the slot's path to say which prop is meant. OnDrag
    // and EndDrag carry nothing, so the dress-up has to remember the slot from BeginDrag.
    Obj s = propSlotPiece(name, slotPath, x, y);
    s.with("EventTrigger", {{"beginDrag", {action(kDress, "BeginDrag", path(slotPath))}},
                            {"drag", {action(kDress, "OnDrag")}},
                            {"endDrag", {action(kDress, "EndDrag")}},
                            {"pointerClick", {action(kDress, "OnClick", path(slotPath))}}});
    return s;
}

// The reward badge template: a video sign beside the prop and a veil over it (its first child), with the
// record that links it to the prop it locks.
Obj rewardBadgePiece(const std::string& name)
{
    Obj b(name);
    // myID starts at -1, which is no prop index since those begin at 0, so a fresh badge is linked
    // to no prop.
    b.with("Rect", rect(0, 0, 70, 70))
        .with("Image", {{"sprite", "dress_badge_video"}, {"preserveAspect", true}})
        .with("ObjManager", {{"myID", -1}});
    // The veil is 96 x 96, the size of a prop slot, so it covers the whole prop while the sign is
    // only 70 x 70. Change it together with the slot. It hides with the badge, being its child.
    Obj veil("Lock");
    veil.with("Rect", rect(0, 0, 96, 96)).with("Image", {{"sprite", "dress_lock_cover"}, {"preserveAspect", false}});
    b.add(veil);
    b.inactive();
    return b;
}
// A badge of a scene: a tap on the sign or the veil asks for the video.
Obj rewardBadge(const std::string& name, const std::string& badgePath)
{
    // Both buttons get the same two actions with the badge's own path, so it makes no difference
    // which of them is hit. The child is looked up by the name Lock and used without a check, so
    // that name must stay as the piece has it.
    Json tap = {action(kFront, "BtnClickSnd"), action(kDress, "ShowRewardedVideo", path(badgePath))};
    Obj b = rewardBadgePiece(name);
    b.with("Button", {{"onClick", tap}});
    b.child("Lock")->with("Button", {{"onClick", tap}});
    return b;
}

// A sticker as the truck wears it.
Obj stickerPicture(const std::string& name, float x, float y) { return image(name, "dress_sticker_0", x, y, 160, 160); }

// The truck: the body (painted, a copy under it for the wipe), trim, wheels and roof light.
Obj truck(bool withSticker, bool withHorn)
{
    // The group stands at (0, 0), so its parts use canvas coordinates directly. The order of
    // adding is the order of drawing: the light goes behind the body, the plain copy just under
    // it, and the trim over it, so that paint doesn't cover the trim.
    Obj t("Truck");
    t.with("Rect", rect(0, 0, 10, 10));
    t.add(image("LightAt", "dress_light_0", kLightX, kLightY, 140, 100));
    t.add(image("BodyDummy", "dress_truck_body", kTruckX, kTruckY, kTruckW, kTruckH));
    Obj body = image("Body", "dress_truck_body", kTruckX, kTruckY, kTruckW, kTruckH);
    // Merged into the image made above, so the sprite and the other image fields stay. The copy
    // underneath has no fill fields and stays whole while the body is wiped in.
    body.component("Image").update({{"fillMethod", 1}, {"fillOrigin", 0}});
    t.add(body);
    t.add(image("Trim", "dress_truck_trim", kTruckX, kTruckY, kTruckW, kTruckH));
    t.add(image("WheelBack", wheelSprite(1), kBackWheelX, kWheelY, 120, 120));
    t.add(image("WheelFront", wheelSprite(1), kFrontWheelX, kWheelY, 120, 120));
    // Without these flags the paths Canvas/Truck/Sticker and Canvas/Truck/Horn don't exist. A
    // scene that uses stickerLook needs withSticker, and one that uses hornLook needs withHorn.
    if (withSticker)
        t.add(stickerPicture("Sticker", kStickerX, kStickerY));
    if (withHorn)
        t.add(image("Horn", "dress_horn_0", kHornX, kHornY, 180, 120));
    return t;
}
// The order is the part number: 0 body, 1 wheels, 2 lights. It must agree with the blocks in
// modelSprites and with the numbers the part buttons pass to ShowPanel3Props.
const char* const kTruckParts[] = {"Canvas/Truck/Body", "Canvas/Truck/WheelFront", "Canvas/Truck/LightAt"};

// The manager fields the decorating scene and the show scenes share: the same parts, lists and kind.
Json truckLook()
{
    // The lists with one place per part run in step with modelParts. The back wheel sits in place
    // 1 of extras, beside the front wheel, so one choice covers both. Part 0 alone is listed as
    // coloured, and it alone has a copy for the wipe.
    return {{"levelMode", "Truck"},
            {"panel3PropsCount", kPropsPerPart},
            {"isSpriteGetMode", true},
            {"modelParts", {kTruckParts[0], kTruckParts[1], kTruckParts[2]}},
            {"modelPartsDummy", {"Canvas/Truck/BodyDummy", nullptr, nullptr}},
            {"extras", {nullptr, "Canvas/Truck/WheelBack", nullptr}},
            {"extraDummyies", {nullptr, nullptr, nullptr}},
            {"colorPartIds", {0}},
            {"modelPropsSpr", modelSprites()},
            {"modelPropsClrs", propColours()}};
}
Json stickerLook()
{
    // One part only, so modelPropsSpr is a plain list of stickers. The mode differs from the
    // truck's, which lets a scene hold both looks, each with its own levelMode.
    return {{"levelMode", "Sticker"},
            {"isScrollAvailable", true},
            {"isSpriteGetMode", true},
            {"modelParts", {"Canvas/Truck/Sticker"}},
            {"modelPropsSpr", stickerSprites()}};
}
Obj dummyLook(const std::string& name, Json fields)
{
    // Set last, so it wins over whatever the caller's fields say. These objects have names other
    // than kDress, so the panels' drag and tap actions don't go to them; they put the earlier
    // choices on the truck.
    fields["isDummyLevel"] = true;
    Obj o(name);
    o.with("DressupManagerWOVideoAd", fields);
    return o;
}

Obj typerFor(const std::string& scene)
{
    // The scene must have a Bubble and a Mechanic under those names, since the paths lead to the
    // Text child made by bubble and the Mouth child made by character. The lines are looked up by
    // scene, not by menu card.
    Obj typer("Typer");
    typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues", linesOf(scene)},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"lipCtrl", "Canvas/Mechanic/Mouth"},
                               {"EnableSound", true}});
    return typer;
}

Obj nextButton(const std::string& scene, float x, float y)
{
    // The action goes to the Activity object, so the scene needs one. The button starts hidden,
    // and the sequencer knows it by the path Canvas/Next.
    Obj next = button("Next", "btn_next", x, y, 150, 150, {action("Activity", "LoadScene", scene)});
    next.with("CustomButton", {{"speed", 4}});
    next.inactive();
    return next;
}
Obj doneButton(float x, float y, Json actions)
{
    // Hidden at first like the next button, but with the caller's own actions, because the
    // dress-up scenes end through LevelFinished and the horn scene through FromDone.
    Obj done = button("Done", "btn_yes", x, y, 120, 120, std::move(actions));
    done.with("CustomButton", {{"speed", 4}});
    done.inactive();
    return done;
}
// The scene's sequencer; `card` is the menu activity it belongs to (the last one's finish ends the grade).
Obj activity(const char* card, Json more = Json::object())
{
    // These defaults expect Next, Win and Background under the canvas. The caller's fields are
    // merged afterwards and replace equal keys: the horn's show scene points nextBtn to
    // Canvas/HomeNext this way and adds its doors.
    Json fields = {{"nextBtn", "Canvas/Next"},
                   {"winParticle", "Canvas/Win"},
                   {"bg", "Canvas/Background"},
                   {"bgSprs", kGradeBgs},
                   {"isFinalLevel", isFinalActivity(card)}};
    fields.update(more);
    Obj a("Activity");
    a.with("SceneActivity", fields);
    return a;
}

std::vector<Obj> decorateScene()
{
    Obj c = canvas();
    c.add(background(kBg));
    c.add(truck(false, false));
    c.add(character("Mechanic", "mechanic", -400, 0.5f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -280, 95, 0.45f));
    // The part panel: paint, wheels, roof lights.
    Obj parts = image("Parts", "dress_panel_parts", 40, 215, 420, 130);
    // The rect above holds the panel's final place, while its Away state parks it at y 500, above
    // the screen's top edge at 360.
    parts.with("Animator", slide(40, 500, 40, 215));
    const char* icons[] = {"dress_paint", "truck05_wheel_front", "dress_light_3"};
    const char* names[] = {"Paint", "Wheels", "Lights"};
    for (int p = 0; p < 3; ++p) {
        // The three buttons stand at x -130, 0 and 130, and each passes its part number. The
        // closing false leaves out the click sound that button would otherwise put first.
        Obj b = button(names[p], icons[p], -130.0f + 130.0f * static_cast<float>(p), 0, 110, 110,
                       {action(kDress, "ShowPanel3Props", p)}, false);
        if (p == 0)
            b.component("Image")["color"] = kPaints[0];
        parts.add(b);
    }
    c.add(parts);
    // The fixed prop panel: a page of up to four props, page arrows above and below (the upper one clear of
    // the grade sign, 380 units right and 200 up).
    Obj props = image("Props", "dress_panel", 330, -45, 220, 600);
    props.with("Animator", slide(900, -45, 330, -45));
    // ShowPanel3Props takes a part number from the tabs and a negative number from the arrows: -2
    // for up, -1 for down. New parts must therefore keep numbers from 0 upwards.
    props.add(button("Up", "dress_page_up", 0, 246, 84, 84, {action(kDress, "ShowPanel3Props", -2)}, false));
    props.add(button("Down", "dress_page_down", 0, -246, 84, 84, {action(kDress, "ShowPanel3Props", -1)}, false));
    Obj slots = uiBox("Slots", rect(0, -20, 200, 400));
    // Four slots are enough because no page in p3Groups below has more than four props. They all
    // start at the same point, since a page of three and one of four need different spacing.
    for (int i = 0; i < 4; ++i)
        slots.add(propSlot(std::to_string(i), "Canvas/Props/Slots/" + std::to_string(i), 0, 0));
    props.add(slots);
    c.add(props);
    // One badge for each entry of kLockedLights. The lights are paged as four and three, so places
    // 5 and 6 fall on the same page and both badges are needed at once.
    Obj badges = uiBox("Badges", rect(0, 0, 10, 10));
    for (int i = 0; i < 2; ++i)
        badges.add(rewardBadge("Badge" + std::to_string(i), "Canvas/Badges/Badge" + std::to_string(i)));
    c.add(badges);
    // Done and Next share one spot and both start hidden, so they are meant to be shown one after
    // the other, never together.
    c.add(doneButton(200, 80, {action(kDress, "LevelFinished")}));
    c.add(nextButton("L13Stickers", 200, 80));
    c.add(sparkles("Reveal", 0, 0, "sparkle", 16));
    c.add(sparkles("Win", kTruckX, kTruckY, "star_particle", 30));
    // Added after the panels, so a prop held by this layer is drawn over them and isn't hidden
    // behind the panel it came from.
    c.add(uiBox("DragLayer", rect(0, 0, 1280, 720)));

    Json fields = truckLook();
    // p3Groups has one text per part and one digit per page: 33 is two pages of three for the 6
    // paints, 44444 is five of four for the 20 wheels, and 43 is the 7 lights. The digits must add
    // up to the part's props. propsGaps and IndividualPropSize also have one value per part.
    fields.update({{"nextBtn", "Canvas/Next"},
                   {"doneBtn", "Canvas/Done"},
                   {"winParticle", "Canvas/Win"},
                   {"panel2", "Canvas/Parts"},
                   {"panel3", "Canvas/Props"},
                   {"p3BtnUp", "Canvas/Props/Up"},
                   {"p3BtnDown", "Canvas/Props/Down"},
                   {"Panel3PropsParent", "Canvas/Props/Slots"},
                   {"rewardBtnsParent", "Canvas/Badges"},
                   {"dragParent", "Canvas/DragLayer"},
                   {"hitValue", 2.6},
                   {"isRewardAvailable", true},
                   {"defaultStart", true},
                   {"isSpriteSetMode", true},
                   {"rewardParticle", "Canvas/Reveal"},
                   {"p3Groups", {"33", "44444", "43"}},
                   {"propsGaps", {14, 10, 20}},
                   {"rewardIds", kLockedLights},
                   {"IndividualPropSize", {56, 75, 80}},
                   {"panel3PropsSpr", panelSprites()},
                   {"OnComplete", {action(kDress, "LevelFinished1"), action("Typer", "StartTyping")}}});
    Obj dress(kDress);
    dress.with("DressupManagerWOVideoAd", fields);
    // The activity gets the menu card and the typer gets the scene. They are equal here, but the
    // sticker and show scenes keep card L13 while their texts have names of their own.
    return roots(std::move(c), {std::move(dress), activity("L13"), typerFor("L13")});
}

std::vector<Obj> stickerScene()
{
    Obj c = canvas();
    c.add(background(kBg));
    c.add(truck(true, false));
    c.add(character("Mechanic", "mechanic", -400, 0.5f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -280, 95, 0.45f));
    // The part panel has one tab: the stickers.
    Obj tab = image("Tab", "dress_panel_parts", 40, 215, 200, 130);
    tab.add(button("Stickers", "dress_sticker_0", 0, 0, 110, 110, {action(kDress, "ShowPanel3Props", 0)}, false));
    c.add(tab);
    // The scrolling prop panel: a masked view of eight stickers, a page each way.
    Obj panel = image("Props", "dress_panel", 360, -45, 220, 600);
    Obj view = uiBox("View", rect(0, 0, 200, 470));
    // The mask needs an image to cut by. Its alpha is 1 of 255 and its graphic is switched off, so
    // it can't be seen, yet it takes touches, so a drag that begins between two stickers still
    // scrolls.
    view.with("Image", {{"color", "#ffffff01"}, {"raycastTarget", true}}).with("Mask", {{"showMaskGraphic", false}});
    // Anchor and pivot are at the top, so position 0 shows the first sticker. The height is 8 x
    // 117.5 = 940, twice the 470 of the view, which makes exactly two pages of four.
    Obj content = uiBox("Content", {{"anchorMin", {0.5, 1}},
                                    {"anchorMax", {0.5, 1}},
                                    {"pivot", {0.5, 1}},
                                    {"anchoredPosition", {0, 0}},
                                    {"sizeDelta", {200, 940}}});
    // The first centre is half the content less half a row: 470 - 58.75 = 411.25. Each next one is
    // 117.5 lower, so the eighth is at -411.25 and the list is filled evenly. More stickers need a
    // taller content and a new start.
    for (int i = 0; i < kStickers; ++i)
        content.add(propSlot(std::to_string(i), "Canvas/Props/View/Content/" + std::to_string(i), 0,
                             411.25f - 117.5f * static_cast<float>(i)));
    view.add(content);
    view.with("ScrollRect", {{"content", "Canvas/Props/View/Content"},
                             {"horizontal", false},
                             {"movementType", 2},
                             {"verticalScrollbar", "Canvas/Props/Bar"}});
    panel.add(view);
    Obj bar = uiBox("Bar", rect(96, 0, 14, 440));
    bar.with("Image", {{"color", "#ffd98a"}});
    // The scrollbar places the handle by its anchors: it fills them.
    Obj handle = uiBox("Handle", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    handle.with("Image", {{"color", "#ff8a1f"}});
    bar.add(handle);
    // The bar and the ScrollRect name each other's objects by path. Each change of value also
    // calls Scroll3, so the dress-up hears of scrolling done by hand and not just of the page
    // buttons.
    bar.with(
        "Scrollbar",
        {{"handleRect", "Canvas/Props/Bar/Handle"}, {"direction", 2}, {"onValueChanged", {action(kDress, "Scroll3")}}});
    panel.add(bar);
    // The page buttons beside the list, shown with it.
    panel.add(button("Up", "dress_page_up", -150, 185, 100, 100, {action(kDress, "ShowPanel3Content", 0)}, false));
    panel.add(button("Down", "dress_page_down", -150, -185, 100, 100, {action(kDress, "ShowPanel3Content", 1)}, false));
    panel.child("Up")->inactive();
    c.add(panel);
    c.add(doneButton(200, 80, {action(kDress, "LevelFinished")}));
    c.add(nextButton("L13Show", 200, 80));
    c.add(sparkles("Reveal", 0, 0, "sparkle", 16));
    c.add(sparkles("Win", kTruckX, kTruckY, "star_particle", 30));
    c.add(uiBox("DragLayer", rect(0, 0, 1280, 720)));
    Json fields = stickerLook();
    // Starts from the look the show scenes use, so saved and shown stickers share mode and list,
    // then adds what only the working scene needs. isDummyLevel is false here, while dummyLook
    // sets it to true.
    fields.update({{"isDummyLevel", false},
                   {"nextBtn", "Canvas/Next"},
                   {"doneBtn", "Canvas/Done"},
                   {"winParticle", "Canvas/Win"},
                   {"panel2S", "Canvas/Tab"},
                   {"panel3S", "Canvas/Props"},
                   {"p3BtnUpS", "Canvas/Props/Up"},
                   {"p3BtnDownS", "Canvas/Props/Down"},
                   {"panel3Content", "Canvas/Props/View/Content"},
                   {"dragParent", "Canvas/DragLayer"},
                   {"hitValue", 2.6},
                   {"defaultStart", true},
                   {"isSpriteSetMode", true},
                   {"rewardParticle", "Canvas/Reveal"},
                   {"IndividualPropSize", {62}},
                   {"OnComplete", {action(kDress, "LevelFinished1"), action("Typer", "StartTyping")}}});
    Obj dress(kDress);
    dress.with("DressupManagerWOVideoAd", fields);
    // TruckLook dresses the truck in the paint, wheels and light chosen before, and the object
    // named by kDress handles the sticker alone.
    return roots(std::move(c),
                 {dummyLook("TruckLook", truckLook()), std::move(dress), activity("L13"), typerFor("L13Stickers")});
}

std::vector<Obj> truckShowScene()
{
    Obj c = canvas();
    c.add(background(kBg));
    Obj t = truck(true, false);
    // Tapping the truck drives it to the right and ends the scene.
    c.add(t);
    // The touch area is 520 x 320, centred 30 below the body, so it spans y -310 to 10 and takes
    // in the wheels, whose lower edge is at -285. It switches itself off first, so that a second
    // tap can't start the drive again.
    Obj tap = button("TapTruck", "", kTruckX, kTruckY - 30, 520, 320,
                     {action("Canvas/TapTruck", "SetActive", false), action("Canvas/Truck", "StartMove"),
                      action("Activity", "PlayParticleSound", 2), action("Activity", "GotoNextstep")});
    // Without sprite and with alpha 00 the image draws nothing, but it stays in place as the area
    // that takes the tap.
    tap.component("Image").erase("sprite");
    tap.component("Image")["color"] = "#ffffff00";
    c.add(tap);
    // The truck's group stands at (0, 0), so the drive starts from there and not from kTruckX. It
    // goes 260 units to the right in 1.2 seconds.
    c.add(mark("TruckFrom", 0, 0));
    c.add(mark("TruckTo", 260, 0));
    c.child("Truck")->with("MyMoveControl",
                           {{"startPos", "Canvas/TruckFrom"}, {"endPos", "Canvas/TruckTo"}, {"time", 1.2}});
    c.add(character("Mechanic", "mechanic", -400, 0.5f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -280, 95, 0.45f));
    c.add(sparkles("Win", kTruckX + 200, kTruckY, "star_particle", 30));
    c.add(nextButton("menu", 400, -250));
    return roots(std::move(c), {dummyLook("TruckLook", truckLook()), dummyLook("StickerLook", stickerLook()),
                                activity("L13"), typerFor("L13Show")});
}

Json hornSprites()
{
    // The index is the horn's number in the panel as well as in partSprs, so the working scene and
    // hornLook agree on which horn is meant.
    Json s = Json::array();
    for (int k = 0; k < kHorns; ++k)
        s.push_back("dress_horn_" + std::to_string(k));
    return s;
}

// The saved horn, put on the truck's nose by a one-part dress-up that only reads.
Obj hornLook()
{
    Obj o("HornLook");
    // The levelMode is the same as that of the horn panel, which links this reader to the choice
    // made there. Unlike the panel, it has get mode without set mode.
    o.with("Rect", rect(0, 0, 10, 10))
        .with("SimpleDressup", {{"levelMode", "Horn"},
                                {"isSpriteGetMode", true},
                                {"part", "Canvas/Truck/Horn"},
                                {"partSprs", hornSprites()}});
    return o;
}

std::vector<Obj> hornScene()
{
    Obj c = canvas();
    c.add(background(kBg));
    Obj t = truck(true, true);
    Obj* horn = t.child("Horn");
    // The horn gets the same fill fields as the body so that it can be wiped in. It and its copy
    // both start hidden, since the truck has no horn until one is dropped on it.
    horn->component("Image").update({{"fillMethod", 1}, {"fillOrigin", 0}});
    horn->inactive();
    t.add(image("HornDummy", "dress_horn_0", kHornX, kHornY, 180, 120));
    t.child("HornDummy")->inactive();
    c.add(t);
    c.add(character("Mechanic", "mechanic", -400, 0.5f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -280, 95, 0.45f));
    // The horn panel: four horns in a column, flying in from the right.
    Obj panel = image("HornPanel", "dress_panel", 900, -45, 200, 600);
    Json props = Json::array();
    for (int k = 0; k < kHorns; ++k) {
        const std::string p = "Canvas/HornPanel/" + std::to_string(k);
        // The rows are at y 195, 65, -65 and -195, centred on the panel. image switches touches
        // off, so they are switched on again below, or the drag events would never arrive.
        Obj b = image(std::to_string(k), "dress_horn_" + std::to_string(k), 0, 195.0f - 130.0f * static_cast<float>(k),
                      170, 113);
        b.component("Image")["raycastTarget"] = true;
        b.with("CanvasGroup")
            .with("EventTrigger", {{"beginDrag", {action("Canvas/HornPanel", "BeginDrag", path(p))}},
                                   {"drag", {action("Canvas/HornPanel", "Drag")}},
                                   {"endDrag", {action("Canvas/HornPanel", "EndDrag")}}});
        panel.add(b);
        props.push_back(p);
    }
    c.add(mark("PanelOff", 900, -45));
    c.add(mark("PanelOn", 370, -45));
    // A hidden picture of the same size as the panel's horns. It is added to the canvas after the
    // panel, so the horn being dragged is drawn over it.
    Obj run = image("DragHorn", "dress_horn_0", 0, 0, 170, 113);
    run.inactive();
    Obj hand = image("Hand", "ws_arrow", 0, 0, 90, 105);
    hand.inactive();
    Obj done = doneButton(200, 80, {action("Canvas/HornPanel", "FromDone")});
    Obj next = nextButton("L14Show", 200, 80);
    c.add(done);
    c.add(next);
    c.add(sparkles("Reveal", 0, 0, "sparkle", 16));
    c.add(sparkles("Win", kTruckX, kTruckY, "star_particle", 30));
    panel.with("SimpleDressup",
               {{"hand", "Canvas/Hand"},
                {"nextBtn", "Canvas/Next"},
                {"moreBtn", "Canvas/Next"},
                {"doneBtn", "Canvas/Done"},
                {"runObj", "Canvas/DragHorn"},
                {"part", "Canvas/Truck/Horn"},
                {"partDummy", "Canvas/Truck/HornDummy"},
                {"rewP", "Canvas/Reveal"},
                {"hitValue", 2.2},
                {"isDefaultStart", true},
                {"isSpriteSetMode", true},
                {"isLastHide", true},
                {"isFirstMove", true},
                {"levelMode", "Horn"},
                {"panelProps", props},
                {"movePoses", {"Canvas/PanelOff", "Canvas/PanelOn"}},
                {"partSprs", hornSprites()},
                {"OnComplete", {action("Canvas/HornPanel", "LevelEnd"), action("Typer", "StartTyping")}}});
    c.add(panel);
    c.add(run);
    c.add(hand);
    return roots(std::move(c), {dummyLook("TruckLook", truckLook()), dummyLook("StickerLook", stickerLook()),
                                activity("L14"), typerFor("L14")});
}

std::vector<Obj> hornShowScene()
{
    Obj c = canvas();
    c.add(background(kBg));
    c.add(truck(true, true));
    // The button hides itself first, so the horn toots and the activity steps on just once. It is
    // 200 x 160 around a 180 x 120 horn, which gives small fingers some margin.
    Obj toot = button("Toot", "", kHornX, kHornY, 200, 160,
                      {action("Canvas/Toot", "SetActive", false), action("HornSound", "Play"),
                       action("Canvas/Notes", "Play"), action("Activity", "GotoNextstep")});
    toot.component("Image").erase("sprite");
    toot.component("Image")["color"] = "#ffffff00";
    c.add(toot);
    c.add(sparkles("Notes", kHornX + 60, kHornY, "star_particle", 20));
    c.add(character("Mechanic", "mechanic", -400, 0.5f));
    c.add(bubble("Bubble", "ws_bubble_mechanic", -280, 95, 0.45f));
    c.add(sparkles("Win", kTruckX, kTruckY, "star_particle", 30));
    // Both doors must be switched on before opendoor, as they start hidden. This button stands in
    // for Next, so the activity below is given its path.
    Obj home = button("HomeNext", "btn_home", 400, -250, 150, 150,
                      {action("DoorSound", "Play"), action("Canvas/DoorLeft", "SetActive", true),
                       action("Canvas/DoorRight", "SetActive", true), action("Activity", "opendoor")});
    home.with("CustomButton", {{"speed", 4}});
    home.inactive();
    c.add(home);
    // Each door is 800 wide and centred at -400 or 400, so they meet at x 0 and reach 800 either
    // way, past the 640 of the reference screen. They take touches, so nothing behind them can be
    // tapped once they are up.
    for (int side = 0; side < 2; ++side) {
        Obj door = image(side == 0 ? "DoorLeft" : "DoorRight", side == 0 ? "ws_door_left" : "ws_door_right",
                         side == 0 ? -400.0f : 400.0f, 0, 800, 720);
        door.component("Image").update(
            {{"preserveAspect", false}, {"fillMethod", 1}, {"fillOrigin", side}, {"raycastTarget", true}});
        door.inactive();
        c.add(door);
    }
    Obj horn("HornSound");
    horn.with("AudioSource", {{"clip", "horn_toot"}, {"playOnAwake", false}});
    Obj doorSound("DoorSound");
    doorSound.with("AudioSource", {{"clip", "door_roll"}, {"playOnAwake", false}});
    return roots(std::move(c),
                 {dummyLook("TruckLook", truckLook()), dummyLook("StickerLook", stickerLook()), hornLook(),
                  activity("L14", {{"nextBtn", "Canvas/HomeNext"}, {"Doors", {"Canvas/DoorLeft", "Canvas/DoorRight"}}}),
                  typerFor("L14Show"), std::move(horn), std::move(doorSound)});
}

} // namespace

void writeDressupScenes(Output& out)
{
    // These names are also the targets of the next buttons, L13Stickers, L13Show and L14Show, so
    // rename them in both places.
    out.scene("L13", decorateScene());
    out.scene("L13Stickers", stickerScene());
    out.scene("L13Show", truckShowScene());
    out.scene("L14", hornScene());
    out.scene("L14Show", hornShowScene());
    // The templates are made from the bare pieces, without pointer or button actions, because
    // those name objects by their path in one particular scene.
    out.sceneTemplate("dress_prop_slot", propSlotPiece("Slot", "Slot", 0, 0));
    out.sceneTemplate("dress_badge", rewardBadgePiece("Badge"));
    out.sceneTemplate("dress_sticker", stickerPicture("Sticker", 0, 0));
}

} // namespace kitgen
