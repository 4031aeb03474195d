#pragma once
// Which experiment group the player is in, and that group's flags. The group is chosen once for a new
// player, stored, and kept for the life of the saved game; every flag is read through CurrentABVars at
// the moment it matters, so a debug group change takes effect everywhere after the reload.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ab_test_group.h"
#include "data/experiment_group_data.h"
#include "data/save_load_manager.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

using ABGroupEvent = Platform::StaticEvent<>;

class ABManager : public Platform::Component, public Platform::SingleInstance<ABManager> {
public:
    static constexpr std::string_view GROUP_ID_KEY = SaveLoadManager::GROUP_ID;
    // Raised once the game has reloaded after a debug group change.
    static ABGroupEvent OnABGroupChanged;

    std::vector<ABTESTGROUP> activeGroups;
    std::vector<ABVariables> groups;
    std::map<ABTESTGROUP, ABVariables> allGroups;
    bool abGroupSet = false;
    bool newPlayer = false;
    std::string abDebugText;

    // Makes the instance from these groups on a new object that survives scene loads, and resolves the
    // player's group at once, so every flag read after this is the player's.
    static ABManager& Create(const ExperimentGroupData& data);

    static ABTESTGROUP CurrentABGroup() { return currentABGroup; }
    static void SetCurrentABGroup(ABTESTGROUP group) { currentABGroup = group; }
    // The current group's member name; empty until the group has been resolved this run.
    static std::string ABGroupString();

    ABVariables CurrentABVars() const;
    void SetGroup(ABTESTGROUP group);
    void ForceSaveGroupID();
    std::string GroupNewPlayer();
    void UpdateABGroups();
    void NextABGroup();
    void Init();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleDebugMenu();
    void SetDebugText(std::string_view name);

    static ABTESTGROUP currentABGroup;

    bool initialised = false;
    mutable bool missingRecordLogged = false;
    Platform::Subscription debugMenuCreated;
    Platform::Subscription activeSceneChanged;
};
