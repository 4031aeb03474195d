#include "platform/store/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> dataHome;  // relative to the temp folder when it starts with '@'
    std::optional<std::string> home;
    std::string expected;  // relative to the temp folder, or to the working folder when it starts with '.'
    bool warns;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class DataFolderTest : public StoreTest::FolderFixture<::testing::TestWithParam<FolderCase>> {
protected:

    std::optional<std::string> Resolve(const std::optional<std::string>& value) const {
        if (value && !value->empty() && (*value)[0] == '@') return folder.Path() + value->substr(1);
        return value;
    }

};

TEST_P(DataFolderTest, PicksTheFolderAndCreatesIt) {
    const FolderCase& c = GetParam();
    ScopedVariable dataHome("XDG_DATA_HOME", Resolve(c.dataHome));
    ScopedVariable home("HOME", Resolve(c.home));
    // The last resort is relative to the working folder, so run from inside the temp folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());

    const std::string found = UserDataFolder();
    const std::string path = DefaultStorePath();
    std::filesystem::current_path(previous);

    const std::string expected = c.expected[0] == '.' ? c.expected : folder.Path() + c.expected;
    EXPECT_EQ(found, expected);
    EXPECT_EQ(path, expected + "/save.sqlite");
    const std::string onDisk = c.expected[0] == '.' ? folder.Path() + "/" + c.expected : expected;
    EXPECT_TRUE(std::filesystem::is_directory(onDisk));
    EXPECT_EQ(Log::Contains(LogLevel::Warning, "velmora-data"), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, DataFolderTest,
    ::testing::Values(FolderCase{"DataHomeWins", "@/data/deep", "@/home", "/data/deep/velmora", false},
                      FolderCase{"RelativeDataHomeIsIgnored", "relative/data", "@/home",
                                 "/home/.local/share/velmora", false},
                      FolderCase{"EmptyDataHomeIsIgnored", "", "@/home", "/home/.local/share/velmora", false},
                      FolderCase{"NoDataHome", std::nullopt, "@/home", "/home/.local/share/velmora", false},
                      FolderCase{"NothingUsable", std::nullopt, std::nullopt, "./velmora-data", true},
                      FolderCase{"RelativeHomeIsNotUsable", "relative", "relative-home", "./velmora-data",
                                 true}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Under a plain file no folder can be made, whoever runs this: the game still starts, and says
// that nothing will be kept.
TEST(DataFolderUnusableTest, AFolderThatCannotBeMadeGivesAStoreThatKeepsNothing) {
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    Log::SetEcho(false);
    Log::Clear();
    StoreTest::WriteBytes(folder.File("plain-file"), "not a folder");
    ScopedVariable dataHome("XDG_DATA_HOME", folder.File("plain-file/data"));
    auto store = OpenDefaultStore();
    Log::SetEcho(true);
    const std::string folderPath = folder.File("plain-file/data/velmora");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot create the data folder " + folderPath));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot use the save file " + folderPath + "/save.sqlite"));
    EXPECT_TRUE(store->IsReadOnly());
    store->SetInt("money", 4);
    store->Save();
    EXPECT_EQ(store->GetInt("money"), 4);
    EXPECT_EQ(StoreTest::ReadBytes(folder.File("plain-file")), "not a folder");
}

// The cache folder follows the same rules with the cache variable, but has no last resort: what
// cannot be kept is made again.
TEST(CacheFolderTest, PicksTheFolderAndCreatesIt) {
    struct Case {
        const char* name;
        std::optional<std::string> cacheHome;  // relative to the temp folder when it starts with '@'
        std::optional<std::string> home;
        std::string expected;  // relative to the temp folder; empty for none
    };
    const Case cases[] = {
        {"cache home wins", "@/cache/deep", "@/home", "/cache/deep/velmora"},
        {"a relative cache home is ignored", "relative/cache", "@/home", "/home/.cache/velmora"},
        {"no cache home", std::nullopt, "@/home", "/home/.cache/velmora"},
        {"nothing usable", std::nullopt, "relative-home", ""},
    };
    for (const Case& c : cases) {
        StoreTest::TempFolder folder;
        ASSERT_TRUE(folder.Valid());
        const auto resolve = [&folder](const std::optional<std::string>& value) {
            return value && (*value)[0] == '@' ? std::optional(folder.Path() + value->substr(1)) : value;
        };
        ScopedVariable cacheHome("XDG_CACHE_HOME", resolve(c.cacheHome));
        ScopedVariable home("HOME", resolve(c.home));
        const std::string found = UserCacheFolder();
        if (c.expected.empty()) {
            EXPECT_EQ(found, "") << c.name;
            continue;
        }
        EXPECT_EQ(found, folder.Path() + c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(found)) << c.name;
    }
}

}  // namespace
}  // namespace Platform
