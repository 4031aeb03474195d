/*
 * Runs the game's lifecycle around two states, idle and active minigame. Start-up, a group change,
 * a load of the main scene and a return of focus all end in LoadData, which restores the needs
 * and, outside chores mode, works out what the time away cost and earned; loss of focus and
 * quitting go through SaveData, which leaves the mark LoadData reads. A minigame passes from
 * GoToMinigame through HandleActiveMinigameComplete to ReturnToIdle, with a subscription carrying
 * each step to the next. SetGameState keeps the pause of the needs in step with the state.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <string>

#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "data/furniture_data.h"
#include "core/idle_earnings.h"
#include "core/offline_earnings.h"
#include "data/economy_balance.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "data/work_task.h"
#include "furniture/furniture_rules.h"
#include "furniture/spawned_furniture_manager.h"
#include "minigames/framework/camera_system.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_timer.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/key_value_store.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"
#include "quests/quest_system.h"

namespace Velmora {

GameStateEvent GameManager::OnGameStateChanged;

namespace {

// A productivity ratio; no needs at all count as none.
float RatioOf(float current, float max) {
    // Without the check a maximum of zero would divide 0 by 0, and the NaN would spread into the
    // offline offer.
    return max > 0.0f ? current / max : 0.0f;
}

}  // namespace

// Only the object that claims the instance goes on. A second manager leaves before it subscribes
// to anything, so no event is handled twice.
void GameManager::Awake() {
    if (!ClaimInstance()) return;
    Platform::Log::Info("Gamemanager initialized");
    Platform::DontDestroyOnLoad(gameObject());
    FindCoreComponents();
    subscriptions.push_back(Platform::SceneManager::OnSceneLoaded().Subscribe(
        [this](const Platform::Scene& scene, Platform::LoadSceneMode) {
            if (scene.buildIndex == MAIN_SCENE_INDEX) HandleGroupChanged();
        }));
    subscriptions.push_back(ABManager::OnABGroupChanged.Subscribe([this] { HandleGroupChanged(); }));
    // Subscribed here, before the needs manager subscribes when it is enabled, so the unlocked list is
    // up to date when the needs are rebuilt from it.
    subscriptions.push_back(
        PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t level) { HandleLevelUp(level); }));
}

// The handlers capture this, so they are dropped here before an event could reach a destroyed
// manager.
void GameManager::OnDestroy() {
    subscriptions.clear();
}

void GameManager::Start() {
    if (!IsInstance()) return;
    startCalled = true;
    // Init comes before LoadData, which writes the saved values into the needs.
    if (needs != nullptr) needs->Init();
    Platform::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    LoadData();
}

void GameManager::FindCoreComponents() {
    // The shop order depends on the group, and this runs on every group change, so the cached
    // order is dropped here and rebuilt on the next request.
    cachedSortedFurniture.reset();
    needs = gameObject().GetComponentInChildren<NeedsManager>();
    if (needs == nullptr) Platform::Log::Error("Game manager has no needs manager below it");
    quests = gameObject().GetComponent<QuestSystem>();
    // This manager outlives scenes but the main camera may not, so the camera system is looked up
    // again on each call. Without a main camera the reference is empty, and users of CamSystem
    // must check for null.
    Platform::Camera* main = Platform::Camera::Main();
    camSystem = main != nullptr ? main->GetComponent<CameraSystem>() : nullptr;
}

void GameManager::HandleGroupChanged() {
    FindCoreComponents();
    if (needs != nullptr) needs->Init();
    LoadData();
}

const std::vector<Furniture>& GameManager::GetAllFurniture() {
    return FurnitureCatalogue(ABManager::Instance().CurrentABVars());
}

// The returned reference points at the cache, which FindCoreComponents resets on a group change or
// a main scene load. Ask again after either instead of keeping the reference.
const std::vector<const Furniture*>& GameManager::GetSortedFurniture() {
    if (!cachedSortedFurniture) {
        const ABVariables& group = ABManager::Instance().CurrentABVars();
        cachedSortedFurniture = SortFurnitureForShop(FurnitureCatalogue(group), group);
    }
    return *cachedSortedFurniture;
}

void GameManager::MoveCameraToFurnitureZone(FurnitureZone zone) {
    const auto record = std::find_if(zoneInfo.begin(), zoneInfo.end(),
                                     [zone](const FurnitureZoneCameraData& z) { return z.zone == zone; });
    if (record == zoneInfo.end()) return;
    CameraSystem* camera = CamSystem();
    if (camera == nullptr) return;
    // The group alone picks the viewpoint. If the chosen one is not set the camera stays where it
    // is; the other viewpoint is not used as a fallback.
    if (ABManager::Instance().CurrentABVars().choresImprovements1) {
        if (const Platform::Transform* view = record->camTransform2.Get()) {
            camera->ManuallyTransitionToMinigameCamera(*view, FURNITURE_ZONE_DROP_IN_FOV);
        }
    } else if (const Platform::Transform* view = record->camTransform.Get()) {
        camera->LerpToPosition(*view, FURNITURE_ZONE_FOV);
    }
}

void GameManager::RegisterReplaceableFurnitureID(const std::string& id, Platform::GameObject& obj) {
    if (SpawnedFurnitureManager* placer = spawnedFurnitureManager.Get()) {
        placer->RegisterReplaceableFurnitureID(id, obj);
    } else {
        Platform::Log::Warning("No furniture placer for placeholder " + id);
    }
}

void GameManager::SetPlayerAvatar(Platform::GameObject& newAvatar) {
    if (playerAvatar != nullptr) return;
    playerAvatar = newAvatar;
    playerFigure = newAvatar;
}

const std::vector<const NeedResourceData*>& GameManager::GetUnlockedNeeds() {
    // Built only if no level-up has filled it yet. HandleLevelUp replaces the whole list, so
    // earlier pointers into the vector do not survive a promotion.
    if (!unlockedNeeds) unlockedNeeds = UnlockedNeedsAtLevel(PlayerStats::Instance().CurrentLevel());
    return *unlockedNeeds;
}

void GameManager::HandleLevelUp(int32_t level) {
    unlockedNeeds = UnlockedNeedsAtLevel(level);
}

float GameManager::CurrentWorkTaskDecreaseRate(const NeedResourceData& need) const {
    // The namespace qualifier selects the free function. Without it the name would resolve to this
    // method, which would call itself without end.
    return Velmora::CurrentWorkTaskDecreaseRate(need);
}

NeedsManager* GameManager::Needs() const {
    return needs.Get();
}

CameraSystem* GameManager::CamSystem() const {
    return camSystem.Get();
}

// Every refusal happens before SetGameState, so a failed launch leaves the game idle with the
// needs still running.
void GameManager::GoToMinigame(int index) {
    if (currentGameState == GameState::ActiveTask) {
        Platform::Log::Error("Already in an active minigame!!");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= minigames.size() || minigames[index] == nullptr) {
        Platform::Log::Error("No minigame at index " + std::to_string(index));
        return;
    }
    const MinigameTemplate& chosen = *minigames[index];
    Platform::Log::Info("Going to minigame " + chosen.Name());
    Platform::GameObject& copy = chosen.Spawn();
    // The component is looked for on the copy's root only. When it is absent the copy is destroyed
    // again, so no stray object stays in the scene.
    activeMiniGame = copy.GetComponent<Minigame>();
    if (!activeMiniGame) {
        Platform::Log::Error("Minigame template " + chosen.Name() + " has no minigame on its root");
        Platform::Destroy(copy);
        return;
    }
    activeMiniGame->Init();
    SetGameState(GameState::ActiveTask);
    OnMinigameInit(activeMiniGame, false);
    // The idle launcher brings the camera to the minigame itself, as the chores-mode launcher does.
    if (CameraSystem* cam = CamSystem()) cam->HandleMinigameInit(activeMiniGame, false);
    // The subscription is in place before BeginMinigame, so even a minigame that completes inside
    // that call is heard.
    activeMinigameCompletion = activeMiniGame->OnMinigameComplete.Subscribe(
        [this](bool overrideUI) { HandleActiveMinigameComplete(overrideUI); });
    activeMiniGame->BeginMinigame();
}

std::vector<int> GameManager::GetMinigamesIndicesWhichIncreaseStat(const NeedResourceData& need) const {
    std::vector<int> indices;
    for (size_t i = 0; i < minigames.size(); ++i) {
        // Empty slots are skipped but still counted, so each result can be passed straight to
        // GoToMinigame. With slot 1 empty and slots 0 and 2 matching, the result is 0 and 2.
        if (minigames[i] != nullptr && minigames[i]->GetData().DoesImproveNeed(need, ABManager::Instance().CurrentABVars()))
            indices.push_back(static_cast<int>(i));
    }
    return indices;
}

void GameManager::HandleActiveMinigameComplete(bool overrideUI) {
    // Dropping the subscription first means one launch is handled as complete only once.
    activeMinigameCompletion.Reset();
    // Subscribed before the result screen hears of the end: with its screen overridden, a minigame is
    // dismissed while OnMinigameComplete is still being raised.
    winScreenDismissed =
        WinLoseUI::OnWinScreenDismissed.Subscribe([this](const Platform::Ref<Minigame>&) { ReturnToIdle(); });
    if (MinigameTimer* timer = MinigameTimer::Find()) timer->HideTimer();
    OnMinigameComplete(activeMiniGame, overrideUI);
}

void GameManager::ReturnToIdle() {
    winScreenDismissed.Reset();
    if (currentGameState == GameState::IdleTask) {
        Platform::Log::Error("Returning to idle state, but already in idle state?!");
    }
    // The state changes while activeMiniGame is still set, so listeners to the state event can
    // still reach the minigame that was played. Cleanup then runs before its object is destroyed,
    // and the reference is cleared last.
    SetGameState(GameState::IdleTask);
    if (Minigame* played = activeMiniGame.Get()) {
        played->Cleanup();
        Platform::Destroy(played->gameObject());
    }
    activeMiniGame.Reset();
}

void GameManager::SetGameState(GameState state) {
    // The state and the pause are both settled before the event goes out, so a listener that reads
    // either one sees the new value.
    currentGameState = state;
    if (needs != nullptr) needs->SetPaused(state == GameState::ActiveTask);
    OnGameStateChanged(state);
}

std::optional<float> GameManager::SecondsAway(const std::string& suspended, const Platform::DateTime& now) {
    if (suspended.empty()) return std::nullopt;
    // The saved text is read with the current clock's offset, since the "G" text itself carries
    // none.
    const std::optional<Platform::DateTime> then = Platform::ParseDateG(suspended, now.offsetMinutes);
    if (!then) {
        Platform::Log::Error("Suspend time \"" + suspended + "\" does not read as a date; no catch-up");
        return std::nullopt;
    }
    const double seconds = Platform::DateTime::SecondsBetween(*then, now);
    if (seconds < 0.0) {
        // The device clock was set back: granting or draining anything would reward or punish a
        // clock change rather than time away.
        Platform::Log::Warning("Suspend time \"" + suspended + "\" lies in the future; no catch-up");
        return std::nullopt;
    }
    // The difference is taken in double and narrowed only here. Zero seconds is a valid result,
    // distinct from none.
    return static_cast<float>(seconds);
}

void GameManager::LoadData() {
    if (needs == nullptr) return;
    // Saved needs are restored first in every mode. Chores mode stops right after this and leaves
    // the suspend mark untouched.
    needs->LoadNeedValues();
    if (ABManager::Instance().CurrentABVars().choresMode) return;
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    const std::string suspended = store.GetString(SaveLoadManager::TIME_SUSPENDED, "");
    if (suspended.empty()) return;
    const std::optional<float> away = SecondsAway(suspended, Platform::CurrentClock().Now());
    needs->CalculateProductivity();
    // The limit itself does not count: 10 seconds away changes nothing, 10.5 does. A mark that is
    // unreadable or lies in the future also takes this branch and is deleted.
    if (!away || !(*away > MIN_CATCH_UP_SECONDS)) {
        // Nothing to catch up with, but the mark is spent all the same: left in place, the time
        // played from here on would be paid as time away after a run that ends without a suspend.
        store.DeleteKey(SaveLoadManager::TIME_SUSPENDED);
        return;
    }
    const float t = *away;
    // This ratio must be taken before the needs are fast-forwarded, because the offer depends on
    // productivity at both ends of the absence.
    const float r0 = RatioOf(needs->CurProductivity(), needs->MaxProductivity());
    needs->FastForwardNeedChanges(t);
    needs->CalculateProductivity();
    const float r1 = RatioOf(needs->CurProductivity(), needs->MaxProductivity());
    // Without the popup the absence stays for a later load to pay.
    if (IdleEarnings::OnIdleMoneyEarned.HandlerCount() == 0) return;
    OfflineAbsence absence;
    absence.rawMoneyPerSecond = needs->GetMoneyPerSecond(true);
    absence.secondsAway = t;
    absence.productivityBefore = r0;
    absence.productivityAfter = r1;
    absence.cap = EconomyBalance::MaxOfflineEarnings(PlayerStats::Instance().CurrentLevel());
    const int32_t offer = OfflineEarningsOffer(absence);
    // Each absence is paid once. The mark goes, the decayed needs are kept and the popup records
    // the offer as waiting, all in this frame's one commit: a run that ends before the player
    // continues finds the offer still waiting and no absence to pay again. The next suspend writes
    // a fresh mark.
    store.DeleteKey(SaveLoadManager::TIME_SUSPENDED);
    needs->SaveNeedValues();
    IdleEarnings::OnIdleMoneyEarned(offer);
}

void GameManager::SaveData() {
    Platform::Engine::Current().Store().SetString(SaveLoadManager::TIME_SUSPENDED,
                                                  Platform::FormatDateG(Platform::CurrentClock().Now()));
    if (needs != nullptr) needs->SaveNeedValues();
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    // Focus changes before Start are ignored. Saving then would overwrite the last run's suspend
    // mark before LoadData had read it, and the absence would be lost.
    if (!startCalled || !IsInstance()) return;
    if (hasFocus) {
        LoadData();
    } else {
        SaveData();
    }
}

void GameManager::OnApplicationQuit() {
    // A duplicate manager that is on its way out must not write the mark or the needs.
    if (!IsInstance()) return;
    SaveData();
}

}  // namespace Velmora
