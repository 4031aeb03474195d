/*
 * Works out what the canvas groups from an object upwards add up to: alphas multiply, and a switch
 * stays on only if each group visited has it on. CanvasGroup's static queries walk the tree on
 * each call, while CanvasGroupChain keeps the groups it found and walks again once the hierarchy
 * version moves. Both must stop at the same level, or their answers would differ.
 */
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {
// Visits the enabled groups from the object upwards, stopping after a level whose group ignores
// its parents' groups.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->IsActiveAndEnabled()) continue;
            visit(*group);
            // Only noted here, so that the other groups on the same object still count whatever
            // their order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; no group at all gives 1.
    ForEachGroupUp(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroupUp(object, [&interactable](const CanvasGroup& group) {
        interactable = interactable && group.interactable;
    });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

// The interface system folds groups into its walk, so switching one on or off reshapes the tree.
void CanvasGroup::OnEnable() { Canvas::MarkHierarchyChanged(); }
void CanvasGroup::OnDisable() { Canvas::MarkHierarchyChanged(); }

bool CanvasGroupChain::EffectiveInteractable(const GameObject& object) {
    // The version is the only key, so a chain must be asked about the same object each time.
    if (listedVersion_ != Canvas::HierarchyVersion()) {
        listedVersion_ = Canvas::HierarchyVersion();
        entries_.clear();
        for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
            const size_t levelStart = entries_.size();
            for (const auto& component : t->gameObject().Components()) {
                // Disabled groups are listed as well; whether they count is decided on each read
                // below.
                if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) entries_.push_back({group, false});
            }
            if (entries_.size() > levelStart) entries_.back().lastOfLevel = true;
        }
    }
    bool interactable = true;
    bool stop = false;
    for (const Entry& entry : entries_) {
        const CanvasGroup* group = entry.group.Get();
        if (group != nullptr && group->IsActiveAndEnabled()) {
            interactable = interactable && group->interactable;
            stop = stop || group->ignoreParentGroups;
        }
        // Outside the test above because the last group of a level may be disabled: if the first
        // ignores its parents and the second is off, the walk still has to end at the second.
        if (stop && entry.lastOfLevel) break;
    }
    return interactable;
}

}  // namespace Platform
