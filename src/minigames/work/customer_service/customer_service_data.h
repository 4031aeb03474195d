#pragma once
// The customer calls' authored data, data/minigames/customer_service.json: the two problem pools and
// the calls-per-run rule. Every member is required. Problems are drawn without repeats, so a pool
// smaller than the longest run is refused here, at load, rather than running dry in the middle of a
// run.
//
//   { "maxProblemCount": 8, "problemsLevel1": 3, "problemIncreasePerLevel": 1,
//     "problems": [ { "problemText": "My order never came!", "problemEmoji": "frown",
//                     "responses": [ { "responseText": "I'll send a new one today.",
//                                      "postResponseEmoji": "smile", "isPositiveResponse": true,
//                                      "responseAnim": "POSITIVE" }, ... two in all ] }, ... ],
//     "problems2": [ ... the pool of the groups with character creation ... ] }
#include <string_view>
#include <vector>

#include "minigames/work/customer_service/customer_problem.h"

namespace Velmora::CustomerServiceMinigame {

class CustomerService;

struct CustomerServiceData {
    int maxProblemCount = 0;
    int problemsLevel1 = 0;
    int problemIncreasePerLevel = 0;
    std::vector<CustomerProblem> problems;
    std::vector<CustomerProblem> problems2;

    void ApplyTo(CustomerService& minigame) const;
};

inline constexpr std::string_view CUSTOMER_SERVICE_FILE = "data/minigames/customer_service.json";

// Parses and validates the file's text; false with a log line naming the file, the field and the
// reason when anything is wrong (out is then unchanged).
bool ParseCustomerServiceData(std::string_view text, std::string_view file, CustomerServiceData& out);
// Reads the shipped file strictly and keeps it for the run; true at once when already loaded.
bool LoadShippedCustomerServiceData();
// The shipped data; loads it first when nobody has (aborting on a defect).
const CustomerServiceData& ShippedCustomerServiceData();

}  // namespace Velmora::CustomerServiceMinigame
