#pragma once
// The productivity bar: how much of the character's best the needs allow right now, with what the
// unlocked work tasks earn per second at that productivity.
#include <string>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

struct ProductivityBarUIView {
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::Text> revenuePerSecond;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("fill", fill);
        c.Part("revenuePerSecond", revenuePerSecond);
    }
};

class ProductivityBarUI : public Platform::Component {
public:
    static constexpr float REFRESH_SECONDS = 0.5f;

    bool Bind(const ProductivityBarUIView& parts);
    const ProductivityBarUIView& View() const { return view; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void WriteRevenue();
    Platform::Routine RefreshRevenue();

    ProductivityBarUIView view;
    bool bound = false;
    // Kept, so the twice-a-second text builds no string.
    std::string shownText;
};

}  // namespace Velmora
