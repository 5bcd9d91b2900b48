/*
 * Finds the topmost object under a screen point. raycastAll gives up while the screen cover
 * answers true, then tries raycastUi, and only when no graphic is hit asks the installed collider
 * query. Both paths convert the point to world space first and pass over objects whose group does
 * not block raycasts.
 */
#include "platform/ui/raycast.h"

#include <algorithm>
#include <tuple>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect.h"
#include "platform/ui/view.h"

namespace ui {
namespace {

ColliderQuery& colliderQuery()
{
    // A function-local static is built on first use, so setting the query works even during
    // another file's static initialisation.
    static ColliderQuery query;
    return query;
}

void collect(core::Object& o, std::vector<Graphic*>& out)
{
    // An inactive object ends its whole branch, whereas a disabled graphic is merely left out and
    // its children are still visited.
    if (!o.activeInHierarchy())
        return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            out.push_back(g);
    for (core::Object* child : o.children())
        collect(*child, out);
}

} // namespace

std::vector<Graphic*> graphicsInOrder(Canvas& canvas)
{
    std::vector<Graphic*> out;
    collect(canvas.object(), out);
    return out;
}

core::Object* raycastUi(core::Vec2 screenPoint)
{
    core::Vec2 world = detail::screenToWorld(screenPoint);
    auto canvases = Canvas::sortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        (*c)->refresh();
        auto graphics = graphicsInOrder(**c);
        // Later graphics are drawn over earlier ones, so walking backwards makes the first hit the
        // topmost.
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            if (!graphic.raycastTarget || !effectiveGroup(graphic.object()).blocksRaycasts)
                continue;
            if (graphic.hitTest(world) && insideMasks(graphic.object(), world))
                return &graphic.object();
        }
    }
    return nullptr;
}

core::Vec2 screenPointOf(core::Object& object)
{
    // The Rect's centre can differ from the transform's position, which follows the pivot.
    if (auto* r = object.getComponent<Rect>())
        return r->screenCenter();
    return detail::worldToScreen(object.transform().position());
}

void setColliderQuery(ColliderQuery query) { colliderQuery() = std::move(query); }

namespace {
std::function<bool()>& screenCover()
{
    static std::function<bool()> covered;
    return covered;
}
} // namespace

void setScreenCover(std::function<bool()> covered) { screenCover() = std::move(covered); }

core::Object* raycastAll(core::Vec2 screenPoint)
{
    if (screenCover() && screenCover()())
        return nullptr;
    if (core::Object* ui = raycastUi(screenPoint))
        return ui;
    if (!colliderQuery())
        return nullptr;
    core::Vec2 world = detail::screenToWorld(screenPoint);
    std::vector<core::Object*> hits = colliderQuery()(world);
    // Dropped before the topmost is chosen, so an object that lets the pointer through cannot win
    // over one behind it.
    std::erase_if(hits, [](core::Object* o) { return !o || !effectiveGroup(*o).blocksRaycasts; });
    if (hits.empty())
        return nullptr;
    // Topmost: higher sorting layer, then higher order in layer, then nearer the camera (smaller z).
    auto key = [](core::Object* o) {
        // Tuples compare left to right, so z decides only when layer and order tie. It is negated
        // for max_element: z 2 beats z 5 because -2 is greater than -5.
        detail::SortKey k = detail::spriteSortKey(*o);
        return std::make_tuple(k.layer, k.order, -o->transform().position().z);
    };
    return *std::max_element(hits.begin(), hits.end(),
                             [&key](core::Object* a, core::Object* b) { return key(a) < key(b); });
}

} // namespace ui
