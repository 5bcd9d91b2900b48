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
    unsigned hooks() const { return hooks_; }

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

    // Which per-tick hooks and pointer events the concrete type overrides, so the engine calls only those
    // and the event system knows who handles what. Pointer bits follow the order of the virtuals above.
    enum Hook : unsigned {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kPointerDown = 8,
        kPointerUp = 16,
        kPointerClick = 32,
        kPointerEnter = 64,
        kPointerExit = 128,
        kBeginDrag = 256,
        kDrag = 512,
        kEndDrag = 1024,
        kTriggerStay = 2048, // trigger stays are found and sent only where someone handles them
    };
    static constexpr unsigned kFirstPointerHookBit = 3;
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
    using Pointer = void (Component::*)(const PointerEvent&);
    if constexpr (!std::is_same_v<decltype(&T::onPointerDown), Pointer>)
        hooks |= kPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::onPointerUp), Pointer>)
        hooks |= kPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::onPointerClick), Pointer>)
        hooks |= kPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), Pointer>)
        hooks |= kPointerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onPointerExit), Pointer>)
        hooks |= kPointerExit;
    if constexpr (!std::is_same_v<decltype(&T::onBeginDrag), Pointer>)
        hooks |= kBeginDrag;
    if constexpr (!std::is_same_v<decltype(&T::onDrag), Pointer>)
        hooks |= kDrag;
    if constexpr (!std::is_same_v<decltype(&T::onEndDrag), Pointer>)
        hooks |= kEndDrag;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(const Contact&)>)
        hooks |= kTriggerStay;
    return hooks;
}

// reflect::registerType sets this, so addComponent<T> knows T's description without including reflect.
template <class T>
struct TypeSlot {
    static inline const reflect::TypeInfo* info = nullptr;
};

} // namespace core
