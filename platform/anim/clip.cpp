/*
 * Turns play time into clip time, writes the values of a clip's tracks to objects, and fires its
 * events. For a pose, timeAt maps elapsed seconds to a time that sample can use; sample finds each
 * track's object through TrackTargets, picks the keys around that time and writes the blend.
 * fireEvents works on elapsed seconds that are not wrapped, so it can tell one loop from the next.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/sprite_target.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/reflect/call.h"
#include "platform/tween/color_target.h"

namespace anim {

// A duration above 0 wins even over later keys. Reading just the last key of each track relies on
// time order. Events do not count, and a clip without keys or duration has length 0.
float AnimClip::length() const
{
    if (duration > 0)
        return duration;
    float last = 0;
    for (const Track& t : tracks)
        if (!t.keys.empty())
            last = std::max(last, t.keys.back().time);
    return last;
}

// With length 1, 1.25 s gives 0.25 when looping and 1 when not. Length 0 returns early because
// fmod needs a divisor other than zero.
float AnimClip::timeAt(double elapsed) const
{
    const double len = length();
    if (len <= 0)
        return 0;
    if (loop)
        return static_cast<float>(std::fmod(std::max(elapsed, 0.0), len));
    return static_cast<float>(std::clamp(elapsed, 0.0, len));
}

bool fireEvents(const AnimClip& clip, double from, double to, core::Object& root, const core::Component& component)
{
    if (clip.events.empty() || to < from)
        return true;
    // An event may destroy the component that plays the clip, so fire asks this reference before
    // it touches the component.
    const core::Ref<core::Component> self(const_cast<core::Component*>(&component));
    const double len = clip.length();
    auto fire = [&](const AnimEvent& e) {
        reflect::sendMessage(root, e.op, e.arg);
        return self.get() && component.isActiveAndEnabled();
    };
    if (!clip.loop || len <= 0) {
        for (const AnimEvent& e : clip.events)
            if (e.time > from && e.time <= to && (len <= 0 || e.time <= len) && !fire(e))
                return false;
        return true;
    }
    // Each cycle k passes the events at k x len + time; a long stall passes at most a few cycles.
    constexpr double kMaxCycles = 4;
    // With length 1, going from 0.5 to 10.2 gives max(0, 10 - 4 + 1) = 7, so cycles 7 to 10 are
    // checked and earlier ones are skipped.
    const double first = std::max(std::floor(std::max(from, 0.0) / len), std::floor(to / len) - kMaxCycles + 1);
    for (double k = first; k * len <= to; ++k)
        for (const AnimEvent& e : clip.events) {
            const double at = k * len + e.time;
            // Excluding from and including to lets steps that join end to end fire an event on
            // their border once.
            if (e.time <= len && at > from && at <= to && !fire(e))
                return false;
        }
    return true;
}

const char* propertyName(Property p)
{
    switch (p) {
    case Property::Position: return "position";
    case Property::Rotation: return "rotation";
    case Property::Scale: return "scale";
    case Property::Color: return "color";
    case Property::Alpha: return "alpha";
    case Property::Sprite: return "sprite";
    case Property::Active: return "active";
    }
    return "?";
}

// Targets are cached by track index, so reset() is needed before the cache serves another clip or
// root. A path without a match stays null and is searched again on the next call, which finds a
// child added later.
core::Object* TrackTargets::target(const Track& track, std::size_t index, core::Object& root)
{
    if (refs_.size() <= index) {
        refs_.resize(index + 1);
        missingLogged_.resize(index + 1, false);
    }
    if (core::Object* o = refs_[index].get())
        return o;
    core::Object* found = track.path.empty() ? &root : root.find(track.path);
    if (!found && !missingLogged_[index]) {
        missingLogged_[index] = true;
        core::log("anim: '", root.path(), "' has no child '", track.path, "' for its ", propertyName(track.property),
                  " track");
    }
    refs_[index] = found;
    return found;
}

namespace {

// The key at or before t (steps), and the blend towards the next one (lerps).
struct Span {
    const Key* a;
    const Key* b;
    float f;
};

// Needs at least one key, in time order. Outside the keys, both ends are the same key, so the
// value is held.
Span locate(const std::vector<Key>& keys, float t)
{
    if (t <= keys.front().time)
        return {&keys.front(), &keys.front(), 0};
    if (t >= keys.back().time)
        return {&keys.back(), &keys.back(), 0};
    // Finds the first key after t; the two checks above guarantee a key on both sides. For keys at
    // 0 and 0.5, t = 0.2 gives f = 0.4.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float gap = b.time - a.time;
    return {&a, &b, gap > 0 ? (t - a.time) / gap : 1.0f};
}

float lerpAt(const Span& s, int i) { return s.a->value[i] + (s.b->value[i] - s.a->value[i]) * s.f; }

void write(const Track& track, const Span& s, core::Object& o)
{
    core::Transform& tf = o.transform();
    switch (track.property) {
    case Property::Position: {
        // Starting from the current position keeps z when the keys give two numbers.
        core::Vec3 p = tf.localPosition();
        p.x = lerpAt(s, 0);
        p.y = lerpAt(s, 1);
        if (track.components == 3)
            p.z = lerpAt(s, 2);
        tf.setLocalPosition(p);
        break;
    }
    // Angles blend as plain numbers, so keys 0 and -360 make a full turn.
    case Property::Rotation: {
        // One number is a 2D turn about z.
        tf.setLocalEulerAngles(track.components == 1 ? core::Vec3{0, 0, lerpAt(s, 0)}
                                                     : core::Vec3{lerpAt(s, 0), lerpAt(s, 1), lerpAt(s, 2)});
        break;
    }
    case Property::Scale: {
        core::Vec3 sc = tf.localScale();
        if (track.components == 1) {
            sc = core::Vec3::one() * lerpAt(s, 0);
        } else {
            sc.x = lerpAt(s, 0);
            sc.y = lerpAt(s, 1);
            if (track.components == 3)
                sc.z = lerpAt(s, 2);
        }
        tf.setLocalScale(sc);
        break;
    }
    case Property::Color: tween::writeColor(o, {lerpAt(s, 0), lerpAt(s, 1), lerpAt(s, 2), lerpAt(s, 3)}); break;
    // The current colour is read first so that r, g and b survive; an object without a readable
    // colour is left alone.
    case Property::Alpha: {
        core::Color c;
        if (tween::readColor(o, c)) {
            c.a = lerpAt(s, 0);
            tween::writeColor(o, c);
        }
        break;
    }
    case Property::Sprite: writeSprite(o, s.a->sprite); break;
    case Property::Active: {
        const bool on = s.a->value[0] != 0;
        if (o.activeSelf() != on)
            o.setActive(on);
        break;
    }
    }
}

} // namespace

void sample(const AnimClip& clip, float time, core::Object& root, TrackTargets& targets)
{
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        // locate reads the first and last key, so a track without keys must not reach it.
        if (track.keys.empty())
            continue;
        if (core::Object* o = targets.target(track, i, root))
            write(track, locate(track.keys, time), *o);
    }
}

} // namespace anim
