/*
 * Exercises the minigame parser with entries built as text, then the shipped file through the
 * cached accessor. The first test checks that good entries arrive with resolved needs, vectors and
 * rotation, and that one bad entry refuses the whole file with its path in the log. The second
 * test checks a promise of the authored data rather than of the parser: the first need in both
 * unlock orders can be restored by some minigame. Both create the headless app before they touch
 * the game's data.
 */
#include "data/minigame_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/economy_data.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Velmora;
using Platform::Log;
using Platform::LogLevel;

namespace {

// Writes one complete entry as JSON text. The arguments are pasted in unescaped, so name, uuid and
// need must be free of quotes and backslashes, while camera is raw JSON and can be given a wrong
// shape such as [1,2].
std::string Entry(const std::string& name, const std::string& uuid, const std::string& need = "focus",
                  const std::string& camera = "[0,1.5,-2]") {
    return R"({"minigameName":")" + name + R"(","earnMoney":40,"icon":"coffee","unlockLevel":1,)" +
           R"("unlockLevel_improvements3":2,"workTask":false,"defaultData":{"dataEnabled":true,)" +
           R"("positiveResourceEffects":[{"need":")" + need + R"(","changeRate":1.0}],)" +
           R"("negativeResourceEffects":[{"need":"health","changeRate":-0.05}]},)" +
           R"("improvements1":{"dataEnabled":false,"positiveResourceEffects":[],"negativeResourceEffects":[]},)" +
           R"("uuid":")" + uuid + R"(","placement":[8,0,0],"cameraPosition":)" + camera + R"(,"cameraRotation":[15,180,0]})";
}

TEST(MinigameData, GoodEntriesLoadAndABadOneRefusesTheFileByName) {
    Platform::HeadlessApp app;  // the group's flags decide which effect record counts
    Log::SetEcho(false);
    Log::Clear();
    const NeedData& needs = GameData().needs;
    auto file = [](const std::string& entries) { return R"({"minigames":[)" + entries + "]}"; };
    std::vector<MinigameDefinition> out;
    ASSERT_TRUE(ParseMinigameDefinitions(file(Entry("Coffee", "u-1") + "," + Entry("Sandwich", "u-5")), needs, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].minigameName, "Coffee");
    EXPECT_EQ(out[1].minigameName, "Sandwich");
    EXPECT_EQ(out[0].earnMoney, 40);
    EXPECT_EQ(out[0].unlockLevel_improvements3, 2);
    ASSERT_EQ(out[0].defaultData.positiveResourceEffects.size(), 1u);
    // Compares addresses, not names: the effect must point at the very definition inside the needs
    // passed to the parser.
    EXPECT_EQ(out[0].defaultData.positiveResourceEffects[0].need, needs.Find("focus"));
    // Entry leaves improvements1 disabled, so the default record counts whatever the flags say,
    // and its focus effect has the full rate of 1.0.
    EXPECT_TRUE(out[0].DoesImproveNeed(*needs.Find("focus"), ABVariables{}));
    EXPECT_FLOAT_EQ(out[0].cameraPosition.y, 1.5f);
    EXPECT_FLOAT_EQ(out[0].placement.x, 8.0f);
    // The 180 degrees go through a quaternion and back, hence the small tolerance.
    EXPECT_NEAR(out[0].cameraRotation.EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);

    // The rows pair a faulty text with the start of its log line. The misspelled member is
    // inserted at index 1, just behind the entry's opening brace, which keeps the JSON well formed
    // so that only the name is at fault.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {file(Entry("Coffee", "u-1") + "," + Entry("Tea", "u-1")), "minigames[1].uuid: used twice"},
        {file(Entry("Nap", "u-3", "sleepiness")),
         "minigames[0].defaultData.positiveResourceEffects[0].need: unknown need"},
        {file(Entry("Coffee", "u-1") + "," + Entry("Bath", "u-4", "hygiene", "[1,2]")),
         "minigames[1].cameraPosition: needs three numbers"},
        {R"({"minigames":[{"earnMoney":"lots"}]})", "minigames[0].earnMoney: should be"},
        {file(Entry("Coffee", "u-1").insert(1, R"("unlockLevl":1,)")), "minigames[0].unlockLevl: unknown member"},
        {"", "(root)"},
        {"[]", "(root)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        Log::Clear();
        // Each row starts with one default definition in out. What becomes of it is not checked,
        // because out is unspecified after a failure.
        out.assign(1, MinigameDefinition{});
        EXPECT_FALSE(ParseMinigameDefinitions(c.text, needs, out));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(MINIGAMES_FILE) + ": " + c.logged));
    }
}

TEST(MinigameData, TheShippedFileLoadsEveryEntry) {
    Platform::HeadlessApp app;
    Log::SetEcho(false);
    Log::Clear();
    const std::vector<MinigameDefinition>& all = MinigameDefinitions();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    // A new player's first need has a chore that restores it in full, so it is never a dead end.
    for (const auto* order : {&GameData().needs.needsUnlockOrder1, &GameData().needs.needsUnlockOrder2}) {
        ASSERT_FALSE(order->empty());
        // The front entry can be dereferenced without a null test, because ParseNeedData refuses
        // an order whose level 1 unlocks nothing.
        const NeedResourceData& first = *order->front();
        bool restored = false;
        for (const MinigameDefinition& d : all) restored = restored || d.DoesImproveNeed(first, ABVariables{});
        EXPECT_TRUE(restored) << first.name;
    }
}

}  // namespace
