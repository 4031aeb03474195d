/*
 * Moves the game through the phases of a day, chooses the minigame to launch next, and keeps the
 * day, phase, work plan and play counts in the key-value store. UpdatePhase advances the phase
 * after a minigame; NextMinigame then draws from the morning list, the work plan or the chores for
 * a need. The plan is read from the store or generated when a work task is first asked for, and
 * EndDay makes a new one. It is saved as positions in the current work list, so UseLists has to
 * run before LoadData. Loading happens on demand in CurrentDay, TasksCompleted and GetWorkTask,
 * while the other methods use the fields as they stand.
 */
#include "needs/day_system.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/engine.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/sdk_manager.h"

namespace Velmora {

DayEvent DaySystem::OnPhaseChanged;

namespace {

// Flags are read at each use; without a group manager (a bare test engine) every flag is off.
ABVariables Flags() {
    const ABManager* ab = ABManager::Find();
    return ab != nullptr ? ab->CurrentABVars() : ABVariables{};
}

Platform::KeyValueStore& Store() { return Platform::Engine::Current().Store(); }

// The day goes into both the name and the value: day 3 sends "Complete.Day.3" with 3.0. Without an
// SDK manager nothing is sent.
void SendDayEvent(std::string_view name, int32_t day) {
    if (SDKManager* sdk = SDKManager::Find()) {
        sdk->SendDesignEvent(std::string(name) + std::to_string(day), static_cast<float>(day));
    }
}

// Accepts a piece only if all of it is a number that fits: "12" passes, while an empty piece,
// "12a" or an overflow fails. n can still be written on failure ("12a" leaves 12), so use it only
// when this returns true.
bool ParseIndex(std::string_view piece, int32_t& n) {
    if (piece.empty()) return false;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    return error == std::errc() && end == piece.data() + piece.size();
}

// Least played first, and a template never played before any played one: below 0 when a comes
// first, above 0 when b does, 0 when the counts cannot tell them apart.
int ComparePlays(const MinigameDefinition& a, const MinigameDefinition& b, const std::map<std::string, int32_t>& counts) {
    if (a.uuid == b.uuid) return 0;
    const auto ca = counts.find(a.uuid);
    const auto cb = counts.find(b.uuid);
    const bool hasA = ca != counts.end();
    const bool hasB = cb != counts.end();
    // Having no entry ranks ahead of any stored count, even a stored 0.
    if (hasA != hasB) return hasA ? 1 : -1;
    if (hasA && ca->second != cb->second) return ca->second < cb->second ? -1 : 1;
    return 0;
}

}  // namespace

const char* DayPhaseName(DayPhase phase) {
    switch (phase) {
        case DayPhase::Start: return "Start";
        case DayPhase::Middle: return "Middle";
        case DayPhase::End: return "End";
        case DayPhase::NewDay: return "NewDay";
    }
    return "Start";
}

void DaySystem::Awake() { ClaimInstance(); }

// Clearing the flag along with the subscription lets CountPlaysFrom subscribe again later.
void DaySystem::OnDestroy() {
    playSubscription = {};
    subscribedToMinigameComplete = false;
}

// Subscribes at most once, since a second subscription would count each play twice. While the flag
// is off it returns without marking itself done, so a later call can still subscribe.
void DaySystem::CountPlaysFrom(const PlaySource& source) {
    if (subscribedToMinigameComplete || !source || !Flags().choresImprovements1) return;
    playSubscription = source([this](const MinigameDefinition& minigame) { CountPlay(minigame); });
    subscribedToMinigameComplete = true;
}

// The map is created at the first play, and its mere presence switches GeneratePlan from random
// order to least played first. The new count reaches the store at the next Save.
void DaySystem::CountPlay(const MinigameDefinition& minigame) {
    if (!workTaskPlayInfo) workTaskPlayInfo.emplace();
    ++(*workTaskPlayInfo)[minigame.uuid];
}

int32_t DaySystem::PlayCount(const std::string& uuid) const {
    if (!workTaskPlayInfo) return 0;
    const auto found = workTaskPlayInfo->find(uuid);
    return found != workTaskPlayInfo->end() ? found->second : 0;
}

// Matches each name to the first built template with that minigameName and keeps the order of the
// list. A name left out moves the later entries up one place, which matters because the saved plan
// refers to work minigames by position.
void DaySystem::UseLists(const DayListsData& lists, const MinigameTemplates& built) {
    auto resolve = [&](const std::vector<std::string>& names, MinigameTemplates& out) {
        out.clear();
        for (const std::string& name : names) {
            const auto found = std::find_if(built.begin(), built.end(), [&](const Template& t) {
                return t != nullptr && t->GetData().minigameName == name;
            });
            if (found == built.end()) {
                Platform::Log::Error("The day lists name minigame \"" + name + "\", which this build has no "
                                     "template for; left out");
                continue;
            }
            out.push_back(*found);
        }
    };
    resolve(lists.dayStartMinigames, dayStartMinigames);
    resolve(lists.workMinigames, workMinigames);
    resolve(lists.needMinigames, needMinigames);
    resolve(lists.dayStartMinigames2, dayStartMinigames2);
    resolve(lists.workMinigames2, workMinigames2);
    resolve(lists.needMinigames2, needMinigames2);
    resolve(lists.workMinigames3, workMinigames3);
    resolve(lists.goToBedMinigames, goToBedMinigames);
    resolve(lists.needMinigames3, needMinigames3);
    resolve(lists.dayStartMinigames3, dayStartMinigames3);
    // LoadData checks the saved task count and the length of the saved plan against this number.
    numWorkTasksPerDay = lists.numWorkTasksPerDay;
}

// characterSelect outranks choresImprovements1 when both are on.
const MinigameTemplates& DaySystem::DayStartMinigames() const {
    const ABVariables flags = Flags();
    if (flags.characterSelect) return dayStartMinigames3;
    if (flags.choresImprovements1) return dayStartMinigames2;
    return dayStartMinigames;
}

// The positions in the saved plan refer to whichever list is chosen here, both when GeneratePlan
// writes them and when LoadData reads them.
const MinigameTemplates& DaySystem::WorkMinigames() const {
    const ABVariables flags = Flags();
    if (flags.choresImprovements2) return workMinigames3;
    if (flags.choresImprovements1) return workMinigames2;
    return workMinigames;
}

const MinigameTemplates& DaySystem::NeedMinigames() const {
    const ABVariables flags = Flags();
    if (flags.choresImprovements3) return needMinigames3;
    if (flags.choresImprovements1) return needMinigames2;
    return needMinigames;
}

// Compares uuids, not addresses, so a definition from another object still matches. It looks only
// in the chore list of the current flags.
bool DaySystem::IsNeedMinigame(const MinigameDefinition& minigame) const {
    for (const auto& need : NeedMinigames()) {
        if (need != nullptr && need->GetData().uuid == minigame.uuid) return true;
    }
    return false;
}

// Restores the day from the store. Each value is checked on its own and a bad one falls back to a
// default, so one damaged entry does not discard the rest.
void DaySystem::LoadData() {
    Platform::Log::Info("LOADING DATA");
    const Platform::KeyValueStore& store = Store();
    currentDay = store.GetInt(SaveLoadManager::CURRENT_DAY, 0);
    if (currentDay < 0) {
        Platform::Log::Warning("Saved day " + std::to_string(currentDay) + " is below 0; starting from day 0");
        currentDay = 0;
    }
    numWorkTasksCompleted = store.GetInt(SaveLoadManager::WORKTASKS_COMPLETED, 0);
    // The upper bound is included: after the day's last work task has been launched the count
    // equals numWorkTasksPerDay.
    if (numWorkTasksCompleted < 0 || numWorkTasksCompleted > numWorkTasksPerDay) {
        Platform::Log::Warning("Saved count of started work tasks " + std::to_string(numWorkTasksCompleted) +
                               " is outside 0 to " + std::to_string(numWorkTasksPerDay) + "; using 0");
        numWorkTasksCompleted = 0;
    }
    const int32_t phase = store.GetInt(SaveLoadManager::CURRENT_DAY_PHASE, 0);
    // Takes NewDay as the highest phase value, so a phase added after it would be rejected here
    // until this check is changed.
    if (phase >= 0 && phase <= static_cast<int32_t>(DayPhase::NewDay)) {
        currentPhase = static_cast<DayPhase>(phase);
    } else {
        // A phase written by a newer or damaged save starts the day over rather than leaving it nowhere.
        Platform::Log::Warning("Saved day phase " + std::to_string(phase) + " is unknown; starting the day over");
        currentPhase = DayPhase::Start;
    }

    // The plan is stored as positions with a comma after each, such as "2,0,5,". With three tasks
    // a day that reads as work minigames 2, 0 and 5, and the empty last piece is skipped. One
    // position out of range, or a wrong number of tasks, drops the whole plan, and GetWorkTask
    // then generates a new one.
    const std::string saved = store.GetString(SaveLoadManager::GENERATED_TASKS);
    if (!saved.empty()) {
        Platform::Log::Info("Loading work tasks: " + saved);
        const MinigameTemplates& work = WorkMinigames();
        const auto size = static_cast<int32_t>(work.size());
        MinigameTemplates plan;
        std::vector<int32_t> indices;
        bool fits = true;
        std::string_view rest = saved;
        while (fits) {
            const size_t comma = rest.find(',');
            int32_t n = 0;
            // Pieces that are not numbers (the empty one after the last comma) are skipped.
            if (ParseIndex(rest.substr(0, comma), n)) {
                if (n >= 0 && n < size && static_cast<int32_t>(indices.size()) < numWorkTasksPerDay) {
                    plan.push_back(work[static_cast<size_t>(n)]);
                    indices.push_back(n);
                } else {
                    fits = false;
                }
            }
            // With no comma left, the substr above has already taken the rest of the text, so the
            // last piece is done.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (fits && static_cast<int32_t>(plan.size()) != numWorkTasksPerDay) {
            Platform::Log::Info("Unexpected number of tasks!? " + std::to_string(plan.size()));
            fits = false;
        }
        // The templates and their positions are set or cleared together; Save writes the positions
        // and GetWorkTask reads the templates, so they must describe the same plan.
        if (fits) {
            plannedWorkTasks = std::move(plan);
            plannedWorkTaskIndices = std::move(indices);
        } else {
            plannedWorkTasks.reset();
            plannedWorkTaskIndices.reset();
        }
    }

    if (Flags().choresImprovements1 && store.HasKey(SaveLoadManager::WORKTASK_PLAYINFO)) {
        const std::string text = store.GetString(SaveLoadManager::WORKTASK_PLAYINFO);
        const std::optional<SaveableMinigamePlayInfo> info = Platform::JsonUtility::FromJson<SaveableMinigamePlayInfo>(text);
        if (info) {
            // Starts from an empty map, so counts from the store replace those in memory instead
            // of adding to them.
            workTaskPlayInfo.emplace();
            for (const MinigamePlayCount& entry : info->minigamePlayCounts) {
                (*workTaskPlayInfo)[entry.minigameUUID] = entry.playCount;
            }
        } else {
            // Counting starts over: the plan then takes the work minigames in random order again.
            Platform::Log::Warning("Saved play counts do not parse; counting from none: " + text);
            workTaskPlayInfo.reset();
        }
    }
    // Keeps the on-demand callers from loading again, which would overwrite changes not yet saved.
    dataLoaded = true;
}

int32_t DaySystem::CurrentDay() {
    if (!dataLoaded) LoadData();
    return currentDay;
}

// Counts work tasks handed out by NextMinigame, so a task still being played is already included.
int32_t DaySystem::TasksCompleted() {
    if (!dataLoaded) LoadData();
    return numWorkTasksCompleted;
}

// Returns the result of the last check. Only the first call checks by itself; after that
// UpdatePhase refreshes it.
bool DaySystem::HasLowNeed() {
    if (!hasPreviouslyCheckedNeeds) CheckLowNeeds();
    return hasLowNeed;
}

// Needs count only in Middle and End; in the other phases, or without a needs manager or player
// stats, the answer is false. The checked mark is set before those early returns, so that false is
// remembered until the next check.
void DaySystem::CheckLowNeeds() {
    hasLowNeed = false;
    hasPreviouslyCheckedNeeds = true;
    if (currentPhase != DayPhase::Middle && currentPhase != DayPhase::End) return;
    NeedsManager* needs = NeedsManager::Find();
    const PlayerStats* stats = PlayerStats::Find();
    if (needs == nullptr || stats == nullptr) return;
    const bool single = Flags().singleNeedSetup;
    // With the single-need flag on, only the need that singleNeed returns is looked at. If no such
    // function is set, shown is null, every need is passed over and none counts as low.
    const NeedResourceData* shown = single && singleNeed ? singleNeed() : nullptr;
    for (const NeedResourceData* data : UnlockedNeedsAtLevel(stats->CurrentLevel())) {
        if (data == nullptr || (single && data != shown)) continue;
        const NeedResource* need = needs->GetNeed(*data);
        if (need == nullptr || need->GetNormalizedValue() >= NeedsManager::LOW_NEED_FRACTION) continue;
        // A need no chore of this group restores cannot hold the day up: refusing work for it would
        // leave the player nothing to do for good.
        if (!HasChoreFor(*data)) {
            // insert reports whether the name is new, so the warning is logged once per need and
            // not at each check.
            if (needsWithoutChoreLogged.insert(data->name).second)
                Platform::Log::Warning("Need " + data->name + " is low but no chore restores it; work is not refused for it");
            continue;
        }
        hasLowNeed = true;
    }
}

// The pointers do not own the templates; they point to those held by the current chore list, so
// use them before UseLists replaces it.
std::vector<const MinigameTemplate*> DaySystem::ChoresFor(const NeedResourceData& need) const {
    const ABVariables flags = Flags();
    std::vector<const MinigameTemplate*> chores;
    for (const Template& chore : NeedMinigames()) {
        if (chore != nullptr && chore->GetData().DoesImproveNeed(need, flags)) chores.push_back(chore.get());
    }
    return chores;
}

bool DaySystem::HasChoreFor(const NeedResourceData& need) const { return !ChoresFor(need).empty(); }

// The phase is set before the event, so a listener that asks for it sees the new one. Nothing is
// stored here; the callers save afterwards.
void DaySystem::ChangePhase(DayPhase phase) {
    currentPhase = phase;
    OnPhaseChanged(phase);
}

void DaySystem::StartDay() {
    ChangePhase(DayPhase::Start);
    Save();
}

// The order matters: the completion event needs the old day number, and the plan must be made
// after the day has moved on. Ending day 4 with the flag on sends "Complete.Day.4" and then, from
// GeneratePlan, "Start.Day.5".
void DaySystem::EndDay() {
    if (Flags().choresImprovements1) SendDayEvent("Complete.Day.", currentDay);
    numWorkTasksCompleted = 0;
    currentDay += 1;
    ChangePhase(DayPhase::NewDay);
    Save();
    GeneratePlan();
}

// Advances the phase by at most one step after a minigame. Low needs are checked first, against
// the phase as it stood. A finished chore returns early, so it neither moves the day on nor saves.
void DaySystem::UpdatePhase(const MinigameDefinition* prevMinigame) {
    CheckLowNeeds();
    if (prevMinigame != nullptr && IsNeedMinigame(*prevMinigame)) return;
    switch (currentPhase) {
        case DayPhase::Start:
            ChangePhase(DayPhase::Middle);
            break;
        case DayPhase::Middle:
            // With three tasks a day, the phase stays Middle until a call finds the count at 3.
            if (numWorkTasksCompleted >= numWorkTasksPerDay) ChangePhase(DayPhase::End);
            break;
        case DayPhase::End:
            // End holds for as long as the count is above 0; EndDay clears the count and moves to
            // NewDay itself.
            if (numWorkTasksCompleted == 0) ChangePhase(DayPhase::NewDay);
            break;
        case DayPhase::NewDay:
            ChangePhase(DayPhase::Start);
            break;
    }
    Save();
    Platform::Log::Info(std::string("Switching to day phase: ") + DayPhaseName(currentPhase));
}

// Null means there is nothing to launch. In NewDay it refuses even a need; in other phases a need
// takes priority over the phase's own minigame. End has none of its own, and bedtime comes from
// RandomGoToBedMinigame.
const MinigameTemplate* DaySystem::NextMinigame(const NeedResourceData* need) {
    if (currentPhase == DayPhase::NewDay) {
        Platform::Log::Error("Need to update day state before calling this!");
        return nullptr;
    }
    if (need != nullptr) return NextChore(*need);
    switch (currentPhase) {
        case DayPhase::Middle: {
            // The count doubles as the index of the next task: after one launch it is 1, which is
            // the second entry of the plan.
            const MinigameTemplate* next = GetWorkTask(numWorkTasksCompleted);
            if (next == nullptr) {
                // The count only rises for a launch that happens, or the day would end on work never done.
                Platform::Log::Error("No planned work minigame " + std::to_string(numWorkTasksCompleted + 1) +
                                     " to launch!");
                return nullptr;
            }
            numWorkTasksCompleted += 1;
            Platform::Log::Info("Going to work task " + std::to_string(numWorkTasksCompleted) + " out of " +
                                std::to_string(numWorkTasksPerDay));
            return next;
        }
        case DayPhase::Start:
            return NextMorningMinigame();
        case DayPhase::End:
        case DayPhase::NewDay:
            break;
    }
    return nullptr;
}

// Picks a random chore for the need, leaving out the one picked last time unless it is the only
// one. The last pick is stored under a key made from the need's name, so each need has its own
// memory.
const MinigameTemplate* DaySystem::NextChore(const NeedResourceData& need) {
    std::vector<const MinigameTemplate*> candidates = ChoresFor(need);
    const std::string key = SaveLoadManager::PrevMinigameKey(need.name);
    const std::string previous = Store().GetString(key);
    if (!previous.empty() && candidates.size() > 1) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const MinigameTemplate* c) { return c->GetData().uuid == previous; });
        if (found != candidates.end()) candidates.erase(found);
    }
    if (candidates.empty()) {
        Platform::Log::Error("No valid minigames to launch!!!");
        return nullptr;
    }
    const int k = Platform::GameRandom().Range(0, static_cast<int>(candidates.size()));
    const MinigameTemplate* chosen = candidates[static_cast<size_t>(k)];
    Store().SetString(key, chosen->GetData().uuid);
    return chosen;
}

const MinigameTemplate* DaySystem::NextMorningMinigame() {
    Platform::Log::Info("Going to Day Start Minigame!");
    const MinigameTemplates& list = DayStartMinigames();
    if (list.empty()) {
        Platform::Log::Error("No wake-up minigame to launch!");
        return nullptr;
    }
    const auto length = static_cast<int32_t>(list.size());
    // The default of -1 makes the first turn start at entry 0.
    const int32_t previous = Store().GetInt(SaveLoadManager::PREV_MORNING_MINIGAME, -1);
    int32_t k = 0;
    if (Flags().choresImprovements1) {
        // The wake-up minigames take turns, in order.
        k = previous + 1 >= 0 && previous + 1 < length ? previous + 1 : 0;
    } else {
        k = Platform::GameRandom().Range(0, length);
        if (k == previous) k = (k + 1) % length;
    }
    // Taking turns in a list of three, a previous 2 gives 3, which is past the end and wraps to 0,
    // as does a stored value left from a longer list. In random order a repeat steps on to the
    // next entry; a list of one can only repeat.
    Store().SetInt(SaveLoadManager::PREV_MORNING_MINIGAME, k);
    return list[static_cast<size_t>(k)].get();
}

const MinigameTemplate* DaySystem::RandomGoToBedMinigame() const {
    if (goToBedMinigames.empty()) {
        Platform::Log::Error("No bedtime minigame to launch!");
        return nullptr;
    }
    const int k = Platform::GameRandom().Range(0, static_cast<int>(goToBedMinigames.size()));
    return goToBedMinigames[static_cast<size_t>(k)].get();
}

// Loads first, so a plan saved earlier is used before a new one is generated. GeneratePlan sets
// the plan even when it comes out empty, so reading its size below is valid and an empty plan just
// gives null.
const MinigameTemplate* DaySystem::GetWorkTask(int32_t index) {
    if (!dataLoaded) LoadData();
    if (!plannedWorkTasks) {
        Platform::Log::Info("Need to generate tasks!");
        GeneratePlan();
    }
    if (index < 0 || index >= static_cast<int32_t>(plannedWorkTasks->size())) return nullptr;
    return (*plannedWorkTasks)[static_cast<size_t>(index)].get();
}

void DaySystem::GeneratePlan() {
    const ABVariables flags = Flags();
    if (flags.choresImprovements1) SendDayEvent("Start.Day.", currentDay);
    Platform::Log::Info("Generating tasks!");
    const MinigameTemplates& work = WorkMinigames();
    // Least-played order needs both the flag and a count map; until a play is counted or counts
    // are loaded, the draw is random.
    const bool byPlayCount = flags.choresImprovements1 && workTaskPlayInfo.has_value();

    MinigameTemplates candidates;
    if (flags.choresImprovements1) {
        // Without player stats the level is taken as 1, so only minigames unlocked by then are
        // candidates.
        const int32_t level = PlayerStats::Find() != nullptr ? PlayerStats::Find()->CurrentLevel() : 1;
        for (const Template& t : work) {
            if (t != nullptr && t->GetData().UnlockLevel(flags) <= level) candidates.push_back(t);
        }
        if (byPlayCount) {
            // One random key per template breaks ties, so among equally played minigames every order
            // is as likely as another.
            std::map<const MinigameTemplate*, float> tieBreak;
            // The keys are drawn before the sort because the comparison must give the same answer
            // each time it sees a pair; drawing inside it would break the ordering
            // std::stable_sort requires.
            for (const Template& t : candidates) tieBreak[t.get()] = Platform::GameRandom().Value();
            std::stable_sort(candidates.begin(), candidates.end(), [&](const Template& a, const Template& b) {
                const int order = ComparePlays(a->GetData(), b->GetData(), *workTaskPlayInfo);
                return order != 0 ? order < 0 : tieBreak[a.get()] < tieBreak[b.get()];
            });
        }
    } else {
        // With the flag off, unlock levels are not considered.
        for (const Template& t : work) {
            if (t != nullptr) candidates.push_back(t);
        }
    }

    MinigameTemplates plan;
    std::vector<int32_t> indices;
    if (candidates.empty()) {
        Platform::Log::Error("No work minigame to plan the day with!");
    } else if (byPlayCount && static_cast<int32_t>(candidates.size()) < numWorkTasksPerDay) {
        Platform::Log::Warning("Fewer work minigames open than tasks in a day; the least played come round again");
    }
    for (int32_t i = 0; i < numWorkTasksPerDay && !candidates.empty(); ++i) {
        const auto count = static_cast<int32_t>(candidates.size());
        // By play count the sorted list is walked in rounds: two candidates and five tasks give 0,
        // 1, 0, 1, 0. Otherwise each draw is random and removed, except the last candidate: three
        // candidates and five tasks give three different minigames, the third of which also fills
        // the last two places.
        const int32_t k = byPlayCount ? i % count : Platform::GameRandom().Range(0, count);
        const Template chosen = candidates[static_cast<size_t>(k)];
        plan.push_back(chosen);
        // The position is looked up in the full work list, not among the candidates, whose order
        // and length differ; LoadData reads it against the full list. Candidates come from that
        // list, so a match is found.
        int32_t position = -1;
        for (size_t p = 0; p < work.size(); ++p) {
            if (work[p] == chosen) position = static_cast<int32_t>(p);
        }
        indices.push_back(position);
        // A day repeats a work minigame only once the candidates run out.
        if (!byPlayCount && candidates.size() > 1) candidates.erase(candidates.begin() + k);
    }
    plannedWorkTasks = std::move(plan);
    plannedWorkTaskIndices = std::move(indices);
    // Saved at once, so a restart finds the same plan. An empty plan is stored as empty text,
    // which LoadData ignores.
    Save();
}

// Writes the state LoadData reads back. Play counts are written only with the flag on and a map
// present, and the plan only if there is one; otherwise the stored value stays as it was.
void DaySystem::Save() const {
    Platform::KeyValueStore& store = Store();
    store.SetInt(SaveLoadManager::CURRENT_DAY, currentDay);
    store.SetInt(SaveLoadManager::WORKTASKS_COMPLETED, numWorkTasksCompleted);
    store.SetInt(SaveLoadManager::CURRENT_DAY_PHASE, static_cast<int32_t>(currentPhase));
    if (Flags().choresImprovements1 && workTaskPlayInfo) {
        SaveableMinigamePlayInfo info;
        for (const auto& [uuid, count] : *workTaskPlayInfo) info.minigamePlayCounts.push_back({uuid, count});
        store.SetString(SaveLoadManager::WORKTASK_PLAYINFO, Platform::JsonUtility::ToJson(info));
    }
    if (plannedWorkTaskIndices) {
        std::string text;
        for (const int32_t index : *plannedWorkTaskIndices) text += std::to_string(index) + ",";
        Platform::Log::Info("Saving work tasks: " + text);
        store.SetString(SaveLoadManager::GENERATED_TASKS, text);
    }
}

}  // namespace Velmora
