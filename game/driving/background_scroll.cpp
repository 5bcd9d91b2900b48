#include "game/driving/background_scroll.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void BackgroundScroll::describe(reflect::Type<BackgroundScroll>& t)
{
    t.field("scroll", &BackgroundScroll::scroll).field("copy", &BackgroundScroll::copy);
}

void BackgroundScroll::lateUpdate()
{
    auto* own = getComponent<render::SpriteRenderer>();
    core::Object* camera = object().parent();
    if (!own || !own->sprite || !camera)
        return;
    const float width = own->sprite->size().x;
    if (width <= 0)
        return;
    const float travelled = camera->transform().position().x * scroll;
    float offset = -(travelled - width * std::floor(travelled / width)); // 0 .. -width
    if (offset < -width * 0.5f)
        offset += width; // keep the main tile over the view's centre
    core::Vec3 p = transform().localPosition();
    transform().setLocalPosition({offset, p.y, p.z});
    // The camera's shake tilts it in 3D; the far background stays upright, as SDL 2.26's software renderer
    // can crash on a skewed picture this large.
    transform().setRotation(core::Quat::identity());
    if (copy) {
        copy->sprite = own->sprite;
        copy->transform().setLocalPosition({offset > 0 ? -width : width, 0, 0});
        // Only while the main tile leaves part of the view uncovered: a big picture lying mostly off the
        // screen is work for nothing (and SDL 2.26's software renderer can fail on one).
        float halfView = width * 0.5f;
        if (auto* view = camera->getComponent<render::Camera>())
            halfView = view->viewWidth() * 0.5f;
        const bool gap = std::abs(offset) + halfView > width * 0.5f;
        if (copy->enabled() != gap)
            copy->setEnabled(gap);
    }
}

} // namespace game
