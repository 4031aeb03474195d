/*
 * Settles, when enabled, which character is the player's avatar, hands it to the game manager and
 * then removes itself. The characterSelect variable and the presence of a male model give four
 * cases: two destroy the whole object, one hands over this object, and one shows a model of the
 * pair by the saved choice.
 */
#include "character/avatar_assigner.h"

#include <string>

#include "core/game_manager.h"
#include "data/save_load_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"
#include "progression/ab_manager.h"

namespace Velmora {

namespace {

void HandOver(Platform::GameObject& avatar) {
    if (GameManager* manager = GameManager::Find()) manager->SetPlayerAvatar(avatar);
}

}  // namespace

void AvatarAssigner::OnEnable() {
    const bool characterSelect = ABManager::Instance().CurrentABVars().characterSelect;
    const bool twoModels = maleModel != nullptr;
    if (!characterSelect) {
        if (twoModels) {
            Platform::Destroy(gameObject());
            return;
        }
        HandOver(gameObject());
    } else if (twoModels) {
        int saved = Platform::Engine::Current().Store().GetInt(SaveLoadManager::MALE_CHARACTER, 0);
        if (saved != 0 && saved != 1) {
            Platform::Log::Warning("Saved character " + std::to_string(saved) + " is neither 0 nor 1; showing the male");
            saved = 0;
        }
        // A saved 1 without a female model falls back to the male, leaving `hidden` null.
        const bool female = saved == 1 && femaleModel != nullptr;
        Platform::GameObject& shown = female ? *femaleModel : *maleModel;
        Platform::GameObject* hidden = female ? maleModel.Get() : femaleModel.Get();
        shown.SetActive(true);
        if (hidden != nullptr) hidden->SetActive(false);
        HandOver(shown);
    } else {
        // The default character stands in only where there is no created one: left in place it would
        // sit at the desk beside the player's own.
        Platform::Destroy(gameObject());
        return;
    }
    // Removes only this component, so the avatar just handed over stays.
    Platform::Destroy(*this);
}

}  // namespace Velmora
