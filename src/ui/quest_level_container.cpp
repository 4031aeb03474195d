/*
 * Drives the quest bar: how full it is, where its dividers stand and whether it offers the
 * promotion. Quest completions move the solid fill at once, and Update eases the following fill
 * after it and pulses the offer while the bar is full. A level-up empties the bar, withdraws the
 * offer and rebuilds the dividers. Both the first build and the rebuild wait a frame, because the
 * quest list sets up the level's quests in the same frame and their number is needed here.
 */
#include "ui/quest_level_container.h"

#include <algorithm>
#include <cmath>

#include "data/economy_data.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "quests/quest_system.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

// The whole set of the player's level is done and a job lies beyond it (none past the top job).
bool PromotionPossible() {
    const QuestSystem* quests = QuestSystem::Find();
    return quests != nullptr && quests->PromotionAvailable();
}

// Divider k of n stands at k/n of the bar, so the bar reads as n equal segments.
void PlaceDivider(Platform::Transform& divider, int k, int n) {
    // With n = 4, dividers 1, 2 and 3 stand at 0.25, 0.5 and 0.75. Anchors are shares of the
    // parent's width, so the places hold when the bar is resized. A transform that is not a
    // rectangle, or an empty set, is left alone.
    auto* rect = dynamic_cast<Platform::RectTransform*>(&divider);
    if (rect == nullptr || n <= 0) return;
    const float x = static_cast<float>(k) / static_cast<float>(n);
    rect->SetAnchors({x, 0.0f}, {x, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

bool QuestLevelContainer::Bind(const QuestLevelContainerView& parts) {
    return BindView("QuestLevelContainer", parts, view, bound);
}

float QuestLevelContainer::PulseAt(double seconds) {
    return Easing::SineWave01(seconds, 4.0);
}

void QuestLevelContainer::OnEnable() {
    if (!bound) return;
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
    if (QuestSystem* quests = QuestSystem::Find())
        questComplete = quests->OnQuestComplete.Subscribe([this](float p) { HandleQuestComplete(p); });
}

void QuestLevelContainer::OnDisable() {
    levelUp.Reset();
    questComplete.Reset();
    // Update no longer runs while disabled, so a pulse caught halfway has to be undone here.
    RestScales();
}

void QuestLevelContainer::Start() {
    if (!bound) return;
    StartRoutine(StartBar());
}

Platform::Routine QuestLevelContainer::StartBar() {
    SetFills(0.0f);
    // The quest list builds the set as it starts; the bar reads it a frame later.
    co_await Platform::NextFrame();
    RefreshTitles();
    QuestSystem* quests = QuestSystem::Find();
    const float percent = quests != nullptr ? quests->GetCurrentPercentQuestsComplete() : 0.0f;
    SetFills(percent);
    pressed = view.levelUpButton->onClick.Subscribe([this] { HandleLevelUpButton(); });
    // A set that was already complete when the bar starts raises no new completion event, so the
    // offer is made from here.
    if (percent == 1.0f && PromotionPossible()) {
        OfferPromotion();
    } else {
        // Also sets the starting look, whatever the view left switched on.
        WithdrawPromotion();
    }
    CreateDividers();
}

void QuestLevelContainer::RefreshTitles() {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    const EconomyBalance& economy = GameData().economy;
    // CurrentJobTitle gives the job held at this level and GetJobTitle, with the same level, the
    // one after it. The size and alpha tags stay open on purpose of the layout: they run to the
    // end of the text, so only the level number is small and faint.
    titleText.assign(economy.CurrentJobTitle(level));
    titleText += " <size=75%><alpha=#AA>LVL";
    titleText += std::to_string(level);
    view.jobTitle->SetText(titleText);
    view.nextJobTitle->SetText(economy.GetJobTitle(level));
}

void QuestLevelContainer::SetFills(float fraction) {
    view.fill->SetFillAmount(fraction);
    view.fillFollow->SetFillAmount(fraction);
}

// A full bar is one piece: its dividers would cut through the promotion text.
void QuestLevelContainer::ShowDividers(bool shown) {
    // Switches the shared parent, leaving each divider's image as it is, so DividerCount gives the
    // same number for a hidden row.
    if (Platform::Transform* parent = view.dividerPrefab->transform().Parent()) parent->gameObject().SetActive(shown);
}

void QuestLevelContainer::OfferPromotion() {
    ShowDividers(false);
    view.levelUpButton->gameObject().SetActive(true);
    view.nextJobTitle->gameObject().SetActive(false);
    view.promotionAvailableText->gameObject().SetActive(true);
}

void QuestLevelContainer::WithdrawPromotion() {
    ShowDividers(true);
    view.levelUpButton->gameObject().SetActive(false);
    view.nextJobTitle->gameObject().SetActive(true);
    view.promotionAvailableText->gameObject().SetActive(false);
    RestScales();
}

void QuestLevelContainer::CreateDividers() {
    QuestSystem* quests = QuestSystem::Find();
    Platform::Transform* parent = view.dividerPrefab->transform().Parent();
    if (quests == nullptr || parent == nullptr || dividerCopy == nullptr) return;
    const int n = quests->NumCurrentQuests();
    // The first divider stays as number 0 at the bar's start with its image off. A set of 4 quests
    // adds copies 1 to 3, which makes 4 children and 3 drawn lines; a set of 1 adds none.
    view.dividerPrefab->SetEnabled(false);
    PlaceDivider(view.dividerPrefab->transform(), 0, n);
    for (int k = 1; k < n; ++k) {
        Platform::GameObject& copy = dividerCopy->Spawn(parent);
        // The copies have to be drawn even if the template carries the first divider's
        // switched-off image.
        if (auto* image = copy.GetComponent<Platform::Image>()) image->SetEnabled(true);
        PlaceDivider(copy.transform(), k, n);
    }
}

void QuestLevelContainer::HandleQuestComplete(float percentOfAllQuests) {
    if (!bound) return;
    // Only the solid fill jumps; Update brings the following one up to it over the next frames.
    view.fill->SetFillAmount(percentOfAllQuests);
    if (percentOfAllQuests == 1.0f && PromotionPossible()) OfferPromotion();
}

void QuestLevelContainer::HandleLevelUp(int32_t, int32_t) {
    if (!bound) return;
    // Both fills drop together, so the follower does not slide back through the old level's
    // progress.
    SetFills(0.0f);
    RefreshTitles();
    // The offer was for the level just left, however the level was gained.
    WithdrawPromotion();
    // Two level-ups within one frame leave a single rebuild waiting, which then reads the latest
    // set.
    StopRoutine(rebuild);
    rebuild = StartRoutine(RebuildDividersNextFrame());
}

Platform::Routine QuestLevelContainer::RebuildDividersNextFrame() {
    // The quest list draws the new level's set on the same level-up; its size is known a frame on.
    co_await Platform::NextFrame();
    QuestSystem* quests = QuestSystem::Find();
    Platform::Transform* parent = view.dividerPrefab->transform().Parent();
    if (quests == nullptr || parent == nullptr) co_return;
    // The hidden first divider counts as a child, so a row for n quests has 1 + (n - 1) = n
    // children. A match means that the new set has the same size and the row can stay.
    if (parent->ChildCount() == quests->NumCurrentQuests()) co_return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Platform::Transform* child = parent->GetChild(i);
        if (child == nullptr || child == &view.dividerPrefab->transform()) continue;
        // A destroyed child remains in the list as pending, so the index can keep moving forward.
        if (!child->gameObject().IsDestroyPending()) Platform::Destroy(child->gameObject());
    }
    CreateDividers();
}

void QuestLevelContainer::HandleLevelUpButton() {
    // The quests are asked again at the moment of the tap, so a button left visible cannot grant a
    // level that is no longer due.
    if (!bound || !PromotionOffered() || !PromotionPossible()) return;
    PlayerStats::Instance().LevelUp();
    ShowDividers(true);
    view.levelUpButton->gameObject().SetActive(false);
    view.nextJobTitle->gameObject().SetActive(true);
    view.promotionAvailableText->gameObject().SetActive(false);
    RestScales();
}

void QuestLevelContainer::Update() {
    if (!bound) return;
    const float target = view.fill->FillAmount();
    const float follow = view.fillFollow->FillAmount();
    if (follow != target) {
        // A frame of 0.02 s closes 0.2 of the gap. A slow frame of 0.3 s would give 3 and
        // overshoot, so the step is capped at 1, which lands on the target.
        const float step = std::clamp(FOLLOW_RATE * Platform::Time::DeltaTime(), 0.0f, 1.0f);
        const float next = follow + (target - follow) * step;
        // Close enough is there: a fill that never quite arrives would redraw the bar every frame.
        view.fillFollow->SetFillAmount(std::abs(target - next) < 0.0005f ? target : next);
    }
    // Looks at the solid fill, so the pulse starts with the last quest and does not wait for the
    // follower.
    if (target >= 1.0f) {
        const float p = PulseAt(Platform::Time::GameTime());
        Platform::SetUniformScale(view.promotionAvailableText->transform(), 1.0f + TEXT_PULSE * p);
        Platform::SetUniformScale(view.levelUpButton->transform(), 1.0f + BUTTON_PULSE * p);
        pulsing = true;
    } else {
        RestScales();
    }
}

void QuestLevelContainer::RestScales() {
    // The flag lets the scales be written once as a pulse ends, instead of on every frame of a bar
    // that is not full.
    if (!pulsing || !bound) return;
    pulsing = false;
    Platform::SetUniformScale(view.promotionAvailableText->transform(), 1.0f);
    Platform::SetUniformScale(view.levelUpButton->transform(), 1.0f);
}

bool QuestLevelContainer::PromotionOffered() const {
    return bound && view.levelUpButton->gameObject().ActiveSelf();
}

bool QuestLevelContainer::NextJobTitleShown() const {
    return bound && view.nextJobTitle->gameObject().ActiveSelf();
}

bool QuestLevelContainer::PromotionTextShown() const {
    return bound && view.promotionAvailableText->gameObject().ActiveSelf();
}

int QuestLevelContainer::DividerCount() const {
    if (!bound) return 0;
    Platform::Transform* parent = view.dividerPrefab->transform().Parent();
    if (parent == nullptr) return 0;
    int drawn = 0;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Platform::Transform* child = parent->GetChild(i);
        // Dividers being replaced are still listed for a while and would be counted along with the
        // new ones.
        if (child == nullptr || child->gameObject().IsDestroyPending()) continue;
        if (auto* image = child->gameObject().GetComponent<Platform::Image>(); image != nullptr && image->Enabled())
            ++drawn;
    }
    return drawn;
}

}  // namespace Velmora
