// Scenes the kit's engine facilities are tested on (tests/probe/assets/scenes, run by truckyard_probe).
#include "tools/kitgen/kitgen.h"

namespace kitgen {
namespace {

// A kit-style drag: a part on a tray, dragged onto its slot; a drop anywhere else puts it back.
std::vector<Obj> dragScene()
{
    Obj canvas = kitgen::canvas();
    canvas.add(picture("Backdrop", "", 0, 0, 1600, 720, "#bfe9ff"));
    Obj tray = picture("Tray", "", -400, 0, 320, 480, "#ffd36e");
    tray.add(picture("Part", "", 0, 0, 160, 160, "#ff6f59"));
    canvas.add(std::move(tray));
    canvas.add(picture("Slot", "", 360, 0, 200, 200, "#2b2146"));
    canvas.add(Obj("DragLayer").with("Rect", rect(0, 0, 1280, 720)));
    return {camera(), canvas};
}

} // namespace

void writeTestScenes(Output& out)
{
    out.testScene("KitDrag", dragScene());
}

} // namespace kitgen
