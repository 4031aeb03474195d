#include "platform/routines/routine_scheduler.h"

#include <algorithm>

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
    // Listed before it first runs: it may stop its own owner's routines on the way.
    if (owner.index >= byOwnerSlot_.size()) byOwnerSlot_.resize(owner.index + 1);
    byOwnerSlot_[owner.index].push_back(id);
    const uint64_t outer = runningId_;
    runningId_ = id;
    Leaf(handle).resume();
    runningId_ = outer;
    // The vector may have grown while the routine ran; find the entry again by its id.
    Entry* e = Find(id);
    if (e == nullptr || !e->root) return 0;
    if (e->root.done() || e->stopped) {
        Free(*e);
        return 0;
    }
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::Free(Entry& entry) {
    if (!entry.root) return;
    std::vector<uint64_t>& owned = byOwnerSlot_[entry.owner.index];
    const auto listed = std::lower_bound(owned.begin(), owned.end(), entry.id);
    if (listed != owned.end() && *listed == entry.id) owned.erase(listed);
    // Last: destroying the frame runs its locals' destructors, which may start or stop routines.
    const Routine::Handle root = entry.root;
    entry.root = nullptr;
    entry.stopped = true;
    hasFinished_ = true;
    root.destroy();  // a parent frame frees the child it is waiting on
}

void RoutineScheduler::Stop(uint64_t id) {
    Entry* e = Find(id);
    if (e == nullptr || !e->root) return;
    if (e->id == runningId_) {
        e->stopped = true;  // freed after it suspends
    } else {
        Free(*e);
    }
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    if (owner.index >= byOwnerSlot_.size()) return;
    // By position, looked up again each time: freeing takes the id out of the list, and a freed
    // frame's destructors may start routines (and so move the lists and the entries).
    size_t i = 0;
    while (i < byOwnerSlot_[owner.index].size()) {
        Entry* e = Find(byOwnerSlot_[owner.index][i]);
        if (e == nullptr || !e->root || e->owner != owner) {
            ++i;  // another generation of the slot, whose routines its own owner stops
        } else if (e->id == runningId_) {
            e->stopped = true;  // freed after it suspends
            ++i;
        } else {
            Free(*e);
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

}  // namespace Platform
