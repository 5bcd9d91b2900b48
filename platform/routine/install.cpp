#include "platform/core/engine.h"
#include "platform/routine/pass.h"
#include "platform/routine/routine.h"

namespace routine {

void registerTypes() {}

void install(core::Engine& engine)
{
    // A new engine starts with no routines or calls left over from an earlier one.
    detail::clearRoutines(false);
    detail::clearInvokes(false);
    detail::compactInvokes();
    engine.addHook(core::Phase::Routines, [] { detail::runRoutinePass(); });
    engine.addHook(core::Phase::PhysicsStep, [] { detail::runPhysicsStepPass(); });
    // Routines and calls of the scene going away end with it; those of objects kept across scenes go on.
    engine.addHook(core::Phase::SceneUnloaded, [] {
        detail::clearRoutines(true);
        detail::clearInvokes(true);
        detail::compactInvokes();
    });
}

} // namespace routine
