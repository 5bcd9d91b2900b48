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
} // namespace physics
