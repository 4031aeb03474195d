/*
 * Checks the asset lookup against real folders on disk. The fixture's test hands made-up program
 * folders to FindAssetRoot, since AssetRoot keeps its first answer for the whole process and
 * cannot be tried on several layouts. The other tests use the test program's own folder, and two
 * of them need the assets folder beside it. The log is shared too, so it is cleared before its
 * messages are checked.
 */
#include "platform/app/assets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/log/log.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {
// A throw-away folder tree shaped like a build or an install, removed afterwards.
class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The process id keeps test runs going on at the same time out of each other's folders; a
        // leftover tree under the same id is removed next.
        top = fs::temp_directory_path() / ("velmora_assets_test_" + std::to_string(::getpid()));
        fs::remove_all(top);
        fs::create_directories(top / "prefix/bin");
    }
    void TearDown() override { fs::remove_all(top); }

    fs::path top;
};

TEST_F(AssetRootTest, LooksBesideTheProgramFirstThenInTheInstalledShareFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made under prefix/
        std::vector<const char*> files;    // made under prefix/, where a folder is looked for
        const char* expected;              // under prefix/, or empty for none
    };
    const std::vector<Case> cases = {
        {"a build", {"bin/assets"}, {}, "bin/assets"},
        {"an install", {"share/velmora/assets"}, {}, "share/velmora/assets"},
        {"both: the program's own folder wins", {"bin/assets", "share/velmora/assets"}, {}, "bin/assets"},
        {"a file named assets is no folder", {"share/velmora/assets"}, {"bin/assets"}, "share/velmora/assets"},
        {"nothing", {}, {}, ""},
        {"only places that are not searched", {"assets", "bin/share/velmora/assets", "share/assets"}, {}, ""},
    };
    const fs::path prefix = top / "prefix";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh prefix, the "bin/assets" made for the first case would still be there
        // and win in the second.
        fs::remove_all(prefix);
        // bin must exist even when a case lists no folder in it: the file "bin/assets" could not
        // be created otherwise.
        fs::create_directories(prefix / "bin");
        for (const char* folder : c.folders) fs::create_directories(prefix / folder);
        for (const char* file : c.files) std::ofstream(prefix / file) << "not a folder";

        const std::string expected = *c.expected ? (prefix / c.expected).string() : std::string();
        EXPECT_EQ(FindAssetRoot((prefix / "bin").string()), expected);
    }
    EXPECT_EQ(FindAssetRoot(""), "") << "an unknown program folder finds nothing, not the working folder";
}

TEST(ExecutableFolder, IsTheRunningProgramsFolderWhateverTheWorkingFolder) {
    // The program was started by a path (argv[0]) that leads to the same file.
    const fs::path started = fs::canonical(program_invocation_name).parent_path();
    const fs::path before = fs::current_path();
    EXPECT_EQ(ExecutableFolder(), started.string());

    // The expected folder was resolved before this move, because a relative program name would no
    // longer lead to the program from "/".
    ASSERT_EQ(::chdir("/"), 0) << errno;
    EXPECT_EQ(ExecutableFolder(), started.string());
    EXPECT_EQ(FindAssetRoot(ExecutableFolder()), (started / "assets").string());
    // The EXPECT checks above carry on after a failure, so the working folder is still put back
    // for later tests.
    ASSERT_EQ(::chdir(before.c_str()), 0) << errno;
}

TEST(AssetPath, FindsTheBuiltAssetsBesideThisProgram) {
    Log::SetEcho(false);
    Log::Clear();
    const std::string root = ExecutableFolder() + "/assets";
    EXPECT_EQ(AssetRoot(), root);
    // The build assembles both kinds of asset: the data from the source tree and Debian's fonts.
    for (const char* relative : {"fonts/DejaVuSans.ttf", "fonts/fontawesome-webfont.ttf", "data/needs.json"}) {
        EXPECT_EQ(AssetPath(relative), root + "/" + relative);
    }
    std::string text;
    EXPECT_TRUE(ReadAsset("data/needs.json", text));
    EXPECT_NE(text.find('{'), std::string::npos);

    EXPECT_EQ(AssetPath("data/no_such_file.json"), "");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Missing asset 'data/no_such_file.json' in " + root));
    EXPECT_EQ(AssetPath("data"), "") << "a folder is no asset";
}

TEST(AssetPath, RefusesPathsThatLeaveTheAssets) {
    Log::SetEcho(false);
    // The empty name, the leading slash and the backslash fail the first check; the others fail on
    // a segment, such as the empty one after the slash in "data/".
    for (const char* path : {"", "/etc/passwd", "../CMakeLists.txt", "data/../../x", "data//needs.json",
                             "./data/needs.json", "data\\needs.json", "data/"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so a refusal logged for the one before cannot satisfy the check.
        Log::Clear();
        EXPECT_EQ(AssetPath(path), "");
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Refused asset path"));
    }
}

}  // namespace
