/*
 * Turns the customer calls' JSON text into checked runtime problems and keeps the shipped set in
 * memory. Parsing goes in two stages: the text is read into plain records shaped like the file,
 * then those are checked and converted into CustomerProblem values. The run-length numbers are
 * checked before the pools, because the least pool size is worked out from them. Loading stores
 * the result in one function-local optional, which the accessor fills on first use. ApplyTo then
 * copies the data into a minigame component.
 */
#include "minigames/work/customer_service/customer_service_data.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/data_file.h"
#include "data/shipped_data.h"
#include "kit/icon_glyphs.h"
#include "minigames/work/customer_service/customer_service.h"

namespace Velmora::CustomerServiceMinigame {

namespace {

// More calls than this would keep the player on the laptop for minutes.
constexpr int MOST_CALLS = 30;

// One answer as the file spells it. The reaction stays a string here so that ReadPool can refuse
// an unknown word and name the exact field; only then does it become an AnimType.
struct ResponseRecord {
    std::string responseText;
    std::string postResponseEmoji;
    bool isPositiveResponse = false;
    std::string responseAnim;

    // The quoted names are the keys of the JSON file, so changing one changes the file format.
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("responseText", responseText);
        f("postResponseEmoji", postResponseEmoji);
        f("isPositiveResponse", isPositiveResponse);
        f("responseAnim", responseAnim);
    }
};

struct ProblemRecord {
    std::string problemText;
    std::string problemEmoji;
    std::vector<ResponseRecord> responses;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("problemText", problemText);
        f("problemEmoji", problemEmoji);
        f("responses", responses);
    }
};

// The whole file. The zeros are no fallback values: a member missing from the file makes the read
// fail, and zero is refused for the first two numbers.
struct CustomerServiceFile {
    int maxProblemCount = 0;
    int problemsLevel1 = 0;
    int problemIncreasePerLevel = 0;
    std::vector<ProblemRecord> problems;
    std::vector<ProblemRecord> problems2;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("maxProblemCount", maxProblemCount);
        f("problemsLevel1", problemsLevel1);
        f("problemIncreasePerLevel", problemIncreasePerLevel);
        f("problems", problems);
        f("problems2", problems2);
    }
};

// Empty until a load succeeds. Returning a reference lets the loader fill the same object that the
// accessor reads.
std::optional<CustomerServiceData>& Shipped() {
    static std::optional<CustomerServiceData> data;
    return data;
}

bool ReadEmoji(std::string_view file, const std::string& field, const std::string& name) {
    if (HasIconGlyph(name)) return true;
    return DataFail(file, field, "\"" + name + "\" is no icon glyph name (kit/icon_glyphs.cpp)");
}

// Checks the records in file order and appends each converted problem to out, stopping at the
// first fault. A failure can leave out partly filled, so the caller must pass a pool it can throw
// away.
bool ReadPool(std::string_view file, const char* poolName, const std::vector<ProblemRecord>& records,
              int mostCalls, std::vector<CustomerProblem>& out) {
    const std::string pool = poolName;
    // With mostCalls at 8, a pool of 7 is refused here, before its entries are looked at.
    if (static_cast<int>(records.size()) < mostCalls) {
        return DataFail(file, pool,
                        "holds " + std::to_string(records.size()) + " problems, but a run draws up to " +
                            std::to_string(mostCalls) + " without repeats (5, or maxProblemCount when larger)");
    }
    // The set lives for one pool, so the same problem text may appear in both pools. Only the
    // exact text counts; emoji and answers are not compared.
    std::set<std::string> seen;
    for (size_t i = 0; i < records.size(); ++i) {
        const ProblemRecord& record = records[i];
        const std::string at = pool + "[" + std::to_string(i) + "]";
        if (record.problemText.empty()) return DataFail(file, at + ".problemText", "empty");
        if (!seen.insert(record.problemText).second) {
            return DataFail(file, at + ".problemText", "the same problem twice in one pool");
        }
        if (!ReadEmoji(file, at + ".problemEmoji", record.problemEmoji)) return false;
        if (static_cast<int>(record.responses.size()) != RESPONSE_COUNT) {
            return DataFail(file, at + ".responses", "must hold exactly " + std::to_string(RESPONSE_COUNT) +
                                                         " answers, one per button");
        }
        // Starts without answers; they are pushed in file order below, and that order decides
        // which button shows which answer.
        CustomerProblem problem{record.problemText, record.problemEmoji, {}};
        bool anyPositive = false;
        for (size_t j = 0; j < record.responses.size(); ++j) {
            const ResponseRecord& answer = record.responses[j];
            const std::string answerAt = at + ".responses[" + std::to_string(j) + "]";
            if (answer.responseText.empty()) return DataFail(file, answerAt + ".responseText", "empty");
            if (!ReadEmoji(file, answerAt + ".postResponseEmoji", answer.postResponseEmoji)) return false;
            // Starts as POSITIVE, so only NEGATIVE needs assigning below. The match is exact:
            // "positive" in lower case is refused.
            Response response{answer.responseText, answer.postResponseEmoji, answer.isPositiveResponse,
                              AnimType::POSITIVE};
            if (answer.responseAnim == "NEGATIVE") {
                response.responseAnim = AnimType::NEGATIVE;
            } else if (answer.responseAnim != "POSITIVE") {
                return DataFail(file, answerAt + ".responseAnim",
                                "\"" + answer.responseAnim + "\" is neither \"POSITIVE\" nor \"NEGATIVE\"");
            }
            // Whether an answer helps is separate from its reaction: a helpful answer may carry
            // NEGATIVE, since the two are not checked against each other.
            anyPositive = anyPositive || answer.isPositiveResponse;
            problem.responses.push_back(std::move(response));
        }
        // Every call must be winnable, or a perfect run could not reach three stars.
        if (!anyPositive) return DataFail(file, at + ".responses", "no answer is marked isPositiveResponse");
        out.push_back(std::move(problem));
    }
    return true;
}

}  // namespace

// Replaces the component's own defaults with copies, so one data object can serve one minigame
// after another.
void CustomerServiceData::ApplyTo(CustomerService& minigame) const {
    minigame.maxProblemCount = maxProblemCount;
    minigame.problemsLevel1 = problemsLevel1;
    minigame.problemIncreasePerLevel = problemIncreasePerLevel;
    minigame.problems = problems;
    minigame.problems2 = problems2;
}

bool ParseCustomerServiceData(std::string_view text, std::string_view file, CustomerServiceData& out) {
    CustomerServiceFile parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    if (parsed.maxProblemCount < 1 || parsed.maxProblemCount > MOST_CALLS) {
        return DataFail(file, "maxProblemCount", "must lie between 1 and " + std::to_string(MOST_CALLS));
    }
    // Relies on the cap having passed the check above. With a cap of 5, a level 1 count of 6 is
    // refused.
    if (parsed.problemsLevel1 < 1 || parsed.problemsLevel1 > parsed.maxProblemCount) {
        return DataFail(file, "problemsLevel1", "must lie between 1 and maxProblemCount");
    }
    // Zero is allowed and keeps the run equally long at every level.
    if (parsed.problemIncreasePerLevel < 0 || parsed.problemIncreasePerLevel > MOST_CALLS) {
        return DataFail(file, "problemIncreasePerLevel", "must lie between 0 and " + std::to_string(MOST_CALLS));
    }
    // A run without the per-level rule takes 5 calls whatever the cap says, so a cap of 3 still
    // needs 5 problems in each pool, while a cap of 8 needs 8.
    const int mostCalls = std::max(CustomerService::DEFAULT_PROBLEM_TOTAL, parsed.maxProblemCount);
    CustomerServiceData result;
    result.maxProblemCount = parsed.maxProblemCount;
    result.problemsLevel1 = parsed.problemsLevel1;
    result.problemIncreasePerLevel = parsed.problemIncreasePerLevel;
    if (!ReadPool(file, "problems", parsed.problems, mostCalls, result.problems) ||
        !ReadPool(file, "problems2", parsed.problems2, mostCalls, result.problems2)) {
        return false;
    }
    // Reached only when both pools passed, which is what keeps the caller's object unchanged on
    // failure.
    out = std::move(result);
    return true;
}

// A failed load stores nothing, so the next call reads the file again.
bool LoadShippedCustomerServiceData() {
    if (Shipped()) return true;
    std::string text;
    CustomerServiceData data;
    if (!ReadShippedFile(CUSTOMER_SERVICE_FILE, text) || !ParseCustomerServiceData(text, CUSTOMER_SERVICE_FILE, data)) {
        return false;
    }
    Shipped() = std::move(data);
    return true;
}

// The dereference depends on RequireShippedData not returning after a failed load. The reference
// points into the static optional, so callers may keep it.
const CustomerServiceData& ShippedCustomerServiceData() {
    if (!Shipped()) RequireShippedData(LoadShippedCustomerServiceData, "customer calls");
    return *Shipped();
}

}  // namespace Velmora::CustomerServiceMinigame
