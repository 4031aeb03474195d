#include "ui/task_element_ui.h"

namespace Velmora {

Platform::Event<const NeedResourceData&> TaskElementUI::OnTaskUpgradeAttempted;

}  // namespace Velmora
