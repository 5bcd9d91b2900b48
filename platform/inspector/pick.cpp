// What lies under the pointer, and where the selection shows on the screen.
#include <algorithm>
#include <tuple>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/inspector/inspector.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"

namespace inspector {
namespace {

// A sprite with alpha 0 counts as not there, both for picking and for the outline.
bool visibleSprite(const render::SpriteRenderer& r) { return r.isActiveAndEnabled() && r.sprite && r.color.a > 0; }

bool inside(const render::Bounds& b, core::Vec2 p)
{
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}

// Collects sprites whose bounds hold the point, down the tree. An inactive object ends its whole
// branch, while a disabled or transparent sprite drops only itself and its children are still
// visited.
void spritesAt(core::Object& o, core::Vec2 world, std::vector<core::Object*>& out)
{
    if (!o.activeInHierarchy())
        return;
    if (auto* r = o.getComponent<render::SpriteRenderer>(); r && visibleSprite(*r) && inside(r->worldBounds(), world))
        out.push_back(&o);
    for (core::Object* child : o.children())
        spritesAt(*child, world, out);
}

// Drawn later first: higher sorting layer, higher order in layer, nearer the camera (smaller z).
auto drawOrder(core::Object* o)
{
    const auto* r = o->getComponent<render::SpriteRenderer>();
    // An object without a sprite, such as a bare collider, sorts as layer 0 and order 0. z is
    // negated so that a smaller z compares as greater, like the other two parts.
    return std::make_tuple(r ? r->sortingLayerIndex() : 0, r ? r->orderInLayer : 0, -o->transform().position().z);
}

void growBy(core::Object& o, render::Bounds& b, bool& any)
{
    if (!o.activeInHierarchy())
        return;
    if (auto* r = o.getComponent<render::SpriteRenderer>(); r && visibleSprite(*r)) {
        const render::Bounds s = r->worldBounds();
        // The first sprite replaces b instead of joining it; b starts at zero, and joining would
        // stretch the box to the origin.
        b = any ? render::Bounds{{std::min(b.min.x, s.min.x), std::min(b.min.y, s.min.y)},
                                 {std::max(b.max.x, s.max.x), std::max(b.max.y, s.max.y)}}
                : s;
        any = true;
    }
    for (core::Object* child : o.children())
        growBy(*child, b, any);
}

} // namespace

std::vector<core::Object*> pickAll(core::Vec2 screenPoint)
{
    std::vector<core::Object*> out;
    if (core::Object* ui = ui::raycastUi(screenPoint))
        out.push_back(ui);
    render::Camera* camera = render::Camera::main();
    // Without a main camera there is no world point to test, so only the interface hit is
    // returned.
    if (!camera || !core::hasEngine())
        return out;
    const core::Vec3 w = camera->screenToWorld(screenPoint);
    std::vector<core::Object*> scene = physics::objectsAtPoint({w.x, w.y});
    for (core::Object* root : core::engine().world().roots())
        spritesAt(*root, {w.x, w.y}, scene);
    // Stable, so objects with equal order stay as gathered: collider hits first, then sprites in
    // tree order.
    std::stable_sort(scene.begin(), scene.end(),
                     [](core::Object* a, core::Object* b) { return drawOrder(a) > drawOrder(b); });
    // An object with both a collider and a sprite is in the list twice; the first place is kept,
    // so that pickNext does not get stuck on it.
    for (core::Object* o : scene)
        if (std::find(out.begin(), out.end(), o) == out.end())
            out.push_back(o);
    return out;
}

core::Object* pick(core::Vec2 screenPoint)
{
    const std::vector<core::Object*> all = pickAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

core::Object* pickNext(core::Vec2 screenPoint, core::Object* current)
{
    const std::vector<core::Object*> all = pickAll(screenPoint);
    if (all.empty())
        return nullptr;
    auto it = std::find(all.begin(), all.end(), current);
    // With {button, high, low}, button leads to high and low leads back to button; a selection
    // that is null or not under the point also gives button.
    if (it == all.end() || ++it == all.end())
        return all.front(); // below the last one: back to the top
    return *it;
}

bool screenOutline(core::Object& object, core::Vec2 (&corners)[4])
{
    render::Camera* camera = render::Camera::main();
    if (!camera || !object.activeInHierarchy())
        return false;
    // A layout rectangle wins over sprites, even when nothing is drawn in it.
    if (auto* rect = object.getComponent<ui::Rect>()) {
        const auto world = rect->worldCorners();
        for (int i = 0; i < 4; ++i)
            corners[i] = camera->worldToScreen(world[static_cast<std::size_t>(i)]);
        return true;
    }
    render::Bounds b{};
    bool any = false;
    growBy(object, b, any);
    if (!any)
        return false;
    const float z = object.transform().position().z;
    // The corners go round the box, so joining them in order draws its edges. All four take the
    // object's own z, whatever depth its children have.
    const core::Vec3 world[4] = {
        {b.min.x, b.min.y, z}, {b.min.x, b.max.y, z}, {b.max.x, b.max.y, z}, {b.max.x, b.min.y, z}};
    for (int i = 0; i < 4; ++i)
        corners[i] = camera->worldToScreen(world[i]);
    return true;
}

} // namespace inspector
