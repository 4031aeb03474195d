#include "ui/idle_mode_only.h"

#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "platform/scene/game_object.h"

namespace Velmora {

void IdleModeOnly::Awake() {
    stateChanged = GameManager::OnGameStateChanged.Subscribe([this](GameState state) {
        if (hideDuringMinigames && !ABManager::Instance().CurrentABVars().choresMode) {
            gameObject().SetActive(state != GameState::ActiveTask);
        }
    });
}

void IdleModeOnly::OnEnable() {
    if (ABManager::Instance().CurrentABVars().choresMode) gameObject().SetActive(false);
}

void IdleModeOnly::OnDestroy() {
    stateChanged.Reset();
}

}  // namespace Velmora
