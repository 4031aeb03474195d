#include "core/offline_earnings.h"

#include <algorithm>

namespace Velmora {

int32_t OfflineEarningsOffer(const OfflineAbsence& absence) {
    const double seconds = std::max(0.0, static_cast<double>(absence.secondsAway));
    const double meanProductivity =
        (static_cast<double>(absence.productivityBefore) + static_cast<double>(absence.productivityAfter)) * 0.5;
    double money = static_cast<double>(absence.rawMoneyPerSecond) * seconds * meanProductivity;
    if (money == 0.0) money = seconds;
    // Double precision and the cap before the conversion: years away at a high level run far past
    // what an int holds.
    const double cap = static_cast<double>(std::max<int32_t>(absence.cap, 0));
    return static_cast<int32_t>(std::clamp(money, 0.0, cap));
}

}  // namespace Velmora
