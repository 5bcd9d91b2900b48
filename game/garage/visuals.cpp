#include "game/garage/visuals.h"

#include "platform/render/sprite_renderer.h"
#include "platform/tween/alpha_target.h"
#include "platform/ui/graphic.h"

namespace game::garage {

core::Color colorOf(const core::Object& object)
{
    if (auto* sprite = object.getComponent<render::SpriteRenderer>())
        return sprite->color;
    if (auto* graphic = object.getComponent<ui::Graphic>())
        return graphic->color;
    return core::Color::white();
}

bool setColor(core::Object& object, core::Color color)
{
    if (auto* sprite = object.getComponent<render::SpriteRenderer>()) {
        sprite->color = color;
        return true;
    }
    if (auto* graphic = object.getComponent<ui::Graphic>()) {
        graphic->color = color;
        return true;
    }
    return false;
}

bool setAlpha(core::Object& object, float alpha)
{
    core::Color c = colorOf(object);
    c.a = alpha;
    return setColor(object, c);
}

void fade(core::Object& object, float alpha, float seconds)
{
    for (const auto& c : object.components())
        if (dynamic_cast<tween::AlphaTarget*>(c.get())) {
            tween::fadeTo(object, alpha, seconds);
            return;
        }
    core::Ref<core::Object> target(&object);
    tween::value(object, colorOf(object).a, alpha, seconds).onUpdate([target](float a) {
        if (core::Object* o = target.get())
            setAlpha(*o, a);
    });
}

} // namespace game::garage
