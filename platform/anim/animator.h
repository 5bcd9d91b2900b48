#pragma once
// "Animator": a state machine of keyframed clips driven by bool and trigger parameters. Switches are
// instant (no blending). A disabled animator writes nothing and keeps its state and parameters.
// It steps once a frame after tweens (anim::install), in game time unless `unscaledTime`.
//
//   animator->setBool("1", true);   // a transition on "1" switches at the next step
//   animator->play("PipFlow");      // this state, from its start
//
// Scene field "controller" holds parameters, states and transitions: see platform/anim/README.md.
// Operations by name: "Play"(state), "SetTrigger"(name), "ResetTrigger"(name).
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace anim {

struct AnimParameter {
    enum class Kind { Bool, Trigger };
    std::string name;
    Kind kind = Kind::Bool;
    bool defaultValue = false;
};

// A bool parameter equal to `value`, or a trigger that is set.
struct AnimCondition {
    std::string parameter;
    bool value = true;
};

struct AnimTransition {
    bool fromAnyState = false;
    std::string from; // state name (unless fromAnyState)
    std::string to;
    std::vector<AnimCondition> conditions; // all must hold
    float exitTime = -1;                   // normalized time (1 = one clip length) the state must reach; < 0: none
};

struct AnimState {
    std::string name;
    AnimClip clip;
    float speed = 1;
};

struct AnimatorController {
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState; // "" = the first state
};

class Animator : public core::Component {
public:
    AnimatorController controller;
    float speed = 1;
    bool unscaledTime = false; // step in real time (menus that run while the game is paused)

    static void describe(reflect::Type<Animator>& t);

    // Switches to the state at once; it shows its start at the next step. An unknown name is logged and
    // changes nothing.
    void play(const std::string& state);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    const std::string& currentState() const;
    bool isInState(const std::string& state) const { return currentState() == state; }
    bool hasState(const std::string& state) const { return indexOf(state) >= 0; }
    // Time in the current state as a share of its clip's length (1 = once through).
    float normalizedTime() const;

    // One step of `seconds` (the module's frame hook calls it).
    void step(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int indexOf(const std::string& state) const;
    int parameterIndex(const std::string& name, AnimParameter::Kind kind) const;
    void enter(int state);
    bool holds(const AnimTransition& t) const;
    bool takeTransition();
    void syncValues() const;

    int current_ = -1;
    double time_ = 0;                  // seconds in the current state
    bool fresh_ = true;                // the current state has not been shown yet: the next step does not advance
    mutable std::vector<char> values_; // per parameter: bool value, or trigger set
    std::vector<TrackTargets> targets_;
};

} // namespace anim

namespace reflect {
template <>
struct FieldCodec<anim::AnimatorController> {
    static constexpr const char* kind = "an animator controller {\"parameters\", \"states\", \"transitions\", "
                                        "\"defaultState\"}";
    static void read(anim::AnimatorController& c, const Json& j, FieldContext& ctx);
    static void remap(anim::AnimatorController&, const RemapTable&) {}
};
} // namespace reflect
