// A fresh idle-mode player plays ten minutes, quits, and comes back two hours later by the clock: the
// money, experience and needs must be what the earning and drain rules give for exactly that session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "core/ab_manager.h"
#include "core/economy_data.h"
#include "core/game_manager.h"
#include "core/player_stats.h"
#include "core/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr int SESSION_FRAMES = 36'000;  // ten minutes at 60 frames per second
constexpr double AWAY_SECONDS = 2.0 * 60.0 * 60.0;
constexpr const char* IDLE_GROUP = "TESTE_CONTROL";

struct Expected {
    int32_t money = 0;
    std::vector<float> needValues;  // in unlock order
};

const NeedResourceData* FindNeed(const std::string& name) {
    for (const NeedResourceData& need : GameData().needs.needs) {
        if (need.name == name) return &need;
    }
    return nullptr;
}

// The session replayed from the data: each main-scene frame takes the productivity before its drain,
// drains every need, then every earning routine (first resumed the frame after it started) adds the
// frame time and pays on reaching its tick rate.
Expected ReplaySession(int mainSceneFrames, float dt) {
    const PlayerStats& stats = PlayerStats::Instance();
    const ABVariables vars = ABManager::Instance().CurrentABVars();
    EconomyFlags flags;
    flags.choresMode = vars.choresMode;
    flags.choresImprovements1 = vars.choresImprovements1;
    flags.singleNeedSetup = vars.singleNeedSetup;
    const int level = stats.CurrentLevel();
    const float bonus = GameData().economy.NeedsBonusAtLevel(level, flags);
    const std::vector<WorkTask>& tasks = GameData().economy.CurrentJobTasks(level);

    std::vector<const NeedResourceData*> needs;
    for (const NeedResourceData* need : UnlockedNeedsAtLevel(level)) needs.push_back(need);
    std::vector<float> values, maxima, rates;
    float maxProductivity = 0.0f;
    for (const NeedResourceData* need : needs) {
        maxima.push_back(need->maxValue + bonus);
        values.push_back(std::clamp(1.0f, 0.0f, maxima.back()));  // a fresh save loads full needs
        float rate = 0.0f;
        for (const WorkTask& task : tasks) {
            if (stats.IsWorkTaskUnlocked(task.uuid)) rate += task.ChangeRateForNeedResource(*need, 1);
        }
        rates.push_back(rate);
        maxProductivity += maxima.back();
    }
    std::vector<const WorkTask*> earning;
    for (const WorkTask& task : tasks) {
        if (stats.IsWorkTaskUnlocked(task.uuid)) earning.push_back(&task);
    }
    std::vector<float> timers(earning.size(), 0.0f);

    Expected expected;
    for (int frame = 0; frame < mainSceneFrames; ++frame) {
        float productivity = 0.0f;
        for (size_t i = 0; i < needs.size(); ++i) {
            productivity += values[i];
            const float v = values[i] - needs[i]->decreaseRate * dt + rates[i] * dt;
            values[i] = v > 0.0f ? v : 0.0f;
        }
        if (frame == 0) continue;  // the routines started in this frame's start-up
        // Groups with the quest system scale earnings by the plain productivity.
        const float scaled = productivity / maxProductivity;
        for (size_t t = 0; t < earning.size(); ++t) {
            timers[t] += dt;
            if (timers[t] >= earning[t]->tickRate) {
                const float amount = std::ceil(scaled * static_cast<float>(earning[t]->GetMoneyPerTick(1)));
                expected.money += std::max(1, static_cast<int32_t>(amount));
                timers[t] = 0.0f;
            }
        }
    }
    expected.needValues = values;
    return expected;
}

class IdleSessionScenario : public ::testing::Test {
protected:
    IdleSessionScenario() {
        Log::SetEcho(false);
        Log::Clear();
        PlayerStats::DestroyInstance();
    }
    ~IdleSessionScenario() override { PlayerStats::DestroyInstance(); }

    std::unique_ptr<HeadlessApp> Launch(const DateTime& startTime) {
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(disk);
        settings.startTime = startTime;
        auto app = std::make_unique<HeadlessApp>(std::move(settings));
        Content::RegisterScenes();
        return app;
    }

    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
};

TEST_F(IdleSessionScenario, TenMinutesThenTwoHoursAway) {
    Expected session;
    std::string suspended;
    {
        HeadlessSettings defaults;
        auto app = Launch(defaults.startTime);
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, IDLE_GROUP);
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        // The first scene forwards at the end of its first frame.
        app->Step(1);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_EQ(ABManager::ABGroupString(), IDLE_GROUP);
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().questSystem);

        const int mainFrames = SESSION_FRAMES - 1;
        app->Step(mainFrames);
        session = ReplaySession(mainFrames, app->FrameTime());
        ASSERT_GT(session.money, 0);
        EXPECT_EQ(PlayerStats::Instance().Money(), session.money);
        EXPECT_EQ(PlayerStats::Instance().XP(), 0);  // idle earnings pay money only

        app->Quit();
        suspended = app->GetEngine().Store().GetString(SaveLoadManager::TIME_SUSPENDED);
        EXPECT_EQ(suspended, FormatDateG(app->Clock().Now()));
    }
    PlayerStats::DestroyInstance();

    const std::optional<DateTime> quitTime = ParseDateG(suspended, 0);
    ASSERT_TRUE(quitTime.has_value());
    auto app = Launch(quitTime->AddSeconds(AWAY_SECONDS));
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(1);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    ASSERT_NE(NeedsManager::instance, nullptr);

    EXPECT_EQ(PlayerStats::Instance().Money(), session.money);
    EXPECT_EQ(PlayerStats::Instance().XP(), 0);
    const std::vector<NeedResource>& needs = NeedsManager::instance->GetNeedResources();
    ASSERT_EQ(needs.size(), session.needValues.size());
    const float away = static_cast<float>(AWAY_SECONDS);
    for (size_t i = 0; i < needs.size(); ++i) {
        const NeedResourceData* data = FindNeed(needs[i].GetName());
        ASSERT_NE(data, nullptr);
        float rate = 0.0f;
        for (const WorkTask& task : GameData().economy.CurrentJobTasks(1)) {
            if (PlayerStats::Instance().IsWorkTaskUnlocked(task.uuid)) {
                rate += task.ChangeRateForNeedResource(*data, 1);
            }
        }
        const float expected = std::max(0.0f, session.needValues[i] - data->decreaseRate * away + rate * away);
        EXPECT_FLOAT_EQ(needs[i].GetCurrentValue(), expected) << needs[i].GetName();
    }
}

}  // namespace
