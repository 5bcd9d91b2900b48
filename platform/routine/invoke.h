#pragma once
// Delayed calls: one of a component's own operations, called by name (reflect) after a delay in game
// seconds, once or repeating. They run with the routines (Phase::Routines), in the order they became due.
// A call of a destroyed component vanishes; deactivating the object does not cancel its calls (stop them
// with cancelInvoke where that matters).
//
//   routine::invoke(*this, "AnimateIntro", 1.5f);
//   routine::invokeRepeating(*this, "ParticleControl", 0.2f, 0.2f);   // first after 0.2 s, then every 0.2 s
//   routine::cancelInvoke(*this);                                     // all of this component's calls
#include <string_view>

#include "platform/core/component.h"

namespace routine {

// delaySeconds 0 calls it in this frame's routine pass (or the next one, when asked from within the pass).
// An operation the component's type does not have is logged and nothing is scheduled.
void invoke(core::Component& component, std::string_view op, float delaySeconds);
// Repeats every intervalSeconds of game time after the first call, at most once per frame. An interval
// of 0 or less is logged and the call happens once.
void invokeRepeating(core::Component& component, std::string_view op, float delaySeconds, float intervalSeconds);
void cancelInvoke(const core::Component& component);
void cancelInvoke(const core::Component& component, std::string_view op);
bool isInvoking(const core::Component& component);
bool isInvoking(const core::Component& component, std::string_view op);

} // namespace routine
