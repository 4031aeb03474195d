#include "ui/task_element_ui.h"

namespace Velmora {

Platform::StaticEvent<const NeedResourceData&> TaskElementUI::OnTaskUpgradeAttempted;

}  // namespace Velmora
