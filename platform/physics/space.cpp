#include "platform/physics/space.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_joint.h"

namespace physics {
namespace {

std::unique_ptr<Space> current;

constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kSamePosition = 1e-5f; // world units
constexpr float kSameAngle = 1e-5f;    // radians
constexpr float kSamePlacement = 1e-3f;

// World position and z angle (radians) of a transform.
void poseOf(const core::Transform& t, b2Vec2& position, float& angle)
{
    core::Vec3 p = t.position();
    core::Quat q = t.rotation();
    position.Set(p.x, p.y);
    angle = 2.0f * std::atan2(q.z, q.w);
}

bool samePose(b2Vec2 p, float a, b2Vec2 q, float b)
{
    float da = std::remainder(a - b, 2.0f * b2_pi);
    return std::fabs(p.x - q.x) <= kSamePosition && std::fabs(p.y - q.y) <= kSamePosition &&
           std::fabs(da) <= kSameAngle;
}

b2BodyType toBox2d(BodyType t)
{
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Maps the collider object's local points into its body's frame: inverse(body
// pose) * collider world.
void placementOf(const Collider2D& c, const BodyRecord& r, float out[6])
{
    const core::Affine& w = c.object().transform().localToWorld();
    b2Vec2 p;
    float angle;
    poseOf(r.owner->transform(), p, angle);
    float cs = std::cos(angle), sn = std::sin(angle);
    // R(-angle) * [w.m | w.t - p]
    out[0] = cs * w.m[0][0] + sn * w.m[1][0];
    out[1] = cs * w.m[0][1] + sn * w.m[1][1];
    out[2] = -sn * w.m[0][0] + cs * w.m[1][0];
    out[3] = -sn * w.m[0][1] + cs * w.m[1][1];
    float tx = w.t.x - p.x, ty = w.t.y - p.y;
    out[4] = cs * tx + sn * ty;
    out[5] = -sn * tx + cs * ty;
}

b2Vec2 place(const float k[6], core::Vec2 v)
{
    return {k[0] * v.x + k[1] * v.y + k[4], k[2] * v.x + k[3] * v.y + k[5]};
}

// A convex piece Box2D accepts: corners apart by more than its weld distance,
// and some area.
bool usablePiece(std::vector<b2Vec2>& pts)
{
    std::vector<b2Vec2> kept;
    for (b2Vec2 v : pts)
        if (kept.empty() || b2DistanceSquared(kept.back(), v) > b2_linearSlop * b2_linearSlop)
            kept.push_back(v);
    while (kept.size() > 1 && b2DistanceSquared(kept.front(), kept.back()) <= b2_linearSlop * b2_linearSlop)
        kept.pop_back();
    if (kept.size() < 3)
        return false;
    float area = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
        area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
    if (std::fabs(area) * 0.5f < 1e-5f)
        return false;
    pts = std::move(kept);
    return true;
}

int depthOf(const core::Object& o)
{
    int d = 0;
    for (const core::Object* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

template <class T> void eraseValue(std::vector<T*>& v, T* x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

} // namespace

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
    current->timeOrigin_ = core::time().time;
}

Space::~Space() = default;

b2World& Space::world()
{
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
    applyMass(*rb.record_);
    movingDirty_ = true;
}

void Space::applyMass(BodyRecord& r)
{
    r.massDirty = false;
    b2Body* b = r.body;
    if (!r.rigidbody || !b || b->GetType() != b2_dynamicBody)
        return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = std::max(r.rigidbody->mass_, 1e-4f);
    // Inertia about the centre grows with the mass for the same shapes.
    float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    centreInertia = md.mass > 0 ? centreInertia * (mass / md.mass) : 0;
    md.I = centreInertia + mass * b2Dot(md.center, md.center);
    md.mass = mass;
    b->SetMassData(&md);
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
    detach(c);
    eraseValue(colliders_, &c);
    c.registered_ = c.pending_ = false;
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
            j->joint_ = nullptr;
            j->pending_ = pending_ = true;
        }
}

// ---- building ----

BodyRecord* Space::createRecord(core::Object& owner, Rigidbody2D* rb)
{
    auto existing = records_.find(&owner);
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
    r->previous = r->current = r->written = def.position;
    r->previousAngle = r->currentAngle = r->writtenAngle = def.angle;
    r->writtenVersion = owner.transform().version();
    r->touchedStep = steps_ + 1;
    records_[&owner] = std::move(record);
    movingDirty_ = true;
    return r;
}

void Space::destroyRecord(BodyRecord& r)
{
    for (Collider2D* c : std::vector<Collider2D*>(r.colliders)) {
        if (r.rigidbody)
            contacts_.forget(*c); // its body stopped: it touches nothing any more
        detach(*c);
        c->pending_ = pending_ = true; // finds its new body (if any) at the next build
    }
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
    records_.erase(r.owner); // frees r
}

BodyRecord* Space::resolve(Collider2D& c)
{
    for (core::Object* o = &c.object(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>())
            return rb->record_; // null while that body is not simulated: the collider
                                // waits
    auto it = records_.find(&c.object());
    if (it != records_.end() && !it->second->rigidbody)
        return it->second.get();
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
    r->massDirty = true;
    c.record_ = nullptr;
}

void Space::build(Collider2D& c)
{
    c.pending_ = false;
    detach(c);
    BodyRecord* r = resolve(c);
    if (!r)
        return;
    placementOf(c, *r, c.placement_);
    c.placedVersion_ = c.object().transform().version();
    const float* k = c.placement_;
    const bool mirrored = k[0] * k[3] - k[1] * k[2] < 0;

    b2FixtureDef fd;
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
            if (pts.size() > b2_maxPolygonVertices || !usablePiece(pts))
                continue;
            b2PolygonShape poly;
            poly.Set(pts.data(), static_cast<int>(pts.size()));
            fd.shape = &poly;
            c.fixtures_.push_back(r->body->CreateFixture(&fd));
        }
    }
    c.record_ = r;
    r->colliders.push_back(&c);
    r->massDirty = true;
    r->touchedStep = steps_ + 1;
}

void Space::applySuspension(WheelJoint2D& j)
{
    float stiffness = 0, damping = 0;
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
    std::vector<BodyRecord*> empty;
    for (auto& [owner, r] : records_)
        if (!r->rigidbody && r->colliders.empty())
            empty.push_back(r.get());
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
        pending_ = false;
        scratch_ = colliders_; // building may create or drop records
        for (Collider2D* c : scratch_)
            if (c->pending_ && c->registered_)
                build(*c);
    }
    for (auto& [owner, r] : records_)
        if (r->massDirty)
            applyMass(*r);
    for (WheelJoint2D* j : joints_)
        if (j->pending_)
            buildJoint(*j);
    dropEmptyStatics();
}

b2Body* Space::body(const Rigidbody2D& rb)
{
    if (!rb.record_)
        prepare();
    return rb.record_ ? rb.record_->body : nullptr;
}

// ---- keeping transforms and bodies together ----

void Space::followMovedObjects()
{
    for (auto& [owner, r] : records_) {
        const core::Transform& t = owner->transform();
        if (t.version() == r->writtenVersion)
            continue;
        b2Vec2 p;
        float a;
        poseOf(t, p, a);
        r->writtenVersion = t.version();
        if (samePose(p, a, r->written, r->writtenAngle))
            continue;
        const bool turnedOnly = p == r->written;
        r->written = r->previous = r->current = p;
        r->writtenAngle = r->previousAngle = r->currentAngle = a;
        r->body->SetTransform(p, a);
        if (r->body->GetType() == b2_dynamicBody) {
            r->body->SetAwake(true);
        } else if (!(turnedOnly && centredCircles(*r))) { // a spinning coin overlaps what it overlapped
            r->touchedStep = steps_ + 1;
            wakeAround(*r); // Box2D leaves sleeping bodies asleep when static ground
                            // moves into them
        }
    }
    // A collider moved or scaled relative to its body gets new shapes.
    for (Collider2D* c : colliders_) {
        if (!c->record_)
            continue;
        unsigned v = c->object().transform().version();
        if (v == c->placedVersion_)
            continue;
        c->placedVersion_ = v;
        float k[6];
        placementOf(*c, *c->record_, k);
        bool same = true;
        for (int i = 0; i < 6; ++i)
            same = same && std::fabs(k[i] - c->placement_[i]) <= kSamePlacement;
        if (!same)
            build(*c);
    }
}

bool Space::centredCircles(const BodyRecord& r)
{
    for (const Collider2D* c : r.colliders)
        for (const b2Fixture* f : c->fixtures_)
            if (f->GetType() != b2Shape::e_circle ||
                static_cast<const b2CircleShape*>(f->GetShape())->m_p.LengthSquared() > 1e-12f)
                return false;
    return true;
}

void Space::wakeAround(const BodyRecord& r)
{
    struct Wake : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override
        {
            if (f->GetBody()->GetType() == b2_dynamicBody)
                f->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    for (const Collider2D* c : r.colliders)
        for (const b2Fixture* f : c->fixtures_) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, r.body->GetTransform(), 0);
            world_->QueryAABB(&wake, box);
        }
}

void Space::sortMoving()
{
    movingDirty_ = false;
    moving_.clear();
    for (auto& [owner, r] : records_)
        if (r->rigidbody && r->body->GetType() != b2_staticBody)
            moving_.push_back(r.get());
    std::sort(moving_.begin(), moving_.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->owner->handleId().index < b->owner->handleId().index;
    });
}

void Space::writeBack()
{
    if (movingDirty_)
        sortMoving();
    for (BodyRecord* r : moving_) {
        b2Vec2 p = r->body->GetPosition();
        float a = r->body->GetAngle();
        r->previous = r->current;
        r->previousAngle = r->currentAngle;
        r->current = p;
        r->currentAngle = a;
        if (p == r->written && a == r->writtenAngle)
            continue; // asleep or still
        core::Transform& t = r->owner->transform();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(core::Quat::aroundZ(a * core::kRadToDeg));
        r->written = p;
        r->writtenAngle = a;
        if (r->body->GetType() == b2_kinematicBody)
            r->touchedStep = steps_;
    }
    // Nothing but these writes changed the transforms since the bodies followed
    // them before the step.
    for (BodyRecord* r : moving_) {
        r->writtenVersion = r->owner->transform().version();
        r->owner->transform().localToWorld();
        for (Collider2D* c : r->colliders) {
            c->object().transform().localToWorld();
            c->placedVersion_ = c->object().transform().version();
        }
    }
}

void Space::drawInterpolated(float alpha)
{
    if (movingDirty_)
        sortMoving();
    // Decide before writing: a parent's write changes its children's versions.
    scratch_.clear();
    for (BodyRecord* r : moving_) {
        const core::Transform& t = r->owner->transform();
        r->interpolate = t.version() == r->writtenVersion;
        if (!r->interpolate) {
            b2Vec2 p;
            float a;
            poseOf(t, p, a);
            r->interpolate = samePose(p, a, r->written, r->writtenAngle);
        }
        if (r->interpolate)
            for (Collider2D* c : r->colliders)
                if (c->object().transform().version() == c->placedVersion_)
                    scratch_.push_back(c);
    }
    for (BodyRecord* r : moving_) {
        if (!r->interpolate)
            continue; // code moved it since the step: its placement wins
        b2Vec2 p = r->previous + alpha * (r->current - r->previous);
        float a = r->previousAngle + alpha * (r->currentAngle - r->previousAngle);
        if (p == r->written && a == r->writtenAngle)
            continue;
        core::Transform& t = r->owner->transform();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(core::Quat::aroundZ(a * core::kRadToDeg));
        r->written = p;
        r->writtenAngle = a;
    }
    for (BodyRecord* r : moving_)
        if (r->interpolate) {
            r->owner->transform().localToWorld();
            r->writtenVersion = r->owner->transform().version();
        }
    for (Collider2D* c : scratch_) {
        c->object().transform().localToWorld();
        c->placedVersion_ = c->object().transform().version();
    }
}

float Space::interpolationAlpha() const
{
    const core::Time& t = core::time();
    double leftover = t.time - timeOrigin_ - static_cast<double>(steps_) * t.fixedDeltaTime;
    return static_cast<float>(std::clamp(leftover / t.fixedDeltaTime, 0.0, 1.0));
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
    writeBack();
    moved_.clear();
    for (auto& [owner, r] : records_)
        if (r->touchedStep == steps_ && r->body->GetType() != b2_dynamicBody)
            moved_.push_back(r.get());
    contacts_.detectTriggers(*world_, moved_, steps_);
    contacts_.finishCollisions();
    contacts_.dispatch();
}

void Space::clearScene()
{
    contacts_.clear();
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
    moving_.clear();
    world_.reset(); // frees every body, fixture and joint of the old scene at once
    structureDirty_ = pending_ = movingDirty_ = true;
}

std::vector<core::Object*> Space::objectsAtPoint(core::Vec2 p)
{
    prepare();
    followMovedObjects();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<core::Object*> found;
        bool ReportFixture(b2Fixture* f) override
        {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (c && f->TestPoint(point) && std::find(found.begin(), found.end(), &c->object()) == found.end())
                found.push_back(&c->object());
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
        return za != zb ? za < zb : a->handleId().index > b->handleId().index;
    });
    return q.found;
}

} // namespace physics
