/*
 * Stores the running tweens and advances each at most once per update: wait out the delay, read
 * the start, move through the cycle, ease, write the result and run callbacks. Ended tweens are
 * only marked dead during the pass; compact() removes them afterwards and recycles their callback
 * and path slots. Callbacks may add tweens and so move the array, which is why update() works by
 * index and fetches its pointer again after a callback that it still has to follow up.
 */
#include "platform/tween/pool.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/reflect/call.h"
#include "platform/tween/color_target.h"

namespace tween::detail {
namespace {

// The result may lie outside 0..360 so that plain interpolation takes the short way: from 350 to
// 10 the difference -340 becomes 20, and the end becomes 370.
float shortWay(float from, float to)
{
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return from + d;
}

// The component behind an Alpha or Color tween, or null when it is gone.
core::Component* componentOf(const Tween& t) { return static_cast<core::Component*>(core::resolveHandle(t.component)); }

// Takes the tween by non-const reference because a colour's alpha does not fit in the returned
// vector and goes to startW. A number has nothing to read and keeps the start it already holds.
core::Vec3 read(Tween& t, const core::Object* obj)
{
    switch (t.kind) {
    case Kind::WorldPosition:
    case Kind::Path: return obj->transform().position();
    case Kind::LocalPosition: return obj->transform().localPosition();
    case Kind::LocalScale: return obj->transform().localScale();
    case Kind::Rotation:
    case Kind::RotationZ: return obj->transform().eulerAngles();
    case Kind::Alpha: return {ColorTarget(componentOf(t), t.adapter).alpha(), 0, 0};
    case Kind::Color: {
        core::Color c = ColorTarget(componentOf(t), t.adapter).color();
        t.startW = c.a;
        return {c.r, c.g, c.b};
    }
    case Kind::Value: break;
    }
    return t.start;
}

// Reads the start once the delay is over and turns angle targets into the short way round.
void begin(Tween& t, const core::Object* obj)
{
    if ((t.kind == Kind::Alpha || t.kind == Kind::Color) && !componentOf(t))
        return; // write() ends it
    // Start and end get the same current x and y, so only z moves; a from() value replaces z
    // alone.
    if (t.kind == Kind::RotationZ) {
        core::Vec3 now = read(t, obj);
        t.start = {now.x, now.y, t.hasStart ? t.start.z : now.z};
        t.end = {now.x, now.y, t.end.z};
    } else if (!t.hasStart) {
        t.start = read(t, obj);
    }
    if (t.kind == Kind::Path) {
        Path& path = pool().paths[t.path];
        // Measuring fills in the first point, so length and duration are only settled here: 5
        // units at speed 2.5 take 2 seconds.
        path.measure(t.start);
        t.duration = path.length() / path.speed; // from where it really starts
        t.end = path.points.back();
    }
    // Has to come after the start is known, since the short way depends on it.
    if (t.kind == Kind::Rotation || t.kind == Kind::RotationZ)
        t.end = {shortWay(t.start.x, t.end.x), shortWay(t.start.y, t.end.y), shortWay(t.start.z, t.end.z)};
}

// False when the thing written to is gone.
bool write(const Tween& t, core::Object* obj, core::Vec3 v, float w)
{
    switch (t.kind) {
    case Kind::WorldPosition:
    case Kind::Path: obj->transform().setPosition(v); break;
    case Kind::LocalPosition: obj->transform().setLocalPosition(v); break;
    case Kind::LocalScale: obj->transform().setLocalScale(v); break;
    case Kind::Rotation:
    case Kind::RotationZ: obj->transform().setRotation(core::Quat::euler(v)); break;
    case Kind::Alpha:
    case Kind::Color: {
        core::Component* c = componentOf(t);
        if (!c)
            return false;
        if (t.kind == Kind::Alpha)
            ColorTarget(c, t.adapter).setAlpha(v.x);
        else
            ColorTarget(c, t.adapter).setColor({v.x, v.y, v.z, w});
        break;
    }
    case Kind::Value: break;
    }
    return true;
}

// Exceptions stop here; one that escaped would cut the pass short and leave the pool marked as
// updating. A C++ function takes precedence over a named operation.
void call(std::uint32_t slot, bool isValue, float value)
{
    const Callback& cb = pool().callbacks[slot]; // a deque: stays put while callbacks add callbacks
    try {
        if (cb.fn) {
            cb.fn();
        } else if (cb.fnValue) {
            cb.fnValue(value);
        } else if (core::Object* receiver = cb.receiver.get()) {
            // An argument given by the caller wins over the current value; without either, an
            // empty value is passed.
            reflect::sendMessage(*receiver, cb.op,
                                 cb.hasArg ? cb.arg : (isValue ? reflect::Value(value) : reflect::Value()));
        }
    } catch (const std::exception& e) {
        core::log("exception in a tween callback: ", e.what());
    } catch (...) {
        core::log("exception in a tween callback");
    }
}

// Keeps the survivors in order, because find() relies on ascending ids. It moves tweens, so no
// pointer or index into the list may be in use across it.
void compact()
{
    Pool& p = pool();
    auto dead = std::stable_partition(p.tweens.begin(), p.tweens.end(), [](const Tween& t) { return !t.dead; });
    for (auto it = dead; it != p.tweens.end(); ++it) {
        for (std::uint32_t slot : {it->onStart, it->onUpdate, it->onComplete})
            if (slot) {
                // Emptying the slot lets go of the receiver and anything the functions captured
                // before the slot is reused.
                p.callbacks[slot] = Callback{};
                p.freeCallbacks.push_back(slot);
            }
        if (it->path) {
            p.paths[it->path] = Path{};
            p.freePaths.push_back(it->path);
        }
    }
    p.tweens.erase(dead, p.tweens.end());
}

// The flag is read from the topmost parent, so a child follows its root. A tween without a live
// object does not survive.
bool survivesSceneLoad(const Tween& t)
{
    const auto* obj = static_cast<const core::Object*>(core::resolveHandle(t.target));
    if (!obj)
        return false;
    while (obj->parent())
        obj = obj->parent();
    return obj->keptAcrossScenes();
}

} // namespace

Pool& pool()
{
    static Pool instance;
    return instance;
}

// The pointer holds only until a tween is added or the list is compacted. Dead tweens still in the
// list are not returned.
Tween* find(TweenId id)
{
    auto& list = pool().tweens;
    auto it =
        std::lower_bound(list.begin(), list.end(), id.value, [](const Tween& t, std::uint64_t v) { return t.id < v; });
    return it != list.end() && it->id == id.value && !it->dead ? &*it : nullptr;
}

// Appending with a growing id keeps the list sorted. The reference is good only until the next
// tween is made.
Tween& create(Kind kind, const core::Object* target, core::Vec3 end, float seconds)
{
    Pool& p = pool();
    Tween t;
    t.id = p.nextId++;
    t.kind = kind;
    if (target)
        t.target = target->handleId();
    t.end = end;
    t.duration = seconds;
    t.createdFrame = core::time().frameCount;
    p.tweens.push_back(t);
    return p.tweens.back();
}

// Reuses a freed slot before growing. Slot 0 is occupied from the start and never handed out, so 0
// can mean no callback.
std::uint32_t addCallback(Callback cb)
{
    Pool& p = pool();
    if (!p.freeCallbacks.empty()) {
        std::uint32_t slot = p.freeCallbacks.back();
        p.freeCallbacks.pop_back();
        p.callbacks[slot] = std::move(cb);
        return slot;
    }
    p.callbacks.push_back(std::move(cb));
    return static_cast<std::uint32_t>(p.callbacks.size() - 1);
}

std::uint32_t addPath(Path path)
{
    Pool& p = pool();
    if (!p.freePaths.empty()) {
        std::uint32_t slot = p.freePaths.back();
        p.freePaths.pop_back();
        p.paths[slot] = std::move(path);
        return slot;
    }
    p.paths.push_back(std::move(path));
    return static_cast<std::uint32_t>(p.paths.size() - 1);
}

// Points at x = 0, 3 and 7 on a line give the running lengths 0, 3 and 7.
void Path::measure(core::Vec3 start)
{
    points.front() = start;
    lengthTo.assign(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        lengthTo[i] = lengthTo[i - 1] + (points[i] - points[i - 1]).length();
}

core::Vec3 Path::at(float distance) const
{
    if (distance <= 0)
        return points.front();
    if (distance >= length())
        return points.back();
    // The first point at or beyond the distance; the segment before it holds the spot.
    auto it = std::lower_bound(lengthTo.begin(), lengthTo.end(), distance);
    // The early returns guarantee an index of at least 1. With lengths 0, 3, 7 and distance 5 it
    // is 2, and f is (5 - 3) / 4 = 0.5.
    const std::size_t i = static_cast<std::size_t>(it - lengthTo.begin());
    const float segment = lengthTo[i] - lengthTo[i - 1];
    const float f = segment > 0 ? (distance - lengthTo[i - 1]) / segment : 1;
    return points[i - 1] + (points[i] - points[i - 1]) * f;
}

void update()
{
    Pool& p = pool();
    // While this is set, clear() only marks tweens and leaves the removal to the end of the pass.
    p.updating = true;
    const core::Time& clock = core::time();
    bool anyDied = false;
    // Tweens made by callbacks during the pass start next frame; the count is fixed here.
    const std::size_t count = p.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = &p.tweens[i];
        // A tween that a callback killed after the walk had passed it may be collected here only
        // in the next pass.
        if (t->dead) {
            anyDied = true;
            continue;
        }
        if (t->paused || t->createdFrame >= clock.frameCount)
            continue;
        core::Object* obj = nullptr;
        if (t->target.index != 0) {
            obj = static_cast<core::Object*>(core::resolveHandle(t->target)); // once per frame
            if (!obj) {
                t->dead = anyDied = true;
                continue;
            }
        }
        double dt = t->realTime ? clock.unscaledDeltaTime : clock.deltaTime;
        if (t->delayLeft > 0) {
            t->delayLeft -= dt;
            if (t->delayLeft > 0)
                continue;
            // The time left over goes into the first cycle: a delay of 0.1 with a step of 0.25
            // starts the tween 0.15 in.
            dt = -t->delayLeft;
            t->delayLeft = 0;
        }
        if (!t->started) {
            t->started = true;
            begin(*t, obj);
            if (t->onStart) {
                call(t->onStart, false, 0);
                t = &p.tweens[i]; // the callback may have made tweens
                // If onStart paused it, this frame's step is dropped; started stays set, so
                // resuming does not call onStart again.
                if (t->dead || t->paused) {
                    anyDied |= t->dead;
                    continue;
                }
            }
        }

        bool finished = false;
        // Ends after one step whatever the loop setting; a zero duration would otherwise keep the
        // loop below running forever.
        if (t->duration <= 0) {
            finished = true;
        } else {
            t->elapsed += dt;
            // A long step can cover several cycles: with duration 1, elapsed 2.5 and 5 cycles
            // left, it leaves 0.5 and 3. A count of -1 is never decremented.
            while (t->elapsed >= t->duration) {
                if (t->loop == Loop::None || (t->cyclesLeft > 0 && --t->cyclesLeft == 0)) {
                    finished = true;
                    break;
                }
                t->elapsed -= t->duration;
                if (t->loop == Loop::PingPong)
                    t->backward = !t->backward;
            }
        }
        float progress = finished ? 1.0f : static_cast<float>(t->elapsed / t->duration);
        // The last leg is not flipped when it ends, so a ping-pong of two legs finishes at
        // progress 0, on the start value.
        if (t->backward)
            progress = 1 - progress;
        float eased = evaluate(t->ease, progress);
        // The two ends are taken as stored, free of rounding; an eased value above 1 or below 0
        // extrapolates past them.
        core::Vec3 v = eased == 1 ? t->end : (eased == 0 ? t->start : t->start + (t->end - t->start) * eased);
        if (t->kind == Kind::Path) {
            const Path& path = p.paths[t->path];
            // Path::at() limits the distance to the path, so an overshooting curve waits at its
            // ends.
            v = path.at(eased * path.length());
        }
        const float w = eased == 1 ? t->endW : t->startW + (t->endW - t->startW) * eased;
        // Fails when the component is gone although its object is alive; the tween then ends
        // without onComplete.
        if (!write(*t, obj, v, w)) {
            t->dead = anyDied = true;
            continue;
        }
        if (t->onUpdate) {
            call(t->onUpdate, t->kind == Kind::Value, t->kind == Kind::Value ? v.x : eased);
            t = &p.tweens[i];
        }
        // Skipped if onUpdate ended the tween. It is marked dead before onComplete runs, so find()
        // no longer returns it inside that callback.
        if (finished && !t->dead) {
            t->dead = anyDied = true;
            if (t->onComplete)
                call(t->onComplete, false, 0);
        }
    }
    p.updating = false;
    if (anyDied)
        compact();
}

// With keepSurvivors, tweens on objects kept across scenes go on. None of the ended ones gets a
// callback.
void clear(bool keepSurvivors)
{
    Pool& p = pool();
    for (Tween& t : p.tweens)
        if (!(keepSurvivors && survivesSceneLoad(t)))
            t.dead = true;
    if (!p.updating)
        compact();
}

} // namespace tween::detail
