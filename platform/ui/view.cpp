/*
 * Supplies the screen size, camera placement and point conversions the UI works with. They come
 * from the render module's screen and main camera, or from one stored override. Each query checks
 * the override first, so size and conversions describe the same view while it is set.
 */
#include "platform/ui/view.h"

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

namespace ui::detail {
namespace {
bool overridden = false;
ScreenView override_;

// Conversions for an overridden view: the render module's, for an unrotated camera.
render::View viewOf(const ScreenView& v)
{
    render::View out;
    out.center = v.cameraPosition.xy();
    out.width = v.widthPixels;
    out.height = v.heightPixels;
    // Screen pixels per world unit: 720 pixels over a half height of 3.6 give 720 / 7.2 = 100.
    out.pixelsPerUnit = v.heightPixels / (2 * v.halfHeight());
    return out;
}
} // namespace

void overrideScreenView(const ScreenView* view)
{
    overridden = view != nullptr;
    // The view is copied, so the caller may pass a local one. Null only clears the flag.
    if (view)
        override_ = *view;
}

ScreenView screenView()
{
    if (overridden)
        return override_;
    ScreenView v;
    const render::Screen& s = render::screen();
    v.widthPixels = static_cast<float>(s.width);
    v.heightPixels = static_cast<float>(s.height);
    // Without a main camera the ScreenView defaults stay for the camera fields; only the pixel
    // size is real.
    if (const render::Camera* camera = render::Camera::main()) {
        v.cameraPosition = camera->transform().position();
        v.cameraRotation = camera->transform().rotation();
        v.orthographicSize = camera->orthographicSize;
        v.viewHalfHeight = camera->halfHeight();
    }
    return v;
}

core::Vec2 screenToWorld(core::Vec2 p)
{
    if (overridden)
        return viewOf(override_).toWorld(p);
    return render::View::of(render::Camera::main()).toWorld(p);
}

core::Vec2 worldToScreen(core::Vec3 w)
{
    if (overridden)
        return viewOf(override_).toScreen(w.xy());
    return render::View::of(render::Camera::main()).toScreen(w.xy());
}

int sortingLayerIndex(const std::string& name) { return render::sortingLayerIndex(name); }

SortKey spriteSortKey(const core::Object& object)
{
    if (auto* sprite = object.getComponent<render::SpriteRenderer>())
        return {sprite->sortingLayerIndex(), sprite->orderInLayer};
    // An object without a sprite renderer gets layer 0 and order 0.
    return {};
}

} // namespace ui::detail
