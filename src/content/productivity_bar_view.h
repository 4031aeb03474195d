#pragma once
// The productivity bar: a slim card over the floor with a bolt, the bar, and the money per second.
namespace Platform {
class Transform;
}

namespace Velmora {
class ProductivityBarUI;
}

namespace Velmora::Content {

// Path below the canvas.
constexpr const char* PRODUCTIVITY_BAR = "ProductivityBar";

ProductivityBarUI& BuildProductivityBar(Platform::Transform& canvas);

}  // namespace Velmora::Content
