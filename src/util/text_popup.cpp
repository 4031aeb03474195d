/*
 * Runs a text bubble as a small state machine. HandlePopup picks the message and hue and starts
 * the growth; the update then moves the stage from Grow through Hold and Shrink back to Hidden,
 * with one timer that restarts as each visible stage begins. Nothing happens until Bind has
 * succeeded, and a call during a showing bubble starts it over from zero.
 */
#include "util/text_popup.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

using Platform::Color;

struct Hsv {
    float h = 0.0f, s = 0.0f, v = 0.0f;
};

// The hue is a fraction of a full turn: pure green gives 2 / 6 = 0.333. Greys keep hue 0, and
// black also keeps saturation 0, which avoids dividing by zero.
Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0.0f ? d / max : 0.0f;
    if (d > 0.0f) {
        float h = 0.0f;
        if (max == c.r) {
            h = std::fmod((c.g - c.b) / d, 6.0f);
        } else if (max == c.g) {
            h = (c.b - c.r) / d + 2.0f;
        } else {
            h = (c.r - c.g) / d + 4.0f;
        }
        out.h = h / 6.0f;
        // Red largest with blue above green gives a negative hue: (1, 0, 0.5) yields -0.5 / 6 =
        // -0.083, wrapped to 0.917.
        if (out.h < 0.0f) out.h += 1.0f;
    }
    return out;
}

// Hue 0.25 at full saturation and value gives h = 1.5 and x = 0.5, so case 1 returns (0.5, 1, 0).
Color FromHsv(Hsv hsv, float alpha) {
    const float h = std::fmod(hsv.h, 1.0f) * 6.0f;
    const float c = hsv.v * hsv.s;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = hsv.v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return Color(r + m, g + m, b + m, alpha);
}

}  // namespace

bool TextPopup::Bind(const TextPopupView& parts) { return BindView("TextPopup", parts, view, bound); }

float TextPopup::Grow(EasingType type, float k) {
    switch (type) {
        case EasingType::ELASTIC:
            return Easing::Elastic::Out(k);
        case EasingType::EXPONENTIAL:
            return Easing::Exponential::Out(k);
    }
    Platform::Log::Error("Easing function not found. Defaulting to elastic.");
    return Easing::Elastic::Out(k);
}

void TextPopup::SetBubbleScale(float s) {
    view.textContainer->transform().SetLocalScale(Platform::Vector3(s, s, s));
}

// Enabling drops a popup left in progress. The bubble is touched only once bound, as there is no
// container before that.
void TextPopup::OnEnable() {
    stage = Stage::Hidden;
    if (bound) SetBubbleScale(0.0f);
}

void TextPopup::HandlePopup() {
    if (!bound) return;
    Platform::Random& random = Platform::GameRandom();
    if (!messages.empty()) {
        const int pick = random.Range(0, static_cast<int>(messages.size()));
        view.popupText->SetText(messages[static_cast<size_t>(pick)]);
    }
    Hsv hsv = ToHsv(view.textContainer->GetColor());
    hsv.h = random.Value();
    view.textContainer->SetColor(FromHsv(hsv, 1.0f));
    stage = Stage::Grow;
    timer = 0.0f;
    SetBubbleScale(0.0f);
}

void TextPopup::Update() {
    if (!bound || stage == Stage::Hidden) return;
    const float delta = Platform::Time::DeltaTime();
    // At zero or below, the raw scaleSpeed fails the timer tests at once, so growing and shrinking
    // take one update each; this floor only bounds the divisor.
    const float speed = std::max(scaleSpeed, 1e-6f);
    switch (stage) {
        case Stage::Grow:
            if (timer < scaleSpeed) {
                SetBubbleScale(Grow(scalingEaseFunction, timer / speed));
                timer += delta;
            } else {
                // The curve is only sampled below k = 1, so the full size is set exactly here.
                SetBubbleScale(1.0f);
                stage = Stage::Hold;
                timer = 0.0f;
            }
            break;
        case Stage::Hold:
            timer += delta;
            if (timer >= messageLifetime) {
                stage = Stage::Shrink;
                timer = 0.0f;
            }
            break;
        case Stage::Shrink:
            if (timer < scaleSpeed) {
                SetBubbleScale(1.0f - std::clamp(Easing::Exponential::Out(timer / speed), 0.0f, 1.0f));
                timer += delta;
            } else {
                SetBubbleScale(0.0f);
                stage = Stage::Hidden;
            }
            break;
        case Stage::Hidden:
            break;
    }
}

}  // namespace Velmora
