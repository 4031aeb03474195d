#pragma once
// The pacing simulator's player: the real game on the headless backend, played by a seeded bot that
// taps, plays minigames, buys work tasks and furniture, takes promotions and, for a casual player,
// leaves the game and comes back. Everything it does goes through the game's own operations, so the
// figures it gives are the game's.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/store/open_store.h"
#include "platform/text/culture.h"
#include "sim_furniture.h"
#include "sim_quests.h"

namespace Platform {
class GameObject;
class HeadlessApp;
class InterfaceSystems;
}  // namespace Platform

namespace Velmora {
class Minigame;
}

namespace VelmoraSim {

struct Profile {
    std::string name;
    double tapsPerSecond = 0.0;
    // Besides restoring a low need, a minigame now and then.
    double minigamesPerMinute = 0.0;
    // A need below this share of its maximum sends the bot to a minigame that restores it.
    float lowNeedLine = 0.6f;
    double playSecondsMin = 15.0;
    double playSecondsMax = 60.0;
    // How long the result screen is read before its continue button is pressed.
    double resultSeconds = 3.0;
    // Weights of 0, 1, 2 and 3 stars.
    std::vector<double> gradeWeights;
    // Zero: one session without a pause. Otherwise this many sessions a day.
    int sessionsPerDay = 0;
    double sessionMinutesMin = 0.0;
    double sessionMinutesMax = 0.0;
};

// "engaged" or "casual"; false for any other name.
bool ProfileByName(const std::string& name, Profile& out);

struct Options {
    Profile profile;
    uint64_t seed = 1;
    double durationSeconds = 7.0 * 86400.0;
    float frameTime = 1.0f / 30.0f;
    std::string outDir = "sim_out";
    std::string group = "TESTA_1";
    bool plot = true;
    // Stop once this many promotions have come (the checks need nothing more); 0 plays on.
    int stopAfterPromotions = 0;
    // What-if: a need that no minigame restores yet is refilled after a minigame played in its stead,
    // as if its own minigame existed. Off: such a need falls for good and, below half, blocks promotions.
    bool standInRestorers = false;
    FurniturePolicy furniture;
    // Play on for this long at the top job instead of stopping when it is reached (its pieces and its
    // earnings are only seen then).
    double topLevelSeconds = 0.0;
};

struct Sample {
    double gameSeconds = 0.0;
    int32_t money = 0;
    float moneyPerSecond = 0.0f;
    int32_t level = 1;
    std::vector<float> needs;  // normalised, in the authored order; -1 when not live
    int32_t purchases = 0;
    int32_t furnitureOwned = 0;
    int32_t session = 0;
};

struct Promotion {
    int32_t level = 0;       // the level reached
    double gameSeconds = 0;  // since the first start, absences included
    double playSeconds = 0;  // time in the game only
};

// One quest of a level's set and when it was done (negative: not done when the run ended).
struct QuestRecord {
    std::string uuid;
    std::string name;
    int32_t triggerValue = 1;
    double donePlaySeconds = -1.0;
};

// A chores-mode day as the bot played it, from its first minigame to the morning after.
struct DayRecord {
    int32_t day = 0;  // as the day button shows it, from 1
    double startPlaySeconds = 0.0;
    double playSeconds = 0.0;
    int32_t minigames = 0;
    int32_t chores = 0;
    int32_t level = 1;  // at the day's end
};

// A level's quest set in a questSystem group, from the moment the bot first saw it.
struct QuestSet {
    int32_t level = 0;
    double startPlaySeconds = 0.0;
    double startGameSeconds = 0.0;
    double donePlaySeconds = -1.0;  // every quest done
    double doneGameSeconds = -1.0;
    std::vector<QuestRecord> quests;
};

struct Result {
    std::vector<std::string> needNames;
    std::vector<Sample> samples;
    std::vector<Promotion> promotions;
    double gameSeconds = 0.0;
    double playSeconds = 0.0;
    int64_t frames = 0;
    int32_t minigamesPlayed = 0;
    int32_t purchases = 0;
    std::vector<FurniturePurchase> furniture;
    // The group's flags as the game read them.
    ABVariables group;
    std::vector<QuestSet> questSets;
    int64_t offlineCollected = 0;
    int32_t sessions = 0;
    // The first need found low with no minigame to restore it, if any.
    std::string unrestorableNeed;
    // choresMode groups: each day played to its end.
    std::vector<DayRecord> days;
};

class Simulation {
public:
    explicit Simulation(Options options);
    ~Simulation();
    Result Run();

private:
    void Launch(const Platform::DateTime& at);
    void Leave();
    // Plays until the session's end (or the run's); false when the run is over.
    bool PlaySession(double seconds);
    void Tick();
    bool PressIfShown(const std::string& path);
    void BuyCheapestFirst();
    void BuyFurniture();
    void TakePromotion();
    // questSystem groups: the level's set, read as a player reads the quest list.
    void ServeQuests();
    void OnQuestDone();
    // What the open quests ask for now (nothing once the set is done).
    QuestWants OpenQuests() const;
    // Makes the purchases the open quests ask for while they are affordable; true while the player is
    // saving for one (nothing else is bought meanwhile).
    bool BuyForQuests();
    bool MaybeStartQuestMinigame(const QuestWants& wants);
    void TakeQuestPromotion();
    void RecordPromotion();
    void PressLevelUpContinue();
    bool MaybeStartMinigame();
    void StartMinigame(int index);
    void EndMinigameWhenDue();
    // Presses the result screen's continue once it has been read.
    void ContinueWhenRead();
    void RefillStandInNeed();
    // choresMode groups: the day button, chores for low needs, and the minigames they launch.
    void ChoresTick();
    void BeginChoresPlay();
    // The running minigame is the alarm: it is played through by a drag; false otherwise.
    bool PlayAlarm();
    void NoteDay();
    void NoteLevel();
    Velmora::Minigame* RunningMinigame() const;
    bool TapsStillPay(Platform::GameObject& desk) const;
    void ScheduleTaps(int frames);
    void Record();
    bool Done() const;
    double Uniform(double lo, double hi);

    Options options;
    std::mt19937_64 rng;
    std::shared_ptr<Platform::MemoryStoreDisk> disk = std::make_shared<Platform::MemoryStoreDisk>();
    std::unique_ptr<Platform::HeadlessApp> app;
    std::unique_ptr<Platform::InterfaceSystems> interface;
    Platform::DateTime firstStart;
    Platform::DateTime wallNow;
    Result result;
    double playSeconds = 0.0;
    double nextSample = 0.0;
    double tapCredit = 0.0;
    // The running play: when it ends and whether the bot has ended it yet.
    bool inMinigame = false;
    bool minigameEnded = false;
    double minigameEndsAt = 0.0;
    double continueAt = 0.0;
    int tickFrames = 1;
    // The need the running play stands in for, if any.
    std::string standInNeed;
    // The quest system's completion event of this session, and the level whose set is all done.
    Platform::Subscription questCompleted;
    int32_t questSetDoneAtLevel = 0;
    // choresMode groups: the day counter and level last seen, and the day being played.
    int32_t seenDay = -1;
    // The drag could not finish the running alarm: it is ended by force instead.
    bool alarmGivenUp = false;
    int32_t seenLevel = 0;
    DayRecord currentDay;
};

double GameSeconds(const Platform::DateTime& from, const Platform::DateTime& to);
// "4m05s", "2h03m10s", "3d 04h10m".
std::string FormatDuration(double seconds);

}  // namespace VelmoraSim
