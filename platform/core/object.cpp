/*
 * Keeps the object tree and its active state consistent, and tells the world when components must
 * wake, be enabled or be disabled. An object is listed either in its parent's children_ or in the
 * world's roots_, and the order of that list is the sibling order. setActive() and setParent()
 * both end in refreshActive(), which carries the change down the subtree.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace core {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes
    // and no callback runs.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Walks the subtree after a change of activeSelf or of the parent, running enable/disable (and wake) for
// every object whose active-in-hierarchy changed.
void Object::refreshActive(bool parentActive)
{
    bool nowActive = parentActive && activeSelf_;
    // Descendants depend on this object only through this value, so if it is unchanged the walk
    // can stop.
    if (nowActive == activeInHierarchy_)
        return;
    activeInHierarchy_ = nowActive;
    if (!nowActive)
        ++deactivations_;
    // While a batch is open the flags still change down the tree, but no wake, enable or disable
    // runs from here.
    bool batching = world_.batchDepth_ > 0;
    if (!batching) {
        // Indexed, with the size read each time, because a callback may add a component and
        // reallocate the vector.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroying_)
                continue;
            if (nowActive) {
                // The first activation wakes a component even if its enabled_ is false; later ones
                // enable it only when that flag is set.
                if (!c.awoken_)
                    world_.wake(c);
                else if (c.enabled_)
                    world_.enable(c);
            } else if (c.live_) {
                world_.disable(c);
            }
        }
    }
    // Copy: callbacks may reparent children.
    std::vector<Object*> kids = children_;
    for (Object* child : kids)
        child->refreshActive(nowActive);
}

Object* Object::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Object::siblingIndex() const
{
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index)
{
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // The index counts positions after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isChildOf(const Object& ancestor) const
{
    // The search starts at the object itself, so an object counts as its own child; setParent()
    // relies on this to refuse itself as parent.
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

void Object::detachFromParent()
{
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The object is now in no list, so the caller must add it to one, as setParent() does.
    parent_ = nullptr;
}

void Object::setParent(Object* parent, bool worldPositionStays)
{
    if (parent == parent_ || (parent && parent->isChildOf(*this)))
        return; // no change, or a cycle
    // Read before relinking, while the transform still belongs to the old parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    detachFromParent();
    parent_ = parent;
    (parent ? parent->children_ : world_.roots_).push_back(this);
    if (parent)
        keptAcrossScenes_ = false; // only roots survive scene loads on their own
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // keeps the world value, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)};
        transform_.markDirty();
        transform_.setRotation(worldRot);
        transform_.setPosition(worldPos);
    } else {
        transform_.markDirty();
    }
    // Comes last so that callbacks see the new parent and the final transform.
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

Object* Object::find(std::string_view path) const
{
    const Object* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // Only direct children are searched for each part, and the first match in sibling order
        // wins, with no backtracking to a later child of the same name.
        for (Object* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // at is still this only for an empty path, which finds nothing.
    return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const
{
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

Component* Object::addComponent(std::unique_ptr<Component> component, const reflect::TypeInfo* type, unsigned hooks)
{
    Component* c = component.get();
    // The owner, type and hooks are filled in before addTick() and wake() are given the component.
    c->object_ = this;
    c->type_ = type;
    c->hooks_ = hooks;
    components_.push_back(std::move(component));
    world_.addTick(*c);
    // On an inactive object the wake is left to refreshActive(), when the object first becomes
    // active.
    if (activeInHierarchy_ && world_.batchDepth_ == 0)
        world_.wake(*c);
    return c;
}

void Object::keepAcrossScenes()
{
    // Only a root can carry the flag; setParent() clears it again if the object later gets a
    // parent.
    if (parent_)
        setParent(nullptr);
    keptAcrossScenes_ = true;
}

} // namespace core
