#pragma once
// The quest list of the idle screen, for groups with quests in the idle mode: one QuestEntryUI per
// quest of the level's set, built when the screen starts and again after every promotion (which draws
// the new level's set). It goes invisible while a minigame runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class CanvasGroup;
class Transform;
}  // namespace Platform

namespace Velmora {

class QuestEntryUI;

// The panel's parts, built by content/quest_panel_view.h.
struct QuestUIContainerView {
    Platform::Ref<Platform::Transform> container;  // the column the entries are laid out in
    Platform::Ref<Platform::CanvasGroup> group;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("container", container);
        c.Part("group", group);
    }
};

class QuestUIContainer : public Platform::Component {
public:
    static constexpr const char* LEVEL_UP_LOG = "handling level up, init quest UI";

    bool Bind(const QuestUIContainerView& parts);
    const QuestUIContainerView& View() const { return view; }

    // One entry; each copy carries a bound QuestEntryUI.
    std::shared_ptr<const Platform::ObjectTemplate> questPrefab;
    std::vector<Platform::Ref<QuestEntryUI>> entries;

    void InitQuestUI();
    void HandleLevelUp(int32_t value, int32_t total);
    void HandleStateChange(GameState state);
    // The quests' trigger sources are on (the frame after the entries were built).
    bool ListenersEnabled() const { return listenersEnabled; }

    // The panel is for the idle mode's quest groups only.
    static bool ShownForCurrentGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ClearEntries();
    Platform::Routine EnableListenersNextFrame();

    QuestUIContainerView view;
    bool bound = false;
    bool listenersEnabled = false;
    Platform::RoutineHandle enabling;
    Platform::Subscription stateChanged;
    Platform::Subscription levelUp;
};

}  // namespace Velmora
