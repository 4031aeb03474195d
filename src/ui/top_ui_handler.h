#pragma once
// Chooses the progress bar at the top of the idle screen: the experience bar in the chores mode, the
// quest bar for quest groups, the revenue bar otherwise. The top bar fades out while an idle-mode
// minigame runs, as the needs row does, without disabling the bars (they keep hearing the game).
#include "core/game_state.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class CanvasGroup;
class GameObject;
}  // namespace Platform

namespace Velmora {

struct TopUIHandlerView {
    Platform::Ref<Platform::GameObject> revenueLevelContainer;
    Platform::Ref<Platform::GameObject> xpLevelContainer;
    Platform::Ref<Platform::GameObject> questLevelContainer;
    Platform::Ref<Platform::CanvasGroup> group;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("revenueLevelContainer", revenueLevelContainer);
        c.Part("xpLevelContainer", xpLevelContainer);
        c.Part("questLevelContainer", questLevelContainer);
        c.Part("group", group);
    }
};

class TopUIHandler : public Platform::Component {
public:
    bool Bind(const TopUIHandlerView& parts);
    const TopUIHandlerView& View() const { return view; }

    void HandleGameStateChanged(GameState state);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TopUIHandlerView view;
    bool bound = false;
    Platform::Subscription stateChanged;
};

}  // namespace Velmora
