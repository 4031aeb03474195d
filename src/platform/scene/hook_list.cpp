/*
 * Keeps components sorted by instance id, so that finding one is a binary search. Remove only
 * empties an entry and leaves its id as a sort key until Compact drops it, which lets a walk keep
 * its index while hooks unlist components.
 */
#include "platform/scene/hook_list.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace Platform {

size_t HookList::LowerBound(uint64_t order) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                     [](const Entry& entry, uint64_t key) { return entry.order < key; });
    return static_cast<size_t>(at - entries_.begin());
}

void HookList::Add(Component& component) {
    const uint64_t order = component.InstanceId();
    const size_t at = LowerBound(order);
    if (at < entries_.size() && entries_[at].order == order) {
        // Its own hole, left when it was last removed: filling it moves nothing.
        if (entries_[at].component == nullptr) {
            entries_[at].component = &component;
            --holes_;
        }
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, &component});
    // Appending moves no entry, so only an insertion ahead of others makes a running walk search
    // for its place again.
    if (at + 1 < entries_.size()) ++insertions_;
}

void HookList::Remove(const Component& component) {
    const size_t at = LowerBound(component.InstanceId());
    if (at == entries_.size() || entries_[at].component != &component) return;
    entries_[at].component = nullptr;
    ++holes_;
    CompactIfSparse();
}

bool HookList::Contains(const Component& component) const {
    const size_t at = LowerBound(component.InstanceId());
    return at < entries_.size() && entries_[at].component == &component;
}

void HookList::CompactIfSparse() {
    // With 4 entries, 2 holes stay and a third triggers compaction. During a walk it waits, and
    // ForEach asks again when it finishes.
    if (walks_ == 0 && holes_ * 2 > entries_.size()) Compact();
}

void HookList::Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    holes_ = 0;
}

}  // namespace Platform
