#include "platform/services/service_scheduler.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/time/time.h"

namespace Platform {

void ServiceScheduler::Post(float delaySeconds, std::weak_ptr<void> guard, std::function<void()> action) {
    const double from = Engine::Exists() ? Time::UnscaledTime() : now_;
    // Due items run only at the start of a frame, so even with no delay this is a later frame.
    const double due = from + std::max(0.0, static_cast<double>(delaySeconds));
    items_.push_back(Item{due, ++lastOrder_, std::move(guard), std::move(action)});
}

void ServiceScheduler::RunDue(double now) {
    now_ = now;
    constexpr double EPSILON = 1e-6;  // a wait of exactly N frames' worth of time ends on frame N
    std::vector<Item> batch;
    for (size_t i = 0; i < items_.size();) {
        if (items_[i].due <= now + EPSILON) {
            batch.push_back(std::move(items_[i]));
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (batch.empty()) return;
    std::sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The batch is out of the queue: an action may post again, or clear the queue, while it runs.
    for (Item& item : batch) {
        if (item.guard.expired()) continue;
        if (item.action) item.action();
    }
}

}  // namespace Platform
