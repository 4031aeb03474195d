#pragma once
// Multicast events: handlers are called synchronously in subscription order.
//
// Dispatch tolerates handlers that subscribe or unsubscribe (themselves included) while it runs:
// handlers added during a dispatch are first called by the next one, and removed handlers are only
// marked dead until the outermost dispatch has finished, so no handler is freed while it runs.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

namespace detail {
// The part of an event a subscription needs to find it again: shared, so a subscription that
// outlives its event (static destruction order, a destroyed owner) simply does nothing.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Owns one handler's place in an event. Reset (or destruction) removes the handler.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) core->Remove(id_);
            id_ = 0;
        }
        core_.reset();
    }
    bool Active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        const uint64_t id = core_->Add(std::move(handler));
        return Subscription(core_, id);
    }

    void Invoke(Args... args) const { core_->Invoke(args...); }
    void operator()(Args... args) const { core_->Invoke(args...); }

    size_t HandlerCount() const { return core_->LiveCount(); }
    void Clear() { core_->Clear(); }

private:
    class Core final : public detail::EventCore {
    public:
        uint64_t Add(Handler handler) {
            auto entry = std::make_unique<Entry>();
            entry->id = ++lastId_;
            entry->handler = std::move(handler);
            entries_.push_back(std::move(entry));
            return lastId_;
        }

        void Remove(uint64_t id) override {
            // Ids only grow and compaction keeps the order, so a binary search finds the entry: a
            // scene of thousands of subscribers unsubscribing one by one stays linear.
            const auto it = std::lower_bound(
                entries_.begin(), entries_.end(), id,
                [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
            if (it == entries_.end() || (*it)->id != id || (*it)->dead) return;
            Entry& entry = **it;
            entry.dead = true;  // a dispatch under way frees it once it is over
            ++dead_;
            if (depth_ > 0) return;
            // Not dispatching: what the handler holds goes now, as if the entry were erased. It goes
            // after the list is settled, since its captures may unsubscribe from this event too.
            Handler released = std::exchange(entry.handler, nullptr);
            if (dead_ * 2 > entries_.size()) Compact();
        }

        void Invoke(Args&... args) {
            ++depth_;
            const size_t count = entries_.size();  // handlers added meanwhile wait for the next call
            for (size_t i = 0; i < count; ++i) {
                Entry* entry = entries_[i].get();
                if (!entry->dead) entry->handler(args...);
            }
            if (--depth_ == 0 && dead_ > 0) Compact();
        }

        size_t LiveCount() const { return entries_.size() - dead_; }

        void Clear() {
            if (depth_ > 0) {
                for (auto& e : entries_) e->dead = true;
                dead_ = entries_.size();
            } else {
                entries_.clear();
                dead_ = 0;
            }
        }

    private:
        struct Entry {
            uint64_t id = 0;
            bool dead = false;
            Handler handler;
        };

        void Compact() {
            size_t out = 0;
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (!entries_[i]->dead) entries_[out++] = std::move(entries_[i]);
            }
            entries_.resize(out);
            dead_ = 0;
        }

        std::vector<std::unique_ptr<Entry>> entries_;
        uint64_t lastId_ = 0;
        size_t dead_ = 0;  // entries marked dead and not yet compacted away
        int depth_ = 0;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace Platform
