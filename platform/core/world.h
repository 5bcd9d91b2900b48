#pragma once
// The set of live scene objects: owns them, runs their lifecycle, finds them, destroys them at the end
// of the frame. The engine has one world for the running scene; templates live in worlds of their own
// that never tick.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace core {

class World {
public:
    explicit World(bool ticking = true);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object at the root (or under parent, at local origin). Its components wake as they are
    // added, unless a batch is open.
    Object& createObject(std::string name, Object* parent = nullptr);

    // While a batch is open, new objects do not wake; closing it wakes them in creation order. Loaders use
    // it so that references between new objects are all set before any component wakes.
    void beginBatch();
    void endBatch();

    // Deferred: the object (with its children) or component goes at the end of the frame, or once
    // delaySeconds of game time have passed.
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);

    // At once, for loaders taking back what they made; game code uses destroy().
    void destroyImmediate(Object& object) { destroyNow(object); }

    // Active objects only. A path with '/' is matched from a root; a plain name anywhere.
    Object* find(std::string_view nameOrPath) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t objectCount() const { return pool_.size(); }

    // The frame's component passes (the engine calls them in its fixed order).
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    // Carries out destroys that are due at gameTime.
    void flushDestroys(double gameTime);
    // Destroys every root object not kept across scenes, now.
    void clearForSceneLoad();
    // Destroys everything, now.
    void clear();

    // Runs fn, logging (with the object path, component and operation) instead of letting an exception
    // escape into the frame.
    template <class Fn>
    static void guarded(const Component& c, std::string_view operation, Fn&& fn)
    {
        try {
            fn();
        } catch (...) {
            logEscapedException(c, operation);
        }
    }
    // Logs the exception in flight with the object path, component type and operation.
    static void logEscapedException(const Component& c, std::string_view operation);

private:
    friend class Object;
    friend class Component;

    void adopt(Object& object, Object* parent);
    void wakeSubtree(Object& object);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void destroyNow(Object& object);
    void destroyComponentNow(Component& c);
    void addTick(Component& c);
    void removeTick(Component& c);
    void queueStart(Component& c);

    struct PendingDestroy {
        double dueTime; // game time
        Ref<Handled> target;
        bool isObject;
    };

    bool ticking_;
    int batchDepth_ = 0;
    std::vector<Ref<Object>> batchObjects_;
    std::vector<std::unique_ptr<Object>> pool_;
    std::vector<Object*> roots_;
    std::vector<Component*> tick_[3];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<PendingDestroy> destroys_;
};

} // namespace core
