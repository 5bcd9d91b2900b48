#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform and owned components.
// Names and tags carry data exactly as written in the scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace core {

class World;

class Object : public Handled {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Counts the times this object stopped being active in the hierarchy; routines end when it changes.
    unsigned deactivations() const { return deactivations_; }

    Object* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void setParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Object& ancestor) const;
    // A child by name, or a path "A/B/C" below this object; finds inactive children too.
    Object* find(std::string_view path) const;
    // "Root/Child/Leaf", the object's place for log lines and error messages.
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Non-template path (scene loader): takes ownership, wakes it when the object is active.
    Component* addComponent(std::unique_ptr<Component> component, const reflect::TypeInfo* type, unsigned hooks);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene loads (only meaningful on a root object; moves the object to the root).
    void keepAcrossScenes();
    bool keptAcrossScenes() const { return keptAcrossScenes_; }
    bool destroying() const { return destroying_; }

private:
    friend class World;
    friend class Component;
    void refreshActive(bool parentActive);
    void detachFromParent();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when the world adopts the object
    bool keptAcrossScenes_ = false;
    bool destroying_ = false;
    unsigned deactivations_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t poolIndex_ = 0; // place in the world's owner list
};

template <class T>
T* Component::getComponent() const
{
    return object_->getComponent<T>();
}

template <class T, class... Args>
T* Object::addComponent(Args&&... args)
{
    return static_cast<T*>(
        addComponent(std::make_unique<T>(std::forward<Args>(args)...), TypeSlot<T>::info, Component::hooksOf<T>()));
}

template <class T>
T* Object::getComponent() const
{
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const
{
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            found.push_back(t);
    return found;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = getComponent<T>())
        return own;
    for (Object* c : children_)
        if (T* found = c->getComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_)
        return found;
    for (T* own : getComponents<T>())
        found.push_back(own);
    for (Object* c : children_)
        for (T* t : c->getComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <class T>
T* Object::getComponentInParent() const
{
    for (const Object* o = this; o; o = o->parent_)
        if (T* found = o->getComponent<T>())
            return found;
    return nullptr;
}

} // namespace core
