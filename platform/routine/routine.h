#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine MainController::DelayScene()
//   {
//       playButton->setInteractable(false);
//       co_await routine::seconds(1);        // game seconds: stands still while the time scale is 0
//       core::loadScene("Selection");
//   }
//   void MainController::start() { DelayScene(); }  // runs now, up to its first co_await
//
// A routine is a member function of a component (or a function whose first parameter is a component)
// returning routine::Routine. Calling it starts it at once: it runs to its first co_await before the call
// returns. The engine owns the coroutine; the returned Routine is only a handle (done(), stop()), and
// dropping it does not stop anything.
//
// A routine ends when its body returns, on stop() or stopAll(component), when its component is destroyed,
// or when its object is deactivated (it does not come back when the object is reactivated). So after any
// co_await the component is alive and its object active. Starting a routine on an inactive object logs
// and does not run it. An exception escaping the body is logged (object path, component type, routine)
// and ends the routine. Locals of a routine that ended with its component are destroyed later: their
// destructors must not touch the component.
//
// Waits (co_await ...):
//   seconds(s)          s game seconds (scaled by the time scale; 0 or less resumes next frame)
//   realSeconds(s)      s real seconds (not scaled: runs on while the game is paused)
//   nextFrame()         the next frame
//   nextPhysicsStep()   right after the next physics step (none runs while the time scale is 0)
//   until(predicate)    the first frame on which predicate() is true (goes straight on if it already is)
//   otherRoutine()      until that routine has ended, however it ended
// Routines resume after the frame's update callbacks (Phase::Routines), in the order they became due,
// together with delayed calls (invoke.h).
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <source_location>

#include "platform/core/component.h"

namespace core {
class Engine;
}

namespace routine {

void install(core::Engine& engine); // adds the Routines and PhysicsStep hooks; scene unload ends routines
void registerTypes();               // routines add no component types

namespace detail {
struct RoutineId {
    std::uint32_t index = 0; // 0: no routine
    std::uint32_t generation = 0;
};
// Scheduler entry points used by the coroutine machinery below (routine.cpp).
RoutineId begin(core::Component& owner, std::coroutine_handle<> frame, const char* function);
bool refused(RoutineId id);
void finish(RoutineId id); // at the end of the body: destroys the frame
void fail(RoutineId id);   // from unhandled_exception: logs the exception in flight
bool isDone(RoutineId id);
void stop(RoutineId id);
void waitGame(RoutineId id, double seconds);
void waitReal(RoutineId id, double seconds);
void waitFrame(RoutineId id);
void waitPhysicsStep(RoutineId id);
void waitUntil(RoutineId id, std::function<bool()> predicate);
void waitRoutine(RoutineId id, RoutineId other);

template <class S>
concept Owner = std::derived_from<std::remove_cv_t<S>, core::Component>;
} // namespace detail

class Routine {
public:
    struct promise_type;

    Routine() = default;
    bool done() const { return detail::isDone(id_); }
    void stop() const { detail::stop(id_); }

    // co_await on a Routine waits until it has ended.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<promise_type> waiter) const;
    void await_resume() const noexcept {}

    struct promise_type {
        // The owning component is the implicit object parameter (or the first parameter). The source
        // location names the routine in log lines; one overload per parameter count keeps it.
        template <class S>
        explicit promise_type(S& self, std::source_location at = std::source_location::current())
            : owner(ownerOf(self)), function(at.function_name())
        {}
        template <class S, class A>
        promise_type(S& self, A&, std::source_location at = std::source_location::current())
            : owner(ownerOf(self)), function(at.function_name())
        {}
        template <class S, class A, class B>
        promise_type(S& self, A&, B&, std::source_location at = std::source_location::current())
            : owner(ownerOf(self)), function(at.function_name())
        {}
        template <class S, class A, class B, class C>
        promise_type(S& self, A&, B&, C&, std::source_location at = std::source_location::current())
            : owner(ownerOf(self)), function(at.function_name())
        {}
        template <class S, class A, class B, class C, class D, class... More>
        promise_type(S& self, A&, B&, C&, D&, More&...) : owner(ownerOf(self)), function("")
        {}

        // (A constraint on the constructors would be neater, but GCC 12 then fails to find them.)
        template <class S>
        static const core::Component* ownerOf(S& self)
        {
            static_assert(detail::Owner<S>, "a routine must be a member function of a component, or take the "
                                            "component as its first parameter");
            return &self;
        }

        Routine get_return_object()
        {
            id = detail::begin(*const_cast<core::Component*>(static_cast<const core::Component*>(owner)),
                               std::coroutine_handle<promise_type>::from_promise(*this), function);
            return Routine(id);
        }

        struct Start {
            detail::RoutineId id;
            bool await_ready() const noexcept { return !detail::refused(id); }
            void await_suspend(std::coroutine_handle<>) const noexcept { detail::finish(id); }
            void await_resume() const noexcept {}
        };
        Start initial_suspend() const noexcept { return {id}; }

        struct End {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) const noexcept
            {
                detail::RoutineId id = h.promise().id; // the frame is gone after finish()
                detail::finish(id);
            }
            void await_resume() const noexcept {}
        };
        End final_suspend() const noexcept { return {}; }

        void return_void() const noexcept {}
        void unhandled_exception() const { detail::fail(id); }

        const core::Component* owner;
        const char* function;
        detail::RoutineId id;
    };

private:
    explicit Routine(detail::RoutineId id) : id_(id) {}
    detail::RoutineId id_;
};

// Ends every routine of the component (a routine that calls it on its own component ends at its next
// co_await).
void stopAll(const core::Component& component);

namespace detail {
template <void (*Wait)(RoutineId, double)>
struct TimedWait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Wait(h.promise().id, seconds); }
    void await_resume() const noexcept {}
};
template <void (*Wait)(RoutineId)>
struct StepWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Wait(h.promise().id); }
    void await_resume() const noexcept {}
};
struct UntilWait {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h)
    {
        waitUntil(h.promise().id, std::move(predicate));
    }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::TimedWait<detail::waitGame> seconds(double gameSeconds) { return {gameSeconds}; }
inline detail::TimedWait<detail::waitReal> realSeconds(double realSecondsToWait) { return {realSecondsToWait}; }
inline detail::StepWait<detail::waitFrame> nextFrame() { return {}; }
inline detail::StepWait<detail::waitPhysicsStep> nextPhysicsStep() { return {}; }
inline detail::UntilWait until(std::function<bool()> predicate) { return {std::move(predicate)}; }

inline void Routine::await_suspend(std::coroutine_handle<promise_type> waiter) const
{
    detail::waitRoutine(waiter.promise().id, id_);
}

} // namespace routine
