/*
 * Checks that the game is told correctly whether its progress will be kept, and that haptic pulses
 * are both recorded and played. The first test runs once for each way of opening a store and asks
 * again after a few frames. The second installs and removes a player between pulses and compares
 * what was played with the engine's record.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

struct KeptCase {
    // Also becomes the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Opens the session's store; the save at `path` was written and closed by an earlier session.
    std::function<std::unique_ptr<KeyValueStore>(const std::string& path)> open;
    bool kept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KeptCase.
void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgressKeptTest : public StoreTest::FolderFixture<::testing::TestWithParam<KeptCase>> {};

TEST_P(ProgressKeptTest, TellsTheGameWhetherTheSessionWillBeThereNextTime) {
    const std::string path = folder.File("save.sqlite");
    // The temporary store is destroyed at the end of this statement, before the case opens the
    // same path.
    OpenSqliteStore(path)->SetInt("money", 1234);
    HeadlessSettings settings;
    settings.store = GetParam().open(path);
    HeadlessApp app(std::move(settings));
    EXPECT_EQ(Application::IsProgressKept(), GetParam().kept);
    EXPECT_EQ(app.GetEngine().Store().IsReadOnly(), !GetParam().kept);
    app.Step(3);
    EXPECT_EQ(Application::IsProgressKept(), GetParam().kept);  // for the whole session
}

// MemoryStore counts as kept because the answer follows IsReadOnly alone. The last case asks for
// folders beneath save.sqlite, which is a file, so that path cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Stores, ProgressKeptTest,
    ::testing::Values(
        KeptCase{"WritableSave", [](const std::string& p) { return OpenSqliteStore(p); }, true},
        KeptCase{"MemoryStore", [](const std::string&) { return OpenMemoryStore(); }, true},
        KeptCase{
            "ReadOnlySave",
            [](const std::string& p) { return OpenSqliteStore(p, {}, [](const std::string&) { return false; }); },
            false},
        KeptCase{"NoUsableSave",
                 [](const std::string& p) { return OpenSqliteStore(p + "/no/folder/save.sqlite"); }, false}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST(HapticPlayerTest, EveryPulseIsRecordedAndOnlyAnInstalledPlayerPlaysIt) {
    HeadlessApp app;
    std::vector<HapticPulse> played;
    // Declared after played and so destroyed before it: the player, which holds a reference to
    // played, is gone before the vector is.
    struct Uninstall {
        ~Uninstall() { Application::SetHapticPlayer(nullptr); }
    } uninstall;
    Application::PlayHaptic(HapticPulse::HeavyImpact);  // no player yet: recorded only
    Application::SetHapticPlayer([&played](HapticPulse pulse) { played.push_back(pulse); });
    Application::PlayHaptic(HapticPulse::Success);
    Application::PlayHaptic(HapticPulse::LightImpact);
    Application::SetHapticPlayer(nullptr);
    Application::PlayHaptic(HapticPulse::Failure);
    // Only the two pulses sent while the player was installed appear here; the record below holds
    // all four, oldest first.
    EXPECT_EQ(played, (std::vector<HapticPulse>{HapticPulse::Success, HapticPulse::LightImpact}));
    EXPECT_EQ(app.GetEngine().Haptics().Recent(),
              (std::vector<HapticPulse>{HapticPulse::HeavyImpact, HapticPulse::Success,
                                        HapticPulse::LightImpact, HapticPulse::Failure}));
}

}  // namespace
}  // namespace Platform
