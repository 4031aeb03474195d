/*
 * Checks how the player's experiment group is drawn, stored, cycled and read, by running headless
 * games on an in-memory store. A test usually starts a game with Run at a chosen second of the
 * minute, makes the manager with Make, then compares the current group, the stored text and the
 * log. Two runs on one disk act as two starts of the same saved game, with the first app destroyed
 * before the second begins. Log lines carry over between runs, so tests clear them where an old
 * line could satisfy a check.
 */
#include "progression/ab_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "debug/debug_menu.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"

using namespace Platform;

namespace {

std::string Name(ABTESTGROUP group) {
    return std::string(ABGroupName(group));
}

class ABManagerTest : public ::testing::Test {
protected:
    // groups is copied from shipped, so shipped must stay declared first among the members. The
    // log is cleared because lines from an earlier test would otherwise count here.
    ABManagerTest() : shipped(LoadExperimentGroupData()), groups(shipped) {
        Log::SetEcho(false);
        Log::Clear();
    }

    // The run's manager, made from `groups` as the main scene's content makes it from the data file.
    ABManager& Make() const { return ABManager::Create(groups); }

    // One run of the game on the saved game in `disk`, started at that many seconds past the minute.
    static std::unique_ptr<HeadlessApp> Run(const std::shared_ptr<MemoryStoreDisk>& disk, int second) {
        // A fresh disk makes a new player and a reused one a returning player, since the saved
        // data lives in the disk and not in the app.
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(disk);
        // Only the second varies between runs; it decides a new player's group, so each draw is
        // predictable.
        settings.startTime = *DateTime::FromParts(2026, 1, 5, 9, 0, second, 0, 0);
        return std::make_unique<HeadlessApp>(std::move(settings));
    }

    static std::string StoredGroup(HeadlessApp& app) {
        // The fallback text tells a missing key from a stored empty name.
        return app.GetEngine().Store().GetString(ABManager::GROUP_ID_KEY, "(absent)");
    }

    // Looks the record up in the shipped data, so expected flags do not come through the manager
    // being tested. A missing record fails the test but still returns a reference, so the shipped
    // list must not be empty.
    const ABVariables& Record(ABTESTGROUP group) const {
        for (const ABVariables& record : shipped.groups) {
            if (record.group == group) return record;
        }
        ADD_FAILURE() << "no record for " << Name(group);
        return shipped.groups.front();
    }

    // The data as loaded, which tests compare against and leave unchanged; groups is the copy they
    // replace before calling Make.
    ExperimentGroupData shipped;
    ExperimentGroupData groups;
};

// Sixty new players, one for each second the clock can show, so the draw is checked over its whole
// input range.
TEST_F(ABManagerTest, NewPlayerJoinsTheActiveGroupPickedByTheClockSeconds) {
    ASSERT_FALSE(shipped.activeGroups.empty());
    // Collects the choresMode value each player ends up with; both values must turn up among the
    // sixty.
    std::set<bool> modes;
    for (int second = 0; second < 60; ++second) {
        Log::Clear();
        // A new disk on each pass keeps the player new; with a shared one, the second pass would
        // find the first pass's group.
        auto app = Run(std::make_shared<MemoryStoreDisk>(), second);
        const ABTESTGROUP expected =
            shipped.activeGroups[static_cast<size_t>(second) % shipped.activeGroups.size()];
        ABManager& manager = Make();
        EXPECT_EQ(ABManager::CurrentABGroup(), expected) << second;
        EXPECT_EQ(StoredGroup(*app), Name(expected)) << second;
        EXPECT_TRUE(Log::Contains("AB GROUP INIT, New Player: True")) << second;
        EXPECT_TRUE(Log::Contains("New Player grouped as: " + Name(expected))) << second;
        EXPECT_TRUE(Log::Contains("New Player! Grouping to " + Name(expected))) << second;
        EXPECT_EQ(manager.abDebugText, "<size=60%>AB GROUP:</size>\n" + Name(expected));
        EXPECT_FALSE(manager.newPlayer);
        modes.insert(manager.CurrentABVars().choresMode);
    }
    EXPECT_EQ(modes, (std::set<bool>{false, true})) << "new players must reach both game modes";
}

// Uses its own list, so the answer does not depend on the shipped data: 37 % 4 = 1, and index 1
// holds TESTC_2.
TEST_F(ABManagerTest, FourActiveGroupsAt37SecondsPickTheSecondEntry) {
    ExperimentGroupData four = shipped;
    four.activeGroups = {ABTESTGROUP::TESTB_1, ABTESTGROUP::TESTC_2, ABTESTGROUP::TESTD_1,
                         ABTESTGROUP::TESTA_3};
    groups = four;
    auto app = Run(std::make_shared<MemoryStoreDisk>(), 37);
    Make();
    EXPECT_EQ(ABManager::CurrentABGroup(), ABTESTGROUP::TESTC_2);
    EXPECT_EQ(StoredGroup(*app), "TESTC_2");
}

TEST_F(ABManagerTest, StoredGroupIsKeptOnTheNextStartWhateverTheClockSays) {
    // Needs two entries, so that second 0 and second 1 point at different places in the list and
    // an unwanted second draw can show.
    ASSERT_GE(shipped.activeGroups.size(), 2u);
    auto disk = std::make_shared<MemoryStoreDisk>();
    const ABTESTGROUP first = shipped.activeGroups[0];
    {
        // The block destroys the first app, and the manager with it, before the second run opens
        // the same disk.
        auto app = Run(disk, 0);
        EXPECT_EQ(ABManager::ABGroupString(), "") << "nothing before the manager resolves";
        Make();
        ASSERT_EQ(ABManager::CurrentABGroup(), first);
    }
    EXPECT_EQ(ABManager::Find(), nullptr);
    Log::Clear();
    auto app = Run(disk, 1);  // a new player now would join the second entry
    ABManager& manager = Make();
    EXPECT_EQ(ABManager::CurrentABGroup(), first);
    EXPECT_EQ(ABManager::ABGroupString(), Name(first));
    // The restored group must also bring its flags, not just its name.
    EXPECT_EQ(manager.CurrentABVars().choresMode, Record(first).choresMode);
    EXPECT_TRUE(Log::Contains("AB GROUP INIT, New Player: False"));
    EXPECT_TRUE(Log::Contains("Newest grouping: " + Name(first)));
    EXPECT_FALSE(Log::Contains("New Player grouped as"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ABManagerTest, StoredTextThatIsNoGroupNameRegroupsAndStoresTheNewGroup) {
    const int second = 1;
    const ABTESTGROUP expected =
        shipped.activeGroups[static_cast<size_t>(second) % shipped.activeGroups.size()];
    // Each text fails for its own reason: an unknown name, no text, the name of the value that is
    // no group, the wrong case, a number, and a trailing space.
    for (const char* stored : {"TESTZ_9", "", "COUNT", "testa_1", "3", "TESTA_1 "}) {
        Log::Clear();
        auto app = Run(std::make_shared<MemoryStoreDisk>(), second);
        // Written before Make, so Init finds the key and counts the player as returning. The new
        // draw then comes from the failed parse and not from a missing key.
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, stored);
        ABManager& manager = Make();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "FAILED TO PARSE!")) << stored;
        EXPECT_TRUE(Log::Contains("Grouping to " + Name(expected))) << stored;
        EXPECT_TRUE(Log::Contains("Newest grouping: " + Name(expected))) << stored;
        EXPECT_EQ(ABManager::CurrentABGroup(), expected) << stored;
        EXPECT_EQ(StoredGroup(*app), Name(expected)) << stored;
        EXPECT_EQ(manager.abDebugText, "<size=60%>AB GROUP:</size>\n" + Name(expected));
    }
    // Stored with the wrong type: there is a key, but no text to read.
    Log::Clear();
    auto app = Run(std::make_shared<MemoryStoreDisk>(), second);
    app->GetEngine().Store().SetInt(ABManager::GROUP_ID_KEY, 3);
    Make();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "FAILED TO PARSE!"));
    // The new group's name has replaced the integer under the same key.
    EXPECT_EQ(StoredGroup(*app), Name(expected));
}

TEST_F(ABManagerTest, ClearingAllDataThenForceSavingKeepsTheGroup) {
    auto disk = std::make_shared<MemoryStoreDisk>();
    const ABTESTGROUP kept = shipped.activeGroups[0];
    {
        auto app = Run(disk, 0);
        ABManager& manager = Make();
        // Wipes the group key while the manager still holds the group in memory, which is what
        // ForceSaveGroupID writes back.
        app->GetEngine().Store().DeleteAll();
        EXPECT_EQ(StoredGroup(*app), "(absent)");
        manager.ForceSaveGroupID();
        EXPECT_EQ(StoredGroup(*app), Name(kept));
        app->Step(1);
    }
    // Started at second 1, so a lost key would draw the entry for 1 instead of entry 0; the log
    // check below confirms no draw took place.
    auto app = Run(disk, 1);
    Make();
    EXPECT_EQ(ABManager::CurrentABGroup(), kept);
    EXPECT_TRUE(Log::Contains("AB GROUP INIT, New Player: False"));
}

TEST_F(ABManagerTest, NextGroupCyclesStoresAndAnnouncesAfterTheReload) {
    ExperimentGroupData three = shipped;
    three.activeGroups = {ABTESTGROUP::TESTB_1, ABTESTGROUP::TESTC_2, ABTESTGROUP::TESTD_1};
    groups = three;
    auto disk = std::make_shared<MemoryStoreDisk>();
    struct Case {
        ABTESTGROUP from;
        ABTESTGROUP to;
    };
    // The first three cases walk once round the list, the third going from index 2 back to 0. The
    // last two start from groups outside it and must land on index 0.
    const std::vector<Case> cases{
        {ABTESTGROUP::TESTB_1, ABTESTGROUP::TESTC_2}, {ABTESTGROUP::TESTC_2, ABTESTGROUP::TESTD_1},
        {ABTESTGROUP::TESTD_1, ABTESTGROUP::TESTB_1},  // wraps
        {ABTESTGROUP::TESTA_1, ABTESTGROUP::TESTB_1},  // not open to new players: starts the list again
        {ABTESTGROUP::TESTE_1, ABTESTGROUP::TESTB_1},
    };
    {
        auto app = Run(disk, 0);
        int sceneBuilds = 0;
        // NextABGroup loads scene 0, so it has to be registered; counting its builds shows that
        // the reload really ran.
        SceneManager::RegisterScene(0, "First", [&] { ++sceneBuilds; });
        ABManager& manager = Make();
        int changes = 0;
        // The subscription is kept in a variable so that the handler stays connected through all
        // the cases.
        Subscription heard = ABManager::OnABGroupChanged.Subscribe([&] { ++changes; });
        for (const Case& c : cases) {
            // SetGroup accepts a group that is not in the active list, which lets the last two
            // cases start outside it.
            manager.SetGroup(c.from);
            const int before = changes;
            const int buildsBefore = sceneBuilds;
            manager.NextABGroup();
            EXPECT_EQ(ABManager::CurrentABGroup(), c.to) << Name(c.from);
            EXPECT_EQ(StoredGroup(*app), Name(c.to)) << Name(c.from);
            EXPECT_EQ(manager.abDebugText, "<size=60%>AB GROUP:</size>\n" + Name(c.to));
            // The requested load waits for the next step, so the group has changed by now but
            // nothing has been announced.
            EXPECT_EQ(changes, before) << "announced before the game reloaded";
            app->Step(1);
            EXPECT_EQ(sceneBuilds, buildsBefore + 1) << Name(c.from);
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
            EXPECT_EQ(changes, before + 1) << Name(c.from);
            EXPECT_EQ(ABManager::Find(), &manager) << "the manager survives the reload";
            // The manager's one-shot handler was dropped during the reload, so this further load
            // must leave the count alone.
            SceneManager::LoadSceneNow(0);  // a later scene change is not a group change
            EXPECT_EQ(changes, before + 1);
        }
    }
    // Second 1 would draw TESTC_2, at index 1, for a new player; the stored TESTB_1 from the last
    // case must win.
    auto app = Run(disk, 1);
    Make();
    EXPECT_EQ(ABManager::CurrentABGroup(), cases.back().to) << "the chosen group applies on later starts";
}

// Puts the manager in each shipped group in turn and compares the flags through pointers to
// members, so a flag added to AB_FLAG_FIELDS is covered without touching this test.
TEST_F(ABManagerTest, FlagsAreTheCurrentGroupsRecordAtEachRead) {
    auto app = Run(std::make_shared<MemoryStoreDisk>(), 0);
    ABManager& manager = Make();
    for (const ABVariables& record : shipped.groups) {
        manager.SetGroup(record.group);
        const ABVariables read = manager.CurrentABVars();
        EXPECT_EQ(read.GetGroup(), record.group);
        for (const ABFlagField& flag : AB_FLAG_FIELDS) {
            EXPECT_EQ(read.*flag.field, record.*flag.field) << Name(record.group) << " " << flag.name;
        }
    }
    // A value that is no group changes nothing, neither the group nor the save.
    manager.SetGroup(ABTESTGROUP::TESTC_1);
    // COUNT has the value 14, as the log line below shows, and SetGroup turns it away before
    // either write.
    manager.SetGroup(ABTESTGROUP::COUNT);
    EXPECT_EQ(ABManager::CurrentABGroup(), ABTESTGROUP::TESTC_1);
    EXPECT_EQ(StoredGroup(*app), "TESTC_1");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "14 is no group"));
}

// Covers two faults in the data: an active group that has no record, and an empty active list. In
// both the manager must still settle on a group and leave it readable.
TEST_F(ABManagerTest, AuthoringFaultsPlayThePlainGameInsteadOfFailing) {
    {
        ExperimentGroupData noRecord = shipped;
        noRecord.activeGroups = {ABTESTGROUP::TESTD_1};
        // TESTD_1 is the sole active group, so any second draws it, and with its record removed
        // the lookup has to miss.
        std::erase_if(noRecord.groups, [](const ABVariables& r) { return r.group == ABTESTGROUP::TESTD_1; });
        groups = noRecord;
        auto app = Run(std::make_shared<MemoryStoreDisk>(), 0);
        ABManager& manager = Make();
        ASSERT_EQ(ABManager::CurrentABGroup(), ABTESTGROUP::TESTD_1);
        const ABVariables read = manager.CurrentABVars();
        EXPECT_EQ(read.group, ABTESTGROUP::TESTD_1);
        for (const ABFlagField& flag : AB_FLAG_FIELDS) EXPECT_FALSE(read.*flag.field) << flag.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "no record for TESTD_1"));
        // Counted after the first read has logged its error, so the three reads that follow must
        // add nothing.
        const size_t errors = Log::Count(LogLevel::Error);
        for (int frame = 0; frame < 3; ++frame) (void)manager.CurrentABVars();
        EXPECT_EQ(Log::Count(LogLevel::Error), errors) << "said once, not on every read";
    }
    {
        ExperimentGroupData noActive = shipped;
        noActive.activeGroups.clear();
        groups = noActive;
        Log::Clear();
        auto app = Run(std::make_shared<MemoryStoreDisk>(), 0);
        ABManager& manager = Make();
        EXPECT_EQ(ABManager::CurrentABGroup(), ABTESTGROUP::TESTA_1);
        EXPECT_EQ(StoredGroup(*app), "TESTA_1");
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "no active groups"));
        // With nothing to cycle through, NextABGroup returns before it stores a group or asks for
        // a reload.
        manager.NextABGroup();
        EXPECT_EQ(ABManager::CurrentABGroup(), ABTESTGROUP::TESTA_1);
    }
}

TEST_F(ABManagerTest, OneInstancePerRunListeningForTheDebugMenu) {
    auto& created = Quorvane::DebugMenu::DebugMenu::OnDebugMenuCreated;
    // The event is static and may already have handlers, so the test checks the change in the
    // count, not the count itself.
    const size_t listeners = created.HandlerCount();
    {
        auto app = Run(std::make_shared<MemoryStoreDisk>(), 0);
        ABManager& manager = Make();
        EXPECT_EQ(&ABManager::Instance(), &manager);
        EXPECT_EQ(created.HandlerCount(), listeners + 1);
        // A second manager gives way to the first, and takes its object with it.
        GameObject& copy = GameObject::Create("ABManager");
        // Added without Create, so Init does not run on the copy and it does not subscribe to the
        // debug menu.
        copy.AddComponent<ABManager>();
        const ObjectId copyId = copy.Id();
        // The copy is gone only once a step has run, which is why its id is kept and resolved
        // afterwards.
        app->Step(1);
        EXPECT_EQ(Object::Resolve(copyId), nullptr);
        EXPECT_EQ(ABManager::Find(), &manager);
        EXPECT_EQ(created.HandlerCount(), listeners + 1);
        // Create logs this line only when it makes a manager, so a single line means a single
        // creation.
        size_t creating = 0;
        for (const LogLine& line : Log::Lines()) creating += line.message == "Creating AB Manager!" ? 1 : 0;
        EXPECT_EQ(creating, 1u);
    }
    EXPECT_EQ(ABManager::Find(), nullptr);
    // Ending the run destroys the manager, whose OnDestroy gives up the subscription.
    EXPECT_EQ(created.HandlerCount(), listeners);
}

}  // namespace
