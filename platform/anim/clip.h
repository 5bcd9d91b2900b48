#pragma once
// Keyframed clips: the animation that an Animator state or an Animation component plays on its object
// and on children named by path. Keys are linear in between; active, sprite keys step.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/reflect/value.h"

namespace anim {

enum class Property {
    Position, // local position: [x, y] (z kept) or [x, y, z], world units
    Rotation, // local Euler angles in degrees: z alone, or [x, y, z]
    Scale,    // local scale: one number for all axes, [x, y] (z kept) or [x, y, z]
    Color,    // colour of the object's colour target (tween/color_target.h): renderer, image, group...
    Alpha,    // alpha of that colour alone (a visibility group's alpha)
    Sprite,   // sprite of the object's sprite renderer or UI image (through a sprite target)
    Active,   // the object's own active flag
};

struct Key {
    float time = 0;      // seconds from the clip's start
    float value[4] = {}; // x, y, z / r, g, b, a / alpha / active (0 or 1)
    std::string sprite;  // Sprite keys: the sprite's name
};

struct Track {
    std::string path; // child path below the animated object ("" = the object itself)
    Property property = Property::Position;
    int components = 3;    // how many of value[] the keys give (position [x, y] = 2, rotation z = 1)
    std::vector<Key> keys; // in time order
};

// At `time`, the operation `op` (with `arg`, or none) is called by name on every component of the
// animated object that has it (reflect::sendMessage), as the clip passes that time.
struct AnimEvent {
    float time = 0; // seconds from the clip's start
    std::string op;
    reflect::Value arg;
};

struct AnimClip {
    float duration = 0; // seconds; 0 = the last key's time
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimEvent> events; // in time order

    float length() const;
    // Where in the clip `elapsed` seconds of play land (wrapped when looping, held at the end otherwise).
    float timeAt(double elapsed) const;
};

// The objects a clip's tracks write to, found once and again only when one is destroyed.
class TrackTargets {
public:
    core::Object* target(const Track& track, std::size_t index, core::Object& root);
    void reset() { refs_.clear(); }

private:
    std::vector<core::Ref<core::Object>> refs_;
    std::vector<bool> missingLogged_;
};

// Writes the clip's values at clip time `time` to root and its children.
void sample(const AnimClip& clip, float time, core::Object& root, TrackTargets& targets);

// Calls the events that play passes from `from` to `to` (seconds since the clip started, not wrapped:
// each loop passes them again): those with from < play time <= to; from < 0 includes the events at 0 (a
// clip shown from its start). Events after the clip's length never fire. Returns false when an event
// disabled or destroyed `component` (the one playing the clip); the caller then stops its step.
bool fireEvents(const AnimClip& clip, double from, double to, core::Object& root, const core::Component& component);

const char* propertyName(Property p);

} // namespace anim

#include "platform/reflect/field_codec.h"

namespace reflect {
// {"duration": 1.0, "loop": true, "tracks": [{"path": "Wheel", "property": "rotation",
//   "keys": [[0, 0], [1, 360]]}, ...]}: see platform/anim/README.md.
template <>
struct FieldCodec<anim::AnimClip> {
    static constexpr const char* kind = "an animation clip {\"duration\", \"loop\", \"tracks\"}";
    static void read(anim::AnimClip& clip, const Json& j, FieldContext& ctx);
    static void remap(anim::AnimClip&, const RemapTable&) {}
};
} // namespace reflect
