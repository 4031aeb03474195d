#include "platform/routines/routine_scheduler.h"

#include <algorithm>
#include <utility>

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
    const size_t index = entries_.size();
    entries_.push_back(Entry{id, owner, handle, Time::FrameCount()});
    // Listed before it first runs: it may stop its own owner's routines on the way.
    if (owner.index >= byOwnerSlot_.size()) byOwnerSlot_.resize(owner.index + 1);
    byOwnerSlot_[owner.index].push_back(id);
    Run(index, handle, false);  // a routine that has not begun awaits nothing: it is its own leaf
    return entries_[index].root ? id : 0;
}

void RoutineScheduler::Run(size_t index, Routine::Handle leaf, bool checkWait) {
    entries_[index].running = true;
    ++busy_;
    // An Until condition is the routine's own code and may stop routines, its own included.
    if (!checkWait || (IsDue(leaf.promise().wait) && !entries_[index].stopped)) leaf.resume();
    --busy_;
    // Re-read: routines started meanwhile may have grown the vector (it never shrinks while busy).
    Entry& e = entries_[index];
    e.running = false;
    if (e.root && (e.stopped || e.root.done())) Free(e);
}

void RoutineScheduler::Free(Entry& entry) {
    Routine::Handle root = std::exchange(entry.root, nullptr);  // destroy() is not const everywhere
    entry.stopped = true;
    hasFinished_ = true;
    if (!root) return;
    std::vector<uint64_t>& owned = byOwnerSlot_[entry.owner.index];
    const auto listed = std::lower_bound(owned.begin(), owned.end(), entry.id);
    if (listed != owned.end() && *listed == entry.id) owned.erase(listed);
    // Destroying a frame runs its locals' destructors, which may start or stop routines; `entry`
    // may dangle from here on.
    ++busy_;
    root.destroy();  // a parent frame frees the child it is waiting on
    --busy_;
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (!entry.root || entry.stopped) return;
    if (entry.running) {
        entry.stopped = true;  // freed once it has suspended
    } else {
        Free(entry);
    }
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, uint64_t wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    if (Entry* e = Find(id)) StopEntry(*e);
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    if (owner.index >= byOwnerSlot_.size()) return;
    // By position, looked up again each time: freeing takes the id out of the list, and a freed
    // frame's destructors may start routines (and so move the lists and the entries).
    size_t i = 0;
    while (i < byOwnerSlot_[owner.index].size()) {
        Entry* e = Find(byOwnerSlot_[owner.index][i]);
        if (e != nullptr && e->owner == owner && e->root && !e->running && !e->stopped) {
            Free(*e);  // takes its id out of the list, so the next one moves up to i
        } else {
            // Mid-step it is only marked; another generation of the slot is its own owner's business.
            if (e != nullptr && e->owner == owner) StopEntry(*e);
            ++i;
        }
    }
}

// Indexes afresh each turn: freeing a frame may start routines and grow the vector.

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i) StopEntry(entries_[i]);
    Compact();
}

void RoutineScheduler::ResumeDue() {
    // Only the frame loop resumes routines; from inside one this would resume frames that are mid-step.
    if (busy_ > 0) return;
    const int64_t frame = Time::FrameCount();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.root || e.stopped || e.startedFrame == frame) continue;
        if (Object::Resolve(e.owner) == nullptr && !e.owner.IsEmpty()) {
            Free(e);
            continue;
        }
        Run(i, Leaf(e.root), true);
    }
    if (hasFinished_) Compact();
}

void RoutineScheduler::Compact() {
    if (busy_ > 0) return;  // someone further out holds an index; the next ResumeDue compacts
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
