#pragma once
// Keeps the running routines of all components and resumes each once per frame when what it waits
// for has come. Stopping is safe at any moment, from inside a routine too: a frame that is running
// is only marked, and freed once it has suspended.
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
    };

    static Routine::Handle Leaf(Routine::Handle root);
    static bool IsDue(const RoutineWait& wait);
    void Free(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
    uint64_t runningId_ = 0;  // the routine being resumed right now, if any
    bool hasFinished_ = false;
};

}  // namespace Platform
