#pragma once
// "ParticleSystem": emits sprites from a shape, by rate and in bursts, and moves them under gravity with
// colour and size over their life. Steps after tweens (anim::install), in game time unless
// `unscaledTime`; random draws come from core::random(), so a seeded playtest repeats exactly. Each live
// particle is drawn as its sprite on the system's sorting layer (a render drawable while enabled).
//
//   fireworks->play();      // emission starts (bursts at their times, rateOverTime per second);
//                           // played while playing, the cycle starts over and its bursts fire again
//   fireworks->stop();      // emission ends; particles in flight live out their lifetime
//   clean->emit(3);         // three particles now, playing or not
//
// Deactivating the object clears its particles; activating it plays again when `playOnAwake`.
// Scene fields: see platform/anim/README.md. Operations by name: "Play", "Stop", "Clear", "Emit"(count).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace anim {

enum class EmitShape { Point, Circle, Cone, Box };
enum class SimulationSpace { Local, World };

struct Burst {
    float time = 0; // seconds into each cycle
    int count = 0;
};

struct Particle {
    core::Vec3 position; // world units, in the system's simulation space
    core::Vec3 velocity; // world units per second
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
    float startSize = 1; // world units
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
};

// What the renderer draws for one particle.
struct ParticleSprite {
    core::Vec3 worldPosition;
    float size = 1;     // world units (the sprite's longer side)
    float rotation = 0; // degrees about z
    core::Color color;
};

class ParticleSystem : public core::Component, public render::Drawable {
public:
    // Main.
    float duration = 5; // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    bool unscaledTime = false;
    int maxParticles = 1000; // emission beyond this is dropped
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Start values, each a [min, max] range drawn per particle.
    core::Vec2 startLifetime{1, 1};   // seconds
    core::Vec2 startSpeed{2, 2};      // world units per second
    core::Vec2 startSize{0.2f, 0.2f}; // world units
    core::Vec2 startRotation{0, 0};   // degrees
    core::Vec2 spin{0, 0};            // degrees per second
    // Over life: colour blends start -> end (alpha too), size is startSize x lerp(sizeOverLife.x, .y).
    core::Color startColor = core::Color::white();
    core::Color endColor = core::Color::white();
    core::Vec2 sizeOverLife{1, 1};
    core::Vec2 gravity{0, 0}; // world units per second squared (in local space: the emitter's axes)
    // Emission.
    float rateOverTime = 10; // particles per second while playing
    std::vector<Burst> bursts;
    // Shape, in the emitter's local space; directions start from its up axis (+y).
    EmitShape shape = EmitShape::Cone;
    float radius = 0.5f;      // circle radius; cone base half-width (world units)
    float angle = 25;         // cone half-angle, degrees
    core::Vec2 boxSize{1, 1}; // box width and height
    // Drawing.
    render::SpriteRef sprite;                // null draws nothing (the particles still simulate)
    core::Color tint = core::Color::white(); // multiplies every live particle's colour (fades drive its alpha)
    std::string sortingLayer = "Particle";
    int orderInLayer = 0;

    static void describe(reflect::Type<ParticleSystem>& t);

    void play(); // starts a cycle; while playing, starts it over (bursts fire again)
    void stop();
    void clear();
    void emit(int count);
    bool isPlaying() const { return emitting_; }
    // Playing, or particles still in flight.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    void step(float seconds);
    // One entry per live particle, in world space, colour and size at its age.
    void collectSprites(std::vector<ParticleSprite>& out) const;
    // One quad per particle: the sprite's longer side is the particle's size, tinted by its colour.
    void draw(render::DrawList& list) override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void spawn(int count);
    void fireBursts(double from, double to, bool includeEnd);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double time_ = 0;
    double rateCarry_ = 0;
    std::vector<ParticleSprite> scratch_;
    std::string cachedLayerName_;
    int cachedLayer_ = -1;
};

// The systems that are active and enabled, for the draw pass.
const std::vector<ParticleSystem*>& liveParticleSystems();

} // namespace anim

namespace reflect {
template <>
struct FieldCodec<anim::EmitShape> {
    static constexpr const char* kind = "\"point\", \"circle\", \"cone\" or \"box\"";
    static void read(anim::EmitShape& s, const Json& j, FieldContext& ctx);
    static void remap(anim::EmitShape&, const RemapTable&) {}
};
template <>
struct FieldCodec<anim::SimulationSpace> {
    static constexpr const char* kind = "\"local\" or \"world\"";
    static void read(anim::SimulationSpace& s, const Json& j, FieldContext& ctx);
    static void remap(anim::SimulationSpace&, const RemapTable&) {}
};
template <>
struct FieldCodec<anim::Burst> {
    static constexpr const char* kind = "a burst {\"time\": seconds, \"count\": n}";
    static void read(anim::Burst& b, const Json& j, FieldContext& ctx);
    static void remap(anim::Burst&, const RemapTable&) {}
};
} // namespace reflect
