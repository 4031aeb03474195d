#pragma once
// The chores mode's day. For now it holds what the minigame framework asks of it: which minigames
// count as chores that restore a need.
#include <vector>

#include "data/minigame_definition.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Velmora {

class DaySystem : public Platform::Component, public Platform::SingleInstance<DaySystem> {
public:
    // The need chores of the current group, by template.
    MinigameTemplates needMinigames;

    const MinigameTemplates& NeedMinigames() const { return needMinigames; }
    // Some need chore has the same uuid.
    bool IsNeedMinigame(const MinigameDefinition& minigame) const;

protected:
    void Awake() override;
};

}  // namespace Velmora
