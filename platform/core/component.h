#pragma once
// A component: behaviour attached to a scene object, driven by the engine through its lifecycle.
#include <string>

#include "platform/core/events.h"
#include "platform/core/handle.h"

namespace reflect {
struct TypeInfo;
}

namespace core {

class Object;
class Transform;
class World;

class Component : public Handled {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }

    // The registered description of this component's type (null for engine-internal helpers).
    const reflect::TypeInfo* typeInfo() const { return type_; }
    std::string typeName() const;

    template <class T>
    T* getComponent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void awake() {}       // once, when first active
    virtual void onEnable() {}    // each time it becomes active and enabled
    virtual void start() {}       // once, before its first frame
    virtual void fixedUpdate() {} // every physics step (0.02 s of game time)
    virtual void update() {}      // every frame
    virtual void lateUpdate() {}  // every frame, after routines and tweens
    virtual void onDisable() {}   // each time it stops being active and enabled
    virtual void onDestroy() {}   // once, at the end of the frame it was destroyed in

    // Pointer events from the event system (UI first, then 2D colliders).
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    // Physics events, delivered to the components of both objects.
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}

    // Which per-tick hooks the concrete type overrides, so the engine calls only those.
    enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr unsigned hooksOf();

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    const reflect::TypeInfo* type_ = nullptr;
    unsigned hooks_ = 0;
    int tickSlot_[3] = {-1, -1, -1};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // inside onEnable..onDisable
    bool destroying_ = false; // destroy requested
};

template <class T>
constexpr unsigned Component::hooksOf()
{
    unsigned hooks = 0;
    // &T::update has type void (Component::*)() unless T (or a base between) overrides it.
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        hooks |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        hooks |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
        hooks |= kLateUpdate;
    return hooks;
}

// reflect::registerType sets this, so addComponent<T> knows T's description without including reflect.
template <class T>
struct TypeSlot {
    static inline const reflect::TypeInfo* info = nullptr;
};

} // namespace core
