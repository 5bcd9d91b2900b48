/*
 * Owns the scene's objects and takes their components through wake, enable, start, tick and
 * destroy. Enabling queues a start, runStarts drains that queue, and the tick passes call only
 * components that are enabled and started. Destroys wait in a queue until flushDestroys finds them
 * due; removed components leave null holes in the tick lists, which the same call compacts.
 * Component callbacks run through guarded, so one that throws is logged and the others still run.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace core {

World::World(bool ticking) : ticking_(ticking) {}

World::~World() { clear(); }

Object& World::createObject(std::string name, Object* parent)
{
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& object = *owned;
    // Remembering its own index lets destroyNow take the object out of the pool without a search.
    object.poolIndex_ = pool_.size();
    pool_.push_back(std::move(owned));
    adopt(object, parent);
    return object;
}

void World::adopt(Object& object, Object* parent)
{
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    // An object whose own flag is set is still inactive under an inactive parent; a root depends
    // on its own flag alone.
    object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (batchDepth_ > 0)
        batchObjects_.push_back(&object);
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch()
{
    // Only the outermost endBatch wakes anything, and a call with no batch open does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    std::vector<Ref<Object>> created;
    // Taken out of the member first, because awake() may open another batch and add to it during
    // this walk.
    created.swap(batchObjects_);
    for (const Ref<Object>& ref : created) {
        Object* o = ref.get();
        if (!o || !o->activeInHierarchy_ || o->destroying_)
            continue;
        // The size is read again on each turn, since awake() may add components to this object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_ && !c.destroying_ && o->activeInHierarchy_)
                wake(c);
        }
    }
}

void World::wake(Component& c)
{
    // Set before the call, so awake() is not run again if it throws or leads back here.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    // Checked after awake(), which may itself have disabled the component or deactivated its
    // object.
    if (c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy_)
        enable(c);
}

void World::enable(Component& c)
{
    if (c.live_)
        return;
    // This flag pairs the callbacks: onDisable runs only after onEnable, and repeated calls to
    // either side do nothing.
    c.live_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_)
        queueStart(c);
}

void World::disable(Component& c)
{
    if (!c.live_)
        return;
    c.live_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::queueStart(Component& c)
{
    // In a world that does not tick, components wake and enable but are never queued to start.
    if (ticking_)
        pendingStarts_.push_back(&c);
}

void World::runStarts()
{
    // Starts may create components that start in the same pass; loop until none is left.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> due;
        due.swap(pendingStarts_);
        for (const Ref<Component>& ref : due) {
            Component* c = ref.get();
            // Enabling, disabling and enabling again before this pass queues a component twice;
            // started_ drops the second entry.
            if (!c || c->started_ || !c->live_)
                continue; // a disabled component starts when it is next enabled
            c->started_ = true;
            guarded(*c, "start", [&] { c->start(); });
        }
    }
}

void World::addTick(Component& c)
{
    if (!ticking_)
        return;
    // Bit k of hooks_ selects list k: 0 for fixedUpdate, 1 for update, 2 for lateUpdate. A value
    // of 5 (binary 101) joins lists 0 and 2.
    for (int k = 0; k < 3; ++k)
        if (c.hooks_ & (1u << k)) {
            c.tickSlot_[k] = static_cast<int>(tick_[k].size());
            tick_[k].push_back(&c);
        }
}

// Writing null instead of erasing keeps the other components' slots valid and lets a component
// leave while runTick is walking the list.
void World::removeTick(Component& c)
{
    for (int k = 0; k < 3; ++k)
        if (c.tickSlot_[k] >= 0) {
            tick_[k][static_cast<std::size_t>(c.tickSlot_[k])] = nullptr; // compacted after the frame
            c.tickSlot_[k] = -1;
        }
}

namespace {
template <class Call>
void runTick(std::vector<Component*>& list, const char* operation, Call call)
{
    // Components added during the pass wait for the next frame (and their start) anyway.
    std::size_t count = list.size();
    // Walked by index because a callback may add components and reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled() && c->isStarted())
            World::guarded(*c, operation, [&] { call(*c); });
    }
}
} // namespace

void World::runFixedUpdate()
{
    runTick(tick_[0], "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
}

void World::runUpdate()
{
    runTick(tick_[1], "update", [](Component& c) { c.update(); });
}

void World::runLateUpdate()
{
    runTick(tick_[2], "lateUpdate", [](Component& c) { c.lateUpdate(); });
}

void World::destroy(Object& object, float delaySeconds)
{
    if (object.destroying_)
        return;
    // A delayed request leaves the flag clear, so a sooner destroy can still be queued; the later
    // entry then finds an empty Ref and is skipped.
    if (delaySeconds <= 0)
        object.destroying_ = true;
    destroys_.push_back({time().time + std::max(0.0f, delaySeconds), Ref<Handled>(&object), true});
}

void World::destroy(Component& component, float delaySeconds)
{
    if (component.destroying_)
        return;
    // The flag is not set until the destroy is carried out, so repeated calls add entries, and
    // those left over find an empty Ref.
    destroys_.push_back({time().time + std::max(0.0f, delaySeconds), Ref<Handled>(&component), false});
}

void World::flushDestroys(double gameTime)
{
    std::vector<PendingDestroy> due;
    // Entries to keep move to the front and due ones to the back, each group in request order. At
    // gameTime 5, due times 3, 7, 5 become 7, then 3, 5.
    auto split = std::stable_partition(destroys_.begin(), destroys_.end(),
                                       [&](const PendingDestroy& d) { return d.dueTime > gameTime; });
    // Copied out because onDestroy may queue more destroys, which then wait for the next flush.
    due.assign(split, destroys_.end());
    destroys_.erase(split, destroys_.end());
    for (const PendingDestroy& d : due) {
        Handled* target = d.target.get();
        // An earlier entry may already have taken this target along, as a child or component of
        // its object.
        if (!target)
            continue;
        if (d.isObject)
            destroyNow(*static_cast<Object*>(target));
        else
            destroyComponentNow(*static_cast<Component*>(target));
    }
    // Compact a tick list once a quarter of it is holes left by destroyed components.
    for (int k = 0; k < 3; ++k) {
        auto& list = tick_[k];
        // The extra 16 spares short lists: 100 entries are compacted from 29 holes on, as 29 * 4 =
        // 116.
        if (std::count(list.begin(), list.end(), nullptr) * 4 < static_cast<long>(list.size()) + 16)
            continue;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // Survivors have shifted, and a stale slot would make removeTick clear another component's
        // entry.
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->tickSlot_[k] = static_cast<int>(i);
    }
}

void World::destroyComponentNow(Component& c)
{
    c.destroying_ = true;
    disable(c);
    if (c.awoken_)
        guarded(c, "onDestroy", [&] { c.onDestroy(); });
    // The tick lists hold raw pointers, so the entry must go before the erase below frees the
    // component.
    removeTick(c);
    Object& owner = *c.object_;
    auto it =
        std::find_if(owner.components_.begin(), owner.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end())
        owner.components_.erase(it);
}

void World::destroyNow(Object& object)
{
    object.destroying_ = true;
    // Children first, so a parent's onDestroy never sees a half-destroyed child.
    while (!object.children_.empty())
        destroyNow(*object.children_.back());
    // Separate passes, so every component is disabled before the first onDestroy, and all of them
    // still exist while those calls run.
    for (auto& c : object.components_) {
        c->destroying_ = true;
        disable(*c);
    }
    for (auto& c : object.components_)
        if (c->awoken_)
            guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    for (auto& c : object.components_)
        removeTick(*c);
    object.components_.clear();
    object.detachFromParent();
    std::size_t index = object.poolIndex_;
    // The last object fills the gap: removing index 1 of 5 moves index 4 to 1. This avoids
    // shifting the rest, but pool order is not creation order.
    if (index != pool_.size() - 1) {
        std::swap(pool_[index], pool_.back());
        pool_[index]->poolIndex_ = index;
    }
    pool_.pop_back(); // frees the object; its Refs now read empty
}

void World::clearForSceneLoad()
{
    // Gathered first, because destroying a root changes roots_.
    std::vector<Object*> doomed;
    for (Object* root : roots_)
        if (!root->keptAcrossScenes_)
            doomed.push_back(root);
    for (Object* root : doomed)
        destroyNow(*root);
    pendingStarts_.erase(
        std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](const Ref<Component>& r) { return !r; }),
        pendingStarts_.end());
}

void World::clear()
{
    // Rereading roots_ each turn also catches root objects that an onDestroy creates.
    while (!roots_.empty())
        destroyNow(*roots_.back());
    // Emptied last, since the callbacks above may still add entries.
    destroys_.clear();
    pendingStarts_.clear();
    batchObjects_.clear();
}

namespace {
const Object* findByName(const std::vector<Object*>& list, std::string_view name)
{
    // Depth first: an object, then its whole branch, then its next sibling. An inactive object
    // hides everything below it.
    for (const Object* o : list) {
        if (!o->activeInHierarchy())
            continue;
        if (o->name() == name)
            return o;
        if (const Object* found = findByName(o->children(), name))
            return found;
    }
    return nullptr;
}

void collectTag(const std::vector<Object*>& list, std::string_view tag, std::vector<Object*>& out, bool first)
{
    for (Object* o : list) {
        if (!o->activeInHierarchy())
            continue;
        if (o->tag() == tag) {
            out.push_back(o);
            if (first)
                return;
        }
        collectTag(o->children(), tag, out, first);
        // With first set, a non-empty out means a match, so the caller must pass it in empty.
        if (first && !out.empty())
            return;
    }
}
} // namespace

Object* World::find(std::string_view nameOrPath) const
{
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos)
        return const_cast<Object*>(findByName(roots_, nameOrPath));
    std::string_view first = nameOrPath.substr(0, slash);
    // Roots may share a name, so a failed match moves on to the next. "A/B/C" asks each root named
    // "A" for "B/C".
    for (Object* root : roots_) {
        if (root->name() != first)
            continue;
        Object* found = root->find(nameOrPath.substr(slash + 1));
        if (found && found->activeInHierarchy())
            return found;
    }
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const
{
    std::vector<Object*> out;
    collectTag(roots_, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const
{
    std::vector<Object*> out;
    collectTag(roots_, tag, out, false);
    return out;
}

void World::logEscapedException(const Component& c, std::string_view operation)
{
    try {
        // Rethrows the current exception to learn its type, so this must be called from a catch
        // block; with none in flight, throw ends the program.
        throw;
    } catch (const std::exception& e) {
        log("exception in ", c.object().path(), " ", c.typeName(), ".", operation, ": ", e.what());
    } catch (...) {
        log("exception in ", c.object().path(), " ", c.typeName(), ".", operation);
    }
}

} // namespace core
