/*
 * Pins down the names and numbers of the experiment groups and the list of their flags. Names are
 * checked in both directions, then with near misses and with values just outside the range. The
 * flag list is checked by writing through each entry and reading back through all of them.
 */
#include "data/ab_test_group.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TEST(ABTestGroupTest, MembersHaveTheirStoredNamesAndValues) {
    // Spelled out rather than taken from the code, so that a renamed or renumbered group fails
    // here.
    const std::vector<std::pair<std::string_view, int32_t>> members{
        {"TESTA_1", 0},        {"TESTA_2", 1},  {"TESTA_3", 2},        {"TESTB_CONTROL", 3},
        {"TESTB_1", 4},        {"TESTB_2", 5},  {"TESTC_CONTROL", 6},  {"TESTC_1", 7},
        {"TESTC_2", 8},        {"TESTC_3", 9},  {"TESTD_CONTROL", 10}, {"TESTD_1", 11},
        {"TESTE_CONTROL", 12}, {"TESTE_1", 13},
    };
    ASSERT_EQ(static_cast<int32_t>(members.size()), AB_GROUP_COUNT);
    EXPECT_EQ(sizeof(ABTESTGROUP), 4u);
    for (const auto& [name, value] : members) {
        const auto group = static_cast<ABTESTGROUP>(value);
        EXPECT_EQ(ABGroupName(group), name);
        ASSERT_TRUE(ParseABGroup(name).has_value()) << name;
        EXPECT_EQ(*ParseABGroup(name), group);
    }
}

TEST(ABTestGroupTest, OnlyExactMemberNamesParse) {
    for (std::string_view text :
         {"", "COUNT", "TESTZ_9", "testa_1", " TESTA_1", "TESTA_1 ", "0", "13", "TESTA"}) {
        EXPECT_FALSE(ParseABGroup(text).has_value()) << '"' << text << '"';
    }
    // The length of 8 takes in the null after the 7 letters, so the text is longer than the name
    // and must not match.
    EXPECT_FALSE(ParseABGroup(std::string_view("TESTA_1\0", 8)).has_value());
}

TEST(ABTestGroupTest, ValuesOutsideTheGroupsHaveNoName) {
    // One below the first group, then COUNT itself, then a value far outside.
    for (int32_t value : {-1, 14, 1000}) {
        EXPECT_FALSE(IsABGroup(static_cast<ABTESTGROUP>(value)));
        EXPECT_EQ(ABGroupName(static_cast<ABTESTGROUP>(value)), "");
    }
}

TEST(ABTestGroupTest, FlagListNamesEveryFieldInRecordOrder) {
    const std::vector<std::string_view> order{
        "choresMode",      "questSystem",   "choresImprovements1", "slowerNeedUnlocks", "choresImprovements2",
        "singleNeedSetup", "sheepMinigame", "choresImprovements3", "characterSelect"};
    ASSERT_EQ(AB_FLAG_FIELDS.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(AB_FLAG_FIELDS[i].name, order[i]);
        // Each entry reaches its own field and no other.
        ABVariables record;
        // One flag is set in a fresh record, so two entries pointing at the same field would show
        // up as a second true.
        record.*AB_FLAG_FIELDS[i].field = true;
        for (size_t j = 0; j < AB_FLAG_FIELDS.size(); ++j) EXPECT_EQ(record.*AB_FLAG_FIELDS[j].field, i == j);
    }
    ABVariables record;
    record.group = ABTESTGROUP::TESTC_2;
    EXPECT_EQ(record.GetGroup(), ABTESTGROUP::TESTC_2);
}

}  // namespace
