/*
 * Tracks which collider pairs touch and turns changes into enter, stay and exit events. Box2D's
 * callbacks count touching fixtures per pair during a step; finishCollisions() and
 * detectTriggers() then compare those counts, and the overlaps found here, with what was already
 * reported, and queue events. dispatch() comes last, since its callbacks may disable colliders and
 * so queue more exits. Solid pairs are revisited only when listed in changed_, while trigger pairs
 * are all scanned after each step because they may owe a stay event.
 */
#include "platform/physics/contacts.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/space.h"

namespace physics {
namespace {

// The fixture's user data holds the collider's address as an integer; zero gives null, which the
// callers check for.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The index fills the upper 32 bits and the generation the lower: index 3, generation 2 gives 3 *
// 2^32 + 2 = 12884901890. Ids therefore sort by index first, whatever the memory addresses are.
std::uint64_t idOf(const Collider2D* c)
{
    core::HandleId id = c->handleId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Velocities are taken at the point itself, so a body's spin counts as well as its travel. The
// result is how the other body moves as seen from the own one.
core::Vec2 relativeVelocityAt(const b2Body* own, const b2Body* other, b2Vec2 p)
{
    b2Vec2 v = other->GetLinearVelocityFromWorldPoint(p) - own->GetLinearVelocityFromWorldPoint(p);
    return {v.x, v.y};
}

// Bodies joined without "collide connected" ignore each other, for triggers as
// for solid contacts.
bool joinedApart(const b2Body* a, const b2Body* b)
{
    // Box2D enters a joint in the lists of both its bodies, so walking one list is enough.
    for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && !e->joint->GetCollideConnected())
            return true;
    return false;
}

// Returning true keeps the query going, so every candidate is gathered. The broad phase works with
// enlarged boxes, so a hit here is not yet an overlap.
struct Collect : b2QueryCallback {
    std::vector<b2Fixture*>* hits;
    bool ReportFixture(b2Fixture* f) override
    {
        hits->push_back(f);
        return true;
    }
};

} // namespace

// Sorting the two ids gives one key whichever collider is named first.
Contacts::Key Contacts::keyOf(const Collider2D* a, const Collider2D* b)
{
    auto x = idOf(a), y = idOf(b);
    return x < y ? Key{x, y} : Key{y, x};
}

// Lets detectTriggers() skip stay events that nobody listens for, which would otherwise be queued
// for each resting pair on each step.
bool Contacts::handlesStay(const Collider2D& c)
{
    const core::Object* body = c.record_ ? c.record_->owner : nullptr;
    for (const core::Object* o : {static_cast<const core::Object*>(&c.object()), body})
        if (o)
            for (const auto& component : o->components())
                if (component->hooks() & core::Component::kTriggerStay)
                    return true;
    return false;
}

Contacts::Side Contacts::sideOf(Collider2D& c)
{
    Side s;
    s.collider = &c;
    s.object = &c.object();
    // Stays empty when the body sits on the collider's own object, otherwise deliver() would call
    // that object's components twice.
    if (c.record_ && c.record_->owner != &c.object())
        s.bodyObject = c.record_->owner;
    return s;
}

void Contacts::beginContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b || !a->registered_ || !b->registered_)
        return;
    // One sensor is enough to make the pair a trigger pair. endContact() uses the same test, so
    // both look in the same table.
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    Key key = keyOf(a, b);
    Pair& p = (trigger ? triggers_ : solid_)[key];
    // A collider may have several pieces, so a pair can have several contacts: two touching pieces
    // count 1, then 2, and only the first sets the sides, point and velocity. A reported pair that
    // loses contact and regains it within a step keeps its earlier values.
    if (p.fixtureContacts++ == 0 && !p.reported) {
        // The sides follow the order of the key. The fixtures are swapped along with the
        // colliders, so the velocity below remains b's minus a's.
        if (idOf(a) > idOf(b)) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
        p.a = a;
        p.b = b;
        // Sensor contacts have no manifold points, so the middle between the two body positions
        // stands in for them.
        b2Vec2 point = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
        if (!trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold m;
            contact->GetWorldManifold(&m);
            point = m.points[0];
        }
        p.point = {point.x, point.y};
        p.relativeVelocity = relativeVelocityAt(fa->GetBody(), fb->GetBody(), point);
    }
    if (!trigger)
        changed_.push_back(key);
}

void Contacts::endContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b)
        return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    auto& table = trigger ? triggers_ : solid_;
    Key key = keyOf(a, b);
    auto it = table.find(key);
    if (it == table.end())
        return; // forgotten already (collider disabled or destroyed)
    // The entry stays even at zero, so a touch that ends and resumes within one step causes
    // neither an exit nor a second enter; finishCollisions() decides from the final count.
    --it->second.fixtureContacts;
    if (!trigger)
        changed_.push_back(key);
}

void Contacts::finishCollisions()
{
    for (const Key& key : changed_) {
        // A key can be listed several times, or its pair may have been forgotten since. A repeat
        // finds the pair already reported or gone and queues nothing more.
        auto it = solid_.find(key);
        if (it == solid_.end())
            continue;
        Pair& p = it->second;
        if (p.fixtureContacts > 0 && !p.reported) {
            p.reported = true;
            queue(Kind::CollisionEnter, p);
        } else if (p.fixtureContacts <= 0) {
            // A touch that began and ended before this point was never reported, so it disappears
            // without any event.
            if (p.reported)
                queue(Kind::CollisionExit, p);
            solid_.erase(it);
        }
    }
    changed_.clear();
}

void Contacts::detectTriggers(b2World& world, const std::vector<BodyRecord*>& moved, long step)
{
    // Overlaps without a dynamic body change only when one side moved (or was
    // rebuilt) in this step.
    auto movedNow = [step](const Collider2D* c) { return !c->record_ || c->record_->touchedStep == step; };
    // Clearing the flag makes the pair prove its overlap again in the search below. Pairs in which
    // neither side moved keep it and cost no query.
    for (auto& [key, p] : triggers_)
        if (p.staticOverlap && (movedNow(p.a) || movedNow(p.b)))
            p.staticOverlap = false;

    Collect collect;
    collect.hits = &hits_;
    for (BodyRecord* r : moved) {
        const b2Body* bodyA = r->body;
        const b2Transform& xfA = bodyA->GetTransform();
        for (Collider2D* c : r->colliders) {
            for (b2Fixture* f : c->fixtures_) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, xfA, 0);
                hits_.clear();
                world.QueryAABB(&collect, box);
                for (b2Fixture* g : hits_) {
                    Collider2D* other = colliderOf(g);
                    const b2Body* bodyB = g->GetBody();
                    // Pairs with a dynamic body are Box2D's sensor contacts.
                    if (!other || other == c || !other->registered_ || bodyA == bodyB ||
                        bodyB->GetType() == b2_dynamicBody || !(c->isTrigger_ || other->isTrigger_) ||
                        joinedApart(bodyA, bodyB))
                        continue;
                    Key key = keyOf(c, other);
                    auto found = triggers_.find(key);
                    // When both sides moved, the pair also comes up from the other side; the flag
                    // set the first time skips the repeat.
                    if (found != triggers_.end() && found->second.staticOverlap)
                        continue; // another piece of the pair overlaps already
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xfA, bodyB->GetTransform()))
                        continue;
                    // A new entry is made only after the exact overlap test. An existing one keeps
                    // its reported flag, so a lasting overlap leads to stay and not to another
                    // enter.
                    Pair& p = found != triggers_.end() ? found->second : triggers_[key];
                    bool cFirst = idOf(c) < idOf(other);
                    p.a = cFirst ? c : other;
                    p.b = cFirst ? other : c;
                    p.staticOverlap = true;
                    b2AABB otherBox;
                    g->GetShape()->ComputeAABB(&otherBox, bodyB->GetTransform(), 0);
                    // The centre of the area shared by both boxes: for x ranges 0 to 4 and 3 to 7
                    // the shared part is 3 to 4, so x is 3.5.
                    b2Vec2 mid = 0.5f * (b2Max(box.lowerBound, otherBox.lowerBound) +
                                         b2Min(box.upperBound, otherBox.upperBound));
                    p.point = {mid.x, mid.y};
                    p.relativeVelocity =
                        cFirst ? relativeVelocityAt(bodyA, bodyB, mid) : relativeVelocityAt(bodyB, bodyA, mid);
                }
            }
        }
    }
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        Pair& p = it->second;
        // Contacts counted by Box2D and overlaps found above are equal here. A new pair gets enter
        // in this step, stay in later ones if handled, and exit once both signs are gone.
        if (p.fixtureContacts > 0 || p.staticOverlap) {
            if (!p.reported)
                queue(Kind::TriggerEnter, p);
            else if (handlesStay(*p.a) || handlesStay(*p.b))
                queue(Kind::TriggerStay, p);
            p.reported = true;
            ++it;
        } else {
            if (p.reported)
                queue(Kind::TriggerExit, p);
            it = triggers_.erase(it);
        }
    }
}

// Exits are queued at once, while the pair's raw pointers still work. Erasing the pair means a
// later endContact() or a leftover key in changed_ finds nothing and does no harm.
void Contacts::forget(const Collider2D& collider)
{
    for (auto* table : {&solid_, &triggers_}) {
        const bool solid = table == &solid_;
        for (auto it = table->begin(); it != table->end();) {
            Pair& p = it->second;
            if (p.a != &collider && p.b != &collider) {
                ++it;
                continue;
            }
            if (p.reported)
                queue(solid ? Kind::CollisionExit : Kind::TriggerExit, p);
            it = table->erase(it);
        }
    }
}

bool Contacts::touching(const Collider2D& a, const Collider2D& b) const
{
    Key key = keyOf(&a, &b);
    auto s = solid_.find(key);
    // A pair counts only once its enter has been queued, so contacts from a step still being
    // processed don't show yet.
    if (s != solid_.end() && s->second.reported)
        return true;
    auto t = triggers_.find(key);
    return t != triggers_.end() && t->second.reported;
}

void Contacts::queue(Kind kind, const Pair& pair)
{
    // The event copies the point and holds Refs instead of the pair's raw pointers, so it outlives
    // the erased pair, and deliver() can see that a collider is gone.
    events_.push_back({kind, sideOf(*pair.a), sideOf(*pair.b), pair.point, pair.relativeVelocity});
}

void Contacts::clear()
{
    solid_.clear();
    triggers_.clear();
    changed_.clear();
    events_.clear();
}

void Contacts::dispatch()
{
    // Index loop: callbacks that disable colliders queue their exits behind, and
    // those go out too.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Copied because a callback may add events and make the vector reallocate, which would
        // leave a reference dangling.
        Event e = events_[i];
        deliver(e);
    }
    events_.clear();
}

void Contacts::deliver(const Event& e)
{
    const bool start = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay || e.kind == Kind::CollisionEnter;
    auto live = [](const Side& s) {
        Collider2D* c = s.collider.get();
        return c && c->registered_;
    };
    // Exits pass even when a collider is disabled or gone, so that the surviving side still learns
    // that the contact ended.
    if (start && !(live(e.a) && live(e.b)))
        return; // a collider disabled since the step raises nothing more

    auto send = [this, &e](const Side& self, const Side& other, core::Vec2 relativeVelocity) {
        core::Contact contact{other.object, core::Ref<core::Handled>(other.collider), e.point, relativeVelocity};
        for (const core::Ref<core::Object>& target : {self.object, self.bodyObject}) {
            core::Object* o = target.get();
            if (!o)
                continue;
            // A snapshot: callbacks may add components. Destroys are deferred, so the
            // pointers stay valid.
            std::vector<core::Component*>& components = targets_;
            components.clear();
            for (const auto& c : o->components())
                components.push_back(c.get());
            for (std::size_t i = 0; i < components.size(); ++i) {
                core::Component* c = components[i];
                // Checked right before each call, since an earlier callback in this loop may have
                // disabled the component.
                if (!c->isActiveAndEnabled())
                    continue;
                switch (e.kind) {
                case Kind::TriggerEnter:
                    core::World::guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(contact); });
                    break;
                case Kind::TriggerStay:
                    // The pair was queued because some component on either side handles stay; the
                    // others are left out here.
                    if (c->hooks() & core::Component::kTriggerStay)
                        core::World::guarded(*c, "onTriggerStay", [&] { c->onTriggerStay(contact); });
                    break;
                case Kind::TriggerExit:
                    core::World::guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(contact); });
                    break;
                case Kind::CollisionEnter:
                    core::World::guarded(*c, "onCollisionEnter", [&] { c->onCollisionEnter(contact); });
                    break;
                case Kind::CollisionExit:
                    core::World::guarded(*c, "onCollisionExit", [&] { c->onCollisionExit(contact); });
                    break;
                }
            }
        }
    };
    send(e.a, e.b, e.relativeVelocity);
    // Each side gets the other's velocity relative to itself, hence the sign change: with a at (1,
    // 0) and b at (-2, 0), a receives (-3, 0) and b receives (3, 0).
    send(e.b, e.a, -e.relativeVelocity);
}

} // namespace physics
