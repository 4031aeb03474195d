/*
 * Shows a finished minigame's result and hands control back to the game through
 * OnWinScreenDismissed. A completion event starts OpeningSequence, which plays the stars, applies
 * the rewards and counts up the money, then enables the buttons. Either button leads to
 * ClosingSequence, which sends the money off on coins, adds XP in chores mode and closes the
 * panel. The flag choosing admits one choice at a time, and dismissPending limits each result to
 * one dismissal. Animations are routines that wait between frames, so objects that may vanish
 * meanwhile are looked up again.
 */
#include "minigames/framework/win_lose_ui.h"

#include <algorithm>
#include <limits>
#include <string>

#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "minigames/framework/minigame_host.h"
#include "progression/player_stats.h"
#include "minigames/framework/minigame.h"
#include "needs/needs_manager.h"
#include "platform/math/math_util.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/text/culture.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/sdk_manager.h"
#include "minigames/framework/level_up_hand_off.h"
#include "minigames/framework/need_icon.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

WinScreenEvent WinLoseUI::OnWinScreenDismissed;
Platform::StaticEvent<> LevelUpHandOff::OnLevelupScreenDismissed;

namespace {

constexpr const char* MONEY_ICON = "<sprite=0 tint>";
// Where the stars fly on closing, as an anchored position in their own parent.
const Platform::Vector2 LEVEL_BAR_POINT{65.0f, -100.0f};

// Shortens many of the animations and also adds the furniture bonus in MoneyCount, so it changes
// amounts as well as pace.
bool Faster() {
    return ABManager::Instance().CurrentABVars().choresImprovements1;
}

bool ChoresMode() {
    return ABManager::Instance().CurrentABVars().choresMode;
}

// Converting a double outside the range of int32_t is undefined behaviour, so both ends are cut
// off before the cast. For example, 3e9 gives 2147483647.
int32_t ClampToInt32(double v) {
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);  // truncates toward zero
}

// A tint over a glyph's own colour, as a tint over a sprite's pixels.
Platform::Color Tinted(const IconSprite& sprite, Platform::Color tint) {
    return sprite.color * tint;
}

std::string RateLabel(float moneyPerSecond) {
    return "$" + Platform::FormatNumber(moneyPerSecond, "0.0") + "/s";
}

}  // namespace

// ---- hooks ----

bool WinLoseUI::Bind(const WinLoseUIView& parts) {
    return BindView("WinLoseUI", parts, view, bound);
}

void WinLoseUI::Awake() {
    if (!bound) return;
    continueClicked = view.continueButton->onClick.Subscribe([this] { HandleContinuePressed(); });
    doubleClicked = view.doubleRewardsButton->onClick.Subscribe([this] { HandleDoubleRewards(); });
    // The colour and height are recorded before any result changes them: each opening fades
    // towards this colour and works out its height from this one, so cuts do not add up from
    // result to result.
    bgColor = view.bgFade->GetColor();
    view.bgFade->gameObject().SetActive(false);
    defaultHeight = view.panelRect->Size().y;
    view.panelRect->gameObject().SetActive(false);
}

void WinLoseUI::OnEnable() {
    minigameCompleted = MinigameHost::OnMinigameComplete.Subscribe(
        [this](Platform::Ref<Minigame> game, bool overrideUI) { HandleMinigameComplete(game.Get(), overrideUI); });
}

void WinLoseUI::OnDisable() {
    minigameCompleted.Reset();
    levelupDismissed.Reset();
    // Routines stop with the component: whatever the player collected is paid now rather than lost.
    rewardCoins.SettleUnpaidMoney();
}

void WinLoseUI::OnDestroy() {
    // The button subscriptions live from Awake to here, unlike the completion one, which follows
    // enabling. If OnDisable has already paid the debt, settling again does nothing.
    continueClicked.Reset();
    doubleClicked.Reset();
    rewardCoins.SettleUnpaidMoney();
}

// ---- entry and buttons ----

void WinLoseUI::HandleMinigameComplete(Minigame* game, bool overrideUI) {
    if (game == nullptr) {
        Platform::Log::Error("Result screen asked to report no minigame");
        return;
    }
    const int32_t starCount = game->StarCount();
    // Sent before the early returns below, so the win is reported even when this screen does not
    // show it.
    SDKManager::Instance().SendDesignEvent(game->minigameName + "_Win", static_cast<float>(starCount));
    // With the override, no result is drawn and no rewards are applied here; listeners only get
    // the dismissal.
    if (overrideUI) {
        OnWinScreenDismissed(game);
        return;
    }
    if (!bound) {
        // Nothing to show the result on: the game goes on as if it had been seen.
        Platform::Log::Error("WinLoseUI has no view; the result of " + game->minigameName + " is not shown");
        OnWinScreenDismissed(game);
        return;
    }

    // Only one minigame runs at a time; a result still on screen is finished off first.
    StopAllRoutines();
    // Stopping the routines can cut a coin flight short without disabling the component, so the
    // rest is paid here, before the next result's Collect overwrites the debt.
    rewardCoins.SettleUnpaidMoney();

    const int32_t baseMoney = game->GetMoneyEarned();
    const bool chores = ChoresMode();
    // Chores mode has a fixed height. Otherwise the panel keeps its full height when there is
    // money to show and loses NO_MONEY_HEIGHT_CUT when there is none.
    const float height =
        chores ? CHORES_PANEL_HEIGHT : (baseMoney != 0 ? defaultHeight : defaultHeight - NO_MONEY_HEIGHT_CUT);
    view.panelRect->SetSizeWithCurrentAnchors(Platform::RectAxis::Vertical, height);
    view.needChangeContainer->gameObject().SetActive(!chores);
    view.productivityContainer->SetActive(!chores);

    activeMinigame = game;
    activeMinigameName = game->minigameName;
    starsShown = starCount;
    moneyEarned = 0;
    showing = true;
    choosing = false;
    doubleRewardsOffer.Withdraw();
    // Arms the single dismissal this result may send; Dismiss clears it.
    dismissPending = true;
    StartRoutine(OpeningSequence(baseMoney));
}

void WinLoseUI::HandleContinuePressed() {
    // Ignores presses before the opening has finished and after a choice is made, so two closing
    // sequences cannot run for one result.
    if (!choosing) return;
    choosing = false;
    SetButtonsShown(false, false);
    StartRoutine(ClosingSequence(false));
}

void WinLoseUI::HandleDoubleRewards() {
    if (!choosing) return;
    choosing = false;
    SetButtonsShown(false, false);
    // The outcome comes back through one of the two callbacks; until then choosing stays false and
    // both buttons stay hidden.
    doubleRewardsOffer.Request(
        Platform::Ref<Platform::Component>(this), [this] { HandleDoubleRewardComplete(); },
        [this] { HandleRewardsFail(); });
}

void WinLoseUI::HandleDoubleRewardComplete() {
    // Asked before the test so that the offer is always consulted, even when choosing alone would
    // let the call through. A call with neither a choice open nor a reward awaited does nothing.
    const bool awaited = doubleRewardsOffer.TakeReward();
    if (!choosing && !awaited) return;
    choosing = false;
    SetButtonsShown(false, false);
    StartRoutine(ClosingSequence(true));
}

void WinLoseUI::HandleRewardsFail() {
    if (!doubleRewardsOffer.TakeFailure()) return;
    // The player gets the choice back, but only with the continue button, so the doubling is not
    // offered again for this result.
    choosing = true;
    SetButtonsShown(true, false);
}

void WinLoseUI::HandleLevelupComplete() {
    // Finishes what the level-up branch of ClosingSequence left open. TidyUp has already run
    // there, so only the dismissal remains.
    levelupDismissed.Reset();
    Dismiss();
}

// ---- opening ----

Platform::Routine WinLoseUI::OpeningSequence(int32_t baseMoney) {
    // Runs in order: reset the view, pop the panel in, fill the stars, add need icons, apply the
    // rewards, count the money, and then open the choice. The reset matters because the view is
    // reused and still holds the state of the previous result.
    const bool faster = Faster();
    view.bgFade->gameObject().SetActive(true);
    view.bgFade->SetColor(Platform::Color::Clear());
    view.panelRect->gameObject().SetActive(true);
    Platform::SetUniformScale(*view.panelRect, 0.5f);
    SetButtonsShown(false, false);
    view.productivityContainer->SetActive(false);
    view.moneyEarnContainer->gameObject().SetActive(false);
    view.levelStarAnim->SetActive(false);
    if (Minigame* game = activeMinigame.Get()) {
        // The nice-try title appears only when overrideSuccessAmount is -1 and SuccessAmount() is
        // 0.
        SetTitle(game->overrideSuccessAmount != -1 || game->SuccessAmount() != 0 ? successImage
                                                                                 : niceTryImage);
    }
    // Each slot has two texts: one shows the outline, and the other holds the filled star, hidden
    // until StarFillIn brings it in.
    for (size_t i = 0; i < STAR_COUNT; ++i) {
        Platform::Text& a = *view.starImages[i];
        a.SetEnabled(true);
        a.SetText(starOutline.glyph);
        a.SetColor(starOutline.color);
        Platform::SetUniformScale(a.transform(), 1.0f);
        Platform::Text& b = *view.starImages_b[i];
        b.SetText(starFilled.glyph);
        b.SetEnabled(false);
    }

    float timer = 0.0f;
    while (timer < 1.0f) {
        // The pop takes one second, or half a second when faster. The timer can step past 1 on the
        // last frame, which is why the fade clamps it.
        timer += (faster ? 2.0f : 1.0f) * Platform::Time::DeltaTime();
        view.bgFade->SetColor(bgColor * Platform::Clamp01(timer));
        Platform::SetUniformScale(*view.panelRect, 0.5f + 0.5f * Easing::Elastic::Out(timer));
        co_await Platform::NextFrame();
    }

    // Caps the count at the available slots; a zero or negative count fills none.
    const int32_t filled = std::min<int32_t>(starsShown, static_cast<int32_t>(STAR_COUNT));
    for (int32_t i = 0; i < filled; ++i) {
        // Started without waiting, so the stars overlap: three stars begin at 0, 0.25 and 0.5
        // seconds, or 0.1 apart when faster. The sequence moves on while the last one is still
        // playing.
        StartRoutine(StarFillIn(static_cast<size_t>(i)));
        if (i + 1 < filled) co_await Platform::Seconds(faster ? 0.1f : 0.25f);
    }
    co_await Platform::Seconds(0.25f);

    SpawnNeedIcons();

    // Looked up only now because the game object may have gone during the waits above. In that
    // case the screen closes at once and listeners receive null.
    Minigame* game = activeMinigame.Get();
    if (game == nullptr) {
        Platform::Log::Warning("The reported minigame went away; closing its result");
        TidyUp();
        Dismiss();
        co_return;
    }
    if (ChoresMode()) {
        // Chores mode applies the rewards here, while the other branch leaves it to
        // ProductivityAnimation, which needs readings from before and after.
        game->HandleMinigameRewards();
        // For other chores MoneyCount never runs, so the money container stays hidden and
        // ClosingSequence pays nothing.
        if (game->workTask && baseMoney > 0) co_await MoneyCount(baseMoney);
    } else {
        co_await ProductivityAnimation();
        if (baseMoney > 0) co_await MoneyCount(baseMoney);
    }

    SetButtonsShown(true, true);
    if (ChoresMode()) view.continueButtonText->SetText("Continue");
    // Set last, since the button handlers ignore presses until the rewards and the final amount
    // are in place.
    choosing = true;
}

// Plays in two halves of 1/speed seconds each: the filled star drops onto the slot, then the
// slot's own text takes over and bounces.
Platform::Routine WinLoseUI::StarFillIn(size_t slot) {
    const Platform::Ref<Platform::Text> a = view.starImages[slot];
    const Platform::Ref<Platform::Text> b = view.starImages_b[slot];
    const float speed = Faster() ? 3.0f : 2.0f;
    const Platform::Color from(1.0f, 1.0f, 1.0f, 0.0f);
    const Platform::Color to(1.0f, 0.0f, 1.0f, 1.0f);

    b->SetEnabled(true);
    b->SetColor(Tinted(starFilled, from));
    // The resting angle. The star starts 90 degrees beyond it and turns back, so q = 1 ends
    // exactly at r.
    const float r = b->transform().LocalEulerAngles().z;
    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += speed * Platform::Time::DeltaTime();
        const float q = Platform::Clamp01(Easing::Quadratic::In(timer));
        b->SetColor(Tinted(starFilled, Platform::Color::LerpUnclamped(from, to, q)));
        // Shrinks from five times the size to normal; at q = 0.5 the scale is 5 - 4 x 0.5 = 3.
        Platform::SetUniformScale(b->transform(), 5.0f + (1.0f - 5.0f) * q);
        b->transform().SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, r + 90.0f - 90.0f * q));
        co_await Platform::NextFrame();
    }

    // The slot's text takes the filled glyph in the colour the falling star ended with, so the
    // handover does not change the tint.
    a->SetText(starFilled.glyph);
    b->SetEnabled(false);
    a->SetColor(Tinted(starFilled, to));
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += speed * Platform::Time::DeltaTime();
        const float e = Platform::Clamp01(Easing::Exponential::Out(timer));
        // Green rises from 0 to 1, turning the magenta tint white, which leaves the sprite's own
        // colour.
        a->SetColor(Tinted(starFilled, Platform::Color(1.0f, e, 1.0f, 1.0f)));
        Platform::SetUniformScale(a->transform(), 0.75f + 0.25f * Easing::Elastic::Out(timer));
        co_await Platform::NextFrame();
    }
}

// The icons go under needChangeContainer, which TidyUp empties. A missing template or needs
// manager costs only the icons; the result carries on.
void WinLoseUI::SpawnNeedIcons() {
    Minigame* game = activeMinigame.Get();
    if (game == nullptr) return;
    const std::vector<NeedResourceModifier> modifiers = game->CombinedResourceModifiers();
    if (modifiers.empty()) return;
    // A template assigned to the screen takes precedence over the one registered by name.
    std::shared_ptr<const Platform::ObjectTemplate> icon = needChangePrefab;
    if (icon == nullptr) icon = Platform::Resources::Load(NeedIcon::TEMPLATE_NAME);
    if (icon == nullptr) {
        Platform::Log::Error(std::string("No need icon template \"") + NeedIcon::TEMPLATE_NAME +
                             "\"; the result shows no need changes");
        return;
    }
    NeedsManager* needs = NeedsManager::Find();
    if (needs == nullptr) {
        Platform::Log::Error("No needs manager; the result shows no need changes");
        return;
    }
    for (const NeedResourceModifier& modifier : modifiers) {
        if (modifier.need == nullptr) continue;
        Platform::GameObject& copy = icon->Spawn(view.needChangeContainer.Get());
        NeedIcon* element = copy.GetComponentInChildren<NeedIcon>(true);
        if (element == nullptr) {
            Platform::Log::Error("The need icon template has no need element");
            continue;
        }
        element->ShowNeed(needs->GetNeed(*modifier.need));
    }
}

// Reads productivity, applies the rewards, reads it again and animates the difference. Applying
// them earlier would make both readings equal and leave nothing to animate.
Platform::Routine WinLoseUI::ProductivityAnimation() {
    view.productivityContainer->SetActive(true);
    NeedsManager* needs = NeedsManager::Find();
    float f0 = 0.0f;
    float m0 = 0.0f;
    if (needs != nullptr) {
        f0 = needs->ProductivityPercent();
        m0 = needs->GetMoneyPerSecond(false);
    }
    // Emptied so that at first only the following bar shows, at the old level. After the rewards
    // this one jumps to the new level and the other catches up.
    view.productivityFill->SetFillAmount(0.0f);
    view.productivityFillFollow->SetFillAmount(f0);
    view.productivityRate->SetText(RateLabel(m0));
    co_await Platform::Seconds(0.5f);

    Minigame* game = activeMinigame.Get();
    if (game == nullptr) co_return;
    game->HandleMinigameRewards();
    // Found again after the wait, since the earlier pointer may no longer be valid.
    needs = NeedsManager::Find();
    if (needs == nullptr) co_return;
    // Recalculated before reading, so that f1 and m1 include the rewards just applied.
    needs->CalculateProductivity();
    const float f1 = needs->ProductivityPercent();
    const float m1 = needs->GetMoneyPerSecond(false);
    view.productivityFill->SetFillAmount(f1);

    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime();
        const float p = Platform::Clamp01(Easing::Quadratic::Out(timer));
        // Going from 0.4 to 0.6, the bar stands at 0.4 + 0.2 x 0.5 = 0.5 when p is 0.5.
        view.productivityFillFollow->SetFillAmount(f0 + (f1 - f0) * p);
        view.productivityRate->SetText(RateLabel(m0 + (m1 - m0) * p));
        co_await Platform::NextFrame();
    }
}

// Settles the final amount first and then only animates its display. A base of 100 with a factor
// of 1.5 gives 150; when faster, a furniture bonus of 0.5 adds 75, making 225.
Platform::Routine WinLoseUI::MoneyCount(int32_t baseMoney) {
    const bool faster = Faster();
    view.moneyEarnContainer->gameObject().SetActive(true);
    PlayerStats& stats = PlayerStats::Instance();
    const float factor =
        GameData().economy.MinigameRevenueIncreasePerLevel(stats.CurrentLevel(), CurrentEconomyFlags());
    // Worked out in double because float cannot hold every whole number above 16777216, and
    // clamped so that large products do not overflow.
    moneyEarned = ClampToInt32(static_cast<double>(baseMoney) * static_cast<double>(factor));
    if (faster) {
        const int32_t bonus = ClampToInt32(static_cast<double>(stats.TotalFurnitureEarningsBonus()) *
                                           static_cast<double>(moneyEarned));
        moneyEarned = ClampToInt32(static_cast<double>(moneyEarned) + static_cast<double>(bonus));
    }

    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += (faster ? 2.0f : 1.0f) * Platform::Time::DeltaTime();
        Platform::SetUniformScale(*view.moneyEarnContainer, Easing::Elastic::Out(timer));
        // The amount runs slightly ahead, so it is complete before the pop settles.
        SetMoneyText(static_cast<int64_t>(static_cast<double>(Platform::Clamp01(timer + 0.05f)) * moneyEarned));
        co_await Platform::NextFrame();
    }
}

// ---- closing ----

Platform::Routine WinLoseUI::ClosingSequence(bool doubleRewards) {
    // Pays the money, then in chores mode flies the stars and adds XP, and finally shrinks the
    // panel. A level-up leaves early and puts off the dismissal.
    const bool faster = Faster();
    float timer = 0.0f;
    // The container is active only if MoneyCount ran, so this tells whether the result has money
    // to pay.
    if (view.moneyEarnContainer->gameObject().ActiveSelf()) {
        // The player has collected: from here the money is owed whatever happens to this screen.
        rewardCoins.Collect(moneyEarned);
        if (doubleRewards) {
            // Must finish before the flight, because Fly splits the moneyEarned it is given and
            // the amount owed has to match it.
            co_await doubleRewardsOffer.DoubleMoney(moneyEarned, rewardCoins, view.moneyEarnContainer,
                                                    [this](int64_t amount) { SetMoneyText(amount); });
        }
        view.moneyEarnContainer->gameObject().SetActive(false);
        // Returns shortly after the last coin is sent, not when it lands, so the closing goes on
        // while coins are in the air.
        co_await rewardCoins.Fly(moneyEarned, view.moneyEarnContainer->Position(), moneyTarget,
                                 moneySpritePrefab, activeMinigameName);
    }

    if (starsShown != 0 && ChoresMode()) {
        // A negative count would turn into a huge value as size_t, so it is raised to 0 first.
        const size_t s = static_cast<size_t>(std::max<int32_t>(starsShown, 0));
        view.levelStarAnim->SetActive(true);
        std::vector<Platform::Vector2> starts(STAR_COUNT);
        std::vector<float> turns(STAR_COUNT, 0.0f);
        for (size_t j = 0; j < STAR_COUNT; ++j) {
            Platform::RectTransform& star = *view.levelupStars[j];
            star.gameObject().SetActive(j < s);
            if (j < s) view.starImages[j]->SetEnabled(false);
            // The flying stars are laid exactly over the panel's own, whose filled texts are
            // hidden, so the swap keeps their places.
            star.SetPosition(view.stars[j]->Position());
            star.SetRotation(view.stars[j]->Rotation());
            Platform::SetUniformScale(star, 1.0f);
            // Read after the star is placed, because the flight works in anchored coordinates and
            // must start from the new spot.
            starts[j] = star.AnchoredPosition();
            turns[j] = star.LocalEulerAngles().z;
        }
        co_await Platform::Seconds(faster ? 0.25f : 0.5f);

        timer = 0.0f;
        while (timer < 1.0f) {
            timer += (faster ? 4.0f : 2.0f) * Platform::Time::DeltaTime();
            const float e = Platform::Clamp01(Easing::Exponential::In(timer));
            const float q = Platform::Clamp01(Easing::Quadratic::In(timer));
            for (size_t j = 0; j < STAR_COUNT && j < s; ++j) {
                Platform::RectTransform& star = *view.levelupStars[j];
                // Position follows the exponential curve while size and turn follow the quadratic
                // one, so the star shrinks and turns before it travels far. At q = 0.5 its scale
                // is 2/3.
                star.SetAnchoredPosition(starts[j] + (LEVEL_BAR_POINT - starts[j]) * e);
                Platform::SetUniformScale(star, 1.0f + (1.0f / 3.0f - 1.0f) * q);
                star.SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, turns[j] + (90.0f - turns[j]) * q));
            }
            co_await Platform::NextFrame();
        }

        for (const auto& star : view.levelupStars) star->gameObject().SetActive(false);
        view.levelStarAnim->SetActive(false);
        // Doubling applies to XP as well: three stars give 6 instead of 3.
        const int32_t xp = doubleRewards ? 2 * starsShown : starsShown;
        if (PlayerStats::Instance().AddXP(xp)) {
            // The promotion screen takes over; the dismissal waits for it.
            levelupDismissed =
                LevelUpHandOff::OnLevelupScreenDismissed.Subscribe([this] { HandleLevelupComplete(); });
            // Hides the screen but leaves dismissPending set, so HandleLevelupComplete can still
            // send the dismissal.
            TidyUp();
            co_return;
        }
    }

    // The panel swells to 1.1 in a fifth of a second, and the next loop shrinks it from that same
    // 1.1 to nothing in half a second, so the scale does not jump between them.
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += 5.0f * Platform::Time::DeltaTime();
        Platform::SetUniformScale(*view.panelRect, 1.0f + 0.1f * Platform::Clamp01(Easing::Quadratic::Out(timer)));
        co_await Platform::NextFrame();
    }

    const Platform::Color shrinkFrom = view.bgFade->GetColor();
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += 2.0f * Platform::Time::DeltaTime();
        Platform::SetUniformScale(*view.panelRect, 1.1f * (1.0f - Platform::Clamp01(Easing::Quadratic::In(timer))));
        view.bgFade->SetColor(shrinkFrom * (1.0f - Platform::Clamp01(timer)));
        co_await Platform::NextFrame();
    }

    // The screen is put away before the dismissal, so listeners find it hidden and no longer
    // choosing.
    TidyUp();
    Dismiss();
}

// ---- helpers ----

void WinLoseUI::SetTitle(const TitleSprite& title) {
    view.titleImage->SetColor(title.color);
    view.titleText->SetText(title.caption);
}

void WinLoseUI::SetButtonsShown(bool continueShown, bool doubleShown) {
    view.continueButton->gameObject().SetActive(continueShown);
    view.doubleRewardsButton->gameObject().SetActive(doubleShown);
}

void WinLoseUI::SetMoneyText(int64_t amount) {
    view.earnedMoneyText->SetText(MONEY_ICON + std::to_string(amount));
}

void WinLoseUI::TidyUp() {
    Platform::Transform& needChanges = *view.needChangeContainer;
    // Counting upwards relies on Destroy leaving the child list unchanged during the loop;
    // immediate removal would shift the children and skip some.
    for (int i = 0; i < needChanges.ChildCount(); ++i)
        Platform::Destroy(needChanges.GetChild(i)->gameObject());
    view.panelRect->gameObject().SetActive(false);
    view.bgFade->gameObject().SetActive(false);
    // After a full flight nothing is owed and this does nothing; on other ways out it pays the
    // rest.
    rewardCoins.SettleUnpaidMoney();
    showing = false;
    choosing = false;
    doubleRewardsOffer.Withdraw();
}

void WinLoseUI::Dismiss() {
    if (!dismissPending) return;
    // Cleared before the event, because a listener may report the next minigame at once, and
    // clearing afterwards would cancel that result's dismissal. Listeners must accept null if the
    // minigame has gone.
    dismissPending = false;
    OnWinScreenDismissed(activeMinigame.Get());
}

}  // namespace Velmora
