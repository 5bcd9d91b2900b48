// KitDragProbe: the kit's drag protocol as an activity controller uses it. The scene wires each part's
// begin-drag, drag and end-drag events to BeginDrag(part), onDrag and EndDrag; a drop closer than
// hitValue (world units) to dragEndObj is a hit and hides the part at its slot, a miss puts it back.
// Hits, misses and refused begins are counted in the store ("kitdrag.hits", ...) for the playtest.
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/ui/drag_protocol.h"
#include "platform/ui/pointer.h"
#include "tests/probe/probe_components.h"

namespace probe {
namespace {
class KitDragProbe : public core::Component {
public:
    core::Ref<core::Object> dragParent; // optional
    core::Ref<core::Object> dragEndObj;
    float hitValue = 1;

    static void describe(reflect::Type<KitDragProbe>& t)
    {
        t.field("dragParent", &KitDragProbe::dragParent)
            .field("dragEndObj", &KitDragProbe::dragEndObj)
            .field("hitValue", &KitDragProbe::hitValue)
            .op("BeginDrag", &KitDragProbe::beginDrag)
            .op("onDrag", &KitDragProbe::onDragOp)
            .op("EndDrag", &KitDragProbe::endDrag);
    }

    void beginDrag(core::Object* obj)
    {
        if (!drag_.begin(obj, ui::currentPointer(), dragParent.get()))
            count("kitdrag.refused");
    }
    void onDragOp() { drag_.drag(ui::currentPointer()); }
    void endDrag()
    {
        if (!drag_.end(ui::currentPointer()) || !dragEndObj)
            return;
        core::Object& item = *drag_.item();
        const float distance =
            core::distance(item.transform().position().xy(), dragEndObj->transform().position().xy());
        if (distance < hitValue) {
            count("kitdrag.hits");
            item.setActive(false);
        } else {
            count("kitdrag.misses");
        }
        drag_.restore(); // hit or miss, back to its start place (the hit one hidden)
    }

private:
    static void count(const char* key) { prefs::store().setInt(key, prefs::store().getInt(key) + 1); }

    ui::DragProtocol drag_;
};
} // namespace

void registerDragProbe() { reflect::registerType<KitDragProbe>("KitDragProbe"); }

} // namespace probe
