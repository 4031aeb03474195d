/*
 * Switches its own object on and off in answer to game state and shop events. Awake subscribes
 * once and the subscriptions last until OnDestroy, because a hidden object must still hear the
 * event that shows it again.
 */
#include "ui/idle_mode_only.h"

#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "platform/scene/game_object.h"
#include "ui/furniture_menu.h"

namespace Velmora {

void IdleModeOnly::Awake() {
    stateChanged = GameManager::OnGameStateChanged.Subscribe([this](GameState state) {
        if (hideDuringMinigames && !ABManager::Instance().CurrentABVars().choresMode) {
            gameObject().SetActive(state != GameState::ActiveTask);
        }
    });
    shopOpened = FurnitureMenu::OnFurnitureMenuOpened.Subscribe([this] {
        if (hideInFurnitureShop && !ABManager::Instance().CurrentABVars().choresMode) gameObject().SetActive(false);
    });
    shopClosed = FurnitureMenu::OnFurnitureMenuClosed.Subscribe([this] {
        if (hideInFurnitureShop && !ABManager::Instance().CurrentABVars().choresMode) gameObject().SetActive(true);
    });
}

// In chores mode the handlers leave the object alone, so this hides it again whenever something
// activates it.
void IdleModeOnly::OnEnable() {
    if (ABManager::Instance().CurrentABVars().choresMode) gameObject().SetActive(false);
}

void IdleModeOnly::OnDestroy() {
    stateChanged.Reset();
    shopOpened.Reset();
    shopClosed.Reset();
}

}  // namespace Velmora
