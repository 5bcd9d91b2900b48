/*
 * Reads, writes and fades an object's colour by passing the work to the tween module.
 */
#include "game/garage/visuals.h"

#include "platform/tween/color_target.h"

namespace game::garage {

core::Color colorOf(const core::Object& object)
{
    core::Color c = core::Color::white();
    tween::readColor(object, c);
    return c;
}

bool setColor(core::Object& object, core::Color color) { return tween::writeColor(object, color); }

bool setAlpha(core::Object& object, float alpha)
{
    // Reading first preserves red, green and blue; without a colour target the write returns
    // false.
    core::Color c = colorOf(object);
    c.a = alpha;
    return setColor(object, c);
}

void fade(core::Object& object, float alpha, float seconds) { tween::fadeTo(object, alpha, seconds); }

} // namespace game::garage
