// Every file in assets/data is claimed by a shipped data set and passes its strict load, so neither a
// broken file nor one nobody reads can ship.
#include "content/shipped_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/data_file.h"
#include "data/need_data.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

namespace Velmora {
namespace {

// The asset paths ("data/...") of every file under the data folder, found beside a file every build has.
std::set<std::string> FilesUnderAssetData() {
    // The file's folder is taken as the data folder and that folder's parent as the asset root.
    // Paths are then made relative to the root with forward slashes: a file b.json in data/a
    // becomes "data/a/b.json", the form the data sets use.
    const std::string known = Platform::AssetPath(NEEDS_FILE);
    EXPECT_FALSE(known.empty());
    const std::filesystem::path dataFolder = std::filesystem::path(known).parent_path();
    const std::filesystem::path assetRoot = dataFolder.parent_path();
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(assetRoot).generic_string());
    }
    return files;
}

TEST(ShippedData, EveryFileUnderAssetsDataIsLoadedAndPasses) {
    // The log is emptied first, so the error count at the end covers this test's own work.
    Platform::Log::SetEcho(false);
    Platform::Log::Clear();
    std::set<std::string> claimed;
    for (const ShippedDataSet& set : ShippedDataSets()) {
        for (std::string_view file : set.files) {
            // insert gives false in second when the path is already in the set, which is how a
            // file listed by two sets shows up.
            EXPECT_TRUE(claimed.insert(std::string(file)).second) << file << " is claimed twice";
        }
    }
    const std::set<std::string> present = FilesUnderAssetData();
    // Stops here on an empty listing, since the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(present.empty());
    for (const std::string& file : present) {
        EXPECT_TRUE(claimed.count(file) == 1) << file << " ships but no loader reads it";
    }
    for (const std::string& file : claimed) {
        EXPECT_TRUE(present.count(file) == 1) << file << " is loaded but not in assets/data";
    }
    const ShippedDataResult result = LoadShippedData();
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
}

bool LoadsFine() {
    return true;
}
// DataFail records file, field and reason and gives false, so a loader can return it directly. The
// result joins the three with colons.
bool RefusesAField() {
    return DataFail("data/broken.json", "things[2].size", "must be above 0");
}
// Goes on after its first fault, to show that the later one does not replace the message already
// recorded.
bool RefusesTwice() {
    DataFail("data/first.json", "a", "first fault");
    return DataFail("data/first.json", "b", "second fault");
}
bool NeverCalled() {
    ADD_FAILURE() << "a set after a failed one was loaded";
    return true;
}

TEST(ShippedData, TheFirstFaultStopsTheLoadAndIsReported) {
    Platform::Log::SetEcho(false);
    const ShippedDataSet sets[] = {
        {{"data/fine.json"}, LoadsFine},
        {{"data/broken.json"}, RefusesAField},
        {{"data/later.json"}, NeverCalled},
    };
    const ShippedDataResult result = LoadShippedDataSets(sets);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "data/broken.json: things[2].size: must be above 0");

    const ShippedDataSet twice[] = {{{"data/first.json"}, RefusesTwice}};
    EXPECT_EQ(LoadShippedDataSets(twice).message, "data/first.json: a: first fault");
}

TEST(ShippedDataDeathTest, AnAccessorAskedBeforeTheLoadAbortsOnABrokenFile) {
    // The threadsafe style runs the test binary afresh for the child process instead of carrying
    // on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, so its round and square brackets are escaped.
    EXPECT_DEATH(RequireShippedData(RefusesAField, "test data"),
                 "Shipped data is broken \\(test data\\): data/broken.json: things\\[2\\].size: must be above 0");
}

}  // namespace
}  // namespace Velmora
