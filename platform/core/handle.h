#pragma once
// Weak handles: an index into a slot table plus a generation. A handle whose target was destroyed reads
// as empty instead of dangling, so "is that optional object still there?" is an honest question.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace core {

class Handled;

struct HandleId {
    std::uint32_t index = 0; // 0 is never used, so a default HandleId is empty
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

Handled* resolveHandle(HandleId id);

// Base of everything a Ref can point at (scene objects and components).
class Handled {
public:
    Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled();
    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

// Thrown when code reaches through an empty Ref; the engine catches it at the callback boundary and logs
// where it happened.
class NullRefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Handled*>(target)->handleId() : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id())
    {}

    T* get() const { return static_cast<T*>(resolveHandle(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        T* target = get();
        if (!target)
            throw NullRefError(std::string("reference to a destroyed or unset object"));
        return *target;
    }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    // Same target (both empty counts as equal, like comparing two missing objects).
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Downcast: empty unless the target really is a U.
    template <class U>
    Ref<U> as() const
    {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    HandleId id_;
};

template <class T>
using WeakRef = Ref<T>;

} // namespace core
