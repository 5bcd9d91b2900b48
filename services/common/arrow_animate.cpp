/*
 * Runs a looping tween of the arrow to its target and back, started once on enabling or, with
 * isOnUpdate, from update whenever none is running. Both ways go through startLoop, which stores
 * the tween id that update checks.
 */
#include "services/common/arrow_animate.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "services/common/extension_methods.h"

namespace services::common {

void ArrowAnimate::describe(reflect::Type<ArrowAnimate>& t)
{
    t.field("moveToObj", &ArrowAnimate::moveToObj)
        .field("Arrow", &ArrowAnimate::Arrow)
        .field("isAnimate", &ArrowAnimate::isAnimate)
        .field("isColorChange", &ArrowAnimate::isColorChange)
        .field("isOnUpdate", &ArrowAnimate::isOnUpdate)
        .field("AnimSpeed", &ArrowAnimate::AnimSpeed)
        .field("arrowSprs", &ArrowAnimate::arrowSprs)
        .field("ArrowColor", &ArrowAnimate::ArrowColor);
}

void ArrowAnimate::onEnable()
{
    if (isColorChange && Arrow) {
        ExtensionMethods::SetColor(*Arrow, ArrowColor);
        if (arrowSprs.size() >= 2)
            ExtensionMethods::SetSprite(*Arrow, arrowSprs[1]);
        else
            core::log("ArrowAnimate: ", object().path(), " needs two arrowSprs, has ", arrowSprs.size());
    }
    if (isAnimate && !isOnUpdate)
        startLoop();
}

void ArrowAnimate::update()
{
    // isOnUpdate alone is enough here; isAnimate matters only for the start on enabling.
    if (isOnUpdate && !tween::isRunning(loop_))
        startLoop();
}

void ArrowAnimate::startLoop()
{
    // With either end unset nothing starts, but in update mode the next frame tries again, so the
    // ends may be bound later.
    if (!Arrow || !moveToObj)
        return;
    loop_ = ExtensionMethods::moveToLoop(*Arrow, *Arrow, *moveToObj, AnimSpeed);
}

} // namespace services::common
