// Building: Box2D bodies, fixtures and joints from the registered components, made lazily.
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

// Gives a dynamic body its configured mass, keeping the centre of mass its fixtures produce and
// scaling the inertia to match. Other bodies only have the flag cleared; bodyTypeChanged() calls
// this again should one become dynamic.
void Space::applyMass(BodyRecord& r)
{
    r.massDirty = false;
    b2Body* b = r.body;
    if (!r.rigidbody || !b || b->GetType() != b2_dynamicBody)
        return;
    // Starts again from the fixtures, so repeated calls do not scale an already scaled result.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = std::max(r.rigidbody->mass_, 1e-4f);
    // Inertia about the centre grows with the mass for the same shapes.
    float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin, so the offset part is taken off before scaling
    // and added back for the new mass. A 1 by 1 box centred at (2, 0) has mass 1 and inertia
    // 4.167, of which 0.167 is about its centre; for mass 3 that becomes 0.5, and the total 12.5.
    // With no fixture mass the division is skipped and the inertia is zero.
    centreInertia = md.mass > 0 ? centreInertia * (mass / md.mass) : 0;
    md.I = centreInertia + mass * b2Dot(md.center, md.center);
    md.mass = mass;
    b->SetMassData(&md);
}

bool Space::before(const BodyRecord* a, const BodyRecord* b)
{
    const core::HandleId x = a->owner->handleId(), y = b->owner->handleId();
    // Generation only breaks ties: index 4 generation 9 comes before index 5 generation 1.
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

BodyRecord* Space::createRecord(core::Object& owner, Rigidbody2D* rb)
{
    auto existing = records_.find(&owner);
    // An owner has at most one record. Destroying the old one marks its colliders pending, so they
    // are built again on the new body.
    if (existing != records_.end())
        destroyRecord(*existing->second); // the object's static ground gives way to its new body

    auto record = std::make_unique<BodyRecord>();
    BodyRecord* r = record.get();
    r->owner = &owner;
    r->rigidbody = rb;
    r->depth = depthOf(owner);
    b2BodyDef def;
    def.type = rb ? toBox2d(rb->bodyType_) : b2_staticBody;
    poseOf(owner.transform(), def.position, def.angle);
    if (rb) {
        def.linearDamping = rb->linearDrag_;
        def.angularDamping = rb->angularDrag_;
        def.gravityScale = rb->gravityScale_;
        rb->record_ = r;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(r);
    r->body = world().CreateBody(&def);
    // Both step poses start equal, so there is no motion to interpolate before the first step. The
    // written pose and version match the transform, so the start is not taken for a move by code.
    r->previous = r->current = r->written = def.position;
    r->previousAngle = r->currentAngle = r->writtenAngle = def.angle;
    r->writtenVersion = owner.transform().version();
    // The coming step's number, as step() raises steps_ before comparing.
    r->touchedStep = steps_ + 1;
    records_[&owner] = std::move(record);
    inOrder_.insert(std::upper_bound(inOrder_.begin(), inOrder_.end(), r, before), r);
    movingDirty_ = true;
    return r;
}

void Space::destroyRecord(BodyRecord& r)
{
    // Walks a copy because detach() erases from r.colliders.
    for (Collider2D* c : std::vector<Collider2D*>(r.colliders)) {
        if (r.rigidbody)
            contacts_.forget(*c); // its body stopped: it touches nothing any more
        detach(*c);
        c->pending_ = pending_ = true; // finds its new body (if any) at the next build
    }
    // Joints go before the body, since DestroyBody() would free them too; each is left pending for
    // buildJoint().
    for (WheelJoint2D* j : joints_)
        if (j->joint_ && (j->joint_->GetBodyA() == r.body || j->joint_->GetBodyB() == r.body)) {
            world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
            j->pending_ = true;
        }
    if (r.body)
        world_->DestroyBody(r.body);
    if (r.rigidbody)
        r.rigidbody->record_ = nullptr;
    movingDirty_ = true;
    // Must come before the erase below, after which r is gone.
    inOrder_.erase(std::find(inOrder_.begin(), inOrder_.end(), &r));
    records_.erase(r.owner); // frees r
}

BodyRecord* Space::resolve(Collider2D& c)
{
    // The nearest Rigidbody2D on the object or its ancestors wins, and even one without a record
    // ends the search, so the collider does not fall through to a body further up or to static
    // ground.
    for (core::Object* o = &c.object(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>())
            return rb->record_; // null while that body is not simulated: the collider
                                // waits
    auto it = records_.find(&c.object());
    if (it != records_.end() && !it->second->rigidbody)
        return it->second.get();
    // Looking up a collider can therefore create a static body and change records_ and inOrder_.
    return createRecord(c.object(), nullptr);
}

void Space::detach(Collider2D& c)
{
    BodyRecord* r = c.record_;
    if (!r)
        return;
    for (b2Fixture* f : c.fixtures_)
        r->body->DestroyFixture(f);
    c.fixtures_.clear();
    eraseValue(r->colliders, &c);
    // DestroyFixture() resets the body's mass from the remaining fixtures, so the configured one
    // must be applied again.
    r->massDirty = true;
    c.record_ = nullptr;
}

void Space::build(Collider2D& c)
{
    c.pending_ = false;
    detach(c);
    BodyRecord* r = resolve(c);
    // The collider is no longer pending while it waits; prepare() picks it up again once a body is
    // added or removed, because it has no record.
    if (!r)
        return;
    placementOf(c, *r, c.placement_);
    c.placedVersion_ = c.object().transform().version();
    const float* k = c.placement_;
    // A negative determinant means a reflection: x scaled by -1 gives -1 * 1 - 0 * 0 = -1. That
    // reverses the winding of the corners, which is undone below.
    const bool mirrored = k[0] * k[3] - k[1] * k[2] < 0;

    b2FixtureDef fd;
    // Any equal density would do: applyMass() scales the total to the configured mass, so only the
    // relative areas count.
    fd.density = 1;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    for (const ShapePiece& piece : c.pieces()) {
        if (piece.circle) {
            b2CircleShape circle;
            circle.m_p = place(k, piece.center);
            float sx = std::hypot(k[0], k[2]), sy = std::hypot(k[1], k[3]);
            // Box2D has no ellipses, so the larger axis scale is used: radius 0.5 under scale (2,
            // 3) becomes 1.5.
            circle.m_radius = piece.radius * std::max(sx, sy);
            if (circle.m_radius <= b2_linearSlop)
                continue;
            fd.shape = &circle;
            c.fixtures_.push_back(r->body->CreateFixture(&fd));
        } else {
            std::vector<b2Vec2> pts;
            for (core::Vec2 v : piece.corners)
                pts.push_back(place(k, v));
            if (mirrored)
                std::reverse(pts.begin(), pts.end());
            // usablePiece() also rewrites pts without corners that nearly coincide, so Set() gets
            // the reduced outline.
            if (pts.size() > b2_maxPolygonVertices || !usablePiece(pts))
                continue;
            b2PolygonShape poly;
            poly.Set(pts.data(), static_cast<int>(pts.size()));
            fd.shape = &poly;
            c.fixtures_.push_back(r->body->CreateFixture(&fd));
        }
    }
    // Linked even if every piece was skipped, so the collider counts as built and is not tried
    // again at each structure change.
    c.record_ = r;
    r->colliders.push_back(&c);
    r->massDirty = true;
    r->touchedStep = steps_ + 1;
}

void Space::applySuspension(WheelJoint2D& j)
{
    float stiffness = 0, damping = 0;
    // Turns frequency and damping ratio into spring constants using the bodies' reduced mass, so
    // the result goes stale when a mass changes. Masses 3 and 1 give 0.75; at 2 Hz the stiffness
    // is about 118.4. The joint must exist.
    b2LinearStiffness(stiffness, damping, j.frequency_, j.dampingRatio_, j.joint_->GetBodyA(), j.joint_->GetBodyB());
    j.joint_->SetStiffness(stiffness);
    j.joint_->SetDamping(damping);
}

void Space::buildJoint(WheelJoint2D& j)
{
    j.pending_ = false;
    if (j.joint_) {
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    Rigidbody2D* a = j.object().getComponent<Rigidbody2D>();
    Rigidbody2D* b = j.connectedBody.get();
    if (!a || !a->record_ || !b || !b->record_ || a == b) {
        // Logged once until a build succeeds, as a joint without its bodies is tried again at each
        // structure change.
        if (!j.warned_)
            core::log("WheelJoint2D on '", j.object().path(),
                      "' does nothing: it needs an active Rigidbody2D on its own "
                      "object and an active connectedBody");
        j.warned_ = true;
        return;
    }
    b2Body* bodyA = a->record_->body;
    b2Body* bodyB = b->record_->body;
    core::Vec3 anchorWorld = j.object().transform().transformPoint(j.anchor);
    core::Vec3 connectedWorld =
        j.autoConfigureConnectedAnchor ? anchorWorld : b->object().transform().transformPoint(j.connectedAnchor);
    float axisAngle = j.angle_ * core::kDegToRad;

    b2WheelJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = bodyA->GetLocalPoint({anchorWorld.x, anchorWorld.y});
    def.localAnchorB = bodyB->GetLocalPoint({connectedWorld.x, connectedWorld.y});
    // The angle is measured in world axes at build time and then turns with body A: 90 degrees on
    // a body rotated by 30 is stored as a local 60.
    def.localAxisA = bodyA->GetLocalVector({std::cos(axisAngle), std::sin(axisAngle)});
    def.collideConnected = j.enableCollision;
    def.enableMotor = j.useMotor_;
    def.motorSpeed = j.motorSpeed_ * core::kDegToRad;
    def.maxMotorTorque = j.maxMotorTorque_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
    b2LinearStiffness(def.stiffness, def.damping, j.frequency_, j.dampingRatio_, bodyA, bodyB);
    j.joint_ = static_cast<b2WheelJoint*>(world().CreateJoint(&def));
    j.warned_ = false;
}

void Space::dropEmptyStatics()
{
    // Collected first because destroyRecord() erases from inOrder_.
    std::vector<BodyRecord*> empty;
    for (BodyRecord* r : inOrder_)
        if (!r->rigidbody && r->colliders.empty())
            empty.push_back(r);
    for (BodyRecord* r : empty)
        destroyRecord(*r);
}

void Space::prepare()
{
    if (!pending_ && !structureDirty_)
        return;
    world();
    if (structureDirty_) {
        structureDirty_ = false;
        for (Rigidbody2D* rb : bodies_)
            if (!rb->record_)
                createRecord(rb->object(), rb);
        // A body added or removed above a collider can change what resolve() returns, even if the
        // collider itself did not change.
        for (Collider2D* c : colliders_)
            if (!c->record_ || resolve(*c) != c->record_)
                c->pending_ = true;
        for (WheelJoint2D* j : joints_)
            if (!j->joint_)
                j->pending_ = true;
    }
    // A collider's body replacing its static ground sends that ground's other
    // colliders round again.
    for (int round = 0; round < 3 && pending_; ++round) {
        // Cleared before building, so that a destroyRecord() during this round can set it and ask
        // for another.
        pending_ = false;
        scratch_ = colliders_; // building may create or drop records
        for (Collider2D* c : scratch_)
            if (c->pending_ && c->registered_)
                build(*c);
    }
    // Masses wait until the fixtures are in place and come before the joints, whose stiffness
    // depends on them.
    for (BodyRecord* r : inOrder_)
        if (r->massDirty)
            applyMass(*r);
    for (WheelJoint2D* j : joints_)
        if (j->pending_)
            buildJoint(*j);
    // Last, since colliders may just have moved from static ground to another body.
    dropEmptyStatics();
}

b2Body* Space::body(const Rigidbody2D& rb)
{
    // With a record present nothing is built here; pending colliders wait for the next prepare().
    if (!rb.record_)
        prepare();
    return rb.record_ ? rb.record_->body : nullptr;
}
} // namespace physics
