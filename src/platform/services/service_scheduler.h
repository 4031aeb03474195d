#pragma once
// Delivers the outside services' notices on the main thread, through the frame loop: a backend posts
// a notice, and it runs at the start of the first frame whose unscaled time has reached it, never
// inside the call that posted it (as a real client library answers later, not from inside the call).
//
// Each posted item carries a guard; once the backend that posted it is gone the item is dropped, so
// a replaced backend never calls back into freed memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class ServiceScheduler {
public:
    // Runs `action` in a later frame, once `delaySeconds` of unscaled time have passed (0: the next frame).
    void Post(float delaySeconds, std::weak_ptr<void> guard, std::function<void()> action);
    // Runs every item due at `now` (unscaled seconds), in the order they fall due, posting order for
    // ties. Items posted meanwhile wait for the next call.
    void RunDue(double now);
    size_t PendingCount() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        double due = 0.0;
        uint64_t order = 0;
        std::weak_ptr<void> guard;
        std::function<void()> action;
    };
    std::vector<Item> items_;
    uint64_t lastOrder_ = 0;
    double now_ = 0.0;  // the time of the last run: a post is measured from the frame it was made in
};

}  // namespace Platform
