/*
 * Animates one pooled income label. Init resets the look, position and timers and switches the
 * component on; Update then moves the label, fades it and steps the pop-in until its lifetime is
 * over and Hide switches it off again. The flag inUse says whether the label is running, while
 * started keeps Init, Hide and Start in step when a label is used before its first frame. A
 * minigame or the furniture menu hides it early.
 */
#include "ui/money_earn_element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/ui_tab_handler.h"
#include "core/game_manager.h"
#include "needs/needs_manager.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/big_number_helper.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

using Platform::Vector2;
using Platform::Vector3;

Vector2 RandomInsideUnitCircle() {
    Platform::Random& random = Platform::GameRandom();
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area: a random value of 0.25 gives radius
    // 0.5, and the inner half of the radius does hold a quarter of the circle.
    const float radius = std::sqrt(random.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

bool AnyNeedLow() {
    NeedsManager* needs = NeedsManager::Find();
    return needs != nullptr && !needs->GetLowNeeds().empty();
}

}  // namespace

bool MoneyEarnElement::Bind(const MoneyEarnElementView& parts) {
    return BindView("MoneyEarnElement", parts, view, bound);
}

void MoneyEarnElement::Start() {
    started = true;
    ListenForMinigames();
    // Init may have come before Start, and a label already in use must keep running.
    if (!inUse) SetEnabled(false);
}

void MoneyEarnElement::ListenForMinigames() {
    // Kept to the end, so a label the pool keeps inactive still hears of a minigame; from the first
    // Init on, since a label shown on the frame a minigame starts has not started yet.
    if (listening) return;
    listening = true;
    minigameInit = GameManager::OnMinigameInit.Subscribe([this](Platform::Ref<Minigame>, bool) { Hide(); });
    furnitureOpened = UITabHandler::OnFurnitureMenuOpened.Subscribe([this] { Hide(); });
}

void MoneyEarnElement::OnDestroy() {
    minigameInit.Reset();
    furnitureOpened.Reset();
}

void MoneyEarnElement::Hide() {
    pop = Pop::Done;
    inUse = false;
    if (bound) view.canvasGroup->alpha = 0.0f;
    // Before Start the component stays on; Start itself then switches it off, as inUse is false by
    // that time.
    if (started) SetEnabled(false);
}

void MoneyEarnElement::Init(int32_t money, bool manual) {
    if (!bound) return;
    if (firstUse) {
        rect = dynamic_cast<Platform::RectTransform*>(&transform());
        // Must be read before the tinting below, or the first income's tint would become the
        // default.
        defaultColor = view.bg->GetColor();
        firstUse = false;
        ListenForMinigames();
    }
    if (manual) {
        view.bg->SetColor(AnyNeedLow() ? LOW_NEED_COLOR : manualColor);
        view.moneyIcon->SetColor(manualColor);
        if (rect != nullptr) rect->SetAnchoredPosition({50.0f, 0.0f});
        speedMultiplier = 2.0f;
    } else {
        view.moneyIcon->SetColor(defaultColor);
        view.bg->SetColor(defaultColor);
        const Vector2 spread = RandomInsideUnitCircle();
        const float x = Platform::GameRandom().Range(-100.0f, 100.0f);
        // The circle gives up to 50 units either way and x up to 100 more, so labels land within
        // 150 sideways and 50 up or down and seldom cover each other.
        if (rect != nullptr) rect->SetAnchoredPosition({50.0f * spread.x + x, 50.0f * spread.y});
        speedMultiplier = 1.0f;
    }
    shownText.assign("$");
    shownText += BigNumberHelper::ShortHand(money);
    view.text->SetText(shownText);
    view.circle->SetLocalScale(Vector3::Zero());
    view.moneyEarnElement->SetLocalScale(Vector3::Zero());
    timer = 0.0f;
    view.canvasGroup->alpha = 1.0f;
    transform().SetAsLastSibling();
    pop = Pop::Grow;
    popTimer = 0.0f;
    inUse = true;
    SetEnabled(true);
}

void MoneyEarnElement::Update() {
    if (!bound || !inUse) return;
    const float delta = Platform::Time::DeltaTime();
    if (rect != nullptr) {
        const Vector2 at = rect->AnchoredPosition();
        // The speed grows from 40 units a second to 200 at four seconds, about 480 units in all,
        // and twice that for tap income.
        rect->SetAnchoredPosition({at.x, at.y + speedMultiplier * delta * (40.0f * timer + 40.0f)});
    }
    timer += delta;
    // Continues from full without a jump: 2 - 0.5 * 2 = 1 at two seconds, 0.5 at three and 0 at
    // four, when the lifetime ends.
    if (timer > FADE_AFTER_SECONDS) view.canvasGroup->alpha = std::max(0.0f, 2.0f - 0.5f * timer);
    StepPop(delta);
    if (timer > LIFETIME_SECONDS) Hide();
}

// The ring grows and shrinks in a quarter second each, then the pill springs from half to full
// size in one second, so the pop is over after about 1.5 s, before the fade begins. Each stage
// draws before it advances popTimer, so its last frame falls short of the end; Shrink and Settle
// therefore set the exact final scale themselves.
void MoneyEarnElement::StepPop(float delta) {
    switch (pop) {
        case Pop::Grow: {
            const float s = std::clamp(Easing::Quadratic::Out(popTimer), 0.0f, 1.0f);
            view.circle->SetLocalScale(Vector3(s, s, s));
            popTimer += 4.0f * delta;
            if (popTimer >= 1.0f) {
                view.moneyEarnElement->SetLocalScale(Vector3(0.5f, 0.5f, 0.0f));
                popTimer = 0.0f;
                pop = Pop::Shrink;
            }
            break;
        }
        case Pop::Shrink: {
            const float s = 1.0f - std::clamp(Easing::Quadratic::In(popTimer), 0.0f, 1.0f);
            view.circle->SetLocalScale(Vector3(s, s, s));
            popTimer += 4.0f * delta;
            if (popTimer >= 1.0f) {
                view.circle->SetLocalScale(Vector3::Zero());
                popTimer = 0.0f;
                pop = Pop::Settle;
            }
            break;
        }
        case Pop::Settle: {
            const float s = 0.5f + 0.5f * Easing::Elastic::Out(popTimer);
            view.moneyEarnElement->SetLocalScale(Vector3(s, s, 0.0f));
            popTimer += delta;
            if (popTimer >= 1.0f) {
                view.moneyEarnElement->SetLocalScale(Vector3(1.0f, 1.0f, 0.0f));
                pop = Pop::Done;
            }
            break;
        }
        case Pop::Done:
            break;
    }
}

}  // namespace Velmora
