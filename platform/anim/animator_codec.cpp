// The "controller" field of an Animator in a scene file. Names are checked here, so a typo in a state
// or parameter fails the load instead of a transition that never fires.
#include <set>

#include "platform/anim/animator.h"
#include "platform/anim/clip_codec.h"

namespace reflect {

using anim::AnimatorController;
using anim::AnimParameter;

namespace {

// An absent optional key gives an empty string, but a key that is present with another type fails
// even when optional.
std::string str(const Json& j, const char* key, FieldContext& ctx, const std::string& where, bool required = true)
{
    if (!j.contains(key)) {
        if (required)
            ctx.fail(where + ": \"" + key + "\" is required");
        return {};
    }
    if (!j[key].is_string())
        ctx.fail(where + ": \"" + key + "\" is a string, found " + j[key].dump());
    return j[key].get<std::string>();
}

// Returns a reference into j, so j must outlive the loop over it; a missing key means no entries,
// and the static empty array keeps that reference valid.
const Json& list(const Json& j, const char* key, FieldContext& ctx)
{
    static const Json empty = Json::array();
    if (!j.contains(key))
        return empty;
    if (!j[key].is_array())
        ctx.fail(std::string("controller: \"") + key + "\" is a list, found " + j[key].dump());
    return j[key];
}

void readParameters(AnimatorController& c, const Json& j, FieldContext& ctx)
{
    // Names must be unique because the animator finds parameters by name and takes the first
    // match.
    std::set<std::string> seen;
    for (const Json& p : list(j, "parameters", ctx)) {
        // The name has not been checked yet, so the whole entry's text identifies it in errors.
        const std::string where = "parameter " + p.dump();
        if (!p.is_object())
            ctx.fail(where + ": expected {\"name\", \"type\", \"default\"}");
        anim::onlyKeys(p, {"name", "type", "default"}, ctx, where);
        AnimParameter param;
        param.name = str(p, "name", ctx, where);
        const std::string type = str(p, "type", ctx, where);
        if (type != "bool" && type != "trigger")
            ctx.fail(where + ": \"type\" is \"bool\" or \"trigger\"");
        param.kind = type == "bool" ? AnimParameter::Kind::Bool : AnimParameter::Kind::Trigger;
        if (p.contains("default")) {
            // A trigger has no default: it starts unset and is set only by a call.
            if (!p["default"].is_boolean() || param.kind != AnimParameter::Kind::Bool)
                ctx.fail(where + ": \"default\" is true or false, for bools only");
            param.defaultValue = p["default"].get<bool>();
        }
        // insert() reports false in second when the name was already there.
        if (!seen.insert(param.name).second)
            ctx.fail("parameter '" + param.name + "' is declared twice");
        c.parameters.push_back(param);
    }
}

// Must run before readTransitions(), which checks its state names against the list filled here.
void readStates(AnimatorController& c, const Json& j, FieldContext& ctx)
{
    std::set<std::string> seen;
    for (const Json& s : list(j, "states", ctx)) {
        if (!s.is_object())
            ctx.fail("controller: a state is {\"name\", \"duration\", \"loop\", \"speed\", \"tracks\"}, found " +
                     s.dump());
        anim::AnimState state;
        state.name = str(s, "name", ctx, "state");
        const std::string where = "state '" + state.name + "'";
        // A state and its clip share one JSON object, so the clip's keys are allowed here beside
        // the state's own, and readClip() is handed the same object.
        anim::onlyKeys(s, {"name", "duration", "loop", "speed", "tracks", "events"}, ctx, where);
        if (s.contains("speed")) {
            if (!s["speed"].is_number())
                ctx.fail(where + ": \"speed\" is a number");
            state.speed = s["speed"].get<float>();
        }
        anim::readClip(state.clip, s, ctx, where);
        if (!seen.insert(state.name).second)
            ctx.fail(where + " is declared twice");
        c.states.push_back(std::move(state));
    }
}

// Checks each name against the parameters and states already in c, so both lists must be complete
// before this runs.
void readTransitions(AnimatorController& c, const Json& j, FieldContext& ctx)
{
    auto hasState = [&c](const std::string& name) {
        for (const auto& s : c.states)
            if (s.name == name)
                return true;
        return false;
    };
    // The pointer leads into c.parameters and stays valid because nothing is added to that list
    // while transitions are read.
    auto param = [&c](const std::string& name) -> const AnimParameter* {
        for (const auto& p : c.parameters)
            if (p.name == name)
                return &p;
        return nullptr;
    };
    for (const Json& t : list(j, "transitions", ctx)) {
        const std::string where = "transition " + t.dump();
        if (!t.is_object())
            ctx.fail(where + ": expected {\"from\", \"to\", \"conditions\", \"exitTime\"}");
        anim::onlyKeys(t, {"from", "to", "conditions", "exitTime"}, ctx, where);
        anim::AnimTransition tr;
        tr.from = str(t, "from", ctx, where);
        tr.fromAnyState = tr.from == "*";
        tr.to = str(t, "to", ctx, where);
        // With "*" there is no source state to look up; the target must exist in either case.
        if (!tr.fromAnyState && !hasState(tr.from))
            ctx.fail(where + ": no state '" + tr.from + "' (\"*\" means any state)");
        if (!hasState(tr.to))
            ctx.fail(where + ": no state '" + tr.to + "'");
        // Left out, the exit time stays at -1, which holds() takes as no time limit. 0 is accepted
        // and is met as soon as the state is entered.
        if (t.contains("exitTime")) {
            if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0)
                ctx.fail(where + ": \"exitTime\" is a normalized time (0 or more)");
            tr.exitTime = t["exitTime"].get<float>();
        }
        for (const Json& cj : t.value("conditions", Json::array())) {
            if (!cj.is_object())
                ctx.fail(where + ": a condition is {\"param\": name, \"is\": true|false}");
            anim::onlyKeys(cj, {"param", "is"}, ctx, where);
            anim::AnimCondition cond;
            cond.parameter = str(cj, "param", ctx, where);
            const AnimParameter* p = param(cond.parameter);
            if (!p)
                ctx.fail(where + ": no parameter '" + cond.parameter + "'");
            // Without "is" a bool condition waits for true. Triggers refuse the key because
            // holds() ignores the value for them.
            if (cj.contains("is")) {
                if (!cj["is"].is_boolean() || p->kind != AnimParameter::Kind::Bool)
                    ctx.fail(where + ": \"is\" is true or false, for bool parameters only");
                cond.value = cj["is"].get<bool>();
            }
            tr.conditions.push_back(cond);
        }
        // Either one is enough. An exit time of 0 with no conditions passes this check and leaves
        // the source state at the first step that tests it.
        if (tr.conditions.empty() && tr.exitTime < 0)
            ctx.fail(where + ": needs conditions or an exitTime (it would fire every frame)");
        c.transitions.push_back(std::move(tr));
    }
}

} // namespace

void FieldCodec<AnimatorController>::read(AnimatorController& c, const Json& j, FieldContext& ctx)
{
    if (!j.is_object())
        ctx.fail(std::string("expected ") + kind + ", found " + j.dump());
    anim::onlyKeys(j, {"parameters", "states", "transitions", "defaultState"}, ctx, "controller");
    // Starts from an empty controller, since the readers below append; reading into a filled one
    // would otherwise keep the old entries.
    c = AnimatorController{};
    readParameters(c, j, ctx);
    readStates(c, j, ctx);
    readTransitions(c, j, ctx);
    // Optional: left empty, the animator starts in the first state. A name that is given has to
    // match a state, so this comes after readStates().
    c.defaultState = str(j, "defaultState", ctx, "controller", false);
    if (!c.defaultState.empty()) {
        bool found = false;
        for (const auto& s : c.states)
            found = found || s.name == c.defaultState;
        if (!found)
            ctx.fail("controller: defaultState '" + c.defaultState + "' is not one of its states");
    }
}

} // namespace reflect
