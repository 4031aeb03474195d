/*
 * Converts experiment groups to their stored names and back through one table, indexed by the
 * group's value.
 */
#include "data/ab_test_group.h"

namespace {

// The order must match the enumeration. An entry too few would still compile and leave an empty
// name at the end, which ParseABGroup would then accept for empty text.
constexpr std::array<std::string_view, AB_GROUP_COUNT> GROUP_NAMES{
    "TESTA_1", "TESTA_2", "TESTA_3", "TESTB_CONTROL", "TESTB_1", "TESTB_2",       "TESTC_CONTROL",
    "TESTC_1", "TESTC_2", "TESTC_3", "TESTD_CONTROL", "TESTD_1", "TESTE_CONTROL", "TESTE_1",
};

}  // namespace

bool IsABGroup(ABTESTGROUP group) {
    const auto value = static_cast<int32_t>(group);
    return value >= 0 && value < AB_GROUP_COUNT;
}

std::string_view ABGroupName(ABTESTGROUP group) {
    if (!IsABGroup(group)) return {};
    return GROUP_NAMES[static_cast<size_t>(group)];
}

std::optional<ABTESTGROUP> ParseABGroup(std::string_view name) {
    for (size_t i = 0; i < GROUP_NAMES.size(); ++i) {
        if (GROUP_NAMES[i] == name) return static_cast<ABTESTGROUP>(i);
    }
    return std::nullopt;
}
