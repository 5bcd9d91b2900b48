#pragma once
// Internal: which colliders touch, and the events that follow. Box2D reports
// the contacts it makes, solid and trigger (sensor) ones, whenever a dynamic
// body takes part. Box2D makes none between static and kinematic bodies, so
// trigger overlaps there are found here after each step: a broad-phase query
// and a shape overlap test for the non-dynamic bodies that moved (code moved
// them, they were built, or a kinematic body travelled); the others keep their
// overlaps. Events are queued during the step and delivered after it, when the
// Box2D world may be changed again.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace core {
class Component;
class Object;
} // namespace core

namespace physics {

class Collider2D;
struct BodyRecord;

class Contacts {
public:
    // From the Box2D contact listener, during a step (and when fixtures go away).
    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);

    // A collider stops taking part (disabled, destroyed, its body gone): exits
    // for what it touched.
    void forget(const Collider2D& collider);

    // After a step: trigger overlaps now, compared with the last step's.
    void detectTriggers(b2World& world, const std::vector<BodyRecord*>& moved, long step);
    // After a step: solid pairs that began or ended touching.
    void finishCollisions();
    // Delivers the queued events (also those queued while delivering).
    void dispatch();
    // Scene change: forget everything without events.
    void clear();

    bool touching(const Collider2D& a, const Collider2D& b) const;

private:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Side {
        core::Ref<Collider2D> collider;
        core::Ref<core::Object> object;     // the collider's object
        core::Ref<core::Object> bodyObject; // the body's object when it is another one
    };
    struct Event {
        Kind kind;
        Side a, b;
        core::Vec2 point;
        core::Vec2 relativeVelocity; // b's velocity minus a's
    };
    // Handle ids of both colliders (smaller first): deterministic order, unlike
    // pointers.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int fixtureContacts = 0;    // touching Box2D contacts between their pieces
        bool staticOverlap = false; // trigger pairs without a dynamic body: found overlapping here
        bool reported = false;      // enter sent, exit not yet
        core::Vec2 point;
        core::Vec2 relativeVelocity;
    };

    static Key keyOf(const Collider2D* a, const Collider2D* b);
    static Side sideOf(Collider2D& c);
    // A component of the collider's object or its body's object has onTriggerStay.
    static bool handlesStay(const Collider2D& c);
    void queue(Kind kind, const Pair& pair);
    void deliver(const Event& e);

    std::map<Key, Pair> solid_;
    std::map<Key, Pair> triggers_;
    std::vector<Key> changed_;
    std::vector<Event> events_;
    std::vector<b2Fixture*> hits_;
    std::vector<core::Component*> targets_;
};

} // namespace physics
