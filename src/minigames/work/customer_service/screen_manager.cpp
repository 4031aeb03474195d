/*
 * Plays each call of the customer-service minigame as a chain of routines started by events. A new
 * problem opens the iris and then fills in the text, name, backdrop and answer buttons; a chosen
 * answer plays the reaction, shuts the iris and raises ResponseHandled, then TransitionReady. A
 * transition trades the problem and its answers for the continue and end buttons, which raise
 * their own events once their press animation is over. The routines share the view's parts, the
 * iris's rest scale and the current responses, so OnEnable has to record that scale before a call
 * opens, and a problem must have been shown before an answer counts.
 */
#include "minigames/work/customer_service/screen_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/icon_glyphs.h"
#include "minigames/work/customer_service/customer_service.h"
#include "platform/math/math_util.h"
#include "platform/random/random.h"
#include "platform/render/material.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora::CustomerServiceMinigame {

Platform::StaticEvent<int> ScreenManager::ResponseHandled;
Platform::StaticEvent<> ScreenManager::TransitionReady;
Platform::StaticEvent<> ScreenManager::OnContinue;
Platform::StaticEvent<> ScreenManager::OnEnd;

namespace {

using Platform::Color;
using Platform::Vector3;

// Fully transparent. The two emoji labels are hidden by colour, so their objects stay active and
// can be shown again by setting white.
constexpr Color SCREEN_CLEAR{0, 0, 0, 0};
constexpr float CONNECTING_SECONDS = 0.75f;
constexpr float IRIS_SECONDS = 0.25f;
// Tied to the emoji times below: this wait plus the 0.25 s iris close is 1.75 s, and so are the
// 0.25 s pop and 1.5 s hold, so the speech bubble goes away about when the iris shuts.
constexpr float REACTION_SECONDS = 1.5f;
constexpr float EMOJI_POP_SECONDS = 0.25f;
constexpr float EMOJI_HOLD_SECONDS = 1.5f;
constexpr float SECOND_BOUNCE_DELAY = 0.2f;
constexpr float BUTTON_PRESS_SECONDS = 0.1f;
constexpr float BUTTON_PRESSED_SHARE = 0.75f;

// All three run from 0 to 1; the hue is a fraction of a full turn, not degrees.
struct Hsv {
    float h, s, v;
};

// The largest channel picks the third of the colour wheel and the other two place the hue within
// it; a grey has no range and keeps hue 0. For {0.2, 0.4, 0.8} the range is 0.6, so h = ((0.2 -
// 0.4) / 0.6 + 4) / 6 = 0.611, s = 0.6 / 0.8 = 0.75 and v = 0.8.
Hsv ToHsv(Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    float h = 0.0f;
    if (range > 0.0f) {
        if (high == c.r) {
            h = std::fmod((c.g - c.b) / range, 6.0f);
        } else if (high == c.g) {
            h = (c.b - c.r) / range + 2.0f;
        } else {
            h = (c.r - c.g) / range + 4.0f;
        }
        h /= 6.0f;
        // std::fmod keeps the sign, so a red with more blue than green comes out negative: {1, 0,
        // 0.5} gives -0.083, which wraps to 0.917.
        if (h < 0.0f) h += 1.0f;
    }
    // Black has no largest channel to divide by, so its saturation is set to 0.
    return {h, high > 0.0f ? range / high : 0.0f, high};
}

Color FromHsv(Hsv hsv) {
    const float h6 = std::fmod(hsv.h, 1.0f) * 6.0f;
    const float chroma = hsv.v * hsv.s;
    const float x = chroma * (1.0f - std::fabs(std::fmod(h6, 2.0f) - 1.0f));
    const float m = hsv.v - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h6) % 6) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

// Takes null so that callers can pass a ref's Get() straight in, including for a part that is
// absent or gone.
void SetActive(const Platform::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

bool ScreenManager::Bind(const ScreenManagerView& parts) {
    return BindView("ScreenManager", parts, view, bound);
}

void ScreenManager::OnEnable() {
    problemUpdated = CustomerService::ProblemUpdated.Subscribe(
        [this](const CustomerProblem& problem) { OnProblemUpdated(problem); });
    responseSelected = ResponseButton::OnResponseSelected.Subscribe([this](int index) { OnResponse(index); });
    initialised = CustomerService::OnInit.Subscribe([this](int count) { OnInit(count); });
    transition = CustomerService::OnTransition.Subscribe([this] { OnTransition(); });
    if (Platform::Button* button = view.continueButton.Get()) {
        continueClicked = button->onClick.Subscribe([this] { PlayContinueButtonAnim(); });
    }
    if (Platform::Button* button = view.endButton.Get()) {
        endClicked = button->onClick.Subscribe([this] { PlayEndButtonAnim(); });
    }
    dots.clear();
    responses.clear();
    if (Platform::Transform* iris = view.irisMask.Get()) {
        // The rest scale must be read before the iris is collapsed, because IrisOpen grows back to
        // it and IrisClose shrinks from it.
        irisOriginalScale = iris->LocalScale();
        iris->SetLocalScale(Vector3::Zero());
    }
    SetActive(view.connectingText.Get(), true);
    if (Platform::Transform* bubble = view.speechBubble.Get()) bubble->SetLocalScale(Vector3::Zero());
    // Until the first call connects there is no problem to read or answer: no blank card or pills.
    for (const auto& button : view.responseButtons) SetActive(button.Get(), false);
    SetActive(view.problemText.Get(), false);
    SetActive(view.emojiSlot.Get(), false);
    // Nothing has been answered yet: ending now would grade an empty run.
    SetActive(view.continueButton.Get(), false);
    SetActive(view.endButton.Get(), false);
}

// The callbacks capture this, so they are dropped as soon as the component is disabled.
void ScreenManager::OnDisable() {
    problemUpdated.Reset();
    responseSelected.Reset();
    initialised.Reset();
    transition.Reset();
    continueClicked.Reset();
    endClicked.Reset();
}

// Needs the view bound and dotPrefab set before the event arrives; otherwise no dots are made and
// the calls run without progress marks.
void ScreenManager::OnInit(int dotCount) {
    Platform::Transform* parent = view.dotParent.Get();
    if (parent == nullptr || !dotPrefab) return;
    for (int i = 0; i < dotCount; ++i) dots.emplace_back(&dotPrefab(*parent));
}

// The routine takes its own copy of the problem, because it waits on the iris before reading it
// and the event's reference may be gone by then.
void ScreenManager::OnProblemUpdated(const CustomerProblem& problem) {
    StartRoutine(ProblemSequence(problem));
}

void ScreenManager::OnResponse(int responseIndex) {
    StartRoutine(ResponseSequence(responseIndex));
}

void ScreenManager::OnTransition() {
    for (const auto& button : view.responseButtons) SetActive(button.Get(), false);
    SetActive(view.problemText.Get(), false);
    SetActive(view.emojiSlot.Get(), false);
    SetButtonsShown(true);
}

void ScreenManager::SetButtonsShown(bool shown) {
    SetActive(view.continueButton.Get(), shown);
    SetActive(view.endButton.Get(), shown);
}

// The click itself raises nothing: ButtonPress raises OnContinue when the animation has finished.
void ScreenManager::PlayContinueButtonAnim() {
    StartRoutine(ButtonPress(view.continueButton, TransitionButtonType::CONTINUE));
}

void ScreenManager::PlayEndButtonAnim() {
    StartRoutine(ButtonPress(view.endButton, TransitionButtonType::END));
}

// Swaps only the places on screen. Each button keeps its index and text, so the index sent on
// selection still finds the right entry in responses.
void ScreenManager::FlipResponses() {
    if (view.responseButtons.size() < 2) return;
    ResponseButton* first = view.responseButtons[0].Get();
    ResponseButton* second = view.responseButtons[1].Get();
    if (first == nullptr || second == nullptr) return;
    const Vector3 firstPlace = first->transform().LocalPosition();
    first->transform().SetLocalPosition(second->transform().LocalPosition());
    second->transform().SetLocalPosition(firstPlace);
}

Platform::Routine ScreenManager::IrisOpen() {
    co_await Platform::Seconds(CONNECTING_SECONDS);
    SetActive(view.connectingText.Get(), false);
    float elapsed = 0.0f;
    while (elapsed < IRIS_SECONDS) {
        const float t = Platform::Clamp01(elapsed / IRIS_SECONDS);
        if (Platform::Transform* iris = view.irisMask.Get()) iris->SetLocalScale(Vector3::Lerp(Vector3::Zero(), irisOriginalScale, t));
        co_await Platform::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    // The loop ends without drawing t = 1, so the exact rest scale is set here.
    if (Platform::Transform* iris = view.irisMask.Get()) iris->SetLocalScale(irisOriginalScale);
    SetActive(view.connectingText.Get(), false);
}

Platform::Routine ScreenManager::IrisClose() {
    float elapsed = 0.0f;
    while (elapsed < IRIS_SECONDS) {
        const float t = Platform::Clamp01(elapsed / IRIS_SECONDS);
        if (Platform::Transform* iris = view.irisMask.Get()) iris->SetLocalScale(Vector3::Lerp(irisOriginalScale, Vector3::Zero(), t));
        co_await Platform::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    if (Platform::Transform* iris = view.irisMask.Get()) iris->SetLocalScale(Vector3::Zero());
    SetActive(view.connectingText.Get(), true);
    // Idle is started only after the iris has shrunk to nothing, so the cut from the reaction pose
    // falls after the close.
    for (const auto& animator : view.customerAnims) {
        if (Platform::Animator* anim = animator.Get()) anim->Play(IDLE_ANIM);
    }
}

// The content changes about one second after the event, once the 0.75 s connecting pause and the
// 0.25 s iris opening are over. Several steps here undo what ReplyEmoji and OnTransition left
// behind from the call before.
Platform::Routine ScreenManager::ProblemSequence(CustomerProblem problem) {
    co_await IrisOpen();
    SetButtonsShown(false);
    SetActive(view.problemText.Get(), true);
    SetActive(view.emojiSlot.Get(), true);
    if (Platform::Text* text = view.problemText.Get()) text->SetText(problem.problemText);
    if (Platform::Text* emoji = view.emojiSlot.Get()) emoji->SetText(IconGlyph(problem.problemEmoji));

    if (Platform::Text* name = view.customerName.Get()) {
        Platform::Random& random = Platform::GameRandom();
        // The bounds 7 and 8 are the lengths of the two name arrays, with the upper end excluded;
        // change them together with the arrays.
        name->SetText(CustomerService::isAvatarMale
                          ? possibleMaleCustomerNames[static_cast<size_t>(random.Range(0, 7))]
                          : possibleFemaleCustomerNames[static_cast<size_t>(random.Range(0, 8))]);
        // ReplyEmoji switches the bubble off at the end of each answered call, so it has to be
        // switched on again before it bounces.
        if (Platform::Transform* bubble = view.speechBubble.Get()) {
            bubble->gameObject().SetActive(true);
            StartBounce(bubble, 0.0f);
        }
    }

    // Puts back what ReplyEmoji changed: the problem's emoji visible, the reply's hidden and the
    // problem text enabled.
    if (Platform::Text* emoji = view.emojiSlot.Get()) emoji->SetColor(Color::White());
    if (Platform::Text* reply = view.responseEmojiSlot.Get()) reply->SetColor(SCREEN_CLEAR);
    if (Platform::Text* text = view.problemText.Get()) text->SetEnabled(true);

    if (Platform::MeshRenderer* backdrop = view.customerBackdrop.Get()) {
        Platform::Material& material = backdrop->InstanceMaterial();
        // Only the hue is drawn anew; saturation and brightness carry over, so a grey backdrop
        // stays grey.
        Hsv hsv = ToHsv(material.GetColor("_BaseColor"));
        hsv.h = Platform::GameRandom().Range(0.0f, 1.0f);
        material.SetColor("_BaseColor", FromHsv(hsv));
    }

    // Button j shows response j, before any swap of places. A button with no response of its own
    // is shown with empty text.
    for (size_t j = 0; j < view.responseButtons.size(); ++j) {
        ResponseButton* button = view.responseButtons[j].Get();
        if (button == nullptr) continue;
        button->gameObject().SetActive(true);
        button->SetText(j < problem.responses.size() ? problem.responses[j].responseText : std::string());
    }

    // The last call fills no dot: the dots count the calls still to come after this one.
    if (currentDotIndex < static_cast<int>(dots.size()) - 1) {
        // With three dots, the first two problems fill dots 0 and 1 and the index then stays at 2.
        // With no dots the signed limit is -1, so nothing is indexed.
        if (Platform::Image* dot = dots[static_cast<size_t>(currentDotIndex)].Get()) dot->SetColor(dotFilled);
        ++currentDotIndex;
    }

    responses = problem.responses;

    // Swaps on one of two equally likely draws. The swap starts from wherever the last call left
    // the buttons, so the places are not reset between calls.
    if (Platform::GameRandom().Range(0, 2) == 1) FlipResponses();

    if (ABManager::Instance().CurrentABVars().choresImprovements2 && view.responseButtons.size() >= 2) {
        ResponseButton* zero = view.responseButtons[0].Get();
        ResponseButton* one = view.responseButtons[1].Get();
        if (zero != nullptr && one != nullptr) {
            // Read after the possible swap, so the upper button bounces first and the lower one
            // 0.2 s later, whichever answer each holds.
            const bool zeroHigher = zero->transform().Position().y > one->transform().Position().y;
            StartBounce(&(zeroHigher ? zero : one)->transform(), 0.0f);
            StartBounce(&(zeroHigher ? one : zero)->transform(), SECOND_BOUNCE_DELAY);
        }
    }
}

void ScreenManager::StartBounce(Platform::Transform* target, float delay) {
    if (target != nullptr) StartRoutine(Bounce(*target, delay));
}

// The scale is zeroed before the delay so the target does not show at full size while it waits.
// After a wait the target is reached only through the ref, and the routine ends if it has been
// destroyed. A slow factor from 0.9 to 1.0 lies over the spring: at 0.5 s it is 0.95.
Platform::Routine ScreenManager::Bounce(Platform::Transform& target, float delay) {
    Platform::Ref<Platform::Transform> held(&target);
    target.SetLocalScale(Vector3::Zero());
    if (delay > 0.0f) co_await Platform::Seconds(delay);
    float elapsed = 0.0f;
    while (true) {
        elapsed += Platform::Time::DeltaTime();
        Platform::Transform* t = held.Get();
        if (t == nullptr) co_return;
        t->SetLocalScale(Vector3::One() * Easing::Elastic::Out(elapsed) *
                         Platform::Lerp(0.9f, 1.0f, Platform::Clamp01(elapsed)));
        if (elapsed >= 1.0f) co_return;
        co_await Platform::NextFrame();
    }
}

Platform::Routine ScreenManager::ResponseSequence(int index) {
    // Before the first problem responses is empty, so an index arriving then is dropped here.
    if (index < 0 || static_cast<size_t>(index) >= responses.size()) co_return;
    const Response response = responses[static_cast<size_t>(index)];
    const bool bad = response.responseAnim == AnimType::NEGATIVE;
    std::string trigger = bad ? BAD_REACTION : GOOD_REACTION;
    if (ABManager::Instance().CurrentABVars().choresImprovements2) {
        // One counter serves good and bad answers and runs 1, 2, 0 from its start at 0. Good
        // answers in a row therefore play GoodReaction2, GoodReaction3, GoodReaction1, while a bad
        // answer plays BadReaction2 only when the counter is 1.
        prevReaction = (prevReaction + 1) % 3;
        trigger = bad ? (prevReaction % 2 == 1 ? "BadReaction2" : BAD_REACTION)
                      : "GoodReaction" + std::to_string(prevReaction + 1);
    }
    for (const auto& animator : view.customerAnims) {
        if (Platform::Animator* anim = animator.Get()) anim->SetTrigger(trigger);
    }
    // Started, not awaited: the emoji plays alongside the reaction and the iris close.
    StartRoutine(ReplyEmoji(response));
    co_await Platform::Seconds(REACTION_SECONDS);
    co_await IrisClose();
    // The answer is counted before the next call is allowed, and both come only after the iris has
    // closed.
    ResponseHandled(index);
    TransitionReady();
}

Platform::Routine ScreenManager::ReplyEmoji(Response response) {
    if (Platform::Text* emoji = view.emojiSlot.Get()) emoji->SetColor(SCREEN_CLEAR);
    Platform::Text* reply = view.responseEmojiSlot.Get();
    if (reply != nullptr) reply->SetColor(Color::White());
    if (Platform::Text* text = view.problemText.Get()) text->SetEnabled(false);
    // The label may be destroyed during the waits below, so from here on it is reached through
    // this ref.
    Platform::Ref<Platform::Text> held(reply);
    if (reply != nullptr) {
        reply->SetText(IconGlyph(response.postResponseEmoji));
        reply->transform().SetLocalScale(Vector3::Zero());
    }
    float elapsed = 0.0f;
    while (elapsed < EMOJI_POP_SECONDS) {
        if (Platform::Text* shown = held.Get()) {
            // The easing overshoots past 1, and a clamped lerp would cut that overshoot off.
            shown->transform().SetLocalScale(
                Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), Easing::Back::Out(elapsed / EMOJI_POP_SECONDS)));
        }
        co_await Platform::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    if (Platform::Text* shown = held.Get()) shown->transform().SetLocalScale(Vector3::One());
    co_await Platform::Seconds(EMOJI_HOLD_SECONDS);
    // A layout without a speech bubble skips this block, and its buttons stay until OnTransition
    // switches them off.
    if (Platform::Transform* bubble = view.speechBubble.Get()) {
        for (size_t i = 0; i < view.responseButtons.size() && i < 2; ++i) {
            if (ResponseButton* button = view.responseButtons[i].Get()) button->Hide();
        }
        bubble->gameObject().SetActive(false);
    }
}

// Squeezes the button to 75% of its rest scale and back, then raises the event for its type. With
// no button at the start the event is raised at once; if the button is destroyed midway the
// routine ends and raises nothing.
Platform::Routine ScreenManager::ButtonPress(Platform::Ref<Platform::Button> button, TransitionButtonType type) {
    if (Platform::Button* pressed = button.Get()) {
        Platform::Transform& t = pressed->transform();
        const Vector3 rest = t.LocalScale();
        const Vector3 squeezed = rest * BUTTON_PRESSED_SHARE;
        float elapsed = 0.0f;
        while (elapsed < BUTTON_PRESS_SECONDS) {
            // t belongs to the button, so the ref is checked again after each wait before t is
            // touched.
            if (button.Get() == nullptr) co_return;
            t.SetLocalScale(Vector3::LerpUnclamped(rest, squeezed, Easing::Cubic::Out(elapsed / BUTTON_PRESS_SECONDS)));
            elapsed += Platform::Time::DeltaTime();
            co_await Platform::NextFrame();
        }
        // Elapsed now counts back down to 0, which runs the squeeze in reverse on the same time
        // scale.
        while (elapsed > 0.0f) {
            if (button.Get() == nullptr) co_return;
            t.SetLocalScale(Vector3::LerpUnclamped(rest, squeezed, Easing::Cubic::In(elapsed / BUTTON_PRESS_SECONDS)));
            elapsed -= Platform::Time::DeltaTime();
            co_await Platform::NextFrame();
        }
        if (button.Get() == nullptr) co_return;
        t.SetLocalScale(rest);
    }
    if (type == TransitionButtonType::CONTINUE) {
        OnContinue();
    } else {
        OnEnd();
    }
}

}  // namespace Velmora::CustomerServiceMinigame
