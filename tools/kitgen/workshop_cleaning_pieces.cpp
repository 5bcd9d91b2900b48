/*
 * Builds the objects that the cleaning scenes share, from draggable pictures and dirt to the
 * mechanic's speech and the way out. The small builders return an object that the caller must add
 * to its canvas, while guide() and finish() add to the canvas and the root list themselves. The
 * parts meet through fixed paths, so the canvas must be named "Canvas" and the names set here
 * can't change alone. The actions from done() aim at "Typer", "Win" and "Activity", so a scene
 * that uses them needs both guide() and finish().
 */
#include "tools/kitgen/workshop_cleaning_pieces.h"

#include "tools/kitgen/workshop_pieces.h"

namespace kitgen::cleaning {

using scenekit::action;
using namespace workshop;

Obj dragItem(const std::string& name, const std::string& sprite, float x, float y, float w, float h,
             const std::string& path, const std::string& controller, const std::string& begin, const std::string& drag,
             const std::string& end, bool passObject)
{
    Obj o = image(name, sprite, x, y, w, h);
    o.component("Image")["raycastTarget"] = true;
    // The path is passed in whole because the item's own name doesn't tell which group it will be
    // added to. With passObject false the begin event goes out without an argument.
    o.with("EventTrigger",
           {{"beginDrag", {passObject ? action(controller, begin, {{"object", path}}) : action(controller, begin)}},
            {"drag", {action(controller, drag)}},
            {"endDrag", {action(controller, end)}}});
    return o;
}

Obj dirt(const std::string& name, const std::string& sprite, float x, float y, float w, float h, float alpha)
{
    Obj o = image(name, sprite, x, y, w, h);
    // The group lets pointer events through, so dirt lying over a tool or item doesn't block its
    // drag.
    o.with("CanvasGroup", {{"alpha", alpha}, {"interactable", false}, {"blocksRaycasts", false}});
    return o;
}

Obj progressPanel(float x, float y)
{
    Obj loader = image("Loader", "progress_frame", x, y, 260, 56);
    loader.component("Image")["preserveAspect"] = false;
    Obj bar = image("Bar", "progress_fill", -116, 0, 232, 32);
    bar.component("Image")["preserveAspect"] = false;
    // With the pivot on the left edge, scaling x stretches the bar rightwards only. It runs from
    // -116 to 116 when full, leaving 14 units of the 260 wide frame on each side, and starts at a
    // hundredth of that.
    bar.component("Rect")["pivot"] = {0, 0.5};
    bar.scaled(0.01f, 1);
    loader.add(bar);
    loader.inactive();
    return loader;
}

Obj wallClock(const std::string& name, float x, float y, float size)
{
    Obj face = image(name, "clock_face", x, y, size, size);
    // The hand sizes below are those for a face of 224, and k fits them to the size asked for: at
    // 130 it is about 0.58, so the minute hand's 196 becomes about 114.
    const float k = size / 224;
    face.add(image("Hour", "clock_hand_hour", 0, 0, 36 * k, 148 * k));
    face.add(image("Minute", "clock_hand_minute", 0, 0, 28 * k, 196 * k));
    face.add(image("Second", "clock_hand_second", 0, 0, 16 * k, 196 * k));
    return face;
}

Obj hand(const std::string& name)
{
    Obj h = image(name, "hand_pointer", 0, 0, 110, 130);
    h.inactive();
    return h;
}

void guide(Obj& canvas, std::vector<Obj>& more, const std::vector<std::string>& lines)
{
    canvas.add(character("Mechanic", "mechanic", -400, 0.5f));
    canvas.add(bubble("Bubble", "ws_bubble_mechanic", -130, 195, 0.55f));
    Json dialogues = Json::array();
    for (const auto& l : lines)
        dialogues.push_back(l);
    // The typer is a root of its own, so actions reach it as "Typer" without the "Canvas/" prefix.
    Obj typer("Typer");
    typer.with("Typewritter", {{"InfoTxt", "Canvas/Bubble/Text"},
                               {"Dialogues", dialogues},
                               {"TypeSoundIndex", kTypeTick},
                               {"wordsPerSecond", 3},
                               {"lipCtrl", "Canvas/Mechanic/Mouth"}});
    more.push_back(std::move(typer));
}

void finish(Obj& c, std::vector<Obj>& more, const char* scene, bool doorsHome)
{
    c.add(sparkles("Win", 100, 0, "star_particle", 30));
    const char* const bgs[] = {"ws_bg_grade_1", "ws_bg_grade_2", "ws_bg_grade_3", "ws_bg_grade_4"};
    Json activity{{"bg", "Canvas/Background"},
                  {"bgSprs", {bgs[0], bgs[1], bgs[2], bgs[3]}},
                  {"winParticle", "Canvas/Win"},
                  {"isFinalLevel", isFinalActivity(scene)}};
    if (doorsHome) {
        // The doors are made active before "opendoor" runs, as they start hidden.
        Obj home = button("HomeNext", "btn_home", 400, -250, 150, 150,
                          {action("DoorSound", "Play"), action("Canvas/DoorLeft", "SetActive", true),
                           action("Canvas/DoorRight", "SetActive", true), action("Activity", "opendoor")});
        home.with("CustomButton", {{"speed", 4}});
        home.inactive();
        c.add(home);
        for (const char* side : {"Left", "Right"}) {
            const bool left = std::string(side) == "Left";
            // Each door is 800 wide and centred 400 from the middle, so the two meet at x = 0.
            Obj door = image(std::string("Door") + side, left ? "ws_door_left" : "ws_door_right", left ? -400 : 400, 0,
                             800, 720);
            door.component("Image").update(
                {{"preserveAspect", false}, {"fillMethod", 1}, {"fillOrigin", left ? 0 : 1}, {"raycastTarget", true}});
            door.inactive();
            c.add(door);
        }
        activity["nextBtn"] = "Canvas/HomeNext";
        activity["Doors"] = {"Canvas/DoorLeft", "Canvas/DoorRight"};
        Obj doorSound("DoorSound");
        doorSound.with("AudioSource", {{"clip", "door_roll"}, {"playOnAwake", false}});
        more.push_back(std::move(doorSound));
    } else {
        Obj next = button("Next", "btn_next", 400, -250, 150, 150, {action("Activity", "LoadScene", "menu")});
        next.with("CustomButton", {{"speed", 4}});
        next.inactive();
        c.add(next);
        activity["nextBtn"] = "Canvas/Next";
    }
    Obj a("Activity");
    // Attached only after the branch above, which adds the next button and, where used, the doors
    // to these fields.
    a.with("SceneActivity", activity);
    more.push_back(std::move(a));
}

std::vector<Json> done()
{
    return {action("Typer", "StartTyping"), action("Canvas/Win", "Play"), action("Activity", "GotoNextstep")};
}

} // namespace kitgen::cleaning
