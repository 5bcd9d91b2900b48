// Syncing: bodies follow objects that code moved; objects follow bodies after a step and when drawn.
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

void Space::followMovedObjects()
{
    for (BodyRecord* r : inOrder_) {
        const core::Transform& t = r->owner->transform();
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
    for (BodyRecord* r : inOrder_)
        if (r->rigidbody && r->body->GetType() != b2_staticBody)
            moving_.push_back(r);
    std::sort(moving_.begin(), moving_.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->owner->handleId().index < b->owner->handleId().index;
    });
}

namespace {
// The 2D fast path: a body's object without a parent takes its pose as local values, with the rotation
// made straight from the angle; only objects under a parent go through the parent's inverse.
void writePose(core::Transform& t, core::Object& owner, b2Vec2 p, float angle)
{
    if (!owner.parent()) {
        t.setLocalPose({p.x, p.y, t.localPosition().z}, {0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)});
        return;
    }
    const core::Transform& parent = owner.parent()->transform();
    const core::Quat world{0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)};
    t.setLocalPose(parent.localToWorld().inverse().apply({p.x, p.y, t.position().z}),
                   parent.rotation().inverse() * world);
}
} // namespace

void Space::writeBack(bool lastOfFrame)
{
    if (movingDirty_)
        sortMoving();
    // The frame's last step writes the pose the frame draws (interpolated between the last two steps), so
    // each body is written once a frame and drawInterpolated has nothing left to do; an earlier step of
    // the same frame writes the step's own pose for the fixed updates that follow.
    const float alpha = lastOfFrame ? interpolationAlpha() : 1.0f;
    for (BodyRecord* r : moving_) {
        const b2Vec2 p = r->body->GetPosition();
        const float a = r->body->GetAngle();
        const bool still = p == r->current && a == r->currentAngle;
        r->previous = r->current;
        r->previousAngle = r->currentAngle;
        r->current = p;
        r->currentAngle = a;
        if (!still && r->body->GetType() == b2_kinematicBody)
            r->touchedStep = steps_;
        const b2Vec2 drawn = r->previous + alpha * (r->current - r->previous);
        const float drawnAngle = r->previousAngle + alpha * (r->currentAngle - r->previousAngle);
        if (drawn == r->written && drawnAngle == r->writtenAngle)
            continue; // asleep or still
        writePose(r->owner->transform(), *r->owner, drawn, drawnAngle);
        r->written = drawn;
        r->writtenAngle = drawnAngle;
    }
    // Nothing but these writes changed the transforms since the bodies followed them before the step.
    // World matrices are left to whoever reads them next (drawing, mostly).
    for (BodyRecord* r : moving_) {
        r->writtenVersion = r->owner->transform().version();
        for (Collider2D* c : r->colliders)
            c->placedVersion_ = c->object().transform().version();
    }
    writtenTime_ = lastOfFrame ? core::time().time : -1.0;
}

void Space::drawInterpolated(float alpha)
{
    if (writtenTime_ == core::time().time && !movingDirty_)
        return; // the frame's last step wrote this frame's poses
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
        writePose(r->owner->transform(), *r->owner, p, a);
        r->written = p;
        r->writtenAngle = a;
    }
    for (BodyRecord* r : moving_)
        if (r->interpolate)
            r->writtenVersion = r->owner->transform().version();
    for (Collider2D* c : scratch_)
        c->placedVersion_ = c->object().transform().version();
}

float Space::interpolationAlpha() const
{
    const core::Time& t = core::time();
    double leftover = t.time - timeOrigin_ - static_cast<double>(steps_) * t.fixedDeltaTime;
    return static_cast<float>(std::clamp(leftover / t.fixedDeltaTime, 0.0, 1.0));
}
} // namespace physics
