/*
 * Builds the idle screen's row from the unlocked needs and turns a tap on an entry into a minigame
 * launch. Building runs from BuildAfterFrames through InitNeeds to AddEntry, and isInitialized
 * keeps a repeated InitNeeds from adding the entries twice. A level-up, or a need chore's
 * dismissed win screen in the single-need setup, empties the row and clears that flag before
 * building again. Entries call back into PlayRandomMinigame. The index of today's need and each
 * need's previous minigame live in the engine's key-value store, and are read from there at each
 * use.
 */
#include "ui/needs_ui_handler.h"

#include <algorithm>
#include <string>

#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/need_ui_element.h"
#include "util/view_check.h"

namespace Velmora {

NeedsUIEvent NeedsUIHandler::OnNeedTapped;

namespace {

// Read afresh on each call, so a changed flag takes effect at the next build or win screen, not on
// a row already built.
bool SingleNeedSetup() {
    return ABManager::Instance().CurrentABVars().singleNeedSetup;
}

std::string PrevMinigameKey(const NeedResourceData& need) {
    return SaveLoadManager::PrevMinigameKey(need.name);
}

}  // namespace

bool NeedsUIHandler::Bind(const NeedsUIHandlerView& parts) {
    return BindView("NeedsUIHandler", parts, view, bound);
}

// The lambdas capture this, so the subscriptions must not outlive the component; OnDisable drops
// them together.
void NeedsUIHandler::OnEnable() {
    subscriptions.push_back(GameManager::OnGameStateChanged.Subscribe(
        [this](GameState state) { HandleGameStateChanged(state); }));
    subscriptions.push_back(PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { HandleLevelUp(); }));
    subscriptions.push_back(WinLoseUI::OnWinScreenDismissed.Subscribe(
        [this](const Platform::Ref<Minigame>& minigame) { HandleWinScreenDismissed(minigame.Get()); }));
}

void NeedsUIHandler::OnDisable() {
    subscriptions.clear();
}

// The handle is kept so that a level-up during the wait can stop this first build.
void NeedsUIHandler::Start() {
    rebuildRoutine = StartRoutine(BuildAfterFrames(1));
}

Platform::Routine NeedsUIHandler::BuildAfterFrames(int frames) {
    // The game manager and the needs manager finish starting up first.
    for (int i = 0; i < frames; ++i) co_await Platform::NextFrame();
    // After a level-up the flag is still true from the earlier build, and InitNeeds would return
    // at once without this.
    isInitialized = false;
    InitNeeds();
}

void NeedsUIHandler::InitNeeds() {
    if (isInitialized) return;
    GameManager* manager = GameManager::Find();
    if (manager == nullptr) {
        Platform::Log::Error("Needs panel has no game manager to read the unlocked needs from");
        return;
    }
    if (!bound) {
        Platform::Log::Error("NeedsUIHandler has no view; the needs row is not built");
        return;
    }
    if (needUIElement == nullptr) {
        Platform::Log::Error("Needs panel has no element template");
        return;
    }
    // Set only past the checks above, so a call that failed on one of them can be repeated later.
    isInitialized = true;
    const std::vector<const NeedResourceData*>& unlocked = manager->GetUnlockedNeeds();
    if (SingleNeedSetup()) {
        int32_t index = Platform::Engine::Current().Store().GetInt(SaveLoadManager::TODAYS_NEED, 0);
        Platform::Log::Info("Loading curindex: " + std::to_string(index));
        if (unlocked.empty()) return;
        if (index < 0 || static_cast<size_t>(index) >= unlocked.size()) {
            // A save from a group with more needs: start the cycle again rather than read past the list.
            Platform::Log::Warning("Today's need index " + std::to_string(index) + " is outside the " +
                                   std::to_string(unlocked.size()) + " unlocked needs; using 0");
            index = 0;
        }
        singleNeed = unlocked[static_cast<size_t>(index)];
        AddEntry(*singleNeed);
        return;
    }
    for (const NeedResourceData* need : unlocked) AddEntry(*need);
}

// The tap action keeps the address of need, so the caller must pass a record that outlives the
// entry, not a temporary.
void NeedsUIHandler::AddEntry(const NeedResourceData& need) {
    // Templates spawn with a plain transform at the root, which a layout does not place; each entry is
    // therefore a slot the row lays out, named after the need so "NeedsPanel/focus" finds it, with the
    // element spawned at the slot's centre.
    Platform::GameObject& slot =
        Platform::GameObject::CreateWith<Platform::RectTransform>(need.name, view.horizontalLayout.Get());
    static_cast<Platform::RectTransform&>(slot.transform()).SetSizeDelta(entrySize);
    Platform::GameObject& entry = needUIElement->Spawn(&slot.transform());
    NeedUIElement* element = entry.GetComponentInChildren<NeedUIElement>(true);
    if (element == nullptr) {
        Platform::Log::Error("Need element template " + needUIElement->Name() + " has no NeedUIElement");
        return;
    }
    NeedsManager* needs = NeedsManager::Find();
    NeedResource* record = needs != nullptr ? needs->GetNeed(need) : nullptr;
    // The entry may outlive this handler by a frame; the handle reads as empty then.
    Platform::Ref<NeedsUIHandler> self(this);
    const NeedResourceData* data = &need;
    // A null record makes Init hide the element, while its slot stays in the row.
    element->Init(record, [self, data] {
        if (NeedsUIHandler* handler = self.Get()) handler->PlayRandomMinigame(*data);
    });
}

void NeedsUIHandler::DestroyEntries() {
    if (!bound) return;
    Platform::Transform& layout = *view.horizontalLayout;
    // Counting down keeps the remaining indices valid whether or not Destroy detaches a child at
    // once.
    for (int i = layout.ChildCount() - 1; i >= 0; --i) {
        Platform::GameObject& entry = layout.GetChild(i)->gameObject();
        // Hidden at once so the row never lays out old and new entries together.
        entry.SetActive(false);
        Platform::Destroy(entry);
    }
}

void NeedsUIHandler::HandleLevelUp() {
    DestroyEntries();
    // Two level-ups in quick succession would otherwise leave two waiting builds, each clearing
    // the flag and adding every entry.
    StopRoutine(rebuildRoutine);
    // Two frames: the managers rebuild their unlocked needs and records first.
    rebuildRoutine = StartRoutine(BuildAfterFrames(2));
}

void NeedsUIHandler::HandleWinScreenDismissed(Minigame* minigame) {
    if (!SingleNeedSetup() || minigame == nullptr) return;
    const DaySystem* days = DaySystem::Find();
    if (days == nullptr || !days->IsNeedMinigame(*minigame)) return;
    GameManager* manager = GameManager::Find();
    if (manager == nullptr) return;
    const std::vector<const NeedResourceData*>& unlocked = manager->GetUnlockedNeeds();
    if (unlocked.empty()) return;
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    // Widened to 64 bits first, so adding one to the largest stored value cannot overflow.
    const int64_t next = int64_t{store.GetInt(SaveLoadManager::TODAYS_NEED, 0)} + 1;
    // With three needs, a stored 2 gives next 3 and index 0; a stored -5 gives next -4, remainder
    // -1, and index 2.
    const auto count = static_cast<int64_t>(unlocked.size());
    // A damaged negative index wraps into the list as well.
    const auto index = static_cast<int32_t>(((next % count) + count) % count);
    // Must come before InitNeeds below, which reads the index back from the store.
    store.SetInt(SaveLoadManager::TODAYS_NEED, index);
    Platform::Log::Info("Setting current need index to " + std::to_string(index));
    singleNeed = unlocked[static_cast<size_t>(index)];
    DestroyEntries();
    isInitialized = false;
    InitNeeds();
}

void NeedsUIHandler::HandleGameStateChanged(GameState state) {
    if (!bound) return;
    // Only the group's values change. No object is deactivated here, so the subscription that
    // brings the row back stays in place.
    Platform::CanvasGroup& group = *view.needsGroup;
    if (state == GameState::ActiveTask) {
        group.alpha = 0.0f;
        group.blocksRaycasts = false;
        group.interactable = false;
    } else if (state == GameState::IdleTask) {
        group.alpha = 1.0f;
        group.blocksRaycasts = true;
        group.interactable = true;
    }
}

void NeedsUIHandler::PlayRandomMinigame(const NeedResourceData& need) {
    GameManager* manager = GameManager::Find();
    if (manager != nullptr && manager->CurrentGameState() == GameState::ActiveTask) return;
    // Raised before the launch checks, so listeners hear the tap even when this handler launches
    // nothing itself.
    OnNeedTapped(need);
    if (!launchMinigames || manager == nullptr) return;
    std::vector<int> choices = manager->GetMinigamesIndicesWhichIncreaseStat(need);
    Platform::Log::Info("List of " + std::to_string(choices.size()) + " minigames!");
    if (choices.empty()) {
        Platform::Log::Error("No minigame restores the need " + need.name);
        return;
    }
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    const std::string key = PrevMinigameKey(need);
    // The default -1 matches no index, so a need without a stored minigame keeps all its choices.
    const int32_t previous = store.GetInt(key, -1);
    // The same chore is not offered twice in a row, unless it is the only one.
    if (choices.size() > 1) {
        // With choices 0 and 2 and previous 0, only 2 is left. Without the size check, a lone
        // choice equal to previous would leave nothing to draw from.
        choices.erase(std::remove(choices.begin(), choices.end(), previous), choices.end());
    }
    const int chosen =
        choices[static_cast<size_t>(Platform::GameRandom().Range(0, static_cast<int>(choices.size())))];
    manager->GoToMinigame(chosen);
    // The stored number is a position in the manager's minigame list, so reordering that list
    // changes which minigame it excludes.
    store.SetInt(key, chosen);
}

}  // namespace Velmora
