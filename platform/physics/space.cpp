/*
 * Owns the Box2D world and drives it. Components register in lists and set dirty flags, and
 * prepare() turns those into Box2D objects. A step prepares, follows moved transforms, simulates,
 * writes poses back and then reports contacts, in that order. Clearing the scene drops the world
 * but keeps the registrations, so the next prepare() rebuilds from the lists.
 */
#include "platform/physics/space.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/space_shared.h"
#include "platform/physics/wheel_joint.h"

namespace physics {
using namespace spaced;
namespace {

std::unique_ptr<Space> current;

constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

} // namespace

// Forwards Box2D's callbacks to the Space that owns it. Box2D calls SayGoodbye for a joint only
// when the joint dies with one of its bodies, not after an explicit DestroyJoint().
class Space::Listener : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(Space& s) : space_(s) {}
    void BeginContact(b2Contact* c) override { space_.contacts_.beginContact(c); }
    void EndContact(b2Contact* c) override { space_.contacts_.endContact(c); }
    void SayGoodbye(b2Joint* j) override { space_.jointGone(j); }
    void SayGoodbye(b2Fixture*) override {} // colliders are always detached before their body goes

private:
    Space& space_;
};

Space& Space::get()
{
    if (!current)
        current = std::make_unique<Space>();
    return *current;
}

void Space::reset()
{
    current = std::make_unique<Space>();
    // The new Space counts steps from 0, so the present game time becomes the origin that step()
    // measures them from.
    current->timeOrigin_ = core::time().time;
}

// Defined here because unique_ptr needs the complete Listener type to delete it.
Space::~Space() = default;

b2World& Space::world()
{
    // Also true after clearScene(), so the next scene gets a new world and listener.
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(0, kGravity));
        listener_ = std::make_unique<Listener>(*this);
        world_->SetContactListener(listener_.get());
        // Discrete collision, the usual game-engine default: Box2D's time-of-impact
        // pass costs a third of a level's step, and thick ground stops bodies that
        // move at most 2 units a step anyway.
        world_->SetContinuousPhysics(false);
        world_->SetDestructionListener(listener_.get());
    }
    return *world_;
}

// ---- registration ----

void Space::addBody(Rigidbody2D& rb)
{
    bodies_.push_back(&rb);
    structureDirty_ = pending_ = true;
}

void Space::removeBody(Rigidbody2D& rb)
{
    // Off the list, the body is not built again by prepare(). Its colliders go pending and stay
    // without fixtures as long as resolve() still finds this component with its null record.
    eraseValue(bodies_, &rb);
    if (rb.record_)
        destroyRecord(*rb.record_);
    structureDirty_ = pending_ = true;
}

void Space::bodyTypeChanged(Rigidbody2D& rb)
{
    if (!rb.record_)
        return;
    rb.record_->body->SetType(toBox2d(rb.bodyType_));
    // SetType() makes Box2D recompute the mass from the fixtures, so the configured mass has to be
    // put back.
    applyMass(*rb.record_);
    movingDirty_ = true;
}

void Space::addCollider(Collider2D& c)
{
    colliders_.push_back(&c);
    c.registered_ = true;
    c.pending_ = pending_ = true;
}

void Space::removeCollider(Collider2D& c)
{
    contacts_.forget(c); // exits first, so Box2D's end-contact calls find nothing
                         // left to report
    BodyRecord* r = c.record_;
    // Clears c.record_, which is why r was read beforehand.
    detach(c);
    eraseValue(colliders_, &c);
    c.registered_ = c.pending_ = false;
    // The static body of a collider-only object goes with its last collider; a Rigidbody2D's body
    // stays without any.
    if (r && !r->rigidbody && r->colliders.empty())
        destroyRecord(*r);
}

void Space::colliderChanged(Collider2D& c)
{
    if (c.registered_)
        c.pending_ = pending_ = true;
}

void Space::addJoint(WheelJoint2D& j)
{
    joints_.push_back(&j);
    j.registered_ = true;
    j.pending_ = pending_ = true;
}

void Space::removeJoint(WheelJoint2D& j)
{
    if (j.joint_ && world_)
        world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    eraseValue(joints_, &j);
    j.registered_ = j.pending_ = false;
}

void Space::jointChanged(WheelJoint2D& j)
{
    // Nothing to update yet: buildJoint() reads the same fields when it makes the joint.
    if (!j.joint_)
        return;
    j.joint_->EnableMotor(j.useMotor_);
    j.joint_->SetMotorSpeed(j.motorSpeed_ * core::kDegToRad);
    j.joint_->SetMaxMotorTorque(j.maxMotorTorque_);
    applySuspension(j);
}

void Space::jointGone(b2Joint* joint)
{
    for (WheelJoint2D* j : joints_)
        if (j->joint_ == joint) {
            // Box2D frees the joint together with its body, so the pointer must not be used again;
            // the pending flag has it rebuilt.
            j->joint_ = nullptr;
            j->pending_ = pending_ = true;
        }
}

void Space::step(float seconds)
{
    prepare();
    followMovedObjects();
    for (WheelJoint2D* j : joints_)
        if (j->joint_)
            applySuspension(*j); // masses may have changed since the last step
    world().Step(seconds, kVelocityIterations, kPositionIterations);
    ++steps_;
    // The engine steps while a whole step of game time is left over; less than that left: the last step.
    const core::Time& t = core::time();
    // With a step of 0.02, origin 0 and time 0.07, the second step leaves 0.03, so another
    // follows; the third leaves 0.01 and is the last. The 1e-6 lets a whole step that rounding
    // made slightly short still count as whole.
    const double leftover = t.time - timeOrigin_ - static_cast<double>(steps_) * t.fixedDeltaTime;
    writeBack(leftover < t.fixedDeltaTime - 1e-6);
    moved_.clear();
    // Box2D makes no contacts between two bodies that are both not dynamic, so those that moved or
    // got new shapes are passed to detectTriggers(). Shapes built while steps_ was 4 carry 5 and
    // match after the increment above.
    for (BodyRecord* r : inOrder_)
        if (r->touchedStep == steps_ && r->body->GetType() != b2_dynamicBody)
            moved_.push_back(r);
    contacts_.detectTriggers(*world_, moved_, steps_);
    contacts_.finishCollisions();
    contacts_.dispatch();
}

void Space::clearScene()
{
    contacts_.clear();
    // The components stay registered, so their pointers into the records and the world are cleared
    // before both are freed below.
    for (Rigidbody2D* rb : bodies_)
        rb->record_ = nullptr;
    for (Collider2D* c : colliders_) {
        c->record_ = nullptr;
        c->fixtures_.clear();
        c->pending_ = true;
    }
    for (WheelJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->pending_ = true;
    }
    records_.clear();
    inOrder_.clear();
    moving_.clear();
    world_.reset(); // frees every body, fixture and joint of the old scene at once
    structureDirty_ = pending_ = movingDirty_ = true;
}

std::vector<core::Object*> Space::objectsAtPoint(core::Vec2 p)
{
    // Builds and syncs first, so the query sees objects where their transforms are now.
    prepare();
    followMovedObjects();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<core::Object*> found;
        bool ReportFixture(b2Fixture* f) override
        {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            // The box query only finds candidates by their bounds; TestPoint() checks the real
            // shape. The search keeps an object with several fixtures from being listed twice.
            if (c && f->TestPoint(point) && std::find(found.begin(), found.end(), &c->object()) == found.end())
                found.push_back(&c->object());
            // Returning true lets the query go on to further fixtures.
            return true;
        }
    } q;
    q.point.Set(p.x, p.y);
    b2AABB box;
    box.lowerBound.Set(p.x - 1e-3f, p.y - 1e-3f);
    box.upperBound.Set(p.x + 1e-3f, p.y + 1e-3f);
    world().QueryAABB(&q, box);
    std::stable_sort(q.found.begin(), q.found.end(), [](core::Object* a, core::Object* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        // Lowest z first, and at equal z the higher handle index first: z 0 index 3, z 0 index 7
        // and z -1 index 1 come out as 1, 7, 3.
        return za != zb ? za < zb : a->handleId().index > b->handleId().index;
    });
    return q.found;
}

} // namespace physics
