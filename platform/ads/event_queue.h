#pragma once
// Events an SDK raises, held until the frame hook delivers them on the main thread.
#include <functional>
#include <utility>
#include <vector>

namespace ads {

class EventQueue {
public:
    void post(std::function<void()> event) { pending_.push_back(std::move(event)); }

    // Runs what was posted before this call; events posted by a handler wait for the next frame.
    void deliver()
    {
        std::vector<std::function<void()>> now;
        now.swap(pending_);
        for (auto& e : now)
            if (e)
                e();
    }

    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    std::vector<std::function<void()>> pending_;
};

} // namespace ads
