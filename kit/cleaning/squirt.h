#pragma once
// The shampoo squirt: the nozzle starts at the first paste, each shown paste grows to full size, and the
// nozzle moves on to the next shown one, `seconds` game seconds for each move (linear). `squirting` is
// true while it runs; at the end the nozzle is hidden and `then` runs (not when the routine was ended
// early, e.g. by its component going away).
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/routine/routine.h"

namespace kit::cleaning {

struct Squirt {
    const std::vector<core::Ref<core::Object>>* pastes = nullptr; // read as it runs
    const core::Ref<core::Object>* nozzle = nullptr;              // optional
    float seconds = 0;
    bool* squirting = nullptr;
};

// A routine of `owner`.
routine::Routine squirtPastes(core::Component& owner, Squirt squirt, std::function<void()> then);

} // namespace kit::cleaning
