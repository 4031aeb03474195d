/*
 * Shows one of three level containers according to the A/B flags, with choresMode taking
 * precedence over questSystem, and hides or shows the whole group as the game state changes. State
 * changes are heard from Awake to OnDestroy but have no effect before Bind.
 */
#include "ui/top_ui_handler.h"

#include "core/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "progression/ab_manager.h"
#include "util/view_check.h"

namespace Velmora {

bool TopUIHandler::Bind(const TopUIHandlerView& parts) {
    return BindView("TopUIHandler", parts, view, bound);
}

void TopUIHandler::Awake() {
    stateChanged = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { HandleGameStateChanged(s); });
}

void TopUIHandler::OnDestroy() {
    stateChanged.Reset();
}

void TopUIHandler::Start() {
    if (!bound) return;
    const ABVariables flags = ABManager::Instance().CurrentABVars();
    const bool xp = flags.choresMode;
    const bool quest = !xp && flags.questSystem;
    view.xpLevelContainer->SetActive(xp);
    view.questLevelContainer->SetActive(quest);
    view.revenueLevelContainer->SetActive(!xp && !quest);
}

void TopUIHandler::HandleGameStateChanged(GameState state) {
    // With choresMode on, the group is left alone in every state.
    if (!bound || ABManager::Instance().CurrentABVars().choresMode) return;
    const bool idle = state != GameState::ActiveTask;
    view.group->alpha = idle ? 1.0f : 0.0f;
    view.group->interactable = idle;
    view.group->blocksRaycasts = idle;
}

}  // namespace Velmora
