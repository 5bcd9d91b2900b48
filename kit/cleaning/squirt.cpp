/*
 * Runs the shampoo squirt as one coroutine that alternates between growing a paste and moving the
 * nozzle, waiting out each tween before the next step.
 */
#include "kit/cleaning/squirt.h"

#include "platform/tween/tween.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using services::common::ExtensionMethods;

// The struct is copied into the routine but its pointers are not followed, so the list, the nozzle
// reference and the flag must outlive the run.
routine::Routine squirtPastes(core::Component&, Squirt squirt, std::function<void()> then)
{
    *squirt.squirting = true;
    const auto& pastes = *squirt.pastes;
    const auto& nozzle = *squirt.nozzle;
    if (nozzle && !pastes.empty() && pastes[0])
        ExtensionMethods::SetPositionAndVisible(*nozzle, *pastes[0], true);
    // Three shown pastes at 0.5 seconds take 2.5 seconds: three growths and two moves. A hidden
    // paste costs no growth time.
    for (std::size_t i = 0; i < pastes.size(); ++i) {
        core::Object* paste = pastes[i].get();
        if (paste && paste->activeSelf()) {
            tween::scaleTo(*paste, {1, 1, 1}, squirt.seconds).ease(tween::Ease::linear);
            co_await routine::seconds(squirt.seconds);
        }
        core::Object* next = i + 1 < pastes.size() ? pastes[i + 1].get() : nullptr;
        if (next && next->activeSelf() && nozzle) {
            tween::moveTo(*nozzle, next->transform().position(), squirt.seconds).ease(tween::Ease::linear);
            co_await routine::seconds(squirt.seconds);
        }
    }
    *squirt.squirting = false;
    if (nozzle)
        nozzle->setActive(false);
    if (then)
        then();
}

} // namespace kit::cleaning
