#include "ui/need_ui_element.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/math/math_util.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/chores_mode.h"
#include "ui/task_element_ui.h"
#include "util/easing.h"
#include "util/view_check.h"
#include "kit/icon_glyphs.h"

namespace Velmora {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Need names are lower-case keys of the saved game; the row shows them as words.
std::string DisplayName(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

GameState CurrentState() {
    const GameManager* manager = GameManager::Find();
    return manager != nullptr ? manager->CurrentGameState() : GameState::IdleTask;
}

}  // namespace

bool NeedUIElement::Bind(const NeedUIElementView& parts) {
    return BindView("NeedUIElement", parts, view, bound);
}

void NeedUIElement::Init(NeedResource* needResource, std::function<void()> onClickEvent) {
    if (needResource == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    if (!bound) {
        Platform::Log::Error("NeedUIElement has no view; the need " + needResource->GetName() +
                             " is not shown");
        gameObject().SetActive(false);
        return;
    }
    // Only a bound element ever shows a need, so everything that follows a shown need has its parts.
    needData = &needResource->Data();
    this->onClickEvent = std::move(onClickEvent);
    const float value = needResource->GetNormalizedValue();
    SetFills(value, value);
    if (fillColorForNeed) {
        defaultFillColor = fillColorForNeed(*needData);
        if (!isInteractive) view.fill->SetColor(defaultFillColor);
    }
    view.icon->SetText(IconGlyph(needResource->GetIconSprite()));
    view.needName->SetText(DisplayName(needResource->GetName()));
    needFullInfo = needResource->GetNeedFullText();
    needEmptyInfo = needResource->GetNeedEmptyText();
    view.needFullText->SetText(needFullInfo);
    {
        // Hidden and shrunk until a tap or a blocked work attempt grows it (see Tooltip).
        Platform::RectTransform* tooltip = view.needFullToolTip.Get();
        tooltip->SetLocalScale(Vector3::Zero());
        tooltip->gameObject().SetActive(false);
        if (!ABManager::Instance().CurrentABVars().choresMode) {
            // The idle screen's row sits at the top, so the bubble hangs below it, flipped, with its
            // text flipped back to read upright.
            tooltip->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
            tooltip->SetAnchoredPosition(Vector2(0.0f, 10.0f));
            tooltip->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f));
            view.needFullText->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f));
        }
    }
}

NeedResource* NeedUIElement::LiveNeed() const {
    NeedsManager* needs = NeedsManager::Find();
    if (needData == nullptr || needs == nullptr) return nullptr;
    return needs->GetNeed(*needData);
}

bool NeedUIElement::TooltipShown() const {
    return bound && view.needFullToolTip->gameObject().ActiveSelf();
}

void NeedUIElement::OnEnable() {
    needModified = NeedsManager::OnNeedModified.Subscribe(
        [this](const NeedResourceData& need, float amount) { HandleNeedModified(need, amount); });
    stateChanged =
        GameManager::OnGameStateChanged.Subscribe([this](GameState state) { HandleStateChanged(state); });
    if (ABManager::Instance().CurrentABVars().choresMode) {
        subscribedToWorkAttempt = true;
        workAttempted = ChoresMode::OnWorkAttempted.Subscribe(
            [this](const NeedResourceData& need) { HandleWorkAttempted(need); });
    } else {
        subscribedToWorkAttempt = false;
        workAttempted = TaskElementUI::OnTaskUpgradeAttempted.Subscribe(
            [this](const NeedResourceData& need) { HandleWorkAttempted(need); });
    }
    if (const NeedResource* need = LiveNeed()) targetFill = need->GetNormalizedValue();
    CheckLowAmount();
}

void NeedUIElement::OnDisable() {
    needModified.Reset();
    stateChanged.Reset();
    workAttempted.Reset();
    if (bound) view.tapOverlay->SetEnabled(false);
    pulsing = false;  // as a routine would be stopped with its object; enabling checks again
}

void NeedUIElement::Update() {
    StepPulse();
    const GameManager* manager = GameManager::Find();
    if (manager == nullptr) return;
    const NeedResource* need = LiveNeed();
    if (need == nullptr) return;
    const float target = need->GetNormalizedValue();
    const float step = Platform::Clamp01(FILL_FOLLOW_RATE * Platform::Time::DeltaTime());
    SetFills(target, drawnFill + (target - drawnFill) * step);
    // Written only when the whole percent changes, so a steady row builds no text.
    const int percent = static_cast<int>(std::lround(static_cast<double>(drawnFill) * 100.0));
    if (percent != shownPercent) {
        shownPercent = percent;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d%%", percent);
        view.percentText->SetText(buffer);
    }
    if (!isInteractive && manager->CurrentGameState() == GameState::IdleTask) CheckLowAmount();
}

void NeedUIElement::SetFills(float target, float drawn) {
    targetFill = target;
    drawnFill = drawn;
    view.fillChange->SetFillAmount(target);
    view.fill->SetFillAmount(drawn);
}

void NeedUIElement::CheckLowAmount() {
    if (needData == nullptr || !(targetFill < LOW_FRACTION)) return;
    isInteractive = true;
    view.outline->SetColor(Color::White());
    view.fill->SetColor(redWarningColor);
    view.bg->SetColor(bgWarningColor);
    StartPulse();
}

void NeedUIElement::StopWarning() {
    pulsing = false;
    isInteractive = false;
    view.outline->SetColor(defaultOutlineColor);
    view.fill->SetColor(defaultFillColor);
    view.bg->SetColor(defaultBGColor);
    view.container->SetLocalScale(Vector3::One());
    view.outlineAnim->SetEnabled(false);
}

void NeedUIElement::StartPulse() {
    view.outlineAnim->SetEnabled(true);
    pulsing = true;
    pulseStartFrame = Platform::Time::FrameCount();
    // Several warnings in the row beat one after another, not all at once.
    pulseFrom = Platform::Time::GameTime() + static_cast<double>(RowIndex()) / 5.0;
    pulseTimer = 0.0f;
}

void NeedUIElement::StepPulse() {
    // From the frame after the start, once the row's turn has come (the routines' tolerance).
    if (!pulsing || Platform::Time::FrameCount() == pulseStartFrame ||
        Platform::Time::GameTime() + 1e-6 < pulseFrom) {
        return;
    }
    pulseTimer += Platform::Time::DeltaTime();
    const float a = Platform::Clamp01(pulseTimer);
    view.outlineAnim->SetColor(Color(1.0f - a, 0.0f, 0.0f, 1.0f - a));
    const float ring = 0.75f + 0.75f * Platform::Clamp01(Easing::Exponential::Out(pulseTimer));
    view.outlineAnim->transform().SetLocalScale(Vector3(ring, ring, ring));
    // Unclamped: the body springs back past its size.
    const float body = 1.25f - 0.25f * Easing::Elastic::Out(pulseTimer);
    view.container->SetLocalScale(Vector3(body, body, body));
    if (pulseTimer >= 1.0f) pulseTimer = 0.0f;
}

int NeedUIElement::RowIndex() const {
    // The element may sit inside a slot of its row: its place is that of the ancestor the row lays out.
    for (const Platform::Transform* t = &transform(); t->Parent() != nullptr; t = t->Parent()) {
        if (t->Parent()->gameObject().GetComponent<Platform::LayoutGroup>() != nullptr)
            return t->GetSiblingIndex();
    }
    return transform().GetSiblingIndex();
}

void NeedUIElement::HandleNeedModified(const NeedResourceData& need, float) {
    if (&need != needData) return;
    const NeedResource* live = LiveNeed();
    if (live != nullptr && live->GetNormalizedValue() > LOW_FRACTION) StopWarning();
}

void NeedUIElement::HandleStateChanged(GameState state) {
    if (!bound) return;
    // Only the object is hidden during a minigame; whether the ring shows is the warning's business
    // (its image), so the ring comes back for a need that falls low later, not only for one low now.
    view.outlineAnim->gameObject().SetActive(state != GameState::ActiveTask);
}

void NeedUIElement::HandleWorkAttempted(const NeedResourceData& need) {
    if (&need == needData) ShowTooltip(needEmptyInfo);
}

void NeedUIElement::OnPointerDown(Platform::PointerEventData&) {
    if (bound) view.tapOverlay->SetEnabled(true);
}

void NeedUIElement::OnPointerUp(Platform::PointerEventData&) {
    if (bound) view.tapOverlay->SetEnabled(false);
}

void NeedUIElement::OnPointerClick(Platform::PointerEventData&) {
    Tap();
}

void NeedUIElement::Tap() {
    const NeedResource* need = LiveNeed();
    if (need == nullptr) return;
    const float value = need->GetNormalizedValue();
    if (CurrentState() == GameState::IdleTask && value < 1.0f) {
        StopWarning();
        // A copy: the action may initialise this element again, replacing the one that runs.
        if (std::function<void()> action = onClickEvent) action();
    } else if (value >= 1.0f) {
        ShowTooltip(needFullInfo);
    }
}

void NeedUIElement::ShowTooltip(std::string text) {
    StopRoutine(fullNeedRoutine);
    fullNeedRoutine = StartRoutine(Tooltip(std::move(text)));
}

Platform::Routine NeedUIElement::Tooltip(std::string text) {
    const Platform::Ref<Platform::RectTransform> tooltip = view.needFullToolTip;
    view.needFullText->SetText(text);
    tooltip->gameObject().SetActive(true);
    const float from = tooltip->LocalScale().x + 0.1f;
    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime() / tooltipGrowSeconds;
        const float s = from + (1.0f - from) * Easing::Elastic::Out(timer);
        tooltip->SetLocalScale(Vector3(s, s, s));
        co_await Platform::NextFrame();
    }
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime() / tooltipShrinkSeconds;
        const float s = 1.0f - Easing::Exponential::Out(timer);
        tooltip->SetLocalScale(Vector3(s, s, s));
        co_await Platform::NextFrame();
    }
    tooltip->gameObject().SetActive(false);
}

}  // namespace Velmora
