/*
 * Resolves which experiment group the player belongs to and hands out that group's flags. Create
 * makes the component and runs Init, which indexes the records and calls UpdateABGroups; that
 * takes the stored group name or draws a new group, and both paths go through SetGroup, which
 * changes the current group and the store together. The group is static while the records belong
 * to the instance, so CurrentABVars joins the two at each read. NextABGroup moves to another group
 * and reloads the game to apply it.
 */
#include "progression/ab_manager.h"

#include <algorithm>
#include <utility>

#include "debug/debug_menu.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

using Platform::Log;

ABGroupEvent ABManager::OnABGroupChanged;
// Static, so it can be read without an instance; until a manager has resolved the group it holds
// this starting value.
ABTESTGROUP ABManager::currentABGroup = ABTESTGROUP::TESTA_1;

namespace {

Platform::KeyValueStore& Store() {
    return Platform::Engine::Current().Store();
}

std::string NameOf(ABTESTGROUP group) {
    return std::string(ABGroupName(group));
}

}  // namespace

ABManager& ABManager::Create(const ExperimentGroupData& data) {
    if (ABManager* existing = Find()) {
        Log::Error("ABManager: one exists already; its group stays");
        return *existing;
    }
    // Held so that Awake has claimed the instance before Init runs, even when Create is called
    // during a scene build.
    Platform::Engine::WakeAtOnceScope wakeNow;
    Platform::GameObject& object = Platform::GameObject::Create("ABManager");
    Platform::DontDestroyOnLoad(object);
    ABManager& manager = object.AddComponent<ABManager>();
    // Both lists must be filled before Init, which builds its lookup from groups and may draw from
    // activeGroups.
    manager.activeGroups = data.activeGroups;
    manager.groups = data.groups;
    Log::Info("Creating AB Manager!");
    manager.Init();
    return manager;
}

void ABManager::Awake() { ClaimInstance(); }

void ABManager::OnDestroy() {
    debugMenuCreated.Reset();
    activeSceneChanged.Reset();
    // A surplus copy that never became the instance must not reset the group the real one
    // resolved.
    if (!IsInstance()) return;
    // The group belongs to the run that resolved it; the next run resolves it again from the store.
    currentABGroup = ABTESTGROUP::TESTA_1;
}

std::string ABManager::ABGroupString() {
    const ABManager* manager = Find();
    if (manager == nullptr || !manager->abGroupSet) return {};
    return NameOf(currentABGroup);
}

void ABManager::Init() {
    if (initialised) return;
    initialised = true;
    for (const ABVariables& record : groups) {
        // emplace keeps the first record of a group, so a repeated one is only logged.
        if (!allGroups.emplace(record.group, record).second) {
            Log::Error("ABManager: second record for " + NameOf(record.group) + " ignored");
        }
    }
    // Read before UpdateABGroups, because grouping a player writes this same key.
    newPlayer = !Store().HasKey(GROUP_ID_KEY);
    Log::Info(std::string("AB GROUP INIT, New Player: ") + (newPlayer ? "True" : "False"));
    debugMenuCreated =
        Quorvane::DebugMenu::DebugMenu::OnDebugMenuCreated.Subscribe([this] { HandleDebugMenu(); });
    UpdateABGroups();
}

void ABManager::UpdateABGroups() {
    if (abGroupSet) return;
    // Set before the work starts, so a second call returns at once and the player is not grouped
    // again.
    abGroupSet = true;
    std::string name;
    if (newPlayer) {
        newPlayer = false;
        name = GroupNewPlayer();
        Log::Info("New Player! Grouping to " + name);
    } else {
        if (!Store().HasKey(GROUP_ID_KEY)) {
            abDebugText = "NO AB GROUP!";
            return;
        }
        name = Store().GetString(GROUP_ID_KEY);
        if (const auto group = ParseABGroup(name)) {
            Log::Info("Newest grouping: " + name);
            SetGroup(*group);
        } else {
            Log::Error("FAILED TO PARSE!");
            Log::Warning("ABManager: stored group \"" + name + "\" is no group name; grouping afresh");
            name = GroupNewPlayer();
            Log::Info("Grouping to " + name);
            Log::Info("Newest grouping: " + name);
        }
    }
    SetDebugText(name);
}

std::string ABManager::GroupNewPlayer() {
    if (activeGroups.empty()) {
        // Nothing to choose from: the first group is the plain game, and every build has its record.
        Log::Error("ABManager: no active groups; grouping to " + NameOf(ABTESTGROUP::TESTA_1));
        SetGroup(ABTESTGROUP::TESTA_1);
        return NameOf(ABTESTGROUP::TESTA_1);
    }
    // The second of the minute, 0 to 59, serves as the draw: with 4 active groups, second 37 gives
    // 37 % 4 = 1, the second entry.
    const int seconds = Platform::CurrentClock().Now().Second();
    const ABTESTGROUP group = activeGroups[static_cast<size_t>(seconds) % activeGroups.size()];
    SetGroup(group);
    const std::string name = NameOf(group);
    Log::Info("New Player grouped as: " + name);
    return name;
}

void ABManager::SetGroup(ABTESTGROUP group) {
    // Checked ahead of both writes, so a bad value changes neither the memory nor the store.
    if (!IsABGroup(group)) {
        Log::Error("ABManager: " + std::to_string(static_cast<int32_t>(group)) + " is no group; keeping " +
                   NameOf(currentABGroup));
        return;
    }
    currentABGroup = group;
    Store().SetString(GROUP_ID_KEY, ABGroupName(group));
}

void ABManager::ForceSaveGroupID() {
    // Writes the group held in memory without changing it, so a store that was wiped gets its key
    // back and the next start does not draw again.
    Store().SetString(GROUP_ID_KEY, ABGroupName(currentABGroup));
}

ABVariables ABManager::CurrentABVars() const {
    const auto found = allGroups.find(currentABGroup);
    if (found != allGroups.end()) return found->second;
    // Read every frame by several callers: say it once, then play the group as the plain game.
    if (!missingRecordLogged) {
        missingRecordLogged = true;
        Log::Error("ABManager: no record for " + NameOf(currentABGroup) + "; every flag reads as off");
    }
    // Only the group is filled in; the flags keep their defaults.
    ABVariables plain;
    plain.group = currentABGroup;
    return plain;
}

void ABManager::NextABGroup() {
    if (activeGroups.empty()) {
        Log::Error("ABManager: no active groups to cycle through");
        return;
    }
    // A group outside the active list goes to entry 0. Otherwise the step wraps: with 3 groups,
    // index 2 gives (2 + 1) % 3 = 0.
    const auto at = std::find(activeGroups.begin(), activeGroups.end(), currentABGroup);
    const size_t next = at == activeGroups.end()
                            ? 0
                            : (static_cast<size_t>(at - activeGroups.begin()) + 1) % activeGroups.size();
    SetGroup(activeGroups[next]);
    SetDebugText(ABGroupName(activeGroups[next]));
    // Subscribed before the load is requested, so the scene change it causes cannot be missed.
    activeSceneChanged = Platform::SceneManager::OnActiveSceneChanged().Subscribe(
        [this](const Platform::Scene&, const Platform::Scene&) {
            // Dropping the subscription makes this a one-shot: later scene changes do not announce
            // a group change.
            activeSceneChanged.Reset();
            OnABGroupChanged.Invoke();
        });
    Platform::SceneManager::LoadScene(0);
}

void ABManager::SetDebugText(std::string_view name) {
    abDebugText = "<size=60%>AB GROUP:</size>\n" + std::string(name);
}

void ABManager::HandleDebugMenu() {
    // The menu has no items to add to yet: its group button (labelled abDebugText, running NextABGroup)
    // joins here once the menu can hold buttons.
}
