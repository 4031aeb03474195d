#include "needs/day_system.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/save_load_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"

namespace Velmora {

Platform::StaticEvent<DayPhase> DaySystem::OnPhaseChanged;

namespace {

// A phase written by a newer or damaged save starts the day over rather than leaving it nowhere.
DayPhase PhaseFromSaved(int32_t value) {
    return value >= 0 && value <= static_cast<int32_t>(DayPhase::NewDay) ? static_cast<DayPhase>(value)
                                                                          : DayPhase::Start;
}

}  // namespace

void DaySystem::Awake() { ClaimInstance(); }

bool DaySystem::IsNeedMinigame(const MinigameDefinition& minigame) const {
    for (const auto& need : NeedMinigames()) {
        if (need != nullptr && need->GetData().uuid == minigame.uuid) return true;
    }
    return false;
}

void DaySystem::LoadData() {
    Platform::Log::Info("LOADING DATA");
    const Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    currentDay = store.GetInt(SaveLoadManager::CURRENT_DAY, 0);
    numWorkTasksCompleted = store.GetInt(SaveLoadManager::WORKTASKS_COMPLETED, 0);
    currentPhase = PhaseFromSaved(store.GetInt(SaveLoadManager::CURRENT_DAY_PHASE, 0));

    const std::string saved = store.GetString(SaveLoadManager::GENERATED_TASKS);
    if (!saved.empty()) {
        Platform::Log::Info("Loading work tasks: " + saved);
        std::vector<int32_t> plan;
        const auto size = static_cast<int32_t>(WorkMinigames().size());
        bool fits = true;
        std::string_view rest = saved;
        while (fits) {
            const size_t comma = rest.find(',');
            const std::string_view piece = rest.substr(0, comma);
            int32_t n = 0;
            const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
            // Pieces that are not numbers (the empty one after the last comma) are skipped.
            if (error == std::errc() && end == piece.data() + piece.size() && !piece.empty()) {
                if (n >= 0 && n < size && static_cast<int32_t>(plan.size()) < numWorkTasksPerDay) {
                    plan.push_back(n);
                } else {
                    fits = false;
                }
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (fits && static_cast<int32_t>(plan.size()) != numWorkTasksPerDay) {
            Platform::Log::Info("Unexpected number of tasks!? " + std::to_string(plan.size()));
            fits = false;
        }
        if (fits) {
            plannedWorkTaskIndices = std::move(plan);
        } else {
            plannedWorkTaskIndices.reset();
        }
    }
    dataLoaded = true;
}

const MinigameTemplate* DaySystem::GetWorkTask(int32_t index) {
    if (!dataLoaded) LoadData();
    if (!plannedWorkTaskIndices) {
        Platform::Log::Info("Need to generate tasks!");
        GeneratePlan();
    }
    if (index < 0 || index >= static_cast<int32_t>(plannedWorkTaskIndices->size())) return nullptr;
    const auto slot = static_cast<size_t>((*plannedWorkTaskIndices)[static_cast<size_t>(index)]);
    return slot < WorkMinigames().size() ? WorkMinigames()[slot].get() : nullptr;
}

void DaySystem::GeneratePlan() {
    Platform::Log::Info("Generating tasks!");
    std::vector<int32_t> plan;
    std::vector<int32_t> candidates;
    for (size_t i = 0; i < WorkMinigames().size(); ++i) candidates.push_back(static_cast<int32_t>(i));
    // A day repeats a work minigame only once the candidates run out.
    for (int32_t i = 0; i < numWorkTasksPerDay && !candidates.empty(); ++i) {
        const int k = Platform::GameRandom().Range(0, static_cast<int>(candidates.size()));
        plan.push_back(candidates[static_cast<size_t>(k)]);
        if (candidates.size() > 1) candidates.erase(candidates.begin() + k);
    }
    plannedWorkTaskIndices = std::move(plan);
    Save();
}

void DaySystem::Save() const {
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    store.SetInt(SaveLoadManager::CURRENT_DAY, currentDay);
    store.SetInt(SaveLoadManager::WORKTASKS_COMPLETED, numWorkTasksCompleted);
    store.SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(currentPhase));
    if (plannedWorkTaskIndices) {
        std::string text;
        for (const int32_t index : *plannedWorkTaskIndices) text += std::to_string(index) + ",";
        Platform::Log::Info("Saving work tasks: " + text);
        store.SetString(SaveLoadManager::GENERATED_TASKS, text);
    }
}

}  // namespace Velmora
