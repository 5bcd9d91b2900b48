// Scenes the kit's engine facilities are tested on (tests/probe/assets/scenes, run by truckyard_probe).
#include "tools/kitgen/kitgen.h"

namespace kitgen {
namespace {

// A kit-style drag: two parts on a tray, dragged onto the slot; a drop anywhere else puts them back.
// KitDragProbe (tests/probe) is the controller; each part's pointer events are wired to it.
Obj draggablePart(const std::string& name, float y, const std::string& colour)
{
    const std::string path = "Canvas/Tray/" + name;
    Obj part = picture(name, "", 0, y, 140, 140, colour);
    part.component("Image")["raycastTarget"] = true;
    part.with("EventTrigger", {{"beginDrag", {scenekit::action("Controller", "BeginDrag", {{"object", path}})}},
                               {"drag", {scenekit::action("Controller", "onDrag")}},
                               {"endDrag", {scenekit::action("Controller", "EndDrag")}}});
    return part;
}

std::vector<Obj> dragScene()
{
    Obj canvas = kitgen::canvas();
    canvas.add(picture("Backdrop", "", 0, 0, 1600, 720, "#bfe9ff"));
    Obj tray = picture("Tray", "", -400, 0, 320, 520, "#ffd36e");
    tray.add(draggablePart("Part", 110, "#ff6f59"));
    tray.add(draggablePart("Part2", -110, "#7bd389"));
    canvas.add(std::move(tray));
    canvas.add(picture("Slot", "", 360, 0, 200, 200, "#2b2146"));
    canvas.add(picture("Miss", "", 0, 250, 120, 120, "#ffffff")); // a drop point away from the slot
    canvas.add(Obj("DragLayer").with("Rect", rect(0, 0, 1280, 720)));
    Obj controller("Controller");
    controller.with("KitDragProbe",
                    {{"dragParent", "Canvas/DragLayer"}, {"dragEndObj", "Canvas/Slot"}, {"hitValue", 0.8}});
    return {camera(), canvas, controller};
}

} // namespace

void writeTestScenes(Output& out) { out.testScene("KitDrag", dragScene()); }

} // namespace kitgen
