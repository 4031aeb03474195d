/*
 * Holds the shared life of a minigame: taking its definition, announcing launch and start, grading
 * pay by stars, and applying its effects to the player's needs. Init raises the launch event and
 * then listens for completion, which ends that subscription. Rewards and the combined modifier
 * list both start from the current A/B variables and branch on chores mode, so a change to one
 * usually has to be matched in the other.
 */
#include "minigames/framework/minigame.h"

#include <string>

#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "minigames/framework/minigame_host.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "services/sdk_manager.h"

namespace Velmora {

MinigameEvent Minigame::OnMinigameBegin;
MinigameLaunchEvent MinigameHost::OnMinigameInit;
Platform::Ref<Platform::GameObject> MinigameHost::playerFigure;
Platform::Ref<Platform::GameObject> MinigameHost::sleepingFigure;
MinigameLaunchEvent MinigameHost::OnMinigameComplete;

namespace {

NeedsManager* Needs() {
    return NeedsManager::Find();
}

std::vector<const NeedResourceData*> UnlockedNeeds() {
    return UnlockedNeedsAtLevel(PlayerStats::Instance().CurrentLevel());
}

}  // namespace

void Minigame::SetDefinition(const MinigameDefinition& definition) {
    // Assigns only the MinigameDefinition base part, so the running state declared in Minigame
    // itself is left alone.
    static_cast<MinigameDefinition&>(*this) = definition;
    transform().SetLocalPosition(placement);
    // The camera point is created once and then reused, so setting another definition moves the
    // same point instead of adding a second. Its pose is local to the minigame and follows the
    // placement above.
    if (!cameraTransform) {
        Platform::GameObject& point = Platform::GameObject::Create("CameraPoint");
        point.transform().SetParent(&transform(), false);
        cameraTransform = &point.transform();
    }
    cameraTransform->SetLocalPosition(cameraPosition);
    cameraTransform->SetLocalRotation(cameraRotation);
}

void Minigame::Init() {
    MinigameHost::OnMinigameInit(this, false);
    // Subscribed after the launch event, so a completion raised by one of its listeners would not
    // be heard here. This event passes only the flag, unlike the host's event of the same name.
    ownCompletion =
        OnMinigameComplete.Subscribe([this](bool overrideUI) { HandleMinigameComplete(overrideUI); });
}

void Minigame::BeginMinigame() {
    SDKManager::Instance().SendDesignEvent(minigameName + "_Start", 0.0f);
    SDKManager::Instance().SetCrashlyticsKey("LastMinigame", minigameName);
    OnMinigameBegin(false);
}

// Dropping the subscription means one Init answers to one completion.
void Minigame::HandleMinigameComplete(bool) {
    ownCompletion.Reset();
}

// An override of -1 means none is set; any other value, including 0, replaces the minigame's own
// count.
int32_t Minigame::StarCount() {
    return overrideSuccessAmount != -1 ? overrideSuccessAmount : SuccessAmount();
}

// Zero, one and two stars pay a quarter, a half and three quarters; any other count pays in full.
// The cast drops the fraction: 75 at one star gives 37.5 and pays 37.
int32_t Minigame::GetMoneyEarned() {
    static constexpr float GRADE_FACTORS[] = {0.25f, 0.5f, 0.75f};
    const int32_t stars = StarCount();
    const float factor = stars >= 0 && stars < 3 ? GRADE_FACTORS[stars] : 1.0f;
    return static_cast<int32_t>(factor * static_cast<float>(earnMoney));
}

// Three exclusive paths: outside chores mode the graded positive and the negative effects apply;
// in chores mode a work task changes unlocked needs by one economy amount; any other chore applies
// its positive effects ungraded, and only if the day system counts it as a need minigame.
void Minigame::HandleMinigameRewards() {
    NeedsManager* needs = Needs();
    if (needs == nullptr) {
        Platform::Log::Error("Minigame rewards without a needs manager: " + minigameName);
        return;
    }
    const ABVariables vars = ABManager::Instance().CurrentABVars();
    const ABData data = GetCurrentABData(vars);
    if (!vars.choresMode) {
        const int32_t stars = StarCount();
        // A failed attempt restores fully on purpose: only one and two stars are cut.
        const float grade = stars == 1 ? 0.5f : stars == 2 ? 0.75f : 1.0f;
        // An effect of 40 restores 20 at one star, 30 at two, and 40 otherwise.
        for (const NeedResourceModifier& effect : data.positiveResourceEffects) {
            if (effect.need != nullptr)
                needs->ModifyNeedValue(*effect.need, grade * effect.changeRate, false);
        }
        for (const NeedResourceModifier& effect : data.negativeResourceEffects) {
            // Negative effects are scaled by SetDetrimentalAmount, not by the star grade above.
            const float v = effect.changeRate * SetDetrimentalAmount();
            Platform::Log::Info("negative change value: " + std::to_string(v));
            if (effect.need != nullptr) needs->ModifyNeedValue(*effect.need, v, false);
        }
        return;
    }
    if (workTask) {
        const float amount = GameData().economy.NeedReducedFromWorkTasks(CurrentEconomyFlags());
        // UnlockedNeeds returns a new vector; binding it to a const reference keeps it alive to
        // the end of this block.
        const auto& unlocked = UnlockedNeeds();
        if (vars.singleNeedSetup) {
            // The stored value is an index into the unlocked list, so it depends on that list's
            // order; with nothing stored it picks the first need.
            const int32_t index = Platform::Engine::Current().Store().GetInt(SaveLoadManager::TODAYS_NEED, 0);
            // The sign is tested first because a negative index cast to size_t would turn into a
            // huge number. An empty list fails here too.
            if (index < 0 || static_cast<size_t>(index) >= unlocked.size()) {
                Platform::Log::Error("Today's need index " + std::to_string(index) +
                                     " is outside the unlocked needs");
                return;
            }
            needs->ModifyNeedValue(*unlocked[static_cast<size_t>(index)], amount, true);
        } else {
            for (const NeedResourceData* need : unlocked) needs->ModifyNeedValue(*need, amount, true);
        }
        return;
    }
    if (const DaySystem* days = DaySystem::Find(); days != nullptr && days->IsNeedMinigame(*this)) {
        for (const NeedResourceModifier& effect : data.positiveResourceEffects) {
            if (effect.need != nullptr) needs->ModifyNeedValue(*effect.need, effect.changeRate, false);
        }
    }
}

// Lists effects without applying them or the star grade. Outside chores mode the positive ones
// come first, then the negative ones.
std::vector<NeedResourceModifier> Minigame::CombinedResourceModifiers() const {
    const ABVariables vars = ABManager::Instance().CurrentABVars();
    const ABData data = GetCurrentABData(vars);
    if (vars.choresMode) {
        if (!workTask) return data.positiveResourceEffects;
        std::vector<NeedResourceModifier> all;
        // The -1 is a fixed rate for each unlocked need, not the amount HandleMinigameRewards
        // takes from the economy data.
        for (const NeedResourceData* need : UnlockedNeeds()) all.push_back({need, -1.0f});
        return all;
    }
    std::vector<NeedResourceModifier> all = data.positiveResourceEffects;
    all.insert(all.end(), data.negativeResourceEffects.begin(), data.negativeResourceEffects.end());
    return all;
}

}  // namespace Velmora
