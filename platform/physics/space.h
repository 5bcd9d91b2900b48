#pragma once
// Internal: the Box2D world of the running scene and the bookkeeping between it
// and the scene objects. Components register while they are active and enabled;
// Box2D objects are made lazily (before a step, a query, or a body call) so a
// scene's objects can be built in any order.
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/math.h"
#include "platform/physics/contacts.h"

namespace core {
class Object;
}

namespace physics {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;

// One Box2D body and the object it moves (or follows, for static ground of a
// collider-only object).
struct BodyRecord {
    b2Body* body = nullptr;
    core::Object* owner = nullptr;
    Rigidbody2D* rigidbody = nullptr; // null: the static body of an object with colliders only
    std::vector<Collider2D*> colliders;
    b2Vec2 previous{0, 0}, current{0, 0}; // after the last two steps
    float previousAngle = 0, currentAngle = 0;
    // The pose last written to (or read from) the owner's transform, with its
    // version then: a different version with a different pose means code moved
    // the object.
    b2Vec2 written{0, 0};
    float writtenAngle = 0;
    unsigned writtenVersion = ~0u;
    int depth = 0;
    long touchedStep = 0; // the step in which it last moved or got new shapes
    bool massDirty = true;
    bool interpolate = false; // scratch for drawing
};

class Space {
public:
    static Space& get();
    static void reset();
    ~Space();

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void bodyTypeChanged(Rigidbody2D& rb);
    void applyMass(BodyRecord& record);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void colliderChanged(Collider2D& c);
    void addJoint(WheelJoint2D& j);
    void removeJoint(WheelJoint2D& j);
    void jointChanged(WheelJoint2D& j);
    void jointGone(b2Joint* joint);

    // The body of a Rigidbody2D, building what is pending first; null while it is
    // not simulated.
    b2Body* body(const Rigidbody2D& rb);
    // Builds pending bodies, colliders and joints.
    void prepare();
    // Bodies follow objects whose transforms code has moved.
    void followMovedObjects();

    void step(float seconds);
    // Moves drawn bodies to their pose interpolated between the last two steps
    // (alpha 0..1).
    void drawInterpolated(float alpha);
    float interpolationAlpha() const;
    void clearScene();

    std::vector<core::Object*> objectsAtPoint(core::Vec2 world);
    Contacts& contacts() { return contacts_; }
    b2World& world();

private:
    class Listener;
    BodyRecord* createRecord(core::Object& owner, Rigidbody2D* rb);
    void destroyRecord(BodyRecord& record);
    BodyRecord* resolve(Collider2D& c);
    void build(Collider2D& c);
    void detach(Collider2D& c);
    void buildJoint(WheelJoint2D& j);
    void applySuspension(WheelJoint2D& j);
    void dropEmptyStatics();
    void writeBack(bool lastOfFrame);
    void sortMoving();
    static bool centredCircles(const BodyRecord& r);
    void wakeAround(const BodyRecord& r);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    Contacts contacts_;
    std::unordered_map<const core::Object*, std::unique_ptr<BodyRecord>> records_;
    // The records in their owners' handle order, for every walk over them: the walks (moving bodies,
    // waking what they touch) decide the order Box2D makes contacts in, and the hash map's order follows
    // addresses, which differ from run to run.
    std::vector<BodyRecord*> inOrder_;
    static bool before(const BodyRecord* a, const BodyRecord* b);
    std::vector<BodyRecord*> moving_; // non-static bodies, parents before children
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<WheelJoint2D*> joints_;
    std::vector<Collider2D*> scratch_;
    std::vector<BodyRecord*> moved_;
    bool pending_ = false;       // something to build
    bool structureDirty_ = true; // bodies came or went: colliders find their body again
    bool movingDirty_ = true;
    long steps_ = 0;
    double timeOrigin_ = 0;
    double writtenTime_ = -1; // the game time whose drawn poses the last step wrote
};

} // namespace physics
