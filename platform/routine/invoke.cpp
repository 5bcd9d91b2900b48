/*
 * Keeps the delayed calls of components in one list shared by the whole process and makes them
 * through reflection once their game time has come. Scheduling appends an entry; the routine pass
 * then collects the due entries, sorts them in among the routines, fires them one at a time and
 * compacts the list at its end. A collected call is known by its position in the list, so
 * cancelling, clearing and firing just mark entries dead, and compactInvokes alone erases them.
 */
#include "platform/routine/invoke.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/routine/pass.h"

namespace routine {
namespace detail {
namespace {

struct Call {
    core::Ref<core::Component> owner;
    std::string op;
    double due = 0;             // game time
    float intervalSeconds = 0;  // 0: once
    std::uint64_t sequence = 0; // identity, and order among calls due together
    long pass = 0;              // the routine pass it was scheduled in (or before)
    bool live = true;
};

std::vector<Call>& calls()
{
    static std::vector<Call> list;
    return list;
}

// Looks the operation up before storing anything, so a wrong name is reported where the call is
// asked for and not when it falls due. A negative delay counts as 0.
bool schedule(core::Component& component, std::string_view op, float delaySeconds, float intervalSeconds)
{
    const reflect::TypeInfo* type = component.typeInfo();
    if (!type || !type->op(op)) {
        core::log(component.object().path(), ": ", component.typeName(), " has no operation '", op,
                  "' to call later (describe it with .op(\"", op, "\", ...))");
        return false;
    }
    calls().push_back(Call{&component, std::string(op), core::time().time + std::max(0.0f, delaySeconds),
                           intervalSeconds, nextSequence(), currentPass(), true});
    return true;
}

// The topmost object's flag decides, so a component on a child of a kept object keeps its calls
// too.
bool survivesSceneLoad(const Call& c)
{
    const core::Component* owner = c.owner.get();
    if (!owner)
        return false;
    const core::Object* root = &owner->object();
    while (root->parent())
        root = root->parent();
    return root->keptAcrossScenes();
}

} // namespace

void collectDueInvokes(std::vector<Due>& out, long pass)
{
    const double now = core::time().time;
    auto& list = calls();
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        Call& c = list[i];
        if (!c.live)
            continue;
        if (!c.owner) {
            c.live = false; // its component is gone, and with it the call
            continue;
        }
        // The strict comparison of passes holds back a call scheduled during this very pass, for
        // example by an until predicate that ran just before collection: scheduled in pass 7, it
        // is made in pass 8 at the earliest.
        if (c.pass < pass && c.due <= now)
            out.push_back({now - c.due, c.sequence, true, i, 0});
    }
}

void fireInvoke(const Due& due)
{
    auto& list = calls();
    if (due.index >= list.size())
        return;
    Call& c = list[due.index];
    // Something fired earlier in the pass may have cancelled this call, and the sequence confirms
    // that the position still holds the call that was collected.
    if (!c.live || c.sequence != due.sequence)
        return;
    core::Component* owner = c.owner.get();
    if (!owner) {
        c.live = false;
        return;
    }
    std::string op = c.op; // the call may schedule more calls and move the list
    // The next time counts from the last due time, not from now, so lateness does not add up: due
    // at 0.2 with an interval of 0.2 and made at 0.3, the call is next due at 0.4.
    if (c.intervalSeconds > 0)
        c.due += c.intervalSeconds;
    else
        c.live = false;
    reflect::call(*owner, op);
}

// Shifts the remaining entries, which makes the index in an already collected Due stale; the
// routine pass therefore runs it after its last call.
void compactInvokes()
{
    auto& list = calls();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Call& c) { return !c.live; }), list.end());
}

void clearInvokes(bool keepSurvivors)
{
    for (Call& c : calls())
        if (!(keepSurvivors && survivesSceneLoad(c)))
            c.live = false;
}

} // namespace detail

void invoke(core::Component& component, std::string_view op, float delaySeconds)
{
    detail::schedule(component, op, delaySeconds, 0);
}

void invokeRepeating(core::Component& component, std::string_view op, float delaySeconds, float intervalSeconds)
{
    if (intervalSeconds <= 0)
        core::log(component.object().path(), ": ", component.typeName(), ".", op, " repeats at an interval of ",
                  intervalSeconds, " s; it needs one above 0, so it is called once");
    // An interval of 0 is how a single call is stored, so this clamp is what makes a negative one
    // run once.
    detail::schedule(component, op, delaySeconds, std::max(0.0f, intervalSeconds));
}

void cancelInvoke(const core::Component& component)
{
    for (detail::Call& c : detail::calls())
        if (c.owner.get() == &component)
            c.live = false;
}

void cancelInvoke(const core::Component& component, std::string_view op)
{
    for (detail::Call& c : detail::calls())
        if (c.owner.get() == &component && c.op == op)
            c.live = false;
}

bool isInvoking(const core::Component& component)
{
    return std::any_of(detail::calls().begin(), detail::calls().end(),
                       [&](const detail::Call& c) { return c.live && c.owner.get() == &component; });
}

bool isInvoking(const core::Component& component, std::string_view op)
{
    return std::any_of(detail::calls().begin(), detail::calls().end(),
                       [&](const detail::Call& c) { return c.live && c.owner.get() == &component && c.op == op; });
}

} // namespace routine
