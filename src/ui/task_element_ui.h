#pragma once
// One work task on the task list. Until the list itself is built, only its low-need signal exists.
#include "data/need_resource_data.h"
#include "platform/events/static_event.h"

namespace Velmora {

class TaskElementUI {
public:
    // Work is blocked by this low need; the need icons show why.
    static Platform::StaticEvent<const NeedResourceData&> OnTaskUpgradeAttempted;
};

}  // namespace Velmora
