/*
 * Starts tweens in one shared pool and adjusts them through chained calls. Each starting function
 * creates a pool entry and returns a Builder that holds just its id; every Builder call looks the
 * id up again and does nothing when it isn't found, so a chain may go on after a failed start.
 * Stopping and replacing only mark entries dead, and loops over the pool skip those. The hooks
 * added in install advance the pool in the Tweens phase and clear it when a scene is unloaded.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/color_target.h"
#include "platform/tween/pool.h"
#include "platform/tween/tween.h"

namespace tween {
using detail::Kind;
using detail::Tween;

namespace {
// Serves the kinds that need no more than a target, an end and a duration. Path, colour and value
// tweens fill in further fields, so they call create themselves.
Builder make(Kind kind, core::Object& obj, core::Vec3 end, float seconds)
{
    return Builder(TweenId{detail::create(kind, &obj, end, seconds).id});
}

// 0 picks onStart, 1 onUpdate, and anything else onComplete. The number found there is an index
// into the pool's callbacks.
std::uint32_t& slotOf(Tween& t, int which) { return which == 0 ? t.onStart : (which == 1 ? t.onUpdate : t.onComplete); }

void setCallback(TweenId id, int which, detail::Callback cb)
{
    Tween* t = detail::find(id);
    if (!t)
        return;
    // Index 0 means no callback yet, so addCallback must not hand it out. Setting the same
    // callback twice overwrites the first in place: after two onComplete calls, only the second
    // remains.
    std::uint32_t& slot = slotOf(*t, which);
    if (slot)
        detail::pool().callbacks[slot] = std::move(cb);
    else
        slot = detail::addCallback(std::move(cb));
}

// Dead entries can still sit in the pool, so they are skipped here. Objects are compared by
// handle, not by address.
template <class Fn>
void forEachOf(const core::Object& obj, Fn fn)
{
    const core::HandleId target = obj.handleId();
    for (Tween& t : detail::pool().tweens)
        if (!t.dead && t.target == target)
            fn(t);
}
} // namespace

void registerTypes() {}

void install(core::Engine& engine)
{
    detail::clear(false); // nothing carries over from an earlier engine
    engine.addHook(core::Phase::Tweens, [] { detail::update(); });
    engine.addHook(core::Phase::SceneUnloaded, [] { detail::clear(true); });
}

Builder& Builder::ease(Ease curve)
{
    if (Tween* t = detail::find(id_))
        t->ease = curve;
    return *this;
}

Builder& Builder::delay(float seconds)
{
    // A negative delay counts as none.
    if (Tween* t = detail::find(id_))
        t->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Builder& Builder::loop(Loop type, int count)
{
    if (Tween* t = detail::find(id_)) {
        t->loop = type;
        // Any negative count is stored as -1, and 0 is raised to 1; a count of 3 stays 3.
        t->cyclesLeft = count < 0 ? -1 : std::max(1, count);
    }
    return *this;
}

namespace {
// Tweens that write the same thing: position (world, local, path), scale, rotation, one component's
// colour (fades and colour tweens), or an object's numbers.
int propertyOf(Kind kind)
{
    // There is no default case, so a compiler that checks enum switches can point here when a Kind
    // is added. A kind left out would get -1 and be grouped with any others left out.
    switch (kind) {
    case Kind::WorldPosition:
    case Kind::LocalPosition:
    case Kind::Path: return 0;
    case Kind::LocalScale: return 1;
    case Kind::Rotation:
    case Kind::RotationZ: return 2;
    case Kind::Alpha:
    case Kind::Color: return 3;
    case Kind::Value: return 4;
    }
    return -1;
}
} // namespace

// Marks dead the other tweens on the same object that write the same property, so two don't pull
// at it together: a new moveLocal ends a running movePath, as both are property 0. Number tweens
// share property 4, so replacing with one ends all others on that object, whatever their callbacks
// do with the number.
Builder& Builder::replace()
{
    const Tween* self = detail::find(id_);
    if (!self || self->target.index == 0)
        return *this; // a free value tween replaces nothing
    const int property = propertyOf(self->kind);
    // Colours are compared by component as well: fading one image leaves a colour tween on another
    // component of the same object running. The tween's own id is left out, or it would end
    // itself.
    for (Tween& t : detail::pool().tweens)
        if (!t.dead && t.id != self->id && t.target == self->target && propertyOf(t.kind) == property &&
            (property != 3 || t.component == self->component))
            t.dead = true;
    return *this;
}

// The stored duration alone; the delay and the number of cycles are kept in other fields and
// aren't added. An id that isn't found gives 0.
float Builder::seconds() const
{
    const Tween* t = detail::find(id_);
    return t ? t->duration : 0;
}

Builder& Builder::realTime(bool real)
{
    if (Tween* t = detail::find(id_))
        t->realTime = real;
    return *this;
}

Builder& Builder::from(core::Vec3 start)
{
    if (Tween* t = detail::find(id_)) {
        t->start = start;
        t->hasStart = true;
    }
    return *this;
}

Builder& Builder::from(float start)
{
    if (Tween* t = detail::find(id_)) {
        // For RotationZ the end angle sits in z, so only z is set. Elsewhere all three are filled,
        // which also suits fades and numbers, whose end value sits in x.
        if (t->kind == Kind::RotationZ)
            t->start.z = start;
        else
            t->start = {start, start, start}; // a uniform scale or position, a number, an alpha
        t->hasStart = true;
    }
    return *this;
}

Builder& Builder::from(core::Color start)
{
    if (Tween* t = detail::find(id_)) {
        // Alpha doesn't fit in the three-part start, so it goes to startW, matching endW in
        // colorTween.
        t->start = {start.r, start.g, start.b};
        t->startW = start.a;
        t->hasStart = true;
    }
    return *this;
}

Builder& Builder::onStart(std::string op, core::Object& receiver, reflect::Value arg)
{
    // A monostate arg means the caller gave none; hasArg records that beside the value.
    bool hasArg = !std::holds_alternative<std::monostate>(arg);
    setCallback(id_, 0, {std::move(op), &receiver, std::move(arg), hasArg, {}, {}});
    return *this;
}

Builder& Builder::onUpdate(std::string op, core::Object& receiver, reflect::Value arg)
{
    bool hasArg = !std::holds_alternative<std::monostate>(arg);
    setCallback(id_, 1, {std::move(op), &receiver, std::move(arg), hasArg, {}, {}});
    return *this;
}

Builder& Builder::onComplete(std::string op, core::Object& receiver, reflect::Value arg)
{
    bool hasArg = !std::holds_alternative<std::monostate>(arg);
    setCallback(id_, 2, {std::move(op), &receiver, std::move(arg), hasArg, {}, {}});
    return *this;
}

Builder& Builder::onStart(std::function<void()> fn)
{
    setCallback(id_, 0, {{}, {}, {}, false, std::move(fn), {}});
    return *this;
}

Builder& Builder::onUpdate(std::function<void(float)> fn)
{
    // The update function takes a float, so it goes in the last field, apart from the plain
    // function used by onStart and onComplete.
    setCallback(id_, 1, {{}, {}, {}, false, {}, std::move(fn)});
    return *this;
}

Builder& Builder::onComplete(std::function<void()> fn)
{
    setCallback(id_, 2, {{}, {}, {}, false, std::move(fn), {}});
    return *this;
}

Builder moveTo(core::Object& obj, core::Vec3 worldPosition, float seconds)
{
    return make(Kind::WorldPosition, obj, worldPosition, seconds);
}

Builder moveLocal(core::Object& obj, core::Vec3 localPosition, float seconds)
{
    return make(Kind::LocalPosition, obj, localPosition, seconds);
}

Builder scaleTo(core::Object& obj, core::Vec3 localScale, float seconds)
{
    return make(Kind::LocalScale, obj, localScale, seconds);
}

Builder rotateTo(core::Object& obj, core::Vec3 eulerDegrees, float seconds)
{
    return make(Kind::Rotation, obj, eulerDegrees, seconds);
}

Builder rotateToZ(core::Object& obj, float zDegrees, float seconds)
{
    return make(Kind::RotationZ, obj, {0, 0, zDegrees}, seconds);
}

Builder movePath(core::Object& obj, std::span<const core::Vec3> worldPoints, float speed)
{
    // Written as !(speed > 0) so that NaN is refused along with zero and negative speeds. The
    // Builder returned then carries a default id.
    if (worldPoints.empty() || !(speed > 0)) {
        core::log(obj.path(), ": movePath needs at least one point and a speed above 0 (world units per second)");
        return Builder(TweenId{});
    }
    detail::Path path;
    path.speed = speed;
    path.points.reserve(worldPoints.size() + 1);
    // The path begins where the object stands at this call, hence the one extra point reserved
    // above.
    path.points.push_back(obj.transform().position());
    path.points.insert(path.points.end(), worldPoints.begin(), worldPoints.end());
    // Measuring comes before length() is used for the duration, and both come before the path is
    // moved into the pool.
    path.measure(path.points.front());
    Tween& t = detail::create(Kind::Path, &obj, path.points.back(), path.length() / speed);
    t.ease = Ease::linear; // at a speed: the same pace all along
    t.path = detail::addPath(std::move(path));
    return Builder(TweenId{t.id});
}

// Adds up the straight pieces, moving from along as it goes. From the origin through (3,0,0) and
// (3,4,0) at speed 2, the length is 3 + 4 = 7 and the result 3.5 s. No points, or a speed not
// above 0, gives 0.
float pathSeconds(core::Vec3 from, std::span<const core::Vec3> worldPoints, float speed)
{
    if (!(speed > 0))
        return 0;
    float length = 0;
    for (core::Vec3 p : worldPoints) {
        length += (p - from).length();
        from = p;
    }
    return length / speed;
}

namespace {
// The target must already be checked, as its component is dereferenced at once. The tween belongs
// to the component's object, so stopAll and pauseAll reach it, while the component handle lets
// replace tell two colours on one object apart.
Builder colorTween(Kind kind, ColorTarget target, core::Color end, float seconds)
{
    core::Component& c = *target.component();
    Tween& t = detail::create(kind, &c.object(), {end.r, end.g, end.b}, seconds);
    t.endW = end.a;
    // A fade moves a single number, so the end alpha is put in x: fading to 0.5 ends at {0.5, 0,
    // 0}.
    if (kind == Kind::Alpha)
        t.end = {end.a, 0, 0};
    t.component = c.handleId();
    t.adapter = target.adapter();
    return Builder(TweenId{t.id});
}

Builder noTarget(const core::Object& obj, const char* what)
{
    core::log(obj.path(), ": ", what,
              " needs a component with a colour (an image, a text, a sprite or mesh renderer, "
              "a particle system or a visibility group); it has none");
    return Builder(TweenId{});
}
} // namespace

Builder fadeTo(core::Object& obj, float alpha, float seconds)
{
    ColorTarget target = colorTarget(obj);
    if (!target)
        return noTarget(obj, "fadeTo");
    return colorTween(Kind::Alpha, target, {0, 0, 0, alpha}, seconds);
}

// Names the component directly, for an object that has more than one with a colour.
Builder fadeTo(core::Component& component, float alpha, float seconds)
{
    ColorTarget target = colorTarget(component);
    if (!target)
        return noTarget(component.object(), "fadeTo");
    return colorTween(Kind::Alpha, target, {0, 0, 0, alpha}, seconds);
}

Builder colorTo(core::Object& obj, core::Color color, float seconds)
{
    ColorTarget target = colorTarget(obj);
    if (!target)
        return noTarget(obj, "colorTo");
    return colorTween(Kind::Color, target, color, seconds);
}

Builder colorTo(core::Component& component, core::Color color, float seconds)
{
    ColorTarget target = colorTarget(component);
    if (!target)
        return noTarget(component.object(), "colorTo");
    return colorTween(Kind::Color, target, color, seconds);
}

// The start is known here, so hasStart is set straight away. Tying the number to runsOn lets
// stopAll, pauseAll and isTweening on that object find it.
Builder value(core::Object& runsOn, float from, float to, float seconds)
{
    Tween& t = detail::create(Kind::Value, &runsOn, {to, 0, 0}, seconds);
    t.start = {from, 0, 0};
    t.hasStart = true;
    return Builder(TweenId{t.id});
}

// With no object behind it, this tween is out of reach of the calls that take an object; keep its
// id to stop it.
Builder value(float from, float to, float seconds)
{
    Tween& t = detail::create(Kind::Value, nullptr, {to, 0, 0}, seconds);
    t.start = {from, 0, 0};
    t.hasStart = true;
    return Builder(TweenId{t.id});
}

void stop(TweenId id)
{
    if (Tween* t = detail::find(id))
        t->dead = true;
}

bool isRunning(TweenId id) { return detail::find(id) != nullptr; }

void stopAll(const core::Object& obj)
{
    forEachOf(obj, [](Tween& t) { t.dead = true; });
}

// Affects the tweens present at the call; one started on the object afterwards isn't touched.
void pauseAll(const core::Object& obj)
{
    forEachOf(obj, [](Tween& t) { t.paused = true; });
}

void resumeAll(const core::Object& obj)
{
    forEachOf(obj, [](Tween& t) { t.paused = false; });
}

// Paused tweens count too, as only dead ones are skipped.
bool isTweening(const core::Object& obj)
{
    bool any = false;
    forEachOf(obj, [&](Tween&) { any = true; });
    return any;
}

} // namespace tween
