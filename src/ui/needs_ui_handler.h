#pragma once
// The idle screen's row of needs: one element per unlocked need (only today's need for groups with
// singleNeedSetup), rebuilt when a level-up may have unlocked one. A tap on a need that is not full
// launches a minigame that restores it, never the same one twice in a row when there is a choice.
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "data/need_resource_data.h"
#include "platform/events/static_event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class CanvasGroup;
class Transform;
}  // namespace Platform

namespace Velmora {

class Minigame;

using NeedsUIEvent = Platform::StaticEvent<const NeedResourceData&>;

// The panel's parts, built by content/needs_panel_view.h.
struct NeedsUIHandlerView {
    // The row the entries are laid out in, one slot per need.
    Platform::Ref<Platform::Transform> horizontalLayout;
    // Fades the row out and stops its input while a minigame runs.
    Platform::Ref<Platform::CanvasGroup> needsGroup;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("horizontalLayout", horizontalLayout);
        c.Part("needsGroup", needsGroup);
    }
};

class NeedsUIHandler : public Platform::Component {
public:
    // Raised when the player taps a need entry outside a minigame; the chores mode starts the need's
    // chore from it.
    static NeedsUIEvent OnNeedTapped;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const NeedsUIHandlerView& parts);
    const NeedsUIHandlerView& View() const { return view; }

    std::shared_ptr<const Platform::ObjectTemplate> needUIElement;
    // Tapping a need launches a restoring minigame itself (the idle mode); otherwise only OnNeedTapped.
    bool launchMinigames = false;
    bool isInitialized = false;
    // The room each entry takes in the row.
    Platform::Vector2 entrySize{200.0f, 270.0f};

    // Today's need for singleNeedSetup groups; none before the row is first built.
    const NeedResourceData* SingleNeed() const { return singleNeed; }

    // Builds the row; does nothing when it is already built.
    void InitNeeds();
    // The row hides and stops taking input while a minigame runs. The chores mode calls this directly.
    void HandleGameStateChanged(GameState state);
    // Every entry's action.
    void PlayRandomMinigame(const NeedResourceData& need);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void AddEntry(const NeedResourceData& need);
    void DestroyEntries();
    void HandleLevelUp();
    void HandleWinScreenDismissed(Minigame* minigame);
    Platform::Routine BuildAfterFrames(int frames);

    NeedsUIHandlerView view;
    bool bound = false;
    const NeedResourceData* singleNeed = nullptr;
    Platform::RoutineHandle rebuildRoutine;
    std::vector<Platform::Subscription> subscriptions;
};

}  // namespace Velmora
