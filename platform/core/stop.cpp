#include "platform/core/stop.h"

#include <atomic>
#include <csignal>

namespace core {
namespace {
// Lock-free, so the handler may set it.
std::atomic<int> g_requested{0}; // 0: none; -1: requestStop(); else the signal
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onStopSignal(int signal)
{
    if (g_requested.exchange(signal) != 0) {
        // Asked twice: whatever is taking the time, the default action ends the program now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}
} // namespace

void installStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() { return g_requested.load(std::memory_order_relaxed) != 0; }

int stopSignal()
{
    const int s = g_requested.load(std::memory_order_relaxed);
    return s > 0 ? s : 0;
}

void requestStop() { g_requested = -1; }

void clearStopRequest() { g_requested = 0; }

} // namespace core
