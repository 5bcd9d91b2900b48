#include "game/driving/background_scroll.h"

#include <cmath>

#include "platform/core/object.h"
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
    if (copy) {
        copy->sprite = own->sprite;
        copy->transform().setLocalPosition({offset > 0 ? -width : width, 0, 0});
    }
}

} // namespace game
