// A fresh idle-mode player plays ten minutes (five minutes in the background along the way), quits, and
// comes back two hours later by the clock: the offline offers, money, experience and needs must be what
// the earning and drain rules give for exactly that session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "core/idle_earnings.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "support/character_created.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr int SESSION_FRAMES = 36'000;  // ten minutes at 60 frames per second
constexpr double AWAY_SECONDS = 2.0 * 60.0 * 60.0;
constexpr const char* IDLE_GROUP = "TESTE_CONTROL";

const NeedResourceData* FindNeed(const std::string& name) {
    for (const NeedResourceData& need : GameData().needs.needs) {
        if (need.name == name) return &need;
    }
    return nullptr;
}

// The idle rules written out once more, from the data, for one fresh level-1 player. Each main-scene
// frame takes the productivity before its drain, drains every need by its own rate and the unlocked
// tasks' modifiers, then every earning task adds the frame time and pays on reaching its tick rate.
// A task starts counting the frame after it was unlocked.
class IdleModel {
public:
    explicit IdleModel(int level) : level(level) {
        const float bonus = GameData().economy.NeedsBonusAtLevel(level, CurrentEconomyFlags());
        for (const NeedResourceData* need : UnlockedNeedsAtLevel(level)) {
            needs.push_back({need, 1.0f, need->maxValue + bonus});  // a fresh save loads full needs
            maxProductivity += needs.back().max;
        }
    }

    void Unlock(const WorkTask& task) { tasks.push_back({&task, 1, 0.0f}); }
    void Upgrade(const WorkTask& task) {
        for (Task& t : tasks) {
            if (t.task == &task) ++t.level;
        }
    }
    int TaskLevel(const WorkTask& task) const {
        for (const Task& t : tasks) {
            if (t.task == &task) return t.level;
        }
        return 0;
    }

    // The first main-scene frame only starts the earning routines.
    void Frame(float dt, bool startUp) {
        float productivity = 0.0f;
        for (Need& need : needs) {
            productivity += need.value;
            float taskRate = 0.0f;
            for (const Task& t : tasks) taskRate += t.task->ChangeRateForNeedResource(*need.data, t.level);
            const float v = need.value - need.data->decreaseRate * dt + taskRate * dt;
            need.value = v > 0.0f ? v : 0.0f;
        }
        if (startUp) return;
        // Groups with the quest system scale earnings by the plain productivity.
        const float scaled = productivity / maxProductivity;
        for (Task& t : tasks) {
            t.timer += dt;
            if (t.timer >= t.task->tickRate) {
                const float amount = std::ceil(scaled * static_cast<float>(t.task->GetMoneyPerTick(t.level)));
                money += std::max(1, static_cast<int32_t>(amount));
                t.timer = 0.0f;
            }
        }
    }

    int32_t Money() const { return money; }
    void Spend(int32_t amount) { money -= amount; }
    void Earn(int32_t amount) { money += amount; }
    float NeedValue(const NeedResourceData& data) const {
        for (const Need& need : needs) {
            if (need.data == &data) return need.value;
        }
        return -1.0f;
    }
    // The per-second change of a need while away: its drain plus the unlocked tasks' modifiers.
    float AwayRate(const NeedResourceData& data) const {
        float rate = -data.decreaseRate;
        for (const Task& t : tasks) rate += t.task->ChangeRateForNeedResource(data, t.level);
        return rate;
    }
    size_t NeedCount() const { return needs.size(); }

    // The needs while the game is away this long: each moves by its away rate, as a frame would.
    void Away(float seconds) {
        for (Need& need : needs) {
            float taskRate = 0.0f;
            for (const Task& t : tasks) taskRate += t.task->ChangeRateForNeedResource(*need.data, t.level);
            const float v = need.value - need.data->decreaseRate * seconds + taskRate * seconds;
            need.value = v > 0.0f ? v : 0.0f;
        }
    }

    // The offline offer for this long away from the model's present state: the tasks' raw rate (no
    // productivity) times the time away times the mean of the productivity now and once every need
    // has moved by its away rate; a coin per second when that is nothing; never past the level's cap.
    int32_t OfflineOffer(double seconds) const {
        double now = 0.0, after = 0.0;
        for (const Need& need : needs) {
            now += need.value;
            after += std::max(0.0, static_cast<double>(need.value) + AwayRate(*need.data) * seconds);
        }
        double raw = 0.0;
        for (const Task& t : tasks) raw += t.task->GetMoneyPerTick(t.level) / static_cast<double>(t.task->tickRate);
        double money = raw * seconds * (now / maxProductivity + after / maxProductivity) / 2.0;
        if (money == 0.0) money = seconds;
        return static_cast<int32_t>(std::min<double>(money, EconomyBalance::MaxOfflineEarnings(level)));
    }

private:
    struct Need {
        const NeedResourceData* data;
        float value;
        float max;
    };
    struct Task {
        const WorkTask* task;
        int level;
        float timer;
    };
    int level;
    std::vector<Need> needs;
    std::vector<Task> tasks;
    float maxProductivity = 0.0f;
    int32_t money = 0;
};

class IdleSessionScenario : public ::testing::Test {
protected:
    IdleSessionScenario() {
        Log::SetEcho(false);
        Log::Clear();
    }

    std::unique_ptr<HeadlessApp> Launch(const DateTime& startTime) {
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(disk);
        settings.startTime = startTime;
        auto app = std::make_unique<HeadlessApp>(std::move(settings));
        Testing::MarkCharacterCreated(app->GetEngine().Store());
        Content::RegisterScenes();
        return app;
    }

    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
};

// Compares the game with the model: money exactly, every need to within float rounding.
void ExpectMatches(const IdleModel& model, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(PlayerStats::Instance().Money(), model.Money());
    EXPECT_EQ(PlayerStats::Instance().XP(), 0);  // idle earnings pay money only
    const std::vector<NeedResource>& needs = NeedsManager::Instance().GetNeedResources();
    ASSERT_EQ(needs.size(), model.NeedCount());
    for (const NeedResource& need : needs) {
        EXPECT_FLOAT_EQ(need.GetCurrentValue(), model.NeedValue(need.Data())) << need.GetName();
    }
}

TEST_F(IdleSessionScenario, TenMinutesThenTwoHoursAway) {
    const std::vector<WorkTask>& jobTasks = GameData().economy.CurrentJobTasks(1);
    ASSERT_GE(jobTasks.size(), 2u);
    const WorkTask& first = jobTasks[0];
    const WorkTask& second = jobTasks[1];
    std::optional<IdleModel> model;
    std::string suspended;
    std::vector<int32_t> offered;
    {
        HeadlessSettings defaults;
        auto app = Launch(defaults.startTime);
        Subscription listen =
            IdleEarnings::OnIdleMoneyEarned.Subscribe([&](int32_t m) { offered.push_back(m); });
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, IDLE_GROUP);
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        // The first scene forwards at the end of its first frame.
        app->Step(1);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        ASSERT_NE(GameManager::Find(), nullptr);
        ASSERT_EQ(ABManager::ABGroupString(), IDLE_GROUP);
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().questSystem);

        PlayerStats& stats = PlayerStats::Instance();
        ASSERT_TRUE(stats.IsWorkTaskUnlocked(first.uuid));
        ASSERT_FALSE(stats.IsWorkTaskUnlocked(second.uuid));
        model.emplace(1);
        model->Unlock(first);
        const float dt = app->FrameTime();
        // What the player's taps would have paid by now: enough for the first two upgrades besides the
        // idle pay, which alone buys little in ten minutes at level 1.
        const int32_t tapped = first.GetUpgradeCost(1) + first.GetUpgradeCost(2);
        stats.AddMoneyNoAnalytics(tapped, true);
        model->Earn(tapped);

        // The player spends as soon as they can: the second task first, then upgrades of the first,
        // so later ticks pay more than one coin and the productivity rounding shows in the money.
        int upgrades = 0;
        for (int frame = 1; frame < SESSION_FRAMES; ++frame) {
            app->Step(1);
            model->Frame(dt, frame == 1);
            if (model->TaskLevel(second) == 0 && stats.CanAffordMoney(second.moneyToUnlock)) {
                ASSERT_TRUE(stats.SpendMoney(second.moneyToUnlock, "Unlock", second.uuid));
                stats.UnlockWorkTask(second.uuid);
                model->Spend(second.moneyToUnlock);
                model->Unlock(second);
            } else if (model->TaskLevel(second) > 0) {
                const int32_t cost = first.GetUpgradeCost(model->TaskLevel(first));
                if (stats.CanAffordMoney(cost)) {
                    ASSERT_TRUE(stats.SpendMoney(cost, "Upgrade", first.uuid));
                    stats.UpgradeWorkTask(first.uuid);
                    model->Spend(cost);
                    model->Upgrade(first);
                    ++upgrades;
                }
            }
            // Early checks must see a need part-way down, or the comparison would only see empty needs.
            if (frame == 7200) {
                const float focus = model->NeedValue(*FindNeed("focus"));
                EXPECT_GT(focus, 0.1f);
                EXPECT_LT(focus, 0.9f);
                // Five minutes in the background with the needs part-way: an offer short of the cap, so
                // the earnings rule itself shows. It waits unpaid; the needs carry on from the decay.
                // The absence is measured from the suspend mark, which keeps whole seconds only.
                const DateTime now = app->Clock().Now();
                const double away = DateTime::SecondsBetween(*ParseDateG(FormatDateG(now), 0), now.AddSeconds(300.0));
                const int32_t modelOffer = model->OfflineOffer(static_cast<float>(away));
                app->Background(300.0);
                ASSERT_EQ(offered.size(), 1u);
                EXPECT_NEAR(offered[0], modelOffer, 1);
                EXPECT_GT(modelOffer, 0);
                EXPECT_LT(modelOffer, EconomyBalance::MaxOfflineEarnings(1));
                model->Away(static_cast<float>(away));
                ExpectMatches(*model, "back from five minutes away");
            }
            if (frame % 3600 == 0) ExpectMatches(*model, ("minute " + std::to_string(frame / 3600)).c_str());
            if (HasFailure()) return;
        }
        EXPECT_GE(upgrades, 2);
        EXPECT_EQ(stats.GetWorkTaskLevel(first.uuid), model->TaskLevel(first));
        app->Quit();
        suspended = app->GetEngine().Store().GetString(SaveLoadManager::TIME_SUSPENDED);
        EXPECT_EQ(suspended, FormatDateG(app->Clock().Now()));
    }

    const std::optional<DateTime> quitTime = ParseDateG(suspended, 0);
    ASSERT_TRUE(quitTime.has_value());
    auto app = Launch(quitTime->AddSeconds(AWAY_SECONDS));
    offered.clear();
    Subscription listen = IdleEarnings::OnIdleMoneyEarned.Subscribe([&](int32_t m) { offered.push_back(m); });
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(1);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    ASSERT_NE(NeedsManager::Find(), nullptr);

    // The absence is offered once, as the model has it; the money waits for the popup, and the needs
    // have drained for the whole absence.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NEAR(offered[0], model->OfflineOffer(AWAY_SECONDS), 1);
    EXPECT_EQ(PlayerStats::Instance().Money(), model->Money());
    EXPECT_EQ(PlayerStats::Instance().GetWorkTaskLevel(first.uuid), model->TaskLevel(first));
    EXPECT_TRUE(PlayerStats::Instance().IsWorkTaskUnlocked(second.uuid));
    const float away = static_cast<float>(AWAY_SECONDS);
    for (const NeedResource& need : NeedsManager::Instance().GetNeedResources()) {
        const float before = model->NeedValue(need.Data());
        const float expected = std::max(0.0f, before + model->AwayRate(need.Data()) * away);
        EXPECT_FLOAT_EQ(need.GetCurrentValue(), expected) << need.GetName();
    }
}

}  // namespace
