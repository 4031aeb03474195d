/*
 * Joins the loaders of several layers into one ordered list and runs it. The data layer's own sets
 * come first, then the single files, then the minigames' tuning files, and last a check that
 * claims no file.
 */
#include "content/shipped_data.h"

#include "character/character_creation_data.h"
#include "content/minigame_list.h"
#include "data/day_lists_data.h"
#include "data/furniture_data.h"
#include "figure/figure_animations.h"
#include "figure/figure_data.h"
#include "quests/quest_data.h"
#include "services/service_settings.h"

namespace Velmora {

std::vector<ShippedDataSet> ShippedDataSets() {
    std::vector<ShippedDataSet> sets = DataLayerShippedData();
    sets.push_back({{SERVICE_SETTINGS_FILE}, LoadServiceSettings});
    sets.push_back({{FURNITURE_FILE}, LoadFurnitureCatalogues});
    sets.push_back({{DAYS_FILE}, LoadDayListsData});
    sets.push_back({{QUESTS_FILE}, LoadQuestData});
    sets.push_back({{FIGURES_FILE}, LoadFigureData});
    sets.push_back({{FIGURE_ANIMATIONS_FILE}, LoadFigureAnimations});
    sets.push_back({{CHARACTER_CREATION_FILE}, LoadCharacterCreationData});
    // The tuning sets come from the minigame list itself, so they need no line of their own here.
    for (const ShippedDataSet& tuning : Content::Minigames().TuningSets()) sets.push_back(tuning);
    // Reads no file of its own: the authored minigames against the code that builds them.
    sets.push_back({{}, Content::EveryAuthoredMinigameIsRegistered});
    return sets;
}

// Loading stops at the first set that fails, so the list's order decides which fault is reported.
ShippedDataResult LoadShippedData() {
    const std::vector<ShippedDataSet> sets = ShippedDataSets();
    return LoadShippedDataSets(sets);
}

}  // namespace Velmora
