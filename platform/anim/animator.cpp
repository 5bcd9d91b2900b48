/*
 * Runs a state machine in which each state plays its own clip. A step advances the current state's
 * clock, takes at most one transition, writes the resulting state's clip to the object and then
 * fires the events that were passed. Parameter setters only store values; transitions read them at
 * the next step, so setting a parameter never switches state by itself. play() and a taken
 * transition both go through enter(), which rewinds the clock and marks the state as not yet
 * shown.
 */
#include "platform/anim/animator.h"

#include "platform/anim/live_list.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace anim {

using Kind = AnimParameter::Kind;

void Animator::describe(reflect::Type<Animator>& t)
{
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .op("Play", &Animator::play)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger);
}

int Animator::indexOf(const std::string& state) const
{
    for (std::size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == state)
            return static_cast<int>(i);
    return -1;
}

// Gives -1 for an unknown name and for a parameter of the other kind, logging which it was; the
// setters then change nothing and getBool answers false.
int Animator::parameterIndex(const std::string& name, Kind kind) const
{
    for (std::size_t i = 0; i < controller.parameters.size(); ++i)
        if (controller.parameters[i].name == name) {
            if (controller.parameters[i].kind == kind)
                return static_cast<int>(i);
            core::log("Animator on '", object().path(), "': parameter '", name, "' is a ",
                      kind == Kind::Bool ? "trigger, not a bool" : "bool, not a trigger");
            return -1;
        }
    core::log("Animator on '", object().path(), "': no parameter '", name, "'");
    return -1;
}

// Parameters may be declared after the component was made (scene fields are set after creation).
void Animator::syncValues() const
{
    if (values_.size() == controller.parameters.size())
        return;
    // A changed count discards all stored values, including those set earlier, and starts again
    // from the defaults. Triggers start unset.
    values_.clear();
    for (const AnimParameter& p : controller.parameters)
        values_.push_back(p.kind == Kind::Bool && p.defaultValue);
}

void Animator::setBool(const std::string& name, bool value)
{
    syncValues();
    if (int i = parameterIndex(name, Kind::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(const std::string& name) const
{
    syncValues();
    int i = parameterIndex(name, Kind::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::setTrigger(const std::string& name)
{
    syncValues();
    if (int i = parameterIndex(name, Kind::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = true;
}

void Animator::resetTrigger(const std::string& name)
{
    syncValues();
    if (int i = parameterIndex(name, Kind::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)] = false;
}

const std::string& Animator::currentState() const
{
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(controller.states.size())
               ? controller.states[static_cast<std::size_t>(current_)].name
               : none;
}

float Animator::normalizedTime() const
{
    if (current_ < 0)
        return 0;
    const float len = controller.states[static_cast<std::size_t>(current_)].clip.length();
    // Not wrapped for loops: 2.5 seconds into a 1 second clip gives 2.5, so an exit time of 2
    // waits for two full cycles. A clip without length counts as finished.
    return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

void Animator::enter(int state)
{
    current_ = state;
    time_ = 0;
    fresh_ = true;
}

void Animator::play(const std::string& state)
{
    const int i = indexOf(state);
    if (i < 0) {
        core::log("Animator on '", object().path(), "': no state '", state, "'");
        return;
    }
    enter(i);
}

bool Animator::holds(const AnimTransition& t) const
{
    // With an exit time of 0.8 and a 2 second clip, the transition is held back until 1.6 seconds.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime)
        return false;
    for (const AnimCondition& c : t.conditions) {
        bool found = false;
        for (std::size_t i = 0; i < controller.parameters.size() && !found; ++i) {
            const AnimParameter& p = controller.parameters[i];
            if (p.name != c.parameter)
                continue;
            found = true;
            const bool v = values_[i] != 0;
            // A trigger only has to be set, whatever the condition's value says; a bool has to
            // equal it.
            if (p.kind == Kind::Trigger ? !v : v != c.value)
                return false;
        }
        // A condition on a parameter that does not exist can never hold, so it blocks the
        // transition.
        if (!found)
            return false;
    }
    return true;
}

// Any-state transitions first, then those of the current state, each in list order; at most one a step.
bool Animator::takeTransition()
{
    const std::string& here = currentState();
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimTransition& t : controller.transitions) {
            if (pass == 0 ? !t.fromAnyState : (t.fromAnyState || t.from != here))
                continue;
            // Without the first test, an any-state transition whose bool stays true would restart
            // its own target every step. A transition that names the same state in from and to is
            // still allowed.
            if ((t.fromAnyState && t.to == here) || !holds(t))
                continue;
            // Looked up before any trigger is cleared, so a transition with a missing target uses
            // up nothing.
            const int target = indexOf(t.to);
            if (target < 0)
                continue;
            for (const AnimCondition& c : t.conditions) // a transition uses up its triggers
                for (std::size_t i = 0; i < controller.parameters.size(); ++i)
                    if (controller.parameters[i].name == c.parameter && controller.parameters[i].kind == Kind::Trigger)
                        values_[i] = false;
            enter(target);
            return true;
        }
    return false;
}

void Animator::step(float seconds)
{
    if (controller.states.empty())
        return;
    // Must come before takeTransition(), since holds() indexes values_ by parameter without
    // checking its size.
    syncValues();
    if (targets_.size() != controller.states.size())
        targets_.assign(controller.states.size(), TrackTargets{});
    // True on the first step, and again if the controller now has fewer states than the current
    // index needs. An unknown default state falls back to the first.
    if (current_ < 0 || current_ >= static_cast<int>(controller.states.size())) {
        const int d = controller.defaultState.empty() ? 0 : indexOf(controller.defaultState);
        enter(d < 0 ? 0 : d);
    }
    const int before = current_;
    const double from = fresh_ ? -1 : time_;
    // Both speeds multiply: 0.1 seconds at animator speed 2 and state speed 0.5 moves the clock by
    // 0.1.
    if (!fresh_)
        time_ += static_cast<double>(seconds) * speed * controller.states[static_cast<std::size_t>(current_)].speed;
    fresh_ = false;
    // Kept because a transition resets time_ to 0, while the events of the state being left still
    // need the time it reached.
    const double passed = time_;
    const bool switched = takeTransition();
    if (switched)
        fresh_ = false; // the new state shows its start now; the next step moves it on
    // Fixed before the events run, because an event may call play() and change current_.
    const auto i = static_cast<std::size_t>(current_);
    const AnimClip& clip = controller.states[i].clip;
    sample(clip, clip.timeAt(time_), object(), targets_[i]);
    // Events: what the state left passed on its way out, then the start of the state entered.
    if (!fireEvents(controller.states[static_cast<std::size_t>(before)].clip, from, passed, object(), *this))
        return;
    // If an event of the old state called play() for another state, the start events of the state
    // entered here are skipped; the played one shows its start on the next step.
    if (switched && current_ == static_cast<int>(i))
        fireEvents(clip, -1, 0, object(), *this);
}

void Animator::onEnable() { detail::LiveList<Animator>::add(this); }
void Animator::onDisable() { detail::LiveList<Animator>::remove(this); }
void Animator::onDestroy() { detail::LiveList<Animator>::remove(this); }

} // namespace anim
