/*
 * Makes the service, experiment and player instances in the order they need each other, skipping
 * those already there, so a repeated call creates nothing twice.
 */
#include "progression/persistent_instances.h"

#include "data/experiment_group_data.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/sdk_manager.h"

namespace Velmora {

void CreatePersistentInstances() {
    if (SDKManager::Find() == nullptr) SDKManager::Create();
    if (ABManager::Find() == nullptr) ABManager::Create(LoadExperimentGroupData());
    if (PlayerStats::Find() == nullptr) PlayerStats::CreateFromGameData();
}

}  // namespace Velmora
