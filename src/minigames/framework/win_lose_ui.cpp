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

namespace Velmora {

WinScreenEvent WinLoseUI::OnWinScreenDismissed;
Platform::StaticEvent<> LevelUpHandOff::OnLevelupScreenDismissed;

namespace {

constexpr const char* MONEY_ICON = "<sprite=0 tint>";
const Platform::Vector2 LEVEL_BAR_POINT{65.0f, -100.0f};

bool Faster() {
    return ABManager::Instance().CurrentABVars().choresImprovements1;
}

bool ChoresMode() {
    return ABManager::Instance().CurrentABVars().choresMode;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

int32_t ClampToInt32(double v) {
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);  // truncates toward zero
}

void SetScale(Platform::Transform& t, float s) {
    t.SetLocalScale(Platform::Vector3(s, s, s));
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

void WinLoseUI::Awake() {
    starImages.clear();
    starImages_b.clear();
    for (const auto& star : stars)
        starImages.emplace_back(star != nullptr ? star->gameObject().GetComponent<Platform::Text>()
                                                : nullptr);
    for (const auto& star : stars_b)
        starImages_b.emplace_back(star != nullptr ? star->gameObject().GetComponent<Platform::Text>()
                                                  : nullptr);
    if (continueButton != nullptr)
        continueClicked = continueButton->onClick.Subscribe([this] { HandleContinuePressed(); });
    if (doubleRewardsButton != nullptr)
        doubleClicked = doubleRewardsButton->onClick.Subscribe([this] { HandleDoubleRewards(); });
    if (bgFade != nullptr) {
        bgColor = bgFade->GetColor();
        bgFade->gameObject().SetActive(false);
    }
    if (panelRect != nullptr) {
        defaultHeight = panelRect->Size().y;
        panelRect->gameObject().SetActive(false);
    }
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
    SDKManager::Instance().SendDesignEvent(game->minigameName + "_Win", static_cast<float>(starCount));
    if (overrideUI) {
        OnWinScreenDismissed(game);
        return;
    }

    // Only one minigame runs at a time; a result still on screen is finished off first.
    StopAllRoutines();
    rewardCoins.SettleUnpaidMoney();

    const int32_t baseMoney = game->GetMoneyEarned();
    const bool chores = ChoresMode();
    if (panelRect != nullptr) {
        const float height = chores ? CHORES_PANEL_HEIGHT
                                    : (baseMoney != 0 ? defaultHeight : defaultHeight - NO_MONEY_HEIGHT_CUT);
        panelRect->SetSizeWithCurrentAnchors(Platform::RectAxis::Vertical, height);
    }
    if (needChangeContainer != nullptr) needChangeContainer->gameObject().SetActive(!chores);
    if (productivityContainer != nullptr) productivityContainer->SetActive(!chores);

    activeMinigame = game;
    activeMinigameName = game->minigameName;
    starsShown = starCount;
    moneyEarned = 0;
    showing = true;
    choosing = false;
    doubleRewardsOffer.Withdraw();
    dismissPending = true;
    StartRoutine(OpeningSequence(baseMoney));
}

void WinLoseUI::HandleContinuePressed() {
    if (!choosing) return;
    choosing = false;
    SetButtonsShown(false, false);
    StartRoutine(ClosingSequence(false));
}

void WinLoseUI::HandleDoubleRewards() {
    if (!choosing) return;
    choosing = false;
    SetButtonsShown(false, false);
    doubleRewardsOffer.Request(
        Platform::Ref<Platform::Component>(this), [this] { HandleDoubleRewardComplete(); },
        [this] { HandleRewardsFail(); });
}

void WinLoseUI::HandleDoubleRewardComplete() {
    const bool awaited = doubleRewardsOffer.TakeReward();
    if (!choosing && !awaited) return;
    choosing = false;
    SetButtonsShown(false, false);
    StartRoutine(ClosingSequence(true));
}

void WinLoseUI::HandleRewardsFail() {
    if (!doubleRewardsOffer.TakeFailure()) return;
    choosing = true;
    SetButtonsShown(true, false);
}

void WinLoseUI::HandleLevelupComplete() {
    levelupDismissed.Reset();
    Dismiss();
}

// ---- opening ----

Platform::Routine WinLoseUI::OpeningSequence(int32_t baseMoney) {
    const bool faster = Faster();
    if (bgFade != nullptr) {
        bgFade->gameObject().SetActive(true);
        bgFade->SetColor(Platform::Color::Clear());
    }
    if (panelRect != nullptr) {
        panelRect->gameObject().SetActive(true);
        SetScale(*panelRect, 0.5f);
    }
    SetButtonsShown(false, false);
    if (productivityContainer != nullptr) productivityContainer->SetActive(false);
    if (moneyEarnContainer != nullptr) moneyEarnContainer->gameObject().SetActive(false);
    if (levelStarAnim != nullptr) levelStarAnim->SetActive(false);
    if (Minigame* game = activeMinigame.Get()) {
        SetTitle(game->overrideSuccessAmount != -1 || game->SuccessAmount() != 0 ? successImage
                                                                                 : niceTryImage);
    }
    for (size_t i = 0; i < starImages.size(); ++i) {
        if (Platform::Text* a = starImages[i].Get()) {
            a->SetEnabled(true);
            a->SetText(starOutline.glyph);
            a->SetColor(starOutline.color);
            SetScale(a->transform(), 1.0f);
        }
        if (i < starImages_b.size() && starImages_b[i] != nullptr) {
            starImages_b[i]->SetText(starFilled.glyph);
            starImages_b[i]->SetEnabled(false);
        }
    }

    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += (faster ? 2.0f : 1.0f) * Platform::Time::DeltaTime();
        if (bgFade != nullptr) bgFade->SetColor(bgColor * Clamp01(timer));
        if (panelRect != nullptr) SetScale(*panelRect, 0.5f + 0.5f * Easing::Elastic::Out(timer));
        co_await Platform::NextFrame();
    }

    const int32_t filled = std::min<int32_t>(starsShown, static_cast<int32_t>(starImages.size()));
    for (int32_t i = 0; i < filled; ++i) {
        StartRoutine(StarFillIn(static_cast<size_t>(i)));
        if (i + 1 < filled) co_await Platform::Seconds(faster ? 0.1f : 0.25f);
    }
    co_await Platform::Seconds(0.25f);

    SpawnNeedIcons();

    Minigame* game = activeMinigame.Get();
    if (game == nullptr) {
        Platform::Log::Warning("The reported minigame went away; closing its result");
        TidyUp();
        Dismiss();
        co_return;
    }
    if (ChoresMode()) {
        game->HandleMinigameRewards();
        if (game->workTask && baseMoney > 0) co_await MoneyCount(baseMoney);
    } else {
        co_await ProductivityAnimation();
        if (baseMoney > 0) co_await MoneyCount(baseMoney);
    }

    SetButtonsShown(true, true);
    if (ChoresMode() && continueButtonText != nullptr) continueButtonText->SetText("Continue");
    choosing = true;
}

Platform::Routine WinLoseUI::StarFillIn(size_t slot) {
    // Looked up again every frame: a star may go with its screen mid-animation.
    const Platform::Ref<Platform::Text> a = slot < starImages.size() ? starImages[slot] : nullptr;
    const Platform::Ref<Platform::Text> b = slot < starImages_b.size() ? starImages_b[slot] : nullptr;
    if (a == nullptr || b == nullptr) co_return;
    const float speed = Faster() ? 3.0f : 2.0f;
    const Platform::Color from(1.0f, 1.0f, 1.0f, 0.0f);
    const Platform::Color to(1.0f, 0.0f, 1.0f, 1.0f);

    b->SetEnabled(true);
    b->SetColor(Tinted(starFilled, from));
    const float r = b->transform().LocalEulerAngles().z;
    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += speed * Platform::Time::DeltaTime();
        const float q = Clamp01(Easing::Quadratic::In(timer));
        if (b == nullptr) co_return;
        b->SetColor(Tinted(starFilled, Platform::Color::LerpUnclamped(from, to, q)));
        SetScale(b->transform(), 5.0f + (1.0f - 5.0f) * q);
        b->transform().SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, r + 90.0f - 90.0f * q));
        co_await Platform::NextFrame();
    }

    if (a == nullptr || b == nullptr) co_return;
    a->SetText(starFilled.glyph);
    b->SetEnabled(false);
    a->SetColor(Tinted(starFilled, to));
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += speed * Platform::Time::DeltaTime();
        const float e = Clamp01(Easing::Exponential::Out(timer));
        if (a == nullptr) co_return;
        a->SetColor(Tinted(starFilled, Platform::Color(1.0f, e, 1.0f, 1.0f)));
        SetScale(a->transform(), 0.75f + 0.25f * Easing::Elastic::Out(timer));
        co_await Platform::NextFrame();
    }
}

void WinLoseUI::SpawnNeedIcons() {
    Minigame* game = activeMinigame.Get();
    if (game == nullptr || needChangeContainer == nullptr) return;
    const std::vector<NeedResourceModifier> modifiers = game->CombinedResourceModifiers();
    if (modifiers.empty()) return;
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
        Platform::GameObject& copy = icon->Spawn(needChangeContainer.Get());
        NeedIcon* element = copy.GetComponentInChildren<NeedIcon>(true);
        if (element == nullptr) {
            Platform::Log::Error("The need icon template has no need element");
            continue;
        }
        element->ShowNeed(needs->GetNeed(*modifier.need));
    }
}

Platform::Routine WinLoseUI::ProductivityAnimation() {
    if (productivityContainer != nullptr) productivityContainer->SetActive(true);
    NeedsManager* needs = NeedsManager::Find();
    float f0 = 0.0f;
    float m0 = 0.0f;
    if (needs != nullptr) {
        f0 = needs->ProductivityPercent();
        m0 = needs->GetMoneyPerSecond(false);
    }
    if (productivityFill != nullptr) productivityFill->SetFillAmount(0.0f);
    if (productivityFillFollow != nullptr) productivityFillFollow->SetFillAmount(f0);
    if (productivityRate != nullptr) productivityRate->SetText(RateLabel(m0));
    co_await Platform::Seconds(0.5f);

    Minigame* game = activeMinigame.Get();
    if (game == nullptr) co_return;
    game->HandleMinigameRewards();
    needs = NeedsManager::Find();
    if (needs == nullptr) co_return;
    needs->CalculateProductivity();
    const float f1 = needs->ProductivityPercent();
    const float m1 = needs->GetMoneyPerSecond(false);
    if (productivityFill != nullptr) productivityFill->SetFillAmount(f1);

    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime();
        const float p = Clamp01(Easing::Quadratic::Out(timer));
        if (productivityFillFollow != nullptr) productivityFillFollow->SetFillAmount(f0 + (f1 - f0) * p);
        if (productivityRate != nullptr) productivityRate->SetText(RateLabel(m0 + (m1 - m0) * p));
        co_await Platform::NextFrame();
    }
}

Platform::Routine WinLoseUI::MoneyCount(int32_t baseMoney) {
    const bool faster = Faster();
    if (moneyEarnContainer != nullptr) moneyEarnContainer->gameObject().SetActive(true);
    PlayerStats& stats = PlayerStats::Instance();
    const float factor =
        GameData().economy.MinigameRevenueIncreasePerLevel(stats.CurrentLevel(), CurrentEconomyFlags());
    moneyEarned = ClampToInt32(static_cast<double>(baseMoney) * static_cast<double>(factor));
    if (faster) {
        const int32_t bonus = ClampToInt32(static_cast<double>(stats.TotalFurnitureEarningsBonus()) *
                                           static_cast<double>(moneyEarned));
        moneyEarned = ClampToInt32(static_cast<double>(moneyEarned) + static_cast<double>(bonus));
    }

    float timer = 0.0f;
    while (timer < 1.0f) {
        timer += (faster ? 2.0f : 1.0f) * Platform::Time::DeltaTime();
        if (moneyEarnContainer != nullptr) SetScale(*moneyEarnContainer, Easing::Elastic::Out(timer));
        // The amount runs slightly ahead, so it is complete before the pop settles.
        SetMoneyText(static_cast<int64_t>(static_cast<double>(Clamp01(timer + 0.05f)) * moneyEarned));
        co_await Platform::NextFrame();
    }
}

// ---- closing ----

Platform::Routine WinLoseUI::ClosingSequence(bool doubleRewards) {
    const bool faster = Faster();
    float timer = 0.0f;
    if (moneyEarnContainer != nullptr && moneyEarnContainer->gameObject().ActiveSelf()) {
        // The player has collected: from here the money is owed whatever happens to this screen.
        rewardCoins.Collect(moneyEarned);
        if (doubleRewards) {
            co_await doubleRewardsOffer.DoubleMoney(moneyEarned, rewardCoins, moneyEarnContainer,
                                                    [this](int64_t amount) { SetMoneyText(amount); });
        }
        if (moneyEarnContainer != nullptr) moneyEarnContainer->gameObject().SetActive(false);
        const Platform::Vector3 start =
            moneyEarnContainer != nullptr ? moneyEarnContainer->Position() : Platform::Vector3::Zero();
        co_await rewardCoins.Fly(moneyEarned, start, moneyTarget, moneySpritePrefab, activeMinigameName);
    }

    if (starsShown != 0 && ChoresMode()) {
        const size_t flying = std::min(levelupStars.size(), stars.size());
        const size_t s = static_cast<size_t>(std::max<int32_t>(starsShown, 0));
        if (levelStarAnim != nullptr) levelStarAnim->SetActive(true);
        std::vector<Platform::Vector2> starts(flying);
        std::vector<float> turns(flying, 0.0f);
        for (size_t j = 0; j < levelupStars.size(); ++j) {
            Platform::RectTransform* star = levelupStars[j].Get();
            if (star == nullptr) continue;
            star->gameObject().SetActive(j < s);
            if (j >= flying) continue;
            if (j < s && j < starImages.size() && starImages[j] != nullptr) starImages[j]->SetEnabled(false);
            if (stars[j] != nullptr) {
                star->SetPosition(stars[j]->Position());
                star->SetRotation(stars[j]->Rotation());
            }
            SetScale(*star, 1.0f);
            starts[j] = star->AnchoredPosition();
            turns[j] = star->LocalEulerAngles().z;
        }
        co_await Platform::Seconds(faster ? 0.25f : 0.5f);

        timer = 0.0f;
        while (timer < 1.0f) {
            timer += (faster ? 4.0f : 2.0f) * Platform::Time::DeltaTime();
            const float e = Clamp01(Easing::Exponential::In(timer));
            const float q = Clamp01(Easing::Quadratic::In(timer));
            for (size_t j = 0; j < flying && j < s; ++j) {
                Platform::RectTransform* star = levelupStars[j].Get();
                if (star == nullptr) continue;
                star->SetAnchoredPosition(starts[j] + (LEVEL_BAR_POINT - starts[j]) * e);
                SetScale(*star, 1.0f + (1.0f / 3.0f - 1.0f) * q);
                star->SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, turns[j] + (90.0f - turns[j]) * q));
            }
            co_await Platform::NextFrame();
        }

        for (const auto& star : levelupStars) {
            if (star != nullptr) star->gameObject().SetActive(false);
        }
        if (levelStarAnim != nullptr) levelStarAnim->SetActive(false);
        const int32_t xp = doubleRewards ? 2 * starsShown : starsShown;
        if (PlayerStats::Instance().AddXP(xp)) {
            // The promotion screen takes over; the dismissal waits for it.
            levelupDismissed =
                LevelUpHandOff::OnLevelupScreenDismissed.Subscribe([this] { HandleLevelupComplete(); });
            TidyUp();
            co_return;
        }
    }

    timer = 0.0f;
    while (timer < 1.0f) {
        timer += 5.0f * Platform::Time::DeltaTime();
        if (panelRect != nullptr) SetScale(*panelRect, 1.0f + 0.1f * Clamp01(Easing::Quadratic::Out(timer)));
        co_await Platform::NextFrame();
    }

    const Platform::Color shrinkFrom = bgFade != nullptr ? bgFade->GetColor() : Platform::Color::Clear();
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += 2.0f * Platform::Time::DeltaTime();
        if (panelRect != nullptr) SetScale(*panelRect, 1.1f * (1.0f - Clamp01(Easing::Quadratic::In(timer))));
        if (bgFade != nullptr) bgFade->SetColor(shrinkFrom * (1.0f - Clamp01(timer)));
        co_await Platform::NextFrame();
    }

    TidyUp();
    Dismiss();
}

// ---- helpers ----

void WinLoseUI::SetTitle(const TitleSprite& title) {
    if (titleImage != nullptr) titleImage->SetColor(title.color);
    if (titleText != nullptr) titleText->SetText(title.caption);
}

void WinLoseUI::SetButtonsShown(bool continueShown, bool doubleShown) {
    if (continueButton != nullptr) continueButton->gameObject().SetActive(continueShown);
    if (doubleRewardsButton != nullptr) doubleRewardsButton->gameObject().SetActive(doubleShown);
}

void WinLoseUI::SetMoneyText(int64_t amount) {
    if (earnedMoneyText != nullptr) earnedMoneyText->SetText(MONEY_ICON + std::to_string(amount));
}

void WinLoseUI::TidyUp() {
    if (needChangeContainer != nullptr) {
        for (int i = 0; i < needChangeContainer->ChildCount(); ++i)
            Platform::Destroy(needChangeContainer->GetChild(i)->gameObject());
    }
    if (panelRect != nullptr) panelRect->gameObject().SetActive(false);
    if (bgFade != nullptr) bgFade->gameObject().SetActive(false);
    rewardCoins.SettleUnpaidMoney();
    showing = false;
    choosing = false;
    doubleRewardsOffer.Withdraw();
}

void WinLoseUI::Dismiss() {
    if (!dismissPending) return;
    dismissPending = false;
    OnWinScreenDismissed(activeMinigame.Get());
}

}  // namespace Velmora
