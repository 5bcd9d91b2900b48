#pragma once
// Inside the tween module: the flat pool of running tweens, in the order they were made.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/value.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace tween::detail {

enum class Kind : std::uint8_t {
    WorldPosition,
    LocalPosition,
    LocalScale,
    Rotation,
    RotationZ,
    Alpha,
    Color,
    Path,
    Value
};

// One tween: plain data, so that a frame over thousands of them is a walk over one array.
struct Tween {
    std::uint64_t id = 0;
    core::HandleId target;    // the object (empty for a free value tween)
    core::HandleId component; // Alpha, Color: the component written through colour adapter `adapter`
    int adapter = -1;
    core::Vec3 start, end;
    float startW = 0, endW = 0; // Color: the alpha (start, end hold r, g, b)
    float duration = 0;
    double delayLeft = 0;
    double elapsed = 0; // into the current cycle (double: sixty 1/60 s steps in float fall short of 1 s)
    int cyclesLeft = -1;
    long createdFrame = 0;
    std::uint32_t onStart = 0, onUpdate = 0, onComplete = 0; // callback slots, 0: none
    std::uint32_t path = 0;                                  // Path: its slot in Pool::paths
    Kind kind = Kind::Value;
    Ease ease = Ease::easeOutExpo;
    Loop loop = Loop::None;
    bool realTime = false;
    bool paused = false;
    bool started = false;
    bool backward = false; // on a ping-pong return leg
    bool hasStart = false; // from() was given
    bool dead = false;
};

struct Callback {
    std::string op;
    core::Ref<core::Object> receiver;
    reflect::Value arg;
    bool hasArg = false;
    std::function<void()> fn;
    std::function<void(float)> fnValue;
};

// A path tween's points, in world units: the start (read when the tween starts) and then the given points.
struct Path {
    std::vector<core::Vec3> points;
    std::vector<float> lengthTo; // distance along the path to each point
    float speed = 1;             // world units per second
    float length() const { return lengthTo.empty() ? 0 : lengthTo.back(); }
    void measure(core::Vec3 start);
    core::Vec3 at(float distance) const;
};

struct Pool {
    std::vector<Tween> tweens;                  // sorted by id: made in id order, compacted in place
    std::deque<Callback> callbacks{Callback{}}; // slot 0 unused; a deque keeps callbacks in place while called
    std::vector<std::uint32_t> freeCallbacks;
    std::deque<Path> paths{Path{}}; // slot 0 unused
    std::vector<std::uint32_t> freePaths;
    std::uint64_t nextId = 1;
    bool updating = false;
};

Pool& pool();
Tween* find(TweenId id);
Tween& create(Kind kind, const core::Object* target, core::Vec3 end, float seconds);
std::uint32_t addCallback(Callback cb);
std::uint32_t addPath(Path path);
void update();
void clear(bool keepSurvivors);

} // namespace tween::detail
