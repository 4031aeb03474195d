#pragma once
// The chores mode's day checklist: "Begin Day", the day's planned work minigames, "Go To Bed". Lines
// tick as the day moves on and the next one pulses; a new day starts the list over.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/minigame_definition.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class Transform;
}

namespace Velmora {

class ChecklistEntryUI;
class Minigame;

struct ChecklistUIView {
    // The column the lines are laid out in.
    Platform::Ref<Platform::Transform> checklistContainer;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("checklistContainer", checklistContainer);
    }
};

class ChecklistUI : public Platform::Component {
public:
    static constexpr const char* BEGIN_DAY = "Begin Day";
    static constexpr const char* GO_TO_BED = "Go To Bed";

    bool Bind(const ChecklistUIView& parts);
    const ChecklistUIView& View() const { return view; }

    // One line; each copy carries a bound ChecklistEntryUI.
    std::shared_ptr<const Platform::ObjectTemplate> entryPrefab;
    std::vector<Platform::Ref<ChecklistEntryUI>> entries;
    int32_t curEntry = 0;
    bool subscribedToEvent = false;

    // The chores mode's task completion drives this: a play's result dismissed, or (null) the day
    // closed.
    void HandleTaskComplete(const MinigameDefinition* minigame);
    void HandleTaskComplete(const MinigameDefinition& minigame) { HandleTaskComplete(&minigame); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AddEntry(const std::string& title, bool active);
    void ResetEntries();

    ChecklistUIView view;
    bool bound = false;
    Platform::Subscription taskComplete;
};

}  // namespace Velmora
