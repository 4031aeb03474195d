/*
 * Plays the game headless as a seeded player would, partly by taps on what the screen shows and
 * partly by direct calls for purchases and minigames, and gathers what happened in one Result. Run
 * divides the game time into sessions, and each goes through Launch, PlaySession and Leave. The
 * store, the clock reading and the result live in the Simulation, so they carry over while the app
 * is rebuilt for each session. Inside a session Tick makes one round of decisions, then steps the
 * app by a fixed number of frames and moves playSeconds on. Random choices of the bot come from
 * one generator, so the order of draws is part of what a seed means.
 */
#include "sim_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/idle_earnings_view.h"
#include "content/level_up_screen_view.h"
#include "content/promotion_popup_view.h"
#include "content/quest_panel_view.h"
#include "content/revenue_bar_view.h"
#include "content/idle_screen.h"
#include "content/scenes.h"
#include "minigames/framework/win_lose_view.h"
#include "core/game_manager.h"
#include "core/promotion_rule.h"
#include "core/tap_to_earn.h"
#include "data/economy_data.h"
#include "data/save_load_manager.h"
#include "furniture/furniture_rules.h"
#include "minigames/framework/minigame.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "quests/quest_system.h"
#include "sim_screen.h"
#include "ui/chores_mode.h"

namespace VelmoraSim {

using namespace Velmora;

namespace {

// The bot decides this often; taps are spread over the frames in between.
constexpr double TICK_SECONDS = 0.5;
// Measured in play time. With half-second ticks that is about one sample in ten ticks; promotions
// and the end of a fully played session add samples of their own.
constexpr double SAMPLE_SECONDS = 5.0;

std::string OfflineContinue() {
    return Overlay(Content::IDLE_EARNINGS) + "/" + Content::IDLE_EARNINGS_CONTINUE;
}
// The container, not the button, is what tells the bot that the offline earnings pop-up is up;
// while it shows, no work taps are scheduled.
std::string OfflinePopup() { return Overlay(Content::IDLE_EARNINGS) + "/" + Content::IDLE_EARNINGS_CONTAINER; }

// The level-up screen's continue button, which the bot presses after each promotion.
const std::string LEVEL_UP_CONTINUE = Overlay(Content::LEVELUP_CONTINUE);

}  // namespace

// Fills a local profile and copies it out only for a known name, so a false result leaves out
// unchanged. Fields a branch does not set keep the defaults of Profile.
bool ProfileByName(const std::string& name, Profile& out) {
    Profile p;
    p.name = name;
    if (name == "engaged") {
        // Plays without a pause, taps steadily, keeps its needs up and gets three stars.
        p.tapsPerSecond = 3.0;
        p.minigamesPerMinute = 0.5;
        p.lowNeedLine = 0.6f;
        // The position is the success amount, 0 to 3, and the value its weight: here 2 comes up in
        // 20 percent of the minigames and 3 in 80 percent, a mean of 2.8.
        p.gradeWeights = {0.0, 0.0, 0.2, 0.8};
    } else if (name == "casual") {
        // Three short visits a day; taps more lazily and mostly gets two stars.
        p.tapsPerSecond = 1.5;
        p.minigamesPerMinute = 0.3;
        p.lowNeedLine = 0.55f;
        // Here 1, 2 and 3 come up with 10, 70 and 20 percent, a mean of 2.1.
        p.gradeWeights = {0.0, 0.1, 0.7, 0.2};
        p.resultSeconds = 5.0;
        p.sessionsPerDay = 3;
        p.sessionMinutesMin = 5.0;
        p.sessionMinutesMax = 10.0;
    } else {
        return false;
    }
    out = p;
    return true;
}

double GameSeconds(const Platform::DateTime& from, const Platform::DateTime& to) {
    return Platform::DateTime::SecondsBetween(from, to);
}

// The generator is seeded from the member, as the parameter has been moved from by then. That
// works only while options is declared ahead of rng in the class, because members are initialised
// in declaration order.
Simulation::Simulation(Options o) : options(std::move(o)), rng(options.seed) {
    // Day one begins at eight in the morning; the first visit falls a little after it.
    firstStart = *Platform::DateTime::FromParts(2026, 1, 5, 8, 0, 0, 0, 0);
    wallNow = firstStart;
    // Frames per decision: 0.5 s at 1/30 s per frame gives 15. The floor of 1 keeps time moving
    // for a very long frame time; with 0 frames PlaySession would not end.
    tickFrames = std::max(1, static_cast<int>(std::lround(TICK_SECONDS / options.frameTime)));
    // Record walks the same list in the same order, which is what ties the n-th need value of a
    // sample to the n-th name.
    for (const NeedResourceData& need : GameData().needs.needs) result.needNames.push_back(need.name);
}

Simulation::~Simulation() {
    // The interface was built on the app's engine, so it has to go first. Leave keeps the same
    // order.
    interface.reset();
    app.reset();
}

// Draws from the shared generator. An added, dropped or reordered draw changes every later
// decision of a run with the same seed. lo must not be above hi.
double Simulation::Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

// Starts the game as a fresh process would, at the given time and on the store the earlier
// sessions used. The group and the character flag must be in the store before the first scene
// loads, and the scenes must be registered before one is loaded.
void Simulation::Launch(const Platform::DateTime& at) {
    Platform::HeadlessSettings settings;
    settings.frameTime = options.frameTime;
    // sessions is raised further down, so it still counts the earlier launches: with seed 1 the
    // sessions get 1, 2, 3 and so on. Each visit differs, yet the whole run can be repeated.
    settings.randomSeed = options.seed + static_cast<uint64_t>(result.sessions);
    settings.store = Platform::OpenMemoryStore(disk);
    settings.startTime = at;
    app = std::make_unique<Platform::HeadlessApp>(std::move(settings));
    // The experiment group is chosen before the game first reads it, as a new install would have it.
    if (!app->GetEngine().Store().HasKey(ABManager::GROUP_ID_KEY))
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, options.group);
    // The bot plays the job, not the creation screen: its player has made their character.
    if (!app->GetEngine().Store().HasKey(SaveLoadManager::CHARSELECTDONE))
        app->GetEngine().Store().SetInt(SaveLoadManager::CHARSELECTDONE, 1);
    interface = std::make_unique<Platform::InterfaceSystems>(app->GetEngine());
    Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(1);
    result.group = ABManager::Instance().CurrentABVars();
    ++result.sessions;
    // A minigame cut off by the end of the last visit does not live on in the new app, so the
    // bot's flags start clean.
    inMinigame = false;
    minigameEnded = false;
}

void Simulation::Leave() {
    // The time has to be taken while the app still exists; the next Launch starts from it.
    wallNow = app->Clock().Now();
    // The subscription belongs to this app's quest system and its callback captures this object,
    // so it is dropped before the app goes. ServeQuests subscribes again in the next session.
    questCompleted.Reset();
    // A real quit: the game records its suspend time and needs.
    app->Quit();
    interface.reset();
    app.reset();
}

// Ends the run at whichever comes first: the game time is used up, the promotions a check asked
// for have come, or the bot has played topLevelSeconds at the top job. It reads wallNow, so
// callers refresh that beforehand.
bool Simulation::Done() const {
    if (GameSeconds(firstStart, wallNow) >= options.durationSeconds) return true;
    if (options.stopAfterPromotions > 0 && result.promotions.size() >= static_cast<size_t>(options.stopAfterPromotions))
        return true;
    // Each level above the first takes one promotion, so fewer than MAX_LEVEL - 1 of them means
    // the top job is not reached yet.
    if (result.promotions.size() < static_cast<size_t>(PlayerStats::MAX_LEVEL - 1)) return false;
    // With 0 the run stops as soon as the last promotion is recorded; "--top-minutes 10" plays on
    // for 600 s of play time.
    return playSeconds - result.promotions.back().playSeconds >= options.topLevelSeconds;
}

Result Simulation::Run() {
    // Without daily visits the whole duration is one session; Done can still end it early.
    if (options.profile.sessionsPerDay <= 0) {
        Launch(wallNow);
        PlaySession(options.durationSeconds);
        Leave();
    } else {
        // Visits spread over the waking day (8:00 to 22:00), each at a random time in its share of it.
        const int n = options.profile.sessionsPerDay;
        const double dayStart = 8.0 * 3600.0, waking = 14.0 * 3600.0;
        for (int day = 0; !Done(); ++day) {
            for (int s = 0; s < n && !Done(); ++s) {
                // With three visits each share of the 14 waking hours is 16800 s, or 4 h 40 min.
                const double slot = waking / n;
                const double minutes = Uniform(options.profile.sessionMinutesMin, options.profile.sessionMinutesMax);
                // The session length is taken off the share, so a visit starts early enough to end
                // inside it. A 10-minute visit starts 0 to 16200 s into its share, and the last
                // one is over by about 22:00. The share must stay longer than the longest session,
                // or the range would be negative.
                const double offset = dayStart + slot * s + Uniform(0.0, slot - minutes * 60.0);
                // Example: day 1, second visit, 600 s drawn. The offset is 28800 + 16800 + 600 =
                // 46200, and at becomes 86400 + 46200 - 28800 = 103800 s after the first start.
                const double at = day * 86400.0 + offset - 8.0 * 3600.0;  // from the first start at 8:00
                const double wait = at - GameSeconds(firstStart, wallNow);
                // Moves the clock forward only. If the last visit ran past the drawn start, the
                // next one begins at once.
                if (wait > 0) wallNow = wallNow.AddSeconds(wait);
                // Leaves only the inner loop; the outer one then stops because Done sees the same
                // time. A visit that would start after the end is not launched.
                if (GameSeconds(firstStart, wallNow) >= options.durationSeconds) break;
                Launch(wallNow);
                PlaySession(minutes * 60.0);
                Leave();
            }
        }
    }
    result.gameSeconds = GameSeconds(firstStart, wallNow);
    result.playSeconds = playSeconds;
    return result;
}

// Plays until playSeconds has grown by the given amount. It returns false, without a closing
// sample, when Done ends the run first. playSeconds runs on across sessions, hence the end
// computed from its current value.
bool Simulation::PlaySession(double seconds) {
    const double end = playSeconds + seconds;
    // Makes the first Tick of every session take a sample, so the state right after an absence is
    // on record.
    nextSample = 0.0;
    while (playSeconds < end) {
        wallNow = app->Clock().Now();
        if (Done()) return false;
        Tick();
    }
    wallNow = app->Clock().Now();
    Record();
    return true;
}

// Only puts a tap on the script; the game reacts when frames run. A caller that needs the outcome
// at once follows it with RunScript. The Shown test comes first because the object found by the
// path is dereferenced.
bool Simulation::PressIfShown(const std::string& path) {
    if (!Shown(path)) return false;
    app->Script().Tap(OnScreen(*Platform::GameObject::FindByPath(path)));
    return true;
}

void Simulation::Tick() {
    GameManager& manager = GameManager::Instance();
    PlayerStats& stats = PlayerStats::Instance();
    if (playSeconds >= nextSample) {
        Record();
        nextSample = playSeconds + SAMPLE_SECONDS;
    }

    if (Shown(OfflinePopup())) {
        // The amount collected is taken as the change in the balance, so the tap has to be played
        // out before the second reading.
        const int32_t before = stats.Money();
        PressIfShown(OfflineContinue());
        app->RunScript();
        result.offlineCollected += stats.Money() - before;
    }
    PressLevelUpContinue();

    // Tested first, so a group with both chores mode and quests is played as chores.
    if (ABManager::Instance().CurrentABVars().choresMode) {
        ChoresTick();
    } else if (manager.CurrentGameState() == GameState::ActiveTask || inMinigame) {
        EndMinigameWhenDue();
        ContinueWhenRead();
        if (minigameEnded && manager.CurrentGameState() == GameState::IdleTask && !manager.activeMiniGame) {
            inMinigame = false;
            minigameEnded = false;
            RefillStandInNeed();
        }
    } else if (ABManager::Instance().CurrentABVars().questSystem) {
        ServeQuests();
        // True means a quest still wants a purchase that did not go through, mostly for lack of
        // money. The ordinary shopping is skipped then, so that it does not spend the savings.
        if (!BuyForQuests()) {
            BuyCheapestFirst();
            BuyFurniture();
        }
        // After the purchases, since one of them may have completed the set.
        TakeQuestPromotion();
        // A minigame a quest asks for goes before one for a low need, and the desk is tapped only
        // if neither started.
        if (!MaybeStartQuestMinigame(OpenQuests()) && !MaybeStartMinigame()) ScheduleTaps(tickFrames);
    } else {
        BuyCheapestFirst();
        BuyFurniture();
        TakePromotion();
        // The pop-up covers the room while it opens (its buttons wake after a second): wait for it.
        const bool popupOpen = Shown(Overlay(Content::PROMOTION_POPUP_ACCEPT));
        if (!popupOpen && !MaybeStartMinigame()) ScheduleTaps(tickFrames);
    }
    app->Step(tickFrames);
    // Play time grows by these frames alone, so it measures time spent in visits and leaves out
    // the absences.
    playSeconds += tickFrames * static_cast<double>(options.frameTime);
}

void Simulation::PressLevelUpContinue() {
    if (PressIfShown(LEVEL_UP_CONTINUE)) app->RunScript();
}

// Repeatedly buys the cheapest next step among the current job's tasks, where a locked task counts
// at its unlock price. With 75 money and steps of 40, 30 and 50, it buys the 30 and has 45 left,
// then looks at all prices again, because the step just taken has a new one.
void Simulation::BuyCheapestFirst() {
    PlayerStats& stats = PlayerStats::Instance();
    for (;;) {
        const WorkTask* cheapest = nullptr;
        int32_t price = 0;
        for (const WorkTask& task : GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
            const int32_t cost = stats.IsWorkTaskUnlocked(task.uuid) ? task.GetUpgradeCost(stats.GetWorkTaskLevel(task.uuid))
                                                                     : task.moneyToUnlock;
            // The strict comparison keeps the task listed first when two cost the same, which
            // keeps the run repeatable.
            if (cheapest == nullptr || cost < price) {
                cheapest = &task;
                price = cost;
            }
        }
        // If the cheapest is out of reach, so are the others.
        if (cheapest == nullptr || !stats.CanAffordMoney(price)) return;
        if (stats.IsWorkTaskUnlocked(cheapest->uuid)) {
            // The money goes first and a refusal ends the shopping, so no upgrade is given unpaid
            // and the loop cannot spin on the same task.
            if (!stats.SpendMoney(price, "TaskUpgrade", cheapest->uuid)) return;
            stats.UpgradeWorkTask(cheapest->uuid);
        } else {
            if (!stats.SpendMoney(price, "TaskUnlock", cheapest->uuid)) return;
            stats.UnlockWorkTask(cheapest->uuid);
        }
        // Counts work-task steps only; furniture is listed in result.furniture.
        ++result.purchases;
    }
}

void Simulation::BuyFurniture() {
    GameManager& manager = GameManager::Instance();
    PlayerStats& stats = PlayerStats::Instance();
    const ABVariables group = ABManager::Instance().CurrentABVars();
    for (;;) {
        const FurnitureChoice choice = ChooseFurniture(manager.GetSortedFurniture(), group, stats, options.furniture);
        if (choice.piece == nullptr) return;
        // The record is filled before the piece is acquired, so its money per second is the rate
        // without the piece.
        FurniturePurchase p;
        p.uuid = choice.piece->uuid;
        p.unlockLevel = choice.piece->UnlockLevel(group);
        p.level = stats.CurrentLevel();
        p.gameSeconds = GameSeconds(firstStart, app->Clock().Now());
        p.playSeconds = playSeconds;
        p.byAdvertisement = choice.way == FurnitureUnlockWay::Advertisement;
        p.cost = p.byAdvertisement ? 0 : choice.piece->Cost(group);
        const NeedsManager* needs = manager.Needs();
        p.moneyPerSecond = needs != nullptr ? needs->GetMoneyPerSecond(false) : 0.0f;
        // The advertisement is taken as watched to the end: the reward step the shop runs after it.
        const bool done = p.byAdvertisement ? CompleteFurnitureAcquisition(*choice.piece, group, stats)
                                            : BuyFurnitureWithMoney(*choice.piece, group, stats);
        // A refused purchase changes nothing, and the same piece would be chosen again, so the
        // loop has to end here.
        if (!done) return;
        result.furniture.push_back(std::move(p));
    }
}

void Simulation::TakePromotion() {
    // As a player does: accept the pop-up when it is offered, or press the bar's button after a
    // "later". The target check only says when to look.
    if (!PromotionTargetMet(GameManager::Instance())) return;
    const int32_t before = PlayerStats::Instance().CurrentLevel();
    // The second press is tried only when the pop-up's button is not shown, so at most one of the
    // two is tapped.
    if (!PressIfShown(Overlay(Content::PROMOTION_POPUP_ACCEPT)) &&
        !PressIfShown(std::string(Content::IDLE_CANVAS) + "/" + Content::REVENUE_BAR_UPGRADE)) {
        return;
    }
    app->RunScript();
    // A tap does not prove a promotion. Only a changed level is recorded, and otherwise the next
    // Tick tries again.
    if (PlayerStats::Instance().CurrentLevel() == before) return;
    RecordPromotion();
}

// Call it after the level has risen: it stores the new level. Since is play time only, so
// promotions at 400 s and 1000 s of play print 400 and 600.
void Simulation::RecordPromotion() {
    Promotion p;
    p.level = PlayerStats::Instance().CurrentLevel();
    p.gameSeconds = GameSeconds(firstStart, app->Clock().Now());
    p.playSeconds = playSeconds;
    const double since = result.promotions.empty() ? p.playSeconds : p.playSeconds - result.promotions.back().playSeconds;
    std::printf("promotion to level %d at game time %s (%.0f s), play time %.0f s (%.0f s of play since the last)\n",
                p.level, FormatDuration(p.gameSeconds).c_str(), p.gameSeconds, p.playSeconds, since);
    // Lets progress show up at once when the output of a long run goes to a pipe or a file.
    std::fflush(stdout);
    result.promotions.push_back(p);
    // Puts the new level into the samples right away. A run that stops on this promotion gets no
    // closing sample, and main reads the final level from the last one.
    Record();
}

void Simulation::ServeQuests() {
    QuestSystem* quests = QuestSystem::Find();
    if (quests == nullptr) return;
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    // Once per session: Leave resets the subscription, and while it is active the later ticks skip
    // this.
    if (!questCompleted.Active()) questCompleted = quests->OnQuestComplete.Subscribe([this](float) { OnQuestDone(); });
    // Once the set is done the list is emptied; asking for it again would draw another set for the same
    // level, so the bot only reads a list that is there, or asks for the first one of the level.
    if (quests->NumCurrentQuests() == 0) {
        if (questSetDoneAtLevel == level) return;
        quests->GetCurrentQuests();
    }
    quests->EnableQuestListeners();
    const auto& current = quests->GetCurrentQuests();
    // One record per level. The result outlives the sessions, so after a restart at the same level
    // the set keeps its first start times.
    if (result.questSets.empty() || result.questSets.back().level != level) {
        QuestSet set;
        set.level = level;
        set.startPlaySeconds = playSeconds;
        set.startGameSeconds = GameSeconds(firstStart, app->Clock().Now());
        for (const auto& progress : current)
            set.quests.push_back({progress->quest->uuid, progress->quest->questName, progress->quest->triggerValue});
        result.questSets.push_back(std::move(set));
    }
    OnQuestDone();  // a set loaded complete after a restart is seen at once
}

// Runs both from the quest event and once per Tick from ServeQuests. Times are written only while
// they are still negative, so repeated calls neither overwrite nor print anything twice.
void Simulation::OnQuestDone() {
    // Raised while the list is still whole, before a finished set is emptied.
    QuestSystem* quests = QuestSystem::Find();
    if (quests == nullptr || result.questSets.empty() || quests->NumCurrentQuests() == 0) return;
    QuestSet& set = result.questSets.back();
    // Right after a promotion the last record still belongs to the old level; it must not be
    // matched against the new level's quests.
    if (set.level != PlayerStats::Instance().CurrentLevel()) return;
    bool all = true;
    for (const auto& progress : quests->GetCurrentQuests()) {
        const bool complete = progress->IsComplete();
        all = all && complete;
        for (QuestRecord& record : set.quests)
            if (record.uuid == progress->quest->uuid && complete && record.donePlaySeconds < 0) {
                record.donePlaySeconds = playSeconds;
                std::printf("  quest \"%s\" (%d) done at level %d after %.0f s of play at the level\n",
                            record.name.c_str(), record.triggerValue, set.level, playSeconds - set.startPlaySeconds);
            }
    }
    if (all && set.donePlaySeconds < 0) {
        set.donePlaySeconds = playSeconds;
        set.doneGameSeconds = GameSeconds(firstStart, app->Clock().Now());
        // Tells ServeQuests that the now empty list is a finished set, so it waits for the
        // promotion instead of drawing another.
        questSetDoneAtLevel = set.level;
        std::printf("quest set of level %d done after %.0f s of play (%s of game time)\n", set.level,
                    set.donePlaySeconds - set.startPlaySeconds,
                    FormatDuration(set.doneGameSeconds - set.startGameSeconds).c_str());
    }
}

QuestWants Simulation::OpenQuests() const {
    QuestSystem* quests = QuestSystem::Find();
    // Looks at the count first, because asking for the quests of an empty list would draw a new
    // set.
    if (quests == nullptr || quests->NumCurrentQuests() == 0) return {};
    return ReadQuests(quests->GetCurrentQuests());
}

// Returns false when no quest wants a purchase, which frees the money for ordinary shopping, and
// true when one is wanted but cannot be completed now.
bool Simulation::BuyForQuests() {
    GameManager& manager = GameManager::Instance();
    PlayerStats& stats = PlayerStats::Instance();
    const ABVariables group = ABManager::Instance().CurrentABVars();
    // Each purchase moves a count on, so the list is read again before the next.
    for (QuestWants wants = OpenQuests();; wants = OpenQuests()) {
        const QuestPurchase buy =
            ChooseQuestPurchase(wants, GameData().economy.CurrentJobTasks(stats.CurrentLevel()),
                                manager.GetSortedFurniture(), group, stats, options.furniture.watchesAds);
        if (!buy.Any()) return false;
        // Here the bot saves up: it keeps its money and comes back to the same wish on a later
        // Tick.
        if (!stats.CanAffordMoney(buy.price)) return true;
        if (buy.task != nullptr) {
            if (!stats.SpendMoney(buy.price, buy.unlock ? "TaskUnlock" : "TaskUpgrade", buy.task->uuid)) return true;
            if (buy.unlock)
                stats.UnlockWorkTask(buy.task->uuid);
            else
                stats.UpgradeWorkTask(buy.task->uuid);
            ++result.purchases;
            continue;
        }
        FurniturePurchase p;
        p.uuid = buy.piece->uuid;
        p.unlockLevel = buy.piece->UnlockLevel(group);
        p.level = stats.CurrentLevel();
        p.gameSeconds = GameSeconds(firstStart, app->Clock().Now());
        p.playSeconds = playSeconds;
        p.byAdvertisement = buy.way == FurnitureUnlockWay::Advertisement;
        p.cost = buy.price;
        const NeedsManager* needs = manager.Needs();
        p.moneyPerSecond = needs != nullptr ? needs->GetMoneyPerSecond(false) : 0.0f;
        const bool done = p.byAdvertisement ? CompleteFurnitureAcquisition(*buy.piece, group, stats)
                                            : BuyFurnitureWithMoney(*buy.piece, group, stats);
        if (!done) return true;
        result.furniture.push_back(std::move(p));
    }
}

bool Simulation::MaybeStartQuestMinigame(const QuestWants& wants) {
    GameManager& manager = GameManager::Instance();
    if (!wants.WantsPlay() || !standInNeed.empty()) return false;
    const QuestPlay play = ChooseQuestPlay(wants, manager.minigames, ABManager::Instance().CurrentABVars(),
                                           PlayerStats::Instance().CurrentLevel(), options.standInRestorers);
    if (play.index < 0) return false;
    // Set before the start, because StartMinigame clears it again if the game does not open the
    // minigame.
    if (play.standInFor != nullptr) standInNeed = play.standInFor->name;
    StartMinigame(play.index);
    return inMinigame;
}

void Simulation::TakeQuestPromotion() {
    // As a player does: press the quest bar's promotion button once it shows (it shows only when the
    // whole set is done, below the top job). The quest system's own check only says when to look.
    QuestSystem* quests = QuestSystem::Find();
    PlayerStats& stats = PlayerStats::Instance();
    const int32_t before = stats.CurrentLevel();
    if (quests == nullptr || !quests->PromotionAvailable()) return;
    const std::string button = std::string(Content::IDLE_CANVAS) + "/" + Content::QUEST_BAR_PROMOTE;
    // A missing button and a hidden one are told apart: hidden means wait for a later Tick,
    // missing means this screen has no quest bar and the level is raised directly.
    if (!PressIfShown(button)) {
        if (Platform::GameObject::FindByPath(button) != nullptr) return;  // there, but not shown yet
        stats.LevelUp();  // a screen without the quest bar: the promotion it would grant
    }
    app->RunScript();
    if (stats.CurrentLevel() == before) return;
    RecordPromotion();
}

// Gathers two lists: choices holds the minigames that restore a need below the profile's line, any
// those that restore some unlocked need. A low need leads to a minigame at once; otherwise one
// from any is started now and then. A minigame that restores two low needs is listed twice and so
// is twice as likely.
bool Simulation::MaybeStartMinigame() {
    GameManager& manager = GameManager::Instance();
    NeedsManager* needs = manager.Needs();
    if (needs == nullptr) return false;
    std::vector<int> choices;
    std::vector<int> any;
    for (const NeedResourceData* data : manager.GetUnlockedNeeds()) {
        const NeedResource* need = needs->GetNeed(*data);
        if (need == nullptr) continue;
        const std::vector<int> restoring = manager.GetMinigamesIndicesWhichIncreaseStat(*data);
        any.insert(any.end(), restoring.begin(), restoring.end());
        if (need->GetNormalizedValue() >= options.profile.lowNeedLine) continue;
        if (!restoring.empty()) {
            choices.insert(choices.end(), restoring.begin(), restoring.end());
        } else {
            // Only the first such need of the whole run is noted and printed, or the message would
            // come back on every tick.
            if (result.unrestorableNeed.empty()) {
                result.unrestorableNeed = data->name;
                std::printf("need %s is low at level %d and no minigame restores it\n", data->name.c_str(),
                            PlayerStats::Instance().CurrentLevel());
            }
            if (options.standInRestorers && !manager.minigames.empty() && standInNeed.empty()) {
                standInNeed = data->name;
                choices.push_back(0);
            }
        }
    }
    if (choices.empty()) {
        // Turns a rate per minute into a chance per tick: 0.5 * 0.5 / 60 is about 0.0042, and 120
        // ticks a minute bring that back to 0.5 minigames. The casual 0.3 gives 0.0025.
        const double chance = options.profile.minigamesPerMinute * TICK_SECONDS / 60.0;
        if (any.empty() || Uniform(0.0, 1.0) >= chance) return false;
        choices = any;
    }
    // choices cannot be empty here, so size() - 1 does not wrap around.
    const int index = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
    StartMinigame(index);
    return inMinigame;
}

void Simulation::StartMinigame(int index) {
    GameManager& manager = GameManager::Instance();
    manager.GoToMinigame(index);
    if (!manager.activeMiniGame) {
        standInNeed.clear();
        return;
    }
    inMinigame = true;
    minigameEnded = false;
    minigameEndsAt = playSeconds + Uniform(options.profile.playSecondsMin, options.profile.playSecondsMax);
}

void Simulation::RefillStandInNeed() {
    if (standInNeed.empty()) return;
    // Through the needs manager, as the missing minigame's effect would come, so that whatever
    // listens to need changes (a replenish quest) hears of it.
    if (NeedsManager* needs = GameManager::Instance().Needs()) {
        for (const NeedResourceData& data : GameData().needs.needs)
            if (data.name == standInNeed) needs->ModifyNeedValue(data, 1.0f, false);
    }
    standInNeed.clear();
}

// Acts once per minigame, when its drawn play time is over, and starts the wait before the
// continue button is pressed.
void Simulation::EndMinigameWhenDue() {
    if (minigameEnded || playSeconds < minigameEndsAt) return;
    Minigame* game = RunningMinigame();
    minigameEnded = true;
    continueAt = playSeconds + options.profile.resultSeconds;
    // Nothing left to complete, so no grade is drawn and it is not counted, but minigameEnded is
    // already set and Tick can carry on to the way back.
    if (game == nullptr) return;  // it ended by itself
    const auto& w = options.profile.gradeWeights;
    // Draws the position in the weights as the success amount. It has to be set before the
    // completion call below.
    game->overrideSuccessAmount = static_cast<int32_t>(std::discrete_distribution<int>(w.begin(), w.end())(rng));
    game->OnMinigameComplete(false);
    ++result.minigamesPlayed;
}

// Chores mode keeps its running minigame in its own object, the other modes in the game manager.
// Null means none is running.
Minigame* Simulation::RunningMinigame() const {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        ChoresMode* chores = ChoresMode::Find();
        return chores != nullptr ? chores->activeMinigame.Get() : nullptr;
    }
    return GameManager::Instance().activeMiniGame.Get();
}

void Simulation::ContinueWhenRead() {
    // Tried on every tick after the reading time, so a button that appears late is still pressed.
    if (minigameEnded && playSeconds >= continueAt) PressIfShown(Overlay(Velmora::WIN_LOSE_CONTINUE));
}

bool Simulation::TapsStillPay(Platform::GameObject& desk) const {
    // Every tap tires every need, so a sensible player stops tapping once a tap pays less than a
    // second of the work tasks' earnings: from then on the taps cost more in minigame breaks than
    // they bring.
    const TapToEarn* tap = desk.GetComponent<TapToEarn>();
    const NeedsManager* needs = GameManager::Instance().Needs();
    if (tap == nullptr || needs == nullptr) return true;
    const int32_t perTap = tap->TapAmount(PlayerStats::Instance().CurrentLevel(), false);
    // A tap worth 5 is still made at 4.8 money per second and no longer at 5.2; equal values still
    // pay.
    return static_cast<float>(perTap) >= needs->GetMoneyPerSecond(false);
}

void Simulation::ScheduleTaps(int frames) {
    Platform::GameObject* desk = Platform::GameObject::FindByPath(Content::WORK_AREA);
    if (desk == nullptr || Shown(OfflinePopup())) return;
    if (!TapsStillPay(*desk)) return;
    // The fraction of a tap is carried to the next call. At 3 taps a second and 15 frames of 1/30
    // s each call adds 1.5, which gives 1, 2, 1, 2 taps; the casual 0.75 gives 0, 1, 1, 1. The
    // early returns above add no credit, so no burst follows a break.
    tapCredit += options.profile.tapsPerSecond * frames * options.frameTime;
    const int taps = static_cast<int>(tapCredit);
    tapCredit -= taps;
    if (taps <= 0) return;
    const Platform::Vector2 at = OnScreen(*desk);
    // A tap is down one frame and up the next, so two taps never share a frame.
    const int spacing = std::max(2, frames / taps);
    // Two taps in 15 frames have a spacing of 7 and fall on frames 0 and 7. The + 1 makes sure the
    // release also lies within this tick; taps that do not fit are left out.
    for (int i = 0; i < taps && i * spacing + 1 < frames; ++i) app->Script().Tap(at, i * spacing);
}

void Simulation::Record() {
    if (!app) return;
    Sample s;
    s.gameSeconds = GameSeconds(firstStart, app->Clock().Now());
    const PlayerStats& stats = PlayerStats::Instance();
    s.money = stats.Money();
    s.level = stats.CurrentLevel();
    s.purchases = result.purchases;
    for (const Furniture& f : GameManager::GetAllFurniture()) s.furnitureOwned += stats.IsFurnitureUnlocked(f) ? 1 : 0;
    s.session = result.sessions;
    NeedsManager* needs = GameManager::Instance().Needs();
    s.moneyPerSecond = needs != nullptr ? needs->GetMoneyPerSecond(false) : 0.0f;
    for (const NeedResourceData& data : GameData().needs.needs) {
        const NeedResource* need = needs != nullptr ? needs->GetNeed(data) : nullptr;
        // -1 marks a need the manager does not have, which keeps the values lined up with
        // needNames; a real value is a normalized one.
        s.needs.push_back(need != nullptr ? need->GetNormalizedValue() : -1.0f);
    }
    result.samples.push_back(std::move(s));
}

std::string FormatDuration(double seconds) {
    // Rounds to whole seconds before splitting, so 59.6 becomes "1m00s" and not 60 seconds. 3725
    // gives "1h02m05s"; from a day on the seconds are dropped, so 90061 gives "1d 01h01m".
    const long long t = std::llround(seconds);
    char text[64];
    if (t >= 86400)
        std::snprintf(text, sizeof text, "%lldd %02lldh%02lldm", t / 86400, t % 86400 / 3600, t % 3600 / 60);
    else if (t >= 3600)
        std::snprintf(text, sizeof text, "%lldh%02lldm%02llds", t / 3600, t % 3600 / 60, t % 60);
    else
        std::snprintf(text, sizeof text, "%lldm%02llds", t / 60, t % 60);
    return text;
}

}  // namespace VelmoraSim
