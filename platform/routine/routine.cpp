/*
 * Schedules the coroutines of components: a table holds one entry per routine, and each co_await
 * records there what the routine waits for. The routine pass, once per frame, and the physics step
 * pass collect the entries whose wait is over, put them in order and resume them one by one. A
 * resumed routine runs until it registers its next wait or finishes, which releases its entry and
 * wakes the routines waiting for it. Resumed code, predicates and destructors of locals can start
 * or stop routines and so move or free entries; hence the passes carry index, generation and
 * sequence, and look the entry up again before resuming it.
 */
#include "platform/routine/routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/routine/pass.h"

namespace routine {
namespace detail {
namespace {

enum class Wait { None, Game, Real, Frame, PhysicsStep, Until, Other };

struct Entry {
    std::coroutine_handle<> frame;
    core::Ref<core::Component> owner;
    // The object's deactivation count when the routine began; a difference later shows a
    // deactivation even if the object is active again by then.
    unsigned deactivations = 0;
    const char* function = "";
    // Goes up whenever the slot is released, so ids of earlier routines in the slot no longer
    // match. It starts at 1, while a default RoutineId has 0.
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false; // between a resume and the next suspension
    bool stopRequested = false;
    // Set when the routine was begun on an inactive object; the coroutine then finishes at its
    // initial suspension, before any of its body runs.
    bool refused = false;
    Wait wait = Wait::None;
    double due = 0;
    long registeredFrame = 0;
    long registeredStep = 0;
    std::uint64_t sequence = 0; // of the current wait
    std::function<bool()> predicate;
    RoutineId other;
};

struct Table {
    std::vector<Entry> entries{Entry{}}; // slot 0 stays empty, so a default RoutineId is "no routine"
    std::vector<std::uint32_t> freeSlots;
    std::vector<Due> woken; // routines whose awaited routine has just ended
    long physicsSteps = 0;
    ~Table();
};

Table& table()
{
    static Table instance;
    return instance;
}

// Returns null for a routine that has ended, even when its slot is in use again. The pointer holds
// only until the table grows, so it must not be kept across code that may start a routine.
Entry* get(RoutineId id)
{
    Table& t = table();
    if (id.index == 0 || id.index >= t.entries.size())
        return nullptr;
    Entry& e = t.entries[id.index];
    return e.live && e.generation == id.generation ? &e : nullptr;
}

// "routine::Routine MainController::DelayScene()" -> "DelayScene".
std::string shortName(const char* function)
{
    std::string_view f(function);
    std::size_t paren = f.find('(');
    if (paren == std::string_view::npos)
        return "routine";
    f = f.substr(0, paren);
    std::size_t cut = f.find_last_of(": ");
    if (cut != std::string_view::npos)
        f = f.substr(cut + 1);
    return f.empty() ? std::string("routine") : std::string(f);
}

// Alive, not marked for destruction (with its object or one above), and not deactivated since it began.
bool ownerValid(const Entry& e)
{
    const core::Component* c = e.owner.get();
    if (!c || c->object().deactivations() != e.deactivations || !c->object().activeInHierarchy())
        return false;
    for (const core::Object* o = &c->object(); o; o = o->parent())
        if (o->destroying())
            return false;
    return true;
}

// Ends the routine now: its frame (and so its locals) is destroyed. Only for routines that are suspended.
void release(std::uint32_t index)
{
    Table& t = table();
    Entry& e = t.entries[index];
    RoutineId id{index, e.generation};
    std::coroutine_handle<> frame = e.frame;
    // The entry is cleared and its generation raised before the frame goes, so a local's
    // destructor that asks about this routine finds it done and cannot release it a second time.
    e.live = false;
    e.frame = {};
    e.wait = Wait::None;
    e.predicate = nullptr;
    e.owner.reset();
    ++e.generation;
    // Local destructors may start routines (and grow the table): nothing of e is used after this.
    if (frame)
        frame.destroy();
    // The slot becomes free only after the frame is destroyed, so a routine started by those
    // destructors cannot take it while it is still being released.
    t.freeSlots.push_back(index);
    for (std::uint32_t i = 1; i < t.entries.size(); ++i) {
        const Entry& w = t.entries[i];
        if (w.live && w.wait == Wait::Other && w.other.index == id.index && w.other.generation == id.generation)
            t.woken.push_back({0, w.sequence, false, i, w.generation});
    }
}

// A running coroutine is not suspended and its frame may not be destroyed, so it is only marked;
// settle ends it once it has registered its next wait.
void endOrStop(std::uint32_t index)
{
    Entry& e = table().entries[index];
    if (e.running)
        e.stopRequested = true; // ends at its next co_await
    else
        release(index);
}

void resume(std::uint32_t index)
{
    Entry& e = table().entries[index];
    // The owner may have been deactivated or destroyed since the routine was collected, so this
    // last check keeps the body from running without it.
    if (!ownerValid(e)) {
        release(index);
        return;
    }
    e.running = true;
    e.wait = Wait::None;
    e.predicate = nullptr;
    std::coroutine_handle<> frame = e.frame;
    // The routine may have ended or the table may have moved when this returns, so the entry is
    // not touched afterwards.
    frame.resume(); // returns at the routine's next co_await or at its end
}

// Resumes the routines whose awaited routine has just ended, and those they wake in turn.
void drainWoken()
{
    Table& t = table();
    while (!t.woken.empty()) {
        Due d = t.woken.front();
        t.woken.erase(t.woken.begin());
        Entry* e = get({d.index, d.generation});
        // The sequence shows that the routine is still in the wait it was woken from; it may have
        // been resumed by the pass in the meantime. If A waits for B and B for C, the end of C
        // resumes B here, and if B then ends, A follows in the same loop.
        if (e && !e->running && e->wait == Wait::Other && e->sequence == d.sequence && isDone(e->other))
            resume(d.index);
    }
}

// Common start of the waits. The new sequence makes anything collected for an earlier wait stale,
// and the recorded frame and step keep the routine from resuming in the pass that is under way.
// The caller fills in the rest and calls settle last, since that may destroy the frame.
Entry& suspending(RoutineId id, Wait wait)
{
    Entry& e = table().entries[id.index];
    e.running = false;
    e.wait = wait;
    e.sequence = nextSequence();
    e.registeredFrame = core::time().frameCount;
    e.registeredStep = table().physicsSteps;
    return e;
}

// After registering a wait: a routine stopped while it ran, or whose object it deactivated, ends here
// (the coroutine is suspended, so its frame can go).
void settle(RoutineId id)
{
    Entry& e = table().entries[id.index];
    if (e.stopRequested || !ownerValid(e))
        release(id.index);
}

bool survivesSceneLoad(const Entry& e)
{
    const core::Component* c = e.owner.get();
    if (!c)
        return false;
    const core::Object* root = &c->object();
    while (root->parent())
        root = root->parent();
    return root->keptAcrossScenes();
}

Table::~Table()
{
    // Frames still suspended at exit hold locals that want destroying.
    for (Entry& e : entries)
        if (e.live && e.frame) {
            // As in release, the entry is marked ended first, so destructors that look this
            // routine up find it done.
            std::coroutine_handle<> frame = e.frame;
            e.live = false;
            e.frame = {};
            frame.destroy();
        }
}

// Routine waits and delayed calls draw from this one counter, which lets the pass order them
// against each other.
std::uint64_t sequenceCounter = 0;
long passCounter = 0;

} // namespace

std::uint64_t nextSequence() { return ++sequenceCounter; }
long currentPass() { return passCounter; }

RoutineId begin(core::Component& owner, std::coroutine_handle<> frame, const char* function)
{
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.entries.size());
        t.entries.emplace_back();
    }
    Entry& e = t.entries[index];
    e.frame = frame;
    e.owner = &owner;
    e.deactivations = owner.object().deactivations();
    e.function = function;
    e.live = true;
    // Set from the start because the body runs at once, inside the call that creates the routine;
    // a stop() before its first co_await must only mark it.
    e.running = true;
    e.stopRequested = false;
    e.wait = Wait::None;
    e.refused = !owner.object().activeInHierarchy();
    if (e.refused)
        core::log(owner.object().path(), ": routine ", owner.typeName(), ".", shortName(function),
                  " was not started: its object is inactive (activate the object before starting it)");
    return {index, e.generation};
}

bool refused(RoutineId id)
{
    Entry* e = get(id);
    return !e || e->refused;
}

// Called at the initial or final suspension, where the coroutine is suspended although the entry
// still says running; it therefore releases directly instead of going through endOrStop.
void finish(RoutineId id)
{
    if (get(id))
        release(id.index);
}

// Only logs. After unhandled_exception the coroutine goes on to its final suspension, and finish
// releases it there.
void fail(RoutineId id)
{
    Entry* e = get(id);
    core::Component* c = e ? e->owner.get() : nullptr;
    if (c)
        core::World::logEscapedException(*c, shortName(e->function));
    else
        core::log("exception in a routine of a destroyed component");
}

bool isDone(RoutineId id) { return get(id) == nullptr; }

void stop(RoutineId id)
{
    if (get(id))
        endOrStop(id.index);
}

void waitGame(RoutineId id, double seconds)
{
    Entry& e = suspending(id, Wait::Game);
    // With 0 or fewer seconds this is due at once, but the pass skips waits registered in the same
    // frame, so the routine resumes on the next one.
    e.due = core::time().time + seconds;
    settle(id);
}

void waitReal(RoutineId id, double seconds)
{
    Entry& e = suspending(id, Wait::Real);
    e.due = core::time().realtimeSinceStartup + seconds;
    settle(id);
}

void waitFrame(RoutineId id)
{
    suspending(id, Wait::Frame);
    settle(id);
}

void waitPhysicsStep(RoutineId id)
{
    suspending(id, Wait::PhysicsStep);
    settle(id);
}

void waitUntil(RoutineId id, std::function<bool()> predicate)
{
    Entry& e = suspending(id, Wait::Until);
    e.predicate = std::move(predicate);
    settle(id);
}

void waitRoutine(RoutineId id, RoutineId other)
{
    Entry& e = suspending(id, Wait::Other);
    e.other = other;
    settle(id);
}

void runRoutinePass()
{
    Table& t = table();
    ++passCounter;
    const core::Time& clock = core::time();
    t.woken.clear(); // polled below

    std::vector<Due> due;
    for (std::uint32_t i = 1; i < t.entries.size(); ++i) {
        Entry& e = t.entries[i];
        if (!e.live || e.running || e.wait == Wait::None)
            continue;
        // Ends routines of deactivated or destroyed owners even when their wait is far from over,
        // so their locals do not linger until it is.
        if (!ownerValid(e)) {
            release(i);
            continue;
        }
        if (e.registeredFrame >= clock.frameCount)
            continue; // waits begun this frame resume next frame at the earliest
        double overdue = 0;
        switch (e.wait) {
        case Wait::Game:
            if (e.due > clock.time)
                continue;
            overdue = clock.time - e.due;
            break;
        case Wait::Real:
            if (e.due > clock.realtimeSinceStartup)
                continue;
            overdue = clock.realtimeSinceStartup - e.due;
            break;
        case Wait::Frame: break;
        case Wait::Until: {
            bool ready = false;
            bool threw = false;
            core::Component& owner = *t.entries[i].owner.get();
            try {
                // Runs a copy, because a routine started by the predicate can grow the table and
                // move the stored function while it executes. From here on the entry is reached by
                // index again for the same reason.
                std::function<bool()> predicate = t.entries[i].predicate; // may start routines
                ready = predicate();
            } catch (...) {
                core::World::logEscapedException(owner, shortName(t.entries[i].function));
                threw = true;
            }
            if (threw) {
                // A predicate that throws ends its routine, just as an exception escaping the body
                // does.
                release(i);
                continue;
            }
            if (!ready)
                continue;
            break;
        }
        case Wait::Other:
            if (!isDone(t.entries[i].other))
                continue;
            break;
        default: continue;
        }
        due.push_back({overdue, t.entries[i].sequence, false, i, t.entries[i].generation});
    }
    collectDueInvokes(due, passCounter);
    // The longest overdue goes first: at time 0.4 a wait due at 0.35 is overdue by 0.05 and
    // precedes one due at 0.4. Waits without a due time count as 0 overdue and so follow the late
    // ones, in the order they were registered.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.overdue != b.overdue ? a.overdue > b.overdue : a.sequence < b.sequence;
    });

    for (const Due& d : due) {
        if (d.isInvoke) {
            fireInvoke(d);
        } else {
            Entry* e = get({d.index, d.generation});
            // Something resumed earlier in this pass may have stopped this routine or already
            // moved it on to another wait, which has a new sequence.
            if (e && !e->running && e->sequence == d.sequence)
                resume(d.index);
        }
        // Draining after each item lets a routine continue right after the one it awaited, rather
        // than a frame later.
        drainWoken();
    }
    compactInvokes();
}

void runPhysicsStepPass()
{
    Table& t = table();
    // Counting first makes waits registered before this step eligible: one registered at count 4
    // resumes when the count reaches 5. If it waits again while being resumed it records 5 and
    // resumes at 6.
    ++t.physicsSteps;
    std::vector<Due> due;
    for (std::uint32_t i = 1; i < t.entries.size(); ++i) {
        const Entry& e = t.entries[i];
        if (e.live && !e.running && e.wait == Wait::PhysicsStep && e.registeredStep < t.physicsSteps)
            due.push_back({0, e.sequence, false, i, e.generation});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.sequence < b.sequence; });
    for (const Due& d : due) {
        Entry* e = get({d.index, d.generation});
        if (e && !e->running && e->sequence == d.sequence)
            resume(d.index);
        drainWoken();
    }
}

void clearRoutines(bool keepSurvivors)
{
    Table& t = table();
    // The size is read anew each time and entries are reached by index, because ending a routine
    // runs destructors that may start others.
    for (std::uint32_t i = 1; i < t.entries.size(); ++i) {
        Entry& e = t.entries[i];
        if (e.live && !(keepSurvivors && survivesSceneLoad(e)))
            endOrStop(i);
    }
    if (!keepSurvivors)
        t.woken.clear();
}

} // namespace detail

// A routine of this component that is running now is only marked, so the caller itself may be one
// of those stopped.
void stopAll(const core::Component& component)
{
    auto& entries = detail::table().entries;
    for (std::uint32_t i = 1; i < entries.size(); ++i)
        if (entries[i].live && entries[i].owner.get() == &component)
            detail::endOrStop(i);
}

} // namespace routine
