#pragma once
// The components one per-frame hook (Update, LateUpdate, FixedUpdate) goes to, so a frame visits
// only those instead of every component it holds. Kept in the order the components were made, the
// order the engine runs its hooks in, whatever order they joined in.
//
// A hook may add or remove components while the list is walked: one removed is not visited again,
// one added after the walk's place is visited in this walk, one added before it waits for the next.
// Removal leaves a hole that the next compaction closes, so a long list emptied one by one (a scene
// unloading) stays linear.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Component;

class HookList {
public:
    // Idempotent: a component already listed stays where it is.
    void Add(Component& component);
    void Remove(const Component& component);
    bool Contains(const Component& component) const;
    // Living entries.
    size_t Size() const { return entries_.size() - holes_; }

    // Calls visit(component) for every listed component, in creation order.
    template <class Visit>
    void ForEach(Visit visit);

private:
    struct Entry {
        uint64_t order = 0;  // the component's instance id, which grows with creation
        Component* component = nullptr;  // null: removed, its hole not yet closed
    };

    size_t LowerBound(uint64_t order) const;
    void CompactIfSparse();
    void Compact();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    uint64_t insertions_ = 0;  // entries moved by an insertion: a walk must find its place again
    int walks_ = 0;            // walks under way, during which no entry may move but by insertion
};

template <class Visit>
void HookList::ForEach(Visit visit) {
    ++walks_;
    size_t i = 0;
    while (i < entries_.size()) {
        Component* component = entries_[i].component;
        if (component == nullptr) {
            ++i;
            continue;
        }
        const uint64_t order = entries_[i].order;
        const uint64_t insertions = insertions_;
        visit(*component);
        // An insertion may have moved this entry: continue after it, wherever it is now.
        i = insertions == insertions_ ? i + 1 : LowerBound(order + 1);
    }
    --walks_;
    CompactIfSparse();
}

}  // namespace Platform
