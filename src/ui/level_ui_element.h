#pragma once
// The chores mode's experience bar: level, job titles, an experience fill with a slower follower,
// and a star that pulses on every experience change (red when experience was lost).
#include <cstdint>
#include <string>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

// The bar's parts, built by content/revenue_bar_view.h.
struct LevelUIElementView {
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::Image> fillFollow;
    Platform::Ref<Platform::Image> star;
    Platform::Ref<Platform::Image> starInterior;
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Platform::Text> jobTitle;
    Platform::Ref<Platform::Text> nextJobTitle;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("fill", fill);
        c.Part("fillFollow", fillFollow);
        c.Part("star", star);
        c.Part("starInterior", starInterior);
        c.Part("levelText", levelText);
        c.Part("jobTitle", jobTitle);
        c.Part("nextJobTitle", nextJobTitle);
    }
};

class LevelUIElement : public Platform::Component {
public:
    static constexpr float PULSE_HALF_SECONDS = 0.25f;
    static constexpr Platform::Color GAIN_FLASH{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Platform::Color LOSS_FLASH{1.0f, 0.0f, 0.0f, 1.0f};

    bool Bind(const LevelUIElementView& parts);
    const LevelUIElementView& View() const { return view; }

    // The star's resting look, recorded when the bar starts.
    Platform::Vector3 starScaleOrigin = Platform::Vector3::One();
    Platform::Vector3 interiorScaleOrigin = Platform::Vector3::One();
    Platform::Color starColorOrigin = Platform::Color::White();
    Platform::Color interiorColorOrigin = Platform::Color::White();

    void HandleXPEarned(int32_t value, int32_t total);
    void HandleLevelUp(int32_t value, int32_t total);
    void PlayScaleAnim(bool flashRed);
    bool Pulsing() const { return pulsing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshTitles();
    void RestoreStar();
    Platform::Routine Pulse(bool flashRed);
    Platform::Routine SettleFill();

    LevelUIElementView view;
    bool bound = false;
    bool started = false;
    bool pulsing = false;
    Platform::RoutineHandle pulse;
    Platform::RoutineHandle settle;
    std::string titleText;
    Platform::Subscription xpEarned;
    Platform::Subscription levelUp;
};

}  // namespace Velmora
