/*
 * Simulates particles on the CPU and turns them into quads. A step moves and ages the particles in
 * flight, drops the expired ones, then adds new ones from bursts and from the rate; direct
 * emission goes through the same spawning code and the same cap. Positions are kept in the
 * emitter's space or in world space, and the choice must be followed both when spawning and when
 * collecting sprites. Drawing reads the state without advancing it. Enabling puts the system on
 * the live list and the drawables; disabling takes it off both and empties it.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/live_list.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/sorting_layers.h"

namespace anim {
namespace {

// The ends may come in either order: {5, 2} draws from 2 to 5.
float pick(core::Vec2 range) { return core::random().range(std::min(range.x, range.y), std::max(range.x, range.y)); }

// Angles run counter-clockwise from +y: 0 gives (0, 1) and 90 gives (-1, 0).
core::Vec3 direction(float degreesFromUp)
{
    const float r = degreesFromUp * core::kDegToRad;
    return {-std::sin(r), std::cos(r), 0};
}

// Does not limit t; collectSprites passes a life already held within 0 and 1.
core::Color blend(core::Color a, core::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void ParticleSystem::describe(reflect::Type<ParticleSystem>& t)
{
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("unscaledTime", &ParticleSystem::unscaledTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("spin", &ParticleSystem::spin)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("gravity", &ParticleSystem::gravity)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("radius", &ParticleSystem::radius)
        .field("angle", &ParticleSystem::angle)
        .field("boxSize", &ParticleSystem::boxSize)
        .field("sprite", &ParticleSystem::sprite)
        .field("tint", &ParticleSystem::tint)
        .field("sortingLayer", &ParticleSystem::sortingLayer)
        .field("orderInLayer", &ParticleSystem::orderInLayer)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop)
        .op("Clear", &ParticleSystem::clear)
        .op("Emit", &ParticleSystem::emit);
}

void ParticleSystem::play()
{
    // Played again while playing, the cycle starts over: its bursts fire again (a burst per fitted part,
    // per coin) and the particles in flight live on.
    emitting_ = true;
    time_ = 0;
    // Drops the fraction of a particle saved by the last step, so a new cycle does not inherit
    // part of the old one's rate.
    rateCarry_ = 0;
}

// Leaves the cycle time as it is; the next play() sets it back to 0.
void ParticleSystem::stop() { emitting_ = false; }
void ParticleSystem::clear() { particles_.clear(); }
void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count)
{
    // maxParticles can be lowered below the number in flight, which would make the difference
    // negative. With 98 alive and a cap of 100, a count of 5 is cut to 2.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    const core::Transform& tf = transform();
    for (int i = 0; i < count; ++i) {
        // The draws below happen in a fixed order: shape, speed, lifetime, size, rotation, spin.
        // Adding or moving one changes what a seeded run produces.
        core::Random& rnd = core::random();
        core::Vec3 offset;
        // Up is the direction for the box, whose case sets an offset alone.
        core::Vec3 dir{0, 1, 0};
        switch (shape) {
        case EmitShape::Point: dir = direction(rnd.range(0.0f, 360.0f)); break;
        case EmitShape::Circle: {
            const float a = rnd.range(0.0f, 360.0f);
            // The root evens out the density: a draw of 0.25 gives half the radius, and that inner
            // disc holds a quarter of the area. Without it the particles would crowd at the
            // centre.
            const float r = radius * std::sqrt(rnd.value()); // uniform over the disc
            dir = direction(a);
            offset = dir * r;
            break;
        }
        case EmitShape::Cone:
            // The base is a line along x, not a disc, since the system works in the plane.
            offset = {rnd.range(-radius, radius), 0, 0};
            dir = direction(rnd.range(-angle, angle));
            break;
        case EmitShape::Box:
            offset = {rnd.range(-0.5f, 0.5f) * boxSize.x, rnd.range(-0.5f, 0.5f) * boxSize.y, 0};
            break;
        }
        Particle p;
        const float speed = pick(startSpeed);
        // In world space the emitter's transform is applied once, here, so later moves of the
        // emitter leave the particle alone. The velocity takes the rotation but not the scale. In
        // local space the transform is applied in collectSprites instead.
        if (simulationSpace == SimulationSpace::World) {
            p.position = tf.transformPoint(offset);
            p.velocity = tf.rotation().rotate(dir) * speed;
        } else {
            p.position = offset;
            p.velocity = dir * speed;
        }
        // The lower limit keeps collectSprites from dividing the age by 0.
        p.lifetime = std::max(pick(startLifetime), 1e-4f);
        p.startSize = pick(startSize);
        p.rotation = pick(startRotation);
        p.spin = pick(spin);
        particles_.push_back(p);
    }
}

// Bursts whose time lies in [from, to), or [from, to] for the last stretch of a cycle.
void ParticleSystem::fireBursts(double from, double to, bool includeEnd)
{
    // The open end makes a burst on a step boundary fire once: at 0.5 it is left out of the step
    // that ends there and taken by the one that starts there.
    for (const Burst& b : bursts)
        if (b.time >= from && (b.time < to || (includeEnd && b.time <= to)))
            spawn(b.count);
}

void ParticleSystem::step(float seconds)
{
    const core::Vec3 g{gravity.x, gravity.y, 0};
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a particle uses the new speed for the whole step.
        // At 60 steps a second and gravity -10 it falls about 5.08 units in the first second, not
        // 5.
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    // Runs before emission, so expired particles make room under maxParticles. Particles spawned
    // below keep age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Particles move on after stop(). A step of 0 seconds, as in a paused game, emits nothing and
    // leaves a burst at 0 waiting.
    if (!emitting_ || seconds <= 0)
        return;
    // A duration of 0 would keep the loop below from ending, as subtracting it would not bring
    // `to` down.
    const double cycle = std::max(duration, 1e-3f);
    double from = time_;
    double to = time_ + seconds;
    double emitting = seconds; // seconds of this step inside the playing time
    // One pass per cycle end inside the step. With a cycle of 0.5, time 0.45 and a step of 0.1, it
    // fires [0.45, 0.5), then goes on from 0 to 0.05.
    while (to >= cycle) {
        // A one-time cycle includes its end, because no following cycle would pick up a burst set
        // exactly at the duration.
        fireBursts(from, cycle, !looping);
        if (!looping) {
            // The rate counts just the part before the end: at 0.95 of a 1 s cycle, a step of 0.1
            // emits for 0.05 s.
            emitting = cycle - from;
            emitting_ = false;
            to = cycle;
            break;
        }
        from = 0;
        to -= cycle;
    }
    // A one-time cycle that has just ended fired its last stretch in the loop, so it is passed
    // over here.
    if (emitting_ || looping)
        fireBursts(from, to, false);
    time_ = emitting_ ? to : cycle;
    // Carries the fraction over from step to step. A rate of 20 at 60 steps a second adds a third,
    // so about one step in three emits a particle; cutting to whole numbers without the carry
    // would emit none. Particles refused by the cap are not made up later.
    rateCarry_ += rateOverTime * emitting;
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= n;
    spawn(n);
}

// Appends to `out` without clearing it, so a caller that reuses a buffer empties it first, as
// draw() does.
void ParticleSystem::collectSprites(std::vector<ParticleSprite>& out) const
{
    const bool local = simulationSpace == SimulationSpace::Local;
    const core::Transform& tf = transform();
    const float turn = local ? tf.eulerAngles().z : 0;
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleSprite s;
        s.worldPosition = local ? tf.transformPoint(p.position) : p.position;
        // A start size of 0.4 with sizeOverLife {1, 0} is 0.2 at half life. The emitter's scale
        // moves local particles but does not change their size.
        s.size = p.startSize * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * life);
        s.rotation = p.rotation + turn;
        const core::Color c = blend(startColor, endColor, life);
        // The tint is applied here rather than at spawn, so fading it also changes particles in
        // flight.
        s.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        out.push_back(s);
    }
}

void ParticleSystem::draw(render::DrawList& list)
{
    if (!sprite || particles_.empty())
        return;
    // Looks the layer up by name again when the name has changed or the stored index is negative,
    // not on each draw.
    if (cachedLayer_ < 0 || cachedLayerName_ != sortingLayer) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = render::sortingLayerIndex(sortingLayer);
    }
    const core::Vec2 native = sprite->size();
    const float longer = std::max(native.x, native.y);
    if (longer <= 0)
        return;
    scratch_.clear();
    collectSprites(scratch_);
    for (const ParticleSprite& s : scratch_) {
        if (s.color.a <= 0 || s.size <= 0)
            continue;
        // Scales both sides by the same factor to keep the proportions: a 64 x 32 sprite at size 1
        // becomes 1 x 0.5.
        render::Quad q = render::Quad::centered(sprite, s.worldPosition.xy(), native * (s.size / longer), s.rotation);
        q.color = s.color;
        list.quad({cachedLayer_, orderInLayer, s.worldPosition.z}, q);
    }
}

void ParticleSystem::onEnable()
{
    registerDrawable();
    detail::LiveList<ParticleSystem>::add(this);
    // playOnAwake is read at this moment, so it has to be set before the component is enabled.
    if (playOnAwake)
        play();
}

void ParticleSystem::onDisable()
{
    unregisterDrawable();
    detail::LiveList<ParticleSystem>::remove(this);
    emitting_ = false;
    particles_.clear();
}

// The list holds raw pointers, so the system must be off it before its memory goes. Removing one
// that onDisable already took off does nothing.
void ParticleSystem::onDestroy() { detail::LiveList<ParticleSystem>::remove(this); }

// This is the list itself, not a copy: enabling or disabling a system while walking it changes it
// underfoot.
const std::vector<ParticleSystem*>& liveParticleSystems() { return detail::LiveList<ParticleSystem>::all(); }

} // namespace anim
