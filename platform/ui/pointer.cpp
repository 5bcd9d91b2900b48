#include "platform/ui/pointer.h"

#include "platform/ui/view.h"

namespace ui {
namespace {
const core::PointerEvent* current = nullptr;
} // namespace

const core::PointerEvent* currentPointer() { return current; }

core::Vec3 screenToWorldAtDepth(core::Vec2 screenPoint, float depthFromCamera)
{
    // Orthographic and facing +z: the depth moves the point along z only.
    const core::Vec2 xy = detail::screenToWorld(screenPoint);
    return {xy.x, xy.y, detail::screenView().cameraPosition.z + depthFromCamera};
}

namespace detail {
CurrentPointerScope::CurrentPointerScope(const core::PointerEvent& event) : previous_(current) { current = &event; }
CurrentPointerScope::~CurrentPointerScope() { current = previous_; }
} // namespace detail

} // namespace ui
