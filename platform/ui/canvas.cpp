/*
 * Keeps root canvases in front of the main camera, orders them, and turns the graphics below them
 * into clipped meshes in world space. Enabling a canvas puts it in a shared list and registers it
 * for drawing; disabling undoes both, and sortedCanvases builds its order from that list. awake
 * must run before refresh, because it finds or adds the Rect that refresh writes to. draw calls
 * refresh first, so the meshes are built with the current camera and screen.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/clip.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"
#include "platform/ui/view.h"

namespace ui {
namespace {
std::vector<core::Ref<Canvas>>& liveCanvases()
{
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<core::Ref<Canvas>> all;
    return all;
}
} // namespace

void Canvas::describe(reflect::Type<Canvas>& t)
{
    t.field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("planeDistance", &Canvas::planeDistance);
}

void Canvas::awake()
{
    rect_ = object().getComponent<Rect>();
    if (!rect_)
        rect_ = object().addComponent<Rect>();
    refresh();
}

void Canvas::onEnable()
{
    liveCanvases().emplace_back(this);
    registerDrawable();
}

void Canvas::onDisable()
{
    unregisterDrawable();
    auto& all = liveCanvases();
    // Sweeps out entries whose canvas is gone as well as this one.
    std::erase_if(all, [this](const core::Ref<Canvas>& c) { return !c || c.get() == this; });
}

Rect& Canvas::rect() const { return *rect_; }

bool Canvas::isRootCanvas() const
{
    // Starts at the parent and does not ask whether the canvas found there is enabled, so a canvas
    // below a disabled one still counts as nested.
    for (const core::Object* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>())
            return false;
    return true;
}

float Canvas::unitsPerPixel() const
{
    detail::ScreenView v = detail::screenView();
    // With a canvas 720 units tall on a screen of 1440 pixels, this is 0.5.
    return v.canvasHeight() / v.heightPixels;
}

void Canvas::refresh()
{
    if (!isRootCanvas()) {
        // Cleared each time, since a canvas that was a root may have been moved below another.
        rect_->drivenByCanvas_ = false;
        return;
    }
    detail::ScreenView v = detail::screenView();
    float aspect = v.widthPixels / v.heightPixels;
    float worldPerUnit = 2 * v.orthographicSize / kReferenceHeight;
    rect_->drivenByCanvas_ = true;
    rect_->anchorMin = rect_->anchorMax = rect_->pivot = {0.5f, 0.5f};
    rect_->anchoredPosition = {};
    const float height = v.canvasHeight(); // kReferenceHeight unless the camera grew for a narrow screen
    rect_->sizeDelta = {height * aspect, height};
    core::Transform& t = transform();
    core::Vec3 forward = v.cameraRotation.rotate({0, 0, 1});
    core::Vec3 place = v.cameraPosition + forward * planeDistance;
    // This and the two writes below happen only on a change, so a still camera leaves the
    // transform untouched.
    if (t.position() != place)
        t.setPosition(place);
    if (!(t.rotation() == v.cameraRotation))
        t.setRotation(v.cameraRotation);
    // Divided out so that the parent does not resize the canvas: at 0.01 world units per canvas
    // unit, a parent scaled by 2 gives a local scale of 0.005.
    core::Vec3 parentScale = object().parent() ? object().parent()->transform().lossyScale() : core::Vec3::one();
    core::Vec3 scale{worldPerUnit / parentScale.x, worldPerUnit / parentScale.y, worldPerUnit / parentScale.z};
    if (t.localScale() != scale)
        t.setLocalScale(scale);
}

namespace {
// The world corners of every enabled mask above the graphic (and its own, unless it is the mask's graphic).
void clipByMasks(const Graphic& graphic, std::vector<render::Vertex>& vertices)
{
    // Starts above the graphic, so a mask on its own object does not cut it. Each mask cuts what
    // the previous one left, so nested masks show only their overlap.
    for (const core::Object* o = graphic.object().parent(); o && !vertices.empty(); o = o->parent()) {
        auto* mask = o->getComponent<Mask>();
        Rect* r = o->getComponent<Rect>();
        if (!mask || !mask->enabled() || !r)
            continue;
        auto corners = r->worldCorners();
        core::Vec2 polygon[4] = {corners[0].xy(), corners[1].xy(), corners[2].xy(), corners[3].xy()};
        detail::clipTriangles(vertices, polygon);
    }
}
} // namespace

void Canvas::draw(render::DrawList& list)
{
    if (!isRootCanvas())
        return; // drawn with the canvas above it
    refresh();
    detail::ScreenView v = detail::screenView();
    // Nearest the camera, so that with equal layer and order the interface covers the world.
    render::SortKey key{detail::sortingLayerIndex(sortingLayer), sortingOrder, v.cameraPosition.z};
    GraphicMesh mesh;
    for (Graphic* g : graphicsInOrder(*this)) {
        // Hides the mask's own graphic only; graphics below it are still drawn and cut by its
        // rect.
        if (auto* mask = g->object().getComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic)
            continue;
        // One mesh is reused for all graphics, so the previous one's vertices must go first.
        mesh.clear();
        g->populateMesh(mesh);
        clipByMasks(*g, mesh.vertices);
        if (mesh.vertices.empty())
            continue;
        list.mesh(key, {mesh.sprite, mesh.texture, mesh.vertices, {}, render::Space::World});
    }
}

std::vector<Canvas*> Canvas::sortedCanvases()
{
    std::vector<Canvas*> out;
    auto& all = liveCanvases();
    // Dead entries must go before the loop below, which uses each ref without checking it.
    std::erase_if(all, [](const core::Ref<Canvas>& c) { return !c; });
    for (const auto& ref : all)
        if (ref->isActiveAndEnabled() && ref->isRootCanvas())
            out.push_back(ref.get());
    // Stable: canvases with equal sorting draw in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int la = detail::sortingLayerIndex(a->sortingLayer), lb = detail::sortingLayerIndex(b->sortingLayer);
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });
    return out;
}

} // namespace ui
