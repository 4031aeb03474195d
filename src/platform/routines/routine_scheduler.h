#pragma once
// Keeps the running routines of all components and resumes each once per frame when what it waits
// for has come. Stopping is safe at any moment, from inside a routine too: a frame that is running
// is only marked, and freed once it has suspended. "Running" covers every routine in the middle of
// a step, not just the innermost: a routine that starts another is still mid-step while the new one
// runs to its first wait, and whatever that one stops must not pull the frame from under it.
#include <cstdint>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/object.h"

namespace Platform {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait and keeps it if it has not finished. Returns its id (0 when
    // it finished at once or was empty).
    uint64_t Start(Routine routine, ObjectId owner);
    void Stop(uint64_t id);
    void StopAllOwnedBy(ObjectId owner);
    void StopAll();

    // Resumes every routine whose wait is over. Routines started during this call first resume in the
    // next one.
    void ResumeDue();

    size_t RunningCount() const;
    size_t RunningCountOwnedBy(ObjectId owner) const;

private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        Routine::Handle root;
        int64_t startedFrame = 0;
        bool stopped = false;
        bool running = false;  // its code is on the call stack: stopping only marks it
    };

    static Routine::Handle Leaf(Routine::Handle root);
    static bool IsDue(const RoutineWait& wait);
    // Resumes the entry's leaf (with `checkWait`, only if its wait is over) with the entry marked as
    // running, then frees it if it finished or was stopped meanwhile.
    void Run(size_t index, Routine::Handle leaf, bool checkWait);
    void StopEntry(Entry& entry);
    Entry* Find(uint64_t id);
    void Free(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;  // in id order (ids only grow and compaction keeps the order)
    // The ids of each owner's unfreed routines, in id order, by the owner's registry slot: stopping an
    // owner's routines (every component does when it is destroyed) looks at those alone. The lists
    // keep their room, so owners that come and go in a slot stop allocating.
    std::vector<std::vector<uint64_t>> byOwnerSlot_;
    uint64_t lastId_ = 0;
    // Resumes, wait checks and frame destructions in progress. Each of them runs routine code that
    // may start and stop routines while a caller further out holds an index into entries_, so
    // entries_ is only compacted when this is zero; until then it only grows at the end.
    int busy_ = 0;
    bool hasFinished_ = false;
};

}  // namespace Platform
