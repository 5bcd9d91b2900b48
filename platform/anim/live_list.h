#pragma once
// The enabled components of one kind, in the order they were enabled, for the module's frame hook.
#include <algorithm>
#include <vector>

#include "platform/core/handle.h"

namespace anim::detail {

template <class T>
class LiveList {
public:
    static void add(T* c) { items().push_back(c); }
    static void remove(T* c) { std::erase(items(), c); }
    // A copy as weak handles: a step may enable, disable or destroy others.
    static std::vector<core::Ref<T>> snapshot() { return {items().begin(), items().end()}; }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items()
    {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace anim::detail
