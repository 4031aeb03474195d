// The customer calls' data file: the shipped one loads, and every fault is refused with the file,
// the field and the reason, above all a pool too small for the longest run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/data_file.h"
#include "minigames/work/customer_service/customer_service_data.h"
#include "platform/log/log.h"

namespace Velmora::CustomerServiceMinigame {
namespace {

// The strings are pasted into the JSON without escaping, so a quote or backslash in an argument
// would break the text.
std::string Answer(const std::string& text, bool positive, const std::string& anim = "POSITIVE",
                   const std::string& emoji = "smile") {
    return R"({"responseText":")" + text + R"(","postResponseEmoji":")" + emoji + R"(","isPositiveResponse":)" +
           (positive ? "true" : "false") + R"(,"responseAnim":")" + anim + R"("})";
}

// The number makes each problem text unique, which the duplicate check needs. Without answers of
// its own, a problem gets one helpful and one unhelpful answer and so passes every check.
std::string ProblemJson(int i, const std::string& answers = "") {
    return R"({"problemText":"Problem )" + std::to_string(i) + R"(","problemEmoji":"frown","responses":[)" +
           (answers.empty() ? Answer("Help", true) + "," + Answer("Shrug", false, "NEGATIVE", "meh") : answers) +
           "]}";
}

// Only entry 0 can be replaced, so a fault put there is reported at index 0. Pool(3) holds Problem
// 0, Problem 1 and Problem 2.
std::string Pool(int count, const std::string& firstProblem = "") {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ",";
        out += (i == 0 && !firstProblem.empty()) ? firstProblem : ProblemJson(i);
    }
    return out + "]";
}

// The defaults of 3 and 1 are valid for any cap from 3 to 30, so a case can break one thing at a
// time.
std::string File(int maxCount, const std::string& problems, const std::string& problems2, int level1 = 3,
                 int increase = 1) {
    return R"({"maxProblemCount":)" + std::to_string(maxCount) + R"(,"problemsLevel1":)" + std::to_string(level1) +
           R"(,"problemIncreasePerLevel":)" + std::to_string(increase) + R"(,"problems":)" + problems +
           R"(,"problems2":)" + problems2 + "}";
}

// The pools differ in size, 6 and 7, so mixing them up would show. A cap of 6 needs at least 6
// problems in each.
TEST(CustomerServiceData, AGoodFileLoadsWithItsAnswersInButtonOrder) {
    CustomerServiceData data;
    ASSERT_TRUE(ParseCustomerServiceData(File(6, Pool(6), Pool(7)), "calls.json", data));
    EXPECT_EQ(data.maxProblemCount, 6);
    EXPECT_EQ(data.problemsLevel1, 3);
    // Asserted rather than expected, because front() on an empty pool would be undefined.
    ASSERT_EQ(data.problems.size(), 6u);
    EXPECT_EQ(data.problems2.size(), 7u);
    const CustomerProblem& first = data.problems.front();
    EXPECT_EQ(first.problemText, "Problem 0");
    EXPECT_EQ(first.problemEmoji, "frown");
    ASSERT_EQ(first.responses.size(), 2u);
    EXPECT_EQ(first.responses[0].responseText, "Help");
    EXPECT_TRUE(first.responses[0].isPositiveResponse);
    EXPECT_EQ(first.responses[0].responseAnim, AnimType::POSITIVE);
    EXPECT_EQ(first.responses[1].postResponseEmoji, "meh");
    EXPECT_EQ(first.responses[1].responseAnim, AnimType::NEGATIVE);
}

TEST(CustomerServiceData, FaultsAreRefusedNamingTheField) {
    // The parser stops at its first fault, so the order of its checks matters to some cases: a cap
    // of 0 also makes the level 1 count too large, yet the cap is reported. In the duplicate case,
    // Problem 1 is put before a full pool whose opening bracket is cut off, giving 1, 0, 1, 2, 3,
    // 4, so the repeat is found at index 2.
    const struct {
        const char* what;
        std::string text;
        // A fragment of the expected message, found anywhere in it, so the wording around it may
        // change.
        const char* fault;
    } cases[] = {
        {"a pool smaller than the capped run", File(8, Pool(7), Pool(8)),
         "calls.json: problems: holds 7 problems, but a run draws up to 8"},
        {"a pool smaller than the five calls of a plain run", File(3, Pool(5), Pool(4)),
         "calls.json: problems2: holds 4 problems, but a run draws up to 5"},
        {"one answer", File(5, Pool(5, ProblemJson(0, Answer("Only", true))), Pool(5)),
         "problems[0].responses: must hold exactly 2"},
        {"no helpful answer", File(5, Pool(5), Pool(5, ProblemJson(0, Answer("A", false) + "," + Answer("B", false)))),
         "problems2[0].responses: no answer is marked"},
        {"an unknown reaction",
         File(5, Pool(5, ProblemJson(0, Answer("A", true, "HAPPY") + "," + Answer("B", false))), Pool(5)),
         "problems[0].responses[0].responseAnim: \"HAPPY\" is neither"},
        {"an unknown emoji",
         File(5, Pool(5, ProblemJson(0, Answer("A", true) + "," + Answer("B", false, "NEGATIVE", "grin"))), Pool(5)),
         "problems[0].responses[1].postResponseEmoji: \"grin\" is no icon glyph name"},
        {"the same problem twice", File(5, "[" + ProblemJson(1) + "," + Pool(5).substr(1), Pool(5)),
         "problems[2].problemText: the same problem twice"},
        {"more calls at level 1 than the cap", File(5, Pool(5), Pool(5), 6), "problemsLevel1: must lie between 1"},
        {"no cap", File(0, Pool(5), Pool(5)), "maxProblemCount: must lie between 1 and 30"},
        {"a shrinking run", File(5, Pool(5), Pool(5), 3, -1), "problemIncreasePerLevel: must lie between 0"},
        {"a missing pool", R"({"maxProblemCount":5,"problemsLevel1":3,"problemIncreasePerLevel":1,"problems":[]})",
         "problems2: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Log::Clear();
        // Made anew for each case, so First() is that case's own first fault.
        DataFaultRecorder recorder;
        CustomerServiceData data;
        // A marker no accepted file could produce, since the cap may be 30 at most. If it
        // survives, the parser did not write to its output on failure.
        data.maxProblemCount = 99;
        EXPECT_FALSE(ParseCustomerServiceData(c.text, "calls.json", data));
        EXPECT_NE(recorder.First().find(c.fault), std::string::npos) << recorder.First();
        EXPECT_EQ(data.maxProblemCount, 99) << "left unchanged";
    }
}

TEST(CustomerServiceData, TheShippedPoolsFillTheLongestRun) {
    // Asserted first because the accessor below aborts on a defective file, which would end the
    // whole test program instead of failing this test.
    ASSERT_TRUE(LoadShippedCustomerServiceData());
    const CustomerServiceData& data = ShippedCustomerServiceData();
    // Mirrors the parser's own rule: 5 calls for a plain run, or the cap when that is larger.
    const size_t longest = static_cast<size_t>(std::max(5, data.maxProblemCount));
    EXPECT_GE(data.problems.size(), longest);
    EXPECT_GE(data.problems2.size(), longest);
}

}  // namespace
}  // namespace Velmora::CustomerServiceMinigame
