/*
 * Tests the game manager against a headless engine with a clock the tests set by hand. Most follow
 * one path: set the needs, drop focus so the manager saves, move the clock, regain focus so it
 * loads, then compare needs, store and offers with values worked out here from the same game data.
 * One derived fixture listens for offline offers over many absences, and another adds a camera and
 * viewpoints for the furniture zones. The remaining tests cover state switches, the single
 * instance, need unlocks and the avatar.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "core/idle_earnings.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "minigames/framework/camera_system.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A single-digit month, day and hour, in the afternoon, so the saved text shows that the format
// adds no leading zeros and uses a 12-hour clock.
const DateTime SUSPEND_TIME = *DateTime::FromParts(2026, 3, 7, 16, 5, 9, 0, 0);

// Each test gets a fresh app, the persistent instances and one manager that has already started.
// The raw pointers refer to objects that live inside the app, so they are valid only while it
// exists.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        Log::SetEcho(false);
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        // The current group's flags are fixed before the manager is built, so results do not hang
        // on which group is active. Chores mode in particular must be off, because LoadData would
        // otherwise return before any catch-up.
        ABVariables& vars = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        vars.choresMode = false;
        vars.slowerNeedUnlocks = false;
        vars.singleNeedSetup = false;
        vars.choresImprovements1 = false;
        // As a scene is built: every component exists before any of them wakes.
        manager = &Content::BuildGameManager();
        app->Step();
        // Available only after the step: the manager finds its needs in Awake, so before that
        // Needs() would give null.
        needs = manager->Needs();
    }
    ~GameManagerTest() override {
        app.reset();
    }

    KeyValueStore& Store() { return app->GetEngine().Store(); }

    // Every unlocked need at `value`, saved, and the clock on a whole second so the "G" text, which
    // has no fractions, reads back as exactly the moment it was written.
    void SuspendWithNeedsAt(float value) {
        for (NeedResource& need : needs->GetNeedResources()) need.SetValue(value);
        // The clock is set before focus is lost, because the manager stamps the current time into
        // the store at that moment.
        app->Clock().Set(SUSPEND_TIME);
        app->GetEngine().SetApplicationFocus(false);
    }

    // Works out the tasks' effect on one need from the game data, without asking the manager, so
    // the drain test has an independent value to compare with. Locked tasks add nothing.
    static float TaskRate(const NeedResourceData& need) {
        const PlayerStats& stats = PlayerStats::Instance();
        float rate = 0.0f;
        for (const WorkTask& task : GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
            if (stats.IsWorkTaskUnlocked(task.uuid)) {
                rate += task.ChangeRateForNeedResource(need, stats.GetWorkTaskLevel(task.uuid));
            }
        }
        return rate;
    }

    std::unique_ptr<HeadlessApp> app;
    GameManager* manager = nullptr;
    NeedsManager* needs = nullptr;
};

TEST_F(GameManagerTest, StateSwitchRaisesEventAndPausesNeeds) {
    ASSERT_NE(needs, nullptr);
    ASSERT_FALSE(needs->GetNeedResources().empty());
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
    std::vector<GameState> heard;
    Subscription sub = GameManager::OnGameStateChanged.Subscribe([&](GameState s) { heard.push_back(s); });

    manager->SetGameState(GameState::ActiveTask);
    EXPECT_TRUE(needs->Paused());
    const float before = needs->GetNeedResources()[0].GetCurrentValue();
    // While paused, 120 steps must leave the value exactly unchanged. The same 120 steps after the
    // switch back must lower it, which shows the first result came from the pause and not from a
    // need that never moves.
    app->Step(120);
    EXPECT_EQ(needs->GetNeedResources()[0].GetCurrentValue(), before);

    manager->SetGameState(GameState::IdleTask);
    EXPECT_FALSE(needs->Paused());
    app->Step(120);
    EXPECT_LT(needs->GetNeedResources()[0].GetCurrentValue(), before);
    EXPECT_EQ(heard, (std::vector<GameState>{GameState::ActiveTask, GameState::IdleTask}));
}

TEST_F(GameManagerTest, SecondManagerDestroysItselfAndFirstStays) {
    GameObject& second = GameObject::Create("GameManager2");
    second.AddComponent<GameManager>();
    // The step lets the second manager wake, fail to claim the instance and be removed. The first
    // must still be the one found, and the second object must be gone from the scene's roots.
    app->Step();
    EXPECT_EQ(GameManager::Find(), manager);
    std::vector<GameObject*> roots;
    SceneManager::GetRootObjects(roots);
    EXPECT_EQ(std::count(roots.begin(), roots.end(), &second), 0);
}

TEST_F(GameManagerTest, SuspendWritesGTimeAndNeedValues) {
    // 0.625 is five eighths, which a float holds exactly, so the stored values can be compared
    // without a tolerance.
    SuspendWithNeedsAt(0.625f);
    EXPECT_EQ(Store().GetString(SaveLoadManager::TIME_SUSPENDED), "3/7/2026 4:05:09 PM");
    for (const NeedResource& need : needs->GetNeedResources()) {
        EXPECT_EQ(Store().GetFloat(std::string(SaveLoadManager::NEED_PREFIX) + need.GetName(), -1.0f),
                  0.625f);
    }
    // The mark is blanked so that the text read after Quit can only have been written by quitting.
    // Half past midnight checks the other end of the 12-hour clock: 0:30 is written as 12:30 AM.
    Store().SetString(SaveLoadManager::TIME_SUSPENDED, "");
    app->Clock().Set(*DateTime::FromParts(2026, 3, 8, 0, 30, 0, 0, 0));
    app->GetEngine().Quit();
    EXPECT_EQ(Store().GetString(SaveLoadManager::TIME_SUSPENDED), "3/8/2026 12:30:00 AM");
}

TEST_F(GameManagerTest, ReturnDrainsNeedsForTheTimeAway) {
    struct Case {
        float seconds;
        bool drains;
    };
    const float saved = 0.75f;
    // The first two cases sit on either side of the catch-up limit, which 10 seconds exactly does
    // not pass. The two-hour case is long enough to bring the floor at zero into play for a need
    // that falls fast.
    for (const Case& c : {Case{10.0f, false}, Case{10.5f, true}, Case{150.0f, true}, Case{7200.0f, true}}) {
        SCOPED_TRACE(c.seconds);
        SuspendWithNeedsAt(saved);
        app->Clock().AdvanceSeconds(c.seconds);
        app->GetEngine().SetApplicationFocus(true);
        for (const NeedResource& need : needs->GetNeedResources()) {
            const NeedResourceData* data = nullptr;
            for (const NeedResourceData& d : GameData().needs.needs) {
                if (d.name == need.GetName()) data = &d;
            }
            ASSERT_NE(data, nullptr);
            const float t = c.seconds;
            // The expected value is the saved one, less the need's own decay, plus the tasks'
            // effect, and never below zero. A need losing 0.001 a second with no task effect would
            // go from 0.75 to 0.6 in 150 seconds, and would stop at 0 after 7200.
            const float drained = std::max(0.0f, saved - data->decreaseRate * t + TaskRate(*data) * t);
            EXPECT_FLOAT_EQ(need.GetCurrentValue(), c.drains ? drained : saved);
        }
    }
}

TEST_F(GameManagerTest, UntrustworthySuspendTimeGrantsNothing) {
    struct Case {
        std::string text;
        std::string log;
    };
    // The clock stays at the suspend time throughout this test, so this mark lies one hour ahead
    // of it.
    const std::string future = FormatDateG(SUSPEND_TIME.AddSeconds(3600.0));
    const std::vector<Case> cases = {
        {"garbage", "does not read as a date"},
        {"13/45/2026 9:00:00 AM", "does not read as a date"},
        {"", ""},
        {future, "lies in the future"},
    };
    const int32_t money = PlayerStats::Instance().Money();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        SuspendWithNeedsAt(0.5f);
        // The suspend has just written a valid mark. It is replaced with the case's text before
        // focus returns, so LoadData meets the bad text with needs that were properly saved.
        Store().SetString(SaveLoadManager::TIME_SUSPENDED, c.text);
        app->GetEngine().SetApplicationFocus(true);
        // SecondsAway is also asked directly, which ties the unchanged needs to its refusal. The
        // empty text has no expected log entry, because a missing mark is an ordinary state and is
        // not reported.
        EXPECT_FALSE(GameManager::SecondsAway(c.text, SUSPEND_TIME).has_value());
        for (const NeedResource& need : needs->GetNeedResources()) EXPECT_EQ(need.GetCurrentValue(), 0.5f);
        EXPECT_EQ(PlayerStats::Instance().Money(), money);
        if (!c.log.empty()) EXPECT_TRUE(Log::Contains(c.log));
    }
}

TEST_F(GameManagerTest, ReturnOffersTheOfflineAmountOnlyToAListener) {
    std::vector<int32_t> offered;
    const float saved = 0.8f;
    // The first return happens with no subscriber, so LoadData stops at its handler check and
    // keeps the mark.
    SuspendWithNeedsAt(saved);
    app->Clock().AdvanceSeconds(7200.0);
    app->GetEngine().SetApplicationFocus(true);
    EXPECT_TRUE(offered.empty());  // nobody listening: nothing computed for nobody
    EXPECT_TRUE(Store().HasKey(SaveLoadManager::TIME_SUSPENDED)) << "the absence waits for a listener";

    Subscription listen =
        IdleEarnings::OnIdleMoneyEarned.Subscribe([&](int32_t money) { offered.push_back(money); });
    struct Case {
        float seconds;
        bool offers;
    };
    for (const Case& c : {Case{10.0f, false}, Case{60.0f, true}, Case{7200.0f, true}}) {
        SCOPED_TRACE(c.seconds);
        offered.clear();
        // Each case starts from a new suspend that resets the needs and overwrites the mark, so
        // the absence left waiting above is not added to these offers.
        SuspendWithNeedsAt(saved);
        const int32_t moneyBefore = PlayerStats::Instance().Money();
        app->Clock().AdvanceSeconds(c.seconds);
        app->GetEngine().SetApplicationFocus(true);
        if (!c.offers) {
            EXPECT_TRUE(offered.empty());
            continue;
        }
        // The earnings rule from the needs before and after the decay, computed here once more:
        // productivity scales the tasks' raw rate once, by its mean over the absence.
        float max = 0.0f, after = 0.0f;
        for (const NeedResource& need : needs->GetNeedResources()) {
            max += need.GetMaxValue();
            after += need.GetCurrentValue();
        }
        // Every need was set to the same absolute value, so the starting ratio is that value times
        // the number of needs, over the sum of their maximums. Three needs with a maximum of 1 at
        // 0.8 give 2.4 / 3 = 0.8.
        const double r0 = saved * static_cast<float>(needs->GetNeedResources().size()) / max;
        const double r1 = after / max;
        double raw = 0.0;
        const PlayerStats& stats = PlayerStats::Instance();
        for (const WorkTask& task : GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
            if (stats.IsWorkTaskUnlocked(task.uuid))
                raw += task.GetMoneyPerTick(stats.GetWorkTaskLevel(task.uuid)) / static_cast<double>(task.tickRate);
        }
        // With a raw rate of zero the expected money would be zero as well, and the comparison
        // below would say nothing about the rate.
        ASSERT_GT(raw, 0.0);
        // At a raw rate of 2 a second over 60 seconds, with productivity falling from 0.8 to 0.6,
        // this gives 2 * 60 * 1.4 / 2 = 84.
        const double money = raw * c.seconds * (r0 + r1) / 2.0;
        ASSERT_EQ(offered.size(), 1u);
        // The offer is a whole number of coins while the expected value is a fraction, hence the
        // tolerance of one coin. The cap is the one for level 1, where a new player starts.
        EXPECT_NEAR(offered[0], std::min<double>(money, EconomyBalance::MaxOfflineEarnings(1)), 1.0);
        EXPECT_GT(offered[0], 0);
        EXPECT_EQ(PlayerStats::Instance().Money(), moneyBefore);  // the popup pays, not the manager
    }
}

// The offer for an absence, read from the announcement after a suspend with every need at this fraction
// of its maximum.
class OfflineOfferTable : public GameManagerTest {
protected:
    // Runs one complete suspend and return. The needs and the clock are set again on every call,
    // so calls do not build on each other. The absence must be longer than the catch-up limit,
    // since exactly one offer is expected; if none arrives the result is -1, which no caller
    // mistakes for an amount.
    int32_t OfferAfter(double seconds, float fill) {
        for (NeedResource& need : needs->GetNeedResources()) need.SetValue(fill * need.GetMaxValue());
        app->Clock().Set(SUSPEND_TIME);
        app->GetEngine().SetApplicationFocus(false);
        offered.clear();
        app->Clock().AdvanceSeconds(seconds);
        app->GetEngine().SetApplicationFocus(true);
        EXPECT_EQ(offered.size(), 1u);
        return offered.empty() ? -1 : offered.back();
    }
    // Can only raise the level, so a test that visits several must go upwards. The tasks of the
    // job at the target level are then all unlocked, which makes the raw rate the sum over the
    // whole job.
    void ReachLevel(int32_t level) {
        PlayerStats& stats = PlayerStats::Instance();
        while (stats.CurrentLevel() < level) stats.LevelUp();
        for (const WorkTask& task : GameData().economy.CurrentJobTasks(level)) stats.UnlockWorkTask(task.uuid);
    }
    // Declared before the subscription whose handler writes to it, so it is built first and
    // destroyed last. Having a subscriber at all is what lets LoadData get as far as making an
    // offer.
    std::vector<int32_t> offered;
    Subscription listen =
        IdleEarnings::OnIdleMoneyEarned.Subscribe([this](int32_t money) { offered.push_back(money); });
};

// However long the absence, a longer one never offers less, and nothing passes the level's cap: at the
// first and the top level, with the needs full and empty when the game was left.
TEST_F(OfflineOfferTable, NeverFallsAsTheAbsenceGrowsAndStaysWithinTheCap) {
    // The order must stay ascending, because each offer is compared with the one before it. The
    // list runs from just over the 10-second limit to three years, which is 94,608,000 seconds.
    const std::vector<double> absences = {11.0, 600.0, 7200.0, 3.0 * 86400.0, 3.0 * 365.0 * 86400.0};
    for (int32_t level : {1, 8}) {
        ReachLevel(level);
        ASSERT_EQ(PlayerStats::Instance().CurrentLevel(), level);
        const int32_t cap = EconomyBalance::MaxOfflineEarnings(level);
        for (float fill : {1.0f, 0.0f}) {
            std::vector<int32_t> offers;
            for (double seconds : absences) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", fill " << fill << ", " << seconds << " s");
                offers.push_back(OfferAfter(seconds, fill));
                EXPECT_GT(offers.back(), 0);
                EXPECT_LE(offers.back(), cap);
                if (offers.size() > 1) EXPECT_GE(offers.back(), offers[offers.size() - 2]);
            }
            // The shortest absence must stay well under the cap. If every offer were already at
            // the cap, the check that offers never fall would pass without testing any growth.
            EXPECT_LT(offers.front(), cap / 10) << "level " << level << ", fill " << fill;
            // Full needs should reach the cap in the end. Empty needs follow the floor alone: 600
            // seconds away offers 600 coins, or the cap where that is smaller.
            if (fill > 0.0f) {
                EXPECT_EQ(offers.back(), cap) << "three years away reach the cap, level " << level;
            } else {
                // Empty needs earn nothing; the rule's floor of a coin per second away remains.
                for (size_t i = 0; i < absences.size(); ++i)
                    EXPECT_EQ(offers[i], static_cast<int32_t>(std::min<double>(absences[i], cap))) << absences[i];
            }
        }
    }
}

// Full needs at the top level, short of the cap: the tasks' raw rate times the time away times the
// mean of the productivity when the game was left (1) and once the needs have decayed; the decayed
// productivity scales the offer once, not a second time through the rate.
TEST_F(OfflineOfferTable, CountsProductivityOnce) {
    // Level 8 unlocks that job's tasks without upgrading them, which is why the raw rate below is
    // taken at task level 1.
    ReachLevel(8);
    double raw = 0.0;
    for (const WorkTask& task : GameData().economy.CurrentJobTasks(8))
        raw += task.GetMoneyPerTick(1) / static_cast<double>(task.tickRate);
    for (double seconds : {11.0, 600.0, 7200.0}) {
        SCOPED_TRACE(seconds);
        const int32_t offer = OfferAfter(seconds, 1.0f);
        // Read after the return, so these sums describe the needs once they have decayed. The
        // starting ratio needs no reading, because the needs were filled to their maximum and it
        // is 1.
        double current = 0.0, max = 0.0;
        for (const NeedResource& need : needs->GetNeedResources()) {
            current += need.GetCurrentValue();
            max += need.GetMaxValue();
        }
        const double after = current / max;
        // Eleven seconds is too short to demand a visible drop. For the longer absences
        // productivity must have fallen clearly, or counting it once and counting it twice would
        // give nearly the same offer.
        if (seconds > 11.0) EXPECT_LT(after, 0.9) << "long enough for the needs to show the decay";
        // With a raw rate of 5, 600 seconds and a final productivity of 0.8, the offer is 5 * 600
        // * 0.9 = 2700. Applying the final productivity a second time would give 2160, far outside
        // the tolerance.
        const double expected = raw * seconds * (1.0 + after) / 2.0;
        // An offer held down by the cap would hide the rate, so the expected amount has to lie
        // below it.
        ASSERT_LT(expected, EconomyBalance::MaxOfflineEarnings(8));
        // The margin is one coin for rounding plus a hundred-thousandth of the amount for float
        // error: for 100,000 coins it is 2 coins.
        EXPECT_NEAR(offer, expected, expected * 1e-5 + 1.0);
    }
}

// Each absence is paid once: a catch-up spends the suspend mark, so a second return without a new
// suspend (or a run that ends without one) has nothing more to offer, however long it lasted.
TEST_F(OfflineOfferTable, AnAbsenceIsOfferedOnce) {
    EXPECT_GT(OfferAfter(7200.0, 0.8f), 0);
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::TIME_SUSPENDED));
    // The decayed needs are what a later load finds.
    for (const NeedResource& need : needs->GetNeedResources())
        EXPECT_EQ(Store().GetFloat(SaveLoadManager::NeedKey(need.GetName()), -1.0f), need.GetCurrentValue());
    offered.clear();
    // An hour passes before the reload, so a mark left behind by mistake would be old enough to
    // produce an offer.
    app->Clock().AdvanceSeconds(3600.0);
    ABManager::OnABGroupChanged();  // loads again, with no suspend in between
    EXPECT_TRUE(offered.empty());
    // A glance away spends the mark too: the time played after it is no absence.
    app->GetEngine().SetApplicationFocus(false);
    // Five seconds is under the catch-up limit, so nothing is offered, yet the mark must be
    // deleted. The hour that follows would otherwise count as time away at the next load.
    app->Clock().AdvanceSeconds(5.0);
    app->GetEngine().SetApplicationFocus(true);
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::TIME_SUSPENDED));
    app->Clock().AdvanceSeconds(3600.0);
    ABManager::OnABGroupChanged();
    EXPECT_TRUE(offered.empty());
}

TEST_F(GameManagerTest, UnlockedNeedsGrowOnePerLevel) {
    const auto& order = GameData().needs.needsUnlockOrder1;
    std::vector<const NeedResourceData*> expected;
    // A level may have no need assigned, in which case its entry is null and the expected list
    // stays as it was.
    if (order[0] != nullptr) expected.push_back(order[0]);
    EXPECT_EQ(manager->GetUnlockedNeeds(), expected);
    for (int32_t level = 2; level <= 4; ++level) {
        // The promotion reaches the manager through the level-up event, which replaces the list
        // built by the first request. Level 3 adds the entry at index 2.
        PlayerStats::Instance().LevelUp();
        ASSERT_EQ(PlayerStats::Instance().CurrentLevel(), level);
        if (order[level - 1] != nullptr) expected.push_back(order[level - 1]);
        EXPECT_EQ(manager->GetUnlockedNeeds(), expected);
    }
}

}  // namespace

namespace {

// The shop's order and the zone cameras.
class GameManagerFurnitureTest : public GameManagerTest {
protected:
    // The camera is created after the manager has already woken, so the manager has no camera
    // system until the group event makes it search again.
    GameManagerFurnitureTest() {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        // Differs from both zone views, 60 and 80, so arriving at either one shows that the move
        // changed it.
        camera->fieldOfView = 45.0f;
        cameraObject.AddComponent<CameraSystem>();
        ABManager::OnABGroupChanged();  // the manager finds the new camera
        office = &View("OfficeView", {0, 2, -4});
        bedroom = &View("BedroomView", {-7, 3, -3});
        bedroomDropIn = &View("BedroomDropIn", {-7, 4, -2});
        // The bedroom has two different viewpoints, which lets a test tell the glide from the
        // drop-in. The living room is left out on purpose, as the zone without a record.
        manager->zoneInfo = {{FurnitureZone::Office, *office, *office},
                             {FurnitureZone::Bedroom, *bedroom, *bedroomDropIn}};
    }
    Transform& View(const char* name, Vector3 position) {
        Transform& t = GameObject::Create(name).transform();
        t.SetPosition(position);
        t.SetEulerAngles({20, 10, 0});
        return t;
    }
    // Position gets a small tolerance, since the camera arrives by moving over several frames.
    void ExpectCameraAt(const Transform& view, float fov) {
        const Vector3 at = camera->transform().Position();
        EXPECT_NEAR(at.x, view.Position().x, 1e-3f);
        EXPECT_NEAR(at.y, view.Position().y, 1e-3f);
        EXPECT_NEAR(at.z, view.Position().z, 1e-3f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
    }

    Camera* camera = nullptr;
    Transform* office = nullptr;
    Transform* bedroom = nullptr;
    Transform* bedroomDropIn = nullptr;
};

TEST_F(GameManagerFurnitureTest, SortedFurnitureIsTheShopOrderAndIsKept) {
    const std::vector<const Furniture*>& sorted = manager->GetSortedFurniture();
    ASSERT_EQ(sorted.size(), GameManager::GetAllFurniture().size());
    const ABVariables& group = ABManager::Instance().CurrentABVars();
    // Comparing neighbours is enough to prove the whole order. A lower unlock level comes first,
    // and within one level the cost may not fall; equal costs are accepted either way.
    for (size_t i = 1; i < sorted.size(); ++i) {
        const Furniture& a = *sorted[i - 1];
        const Furniture& b = *sorted[i];
        EXPECT_TRUE(a.UnlockLevel(group) < b.UnlockLevel(group) ||
                    (a.UnlockLevel(group) == b.UnlockLevel(group) && a.Cost(group) <= b.Cost(group)))
            << a.uuid << " before " << b.uuid;
    }
    EXPECT_EQ(&manager->GetSortedFurniture(), &sorted);
}

TEST_F(GameManagerFurnitureTest, ZoneCameraGlidesOrDropsInByGroupAndIgnoresAZoneWithoutARecord) {
    manager->MoveCameraToFurnitureZone(FurnitureZone::Bedroom);
    // The steps give the glide time to finish, as the check expects the final position and not a
    // point along the way.
    app->Step(90);
    ExpectCameraAt(*bedroom, GameManager::FURNITURE_ZONE_FOV);

    // With no record for the zone the request is ignored, so after as many steps the camera must
    // still be at the bedroom view.
    manager->MoveCameraToFurnitureZone(FurnitureZone::LivingRoom);
    app->Step(90);
    ExpectCameraAt(*bedroom, GameManager::FURNITURE_ZONE_FOV);

    // The flag is changed without raising a group event. That is enough, because the manager reads
    // the group's variables on each move.
    ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresImprovements1 = true;
    manager->MoveCameraToFurnitureZone(FurnitureZone::Bedroom);
    app->Step(90);
    ExpectCameraAt(*bedroomDropIn, GameManager::FURNITURE_ZONE_DROP_IN_FOV);
}

}  // namespace

// The first avatar handed over stays; once it is gone (its scene built again) the next one is taken.
TEST_F(GameManagerTest, SetPlayerAvatarKeepsTheFirstUntilItIsDestroyed) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    EXPECT_EQ(manager->playerAvatar.Get(), nullptr);
    manager->SetPlayerAvatar(first);
    manager->SetPlayerAvatar(second);
    EXPECT_EQ(manager->playerAvatar.Get(), &first);

    // The object is gone only after the step. From then on the manager's reference reads as null,
    // and that is the condition under which SetPlayerAvatar accepts a new one.
    Destroy(first);
    app->Step();
    EXPECT_EQ(manager->playerAvatar.Get(), nullptr);
    manager->SetPlayerAvatar(second);
    EXPECT_EQ(manager->playerAvatar.Get(), &second);
}
