#include "content/minigame_list.h"

#include "core/game_manager.h"
#include "data/data_file.h"
#include "data/day_lists_data.h"
#include "data/minigame_data.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/alarm_tuning.h"
#include "minigames/home/coffee/coffee_template.h"
#include "minigames/home/coffee/coffee_tuning.h"
#include "minigames/work/customer_service/customer_service_data.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "needs/day_system.h"
#include "platform/log/log.h"

namespace Velmora::Content {

const MinigameRegistry& Minigames() {
    // One line per minigame: its minigameName in data/minigames.json, its template builder and its
    // tuning file, if it has one.
    static const MinigameRegistry registry({
        {"Coffee", &CoffeeMinigame::MakeCoffeeTemplate,
         ShippedDataSet{{CoffeeMinigame::COFFEE_FILE}, CoffeeMinigame::LoadShippedCoffeeTuning}},
        {"Alarm", &AlarmMinigame::MakeAlarmTemplate,
         ShippedDataSet{{AlarmMinigame::ALARM_FILE}, AlarmMinigame::LoadShippedAlarmTuning}},
        {"Customer Service", &CustomerServiceMinigame::MakeCustomerServiceTemplate,
         ShippedDataSet{{CustomerServiceMinigame::CUSTOMER_SERVICE_FILE},
                        CustomerServiceMinigame::LoadShippedCustomerServiceData}},
    });
    return registry;
}

bool RegisterMinigames(GameManager& manager) {
    const MinigameRegistryReport report = Minigames().BuildTemplates(MinigameDefinitions(), manager.minigames);
    if (manager.minigames.empty()) Platform::Log::Error("No minigames: tapping a need will launch nothing");
    // The day system sits on the game manager's object; while the scene is still being built it has
    // not woken, so it is not yet found as the single instance.
    if (DaySystem* days = manager.GetComponent<DaySystem>()) days->UseLists(DayLists(), manager.minigames);
    return report.DataComplete();
}

bool EveryAuthoredMinigameIsRegistered() {
    for (const MinigameDefinition& definition : MinigameDefinitions()) {
        if (Minigames().Find(definition.minigameName) == nullptr) {
            return DataFail(MINIGAMES_FILE, "minigames \"" + definition.minigameName + "\"",
                            "no minigame is registered under this name");
        }
    }
    return true;
}

}  // namespace Velmora::Content
