#include "platform/routines/routine_scheduler.h"

#include "platform/time/time.h"

namespace Platform {

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& wait = h.promise().wait;
    wait.kind = kind;
    if (kind == RoutineWait::Kind::ScaledSeconds) {
        wait.until = Time::GameTime() + seconds;
    } else if (kind == RoutineWait::Kind::RealSeconds) {
        wait.until = Time::UnscaledTime() + seconds;
    }
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

Routine::Handle RoutineScheduler::Leaf(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().wait.kind == RoutineWait::Kind::Child && h.promise().child) h = h.promise().child;
    return h;
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) {
    // A tiny tolerance, so a wait of exactly N frames' worth of time ends on frame N despite rounding.
    constexpr double EPSILON = 1e-6;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::ScaledSeconds: return Time::GameTime() + EPSILON >= wait.until;
        case RoutineWait::Kind::RealSeconds: return Time::UnscaledTime() + EPSILON >= wait.until;
        case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Child: return false;  // the leaf decides
    }
    return true;
}

uint64_t RoutineScheduler::Start(Routine routine, ObjectId owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, owner, handle, Time::FrameCount(), false});
    const uint64_t outer = runningId_;
    runningId_ = id;
    Leaf(handle).resume();
    runningId_ = outer;
    // The vector may have grown while the routine ran; find the entry again by its id.
    for (Entry& e : entries_) {
        if (e.id != id) continue;
        if (e.root.done() || e.stopped) {
            Free(e);
            return 0;
        }
        return id;
    }
    return 0;
}

void RoutineScheduler::Free(Entry& entry) {
    if (entry.root) entry.root.destroy();  // a parent frame frees the child it is waiting on
    entry.root = nullptr;
    entry.stopped = true;
    hasFinished_ = true;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id != id || !e.root) continue;
        if (e.id == runningId_) {
            e.stopped = true;  // freed after it suspends
        } else {
            Free(e);
        }
    }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    for (Entry& e : entries_) {
        if (e.owner != owner || !e.root) continue;
        if (e.id == runningId_) {
            e.stopped = true;
        } else {
            Free(e);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& e : entries_) {
        if (!e.root) continue;
        if (e.id == runningId_) {
            e.stopped = true;
        } else {
            Free(e);
        }
    }
    if (runningId_ == 0) Compact();
}

void RoutineScheduler::ResumeDue() {
    const int64_t frame = Time::FrameCount();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].root || entries_[i].stopped || entries_[i].startedFrame == frame) continue;
        if (Object::Resolve(entries_[i].owner) == nullptr && !entries_[i].owner.IsEmpty()) {
            Free(entries_[i]);
            continue;
        }
        Routine::Handle leaf = Leaf(entries_[i].root);
        if (!IsDue(leaf.promise().wait)) continue;
        const uint64_t id = entries_[i].id;
        runningId_ = id;
        leaf.resume();
        runningId_ = 0;
        Entry& e = entries_[i];  // re-read: routines started meanwhile may have grown the vector
        if (e.root && (e.stopped || e.root.done())) Free(e);
    }
    if (hasFinished_) Compact();
}

void RoutineScheduler::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].root) entries_[out++] = entries_[i];
    }
    entries_.resize(out);
    hasFinished_ = false;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (e.root && !e.stopped) ? 1 : 0;
    return n;
}

size_t RoutineScheduler::RunningCountOwnedBy(ObjectId owner) const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (e.root && !e.stopped && e.owner == owner) ? 1 : 0;
    return n;
}

}  // namespace Platform
