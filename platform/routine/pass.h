#pragma once
// Inside the routine module: the one ordered pass that resumes routines and makes delayed calls.
#include <cstdint>
#include <vector>

namespace routine::detail {

// Something due in this pass: a routine or a delayed call. Ordered by how long ago it became due (on
// its own clock), then by when it was scheduled.
struct Due {
    double overdue;
    std::uint64_t sequence;
    bool isInvoke;
    std::uint32_t index;
    std::uint32_t generation;
};

std::uint64_t nextSequence();
// The pass number of the routine pass running now or last run (counts from 1).
long currentPass();

void collectDueInvokes(std::vector<Due>& out, long pass);
void fireInvoke(const Due& due);
void compactInvokes();
void clearInvokes(bool keepSurvivors);

void runRoutinePass();
void runPhysicsStepPass();
void clearRoutines(bool keepSurvivors);

} // namespace routine::detail
