#pragma once
// The productivity bar: a slim strip with a bolt, the bar, and the money per second. It sits at the top
// of the taller work tab that groups with the quest system get (the others read their money per
// second off the revenue bar).
#include "platform/math/vector.h"

namespace Platform {
class Transform;
}

namespace Velmora {
class ProductivityBarUI;
}

namespace Velmora::Content {

// Path below its parent.
constexpr const char* PRODUCTIVITY_BAR = "ProductivityBar";

// Fills the parent.
ProductivityBarUI& BuildProductivityBar(Platform::Transform& parent);

}  // namespace Velmora::Content
