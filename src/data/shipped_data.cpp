/*
 * Loads the shipped data sets in the order given and turns the first failure into a message. At
 * start-up the caller gets a result to act on, while RequireShippedData logs the fault and aborts.
 * Both create a fault recorder before calling a loader and read its first fault once the loader
 * returns false.
 */
#include "data/shipped_data.h"

#include <cstdlib>

#include "data/data_file.h"
#include "data/economy_data.h"
#include "data/experiment_group_data.h"
#include "data/idle_screen_data.h"
#include "data/minigame_data.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

namespace Velmora {

ShippedDataResult LoadShippedDataSets(std::span<const ShippedDataSet> sets) {
    for (const ShippedDataSet& set : sets) {
        DataFaultRecorder recorder;
        if (set.load()) continue;
        ShippedDataResult result;
        result.ok = false;
        result.message = recorder.First();
        // A loader may fail without recording a fault; the message then names the set's first
        // file, or "(shipped data)" for a set that lists none.
        if (result.message.empty()) {
            result.message = std::string(set.files.empty() ? "(shipped data)" : set.files.front()) +
                             ": (file): refused without a reason";
        }
        return result;
    }
    return {};
}

std::vector<ShippedDataSet> DataLayerShippedData() {
    // The order decides which fault is reported when several sets are broken.
    return {
        {{NEEDS_FILE, ECONOMY_FILE, JOBS_FILE}, LoadGameData},
        {{EXPERIMENT_GROUPS_FILE}, LoadShippedExperimentGroups},
        {{MINIGAMES_FILE}, LoadMinigameDefinitions},
        {{IDLE_SCREEN_FILE}, LoadIdleScreenTuning},
    };
}

bool ReadShippedFile(std::string_view file, std::string& text) {
    if (Platform::ReadAsset(file, text)) return true;
    return DataFail(file, "(file)", "missing or unreadable");
}

void RequireShippedData(bool (*load)(), std::string_view what) {
    DataFaultRecorder recorder;
    if (load()) return;
    Platform::Log::Error("Shipped data is broken (" + std::string(what) + "): " + recorder.First() +
                         "; stopping");
    std::abort();
}

}  // namespace Velmora
