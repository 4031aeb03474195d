#include "ui/new_shop_entry_ui.h"

#include <string>

#include "data/economy_data.h"
#include "furniture/furniture_rules.h"
#include "kit/icon_glyphs.h"
#include "platform/app/application.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/ad_overlay.h"
#include "services/sdk_manager.h"
#include "ui/money_cost_ui_element.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

ABVariables Group() {
    return ABManager::Instance().CurrentABVars();
}

AdOverlay* Overlay() {
    AdOverlay* overlay = AdOverlay::Find();
    if (overlay == nullptr) Platform::Log::Error("No ad overlay to show the furniture unlock's state");
    return overlay;
}

void HideLoadingScreen() {
    if (AdOverlay* overlay = Overlay()) overlay->HideLoadingScreen();
}

}  // namespace

bool NewShopEntryUI::Bind(const NewShopEntryUIView& parts) {
    return BindView("NewShopEntryUI", parts, view, bound);
}

FurnitureZone NewShopEntryUI::Zone() const {
    return furniture != nullptr ? furniture->furnitureZone : FurnitureZone::Office;
}

bool NewShopEntryUI::IsUnlocked() const {
    return furniture != nullptr && PlayerStats::Instance().IsFurnitureUnlocked(*furniture);
}

bool NewShopEntryUI::IsAvailable() {
    if (!bound || furniture == nullptr) return false;
    Platform::Image& badge = *view.badgeIcon;
    if (!badge.gameObject().ActiveSelf()) return false;
    const ABVariables group = Group();
    // An advertisement piece is never "ready to buy"; neither is a piece whose link the game refuses.
    const FurnitureUnlockWay way = UnlockWayOf(*furniture, group);
    if (way == FurnitureUnlockWay::Advertisement || way == FurnitureUnlockWay::None) {
        badge.SetEnabled(false);
        return false;
    }
    const PlayerStats& stats = PlayerStats::Instance();
    const bool available = stats.CurrentLevel() >= furniture->UnlockLevel(group) &&
                           !stats.IsFurnitureUnlocked(*furniture) && stats.CanAffordMoney(furniture->Cost(group));
    badge.SetEnabled(available);
    return available;
}

void NewShopEntryUI::RetireShownBadge() {
    if (!bound) return;
    Platform::Image& badge = *view.badgeIcon;
    if (badge.Enabled() && badge.gameObject().ActiveSelf()) badge.gameObject().SetActive(false);
}

void NewShopEntryUI::Init(const Furniture& f) {
    furniture = &f;
    if (!bound) {
        Platform::Log::Error("NewShopEntryUI has no view; the piece " + f.uuid + " is not shown");
        return;
    }
    const ABVariables group = Group();
    view.itemTitleText->SetText(f.Name(group));
    // Each effect's line ends in a break; the last one would only push the text down a line.
    std::string description = f.GetDescription(group);
    while (!description.empty() && description.back() == '\n') description.pop_back();
    view.itemDescriptionText->SetText(description);
    view.furnitureIcon->SetText(IconGlyph(f.icon));
    const bool link = group.characterSelect && !f.unlockURL.empty();
    view.urlIcon->gameObject().SetActive(link);
    if (link) view.urlIconGlyph->SetText(IconGlyph(f.urlIcon.empty() ? "link" : f.urlIcon));
    view.badgeIcon->SetEnabled(false);
    Evaluate();
}

void NewShopEntryUI::Evaluate() {
    if (!bound || furniture == nullptr) return;
    const ABVariables group = Group();
    const PlayerStats& stats = PlayerStats::Instance();
    // An owned piece reads as owned whatever its level, so it never offers a button that buys nothing.
    if (stats.IsFurnitureUnlocked(*furniture)) {
        ShowOwned();
        return;
    }
    if (stats.CurrentLevel() < furniture->UnlockLevel(group)) {
        ShowLevelLocked();
        return;
    }
    const Furniture* prerequisite = furniture->ReplaceFurniture(group);
    if (prerequisite != nullptr && !stats.IsFurnitureUnlocked(*prerequisite)) {
        ShowWaitingForPrerequisite(*prerequisite);
        return;
    }
    ShowBuyable();
}

void NewShopEntryUI::ShowLevelLocked() {
    state = ShopEntryState::LevelLocked;
    view.dimCover->SetActive(true);
    view.ownedMark->SetActive(false);
    view.prereqBanner->SetActive(false);
    view.levelLockedBanner->SetActive(true);
    // Job titles are listed from level 1, so the job of level n is the title at n - 1.
    view.unlockJobTitle->SetText(GameData().economy.GetJobTitle(furniture->UnlockLevel(Group()) - 1));
    ShowBuyButton(false);
    StopListeningForEquips();
    ListenForLevelUp();
}

void NewShopEntryUI::ShowWaitingForPrerequisite(const Furniture& prerequisite) {
    state = ShopEntryState::WaitingForPrerequisite;
    view.dimCover->SetActive(true);
    view.ownedMark->SetActive(false);
    view.levelLockedBanner->SetActive(false);
    view.prereqBanner->SetActive(true);
    view.prereqIcon->SetText(IconGlyph(prerequisite.icon));
    view.prereqItem->SetText(prerequisite.Name(Group()));
    ShowBuyButton(false);
    StopListeningForLevelUp();
    ListenForEquips();
}

void NewShopEntryUI::ShowBuyable() {
    state = ShopEntryState::Buyable;
    StopListeningForLevelUp();
    StopListeningForEquips();
    const ABVariables group = Group();
    const FurnitureUnlockWay way = UnlockWayOf(*furniture, group);
    view.unlockWithURL->SetActive(way == FurnitureUnlockWay::Link);
    view.unlockWithAd->SetActive(way == FurnitureUnlockWay::Advertisement);
    view.costUI->gameObject().SetActive(way == FurnitureUnlockWay::Money);
    if (way == FurnitureUnlockWay::Money) view.costUI->Init(furniture->Cost(group));
    // The cover marks a piece not yet owned; the button beside it stays bright.
    view.dimCover->SetActive(true);
    view.ownedMark->SetActive(false);
    view.levelLockedBanner->SetActive(false);
    view.prereqBanner->SetActive(false);
    // A link the game will not open offers no way at all.
    ShowBuyButton(way != FurnitureUnlockWay::None);
}

void NewShopEntryUI::ShowOwned() {
    state = ShopEntryState::Owned;
    StopListeningForLevelUp();
    StopListeningForEquips();
    view.badgeIcon->SetEnabled(false);
    view.dimCover->SetActive(false);
    view.levelLockedBanner->SetActive(false);
    view.prereqBanner->SetActive(false);
    ShowBuyButton(false);
    view.ownedMark->SetActive(true);
}

void NewShopEntryUI::ShowBuyButton(bool shown) {
    Platform::Button& button = *view.buyButton;
    button.gameObject().SetActive(shown);
    if (!shown) {
        buyClicked.Reset();
        return;
    }
    button.SetInteractable(awaiting == Awaiting::Nothing);
    if (!buyClicked.Active()) buyClicked = button.onClick.Subscribe([this] { HandleBuy(); });
}

bool NewShopEntryUI::MayListenNow() const {
    return !Group().choresImprovements2 || IsActiveAndEnabled();
}

void NewShopEntryUI::ListenForLevelUp() {
    if (subscribedToLevelUp || !MayListenNow()) return;
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
    subscribedToLevelUp = true;
}

void NewShopEntryUI::ListenForEquips() {
    if (subscribedToFurniturePurchase || !MayListenNow()) return;
    furnitureEquipped =
        PlayerStats::SubscribeFurnitureEquipped([this](const Furniture& f) { HandleFurnitureEquipped(f); });
    subscribedToFurniturePurchase = true;
}

void NewShopEntryUI::StopListeningForLevelUp() {
    levelUp.Reset();
    subscribedToLevelUp = false;
}

void NewShopEntryUI::StopListeningForEquips() {
    furnitureEquipped.Reset();
    subscribedToFurniturePurchase = false;
}

void NewShopEntryUI::HandleLevelUp(int32_t, int32_t) {
    if (furniture == nullptr || state != ShopEntryState::LevelLocked) return;
    if (PlayerStats::Instance().CurrentLevel() < furniture->UnlockLevel(Group())) return;
    Evaluate();
}

void NewShopEntryUI::HandleFurnitureEquipped(const Furniture&) {
    if (furniture == nullptr || state != ShopEntryState::WaitingForPrerequisite) return;
    const Furniture* prerequisite = furniture->ReplaceFurniture(Group());
    if (prerequisite != nullptr && !PlayerStats::Instance().IsFurnitureUnlocked(*prerequisite)) return;
    Evaluate();
}

void NewShopEntryUI::OnEnable() {
    // Shown again: what happened while hidden is caught up with before listening again.
    if (furniture == nullptr || !bound || !Group().choresImprovements2) return;
    if (state == ShopEntryState::LevelLocked || state == ShopEntryState::WaitingForPrerequisite) Evaluate();
}

void NewShopEntryUI::OnDisable() {
    RetireShownBadge();
    // At the end of a run the group's manager may already be gone: nothing is listened for then.
    const ABManager* manager = ABManager::Find();
    if (manager == nullptr || manager->CurrentABVars().choresImprovements2) {
        StopListeningForLevelUp();
        StopListeningForEquips();
    }
    // Hiding the entry stops its routines; the link was opened, so the piece is handed over now
    // rather than never, and the loading screen does not stay up.
    if (awaiting == Awaiting::Link && manager != nullptr && PlayerStats::Find() != nullptr) FinishLinkWait();
}

void NewShopEntryUI::OnDestroy() {
    StopListeningForLevelUp();
    StopListeningForEquips();
    buyClicked.Reset();
}

void NewShopEntryUI::HandleBuy() {
    if (!bound || furniture == nullptr || state != ShopEntryState::Buyable) return;
    // A second tap while a link or an advertisement is awaited starts nothing more.
    if (awaiting != Awaiting::Nothing) return;
    const ABVariables group = Group();
    switch (UnlockWayOf(*furniture, group)) {
        case FurnitureUnlockWay::Link:
            UnlockWithLink();
            break;
        case FurnitureUnlockWay::Advertisement:
            UnlockWithAd();
            break;
        case FurnitureUnlockWay::Money:
            if (BuyFurnitureWithMoney(*furniture, group, PlayerStats::Instance())) ShowOwned();
            break;
        case FurnitureUnlockWay::None:
            break;
    }
}

void NewShopEntryUI::UnlockWithLink() {
    if (!IsActiveAndEnabled()) {
        Platform::Log::Warning("The shop entry of " + furniture->uuid + " is hidden; its link is not opened");
        return;
    }
    awaiting = Awaiting::Link;
    view.buyButton->SetInteractable(false);
    // Handed over after the wait whether or not the browser opened: the game cannot tell either way.
    Platform::Application::OpenURL(furniture->unlockURL);
    if (AdOverlay* overlay = Overlay()) overlay->ShowLoadingScreen();
    linkWait = StartRoutine(WaitForLink());
}

Platform::Routine NewShopEntryUI::WaitForLink() {
    co_await Platform::Seconds(LINK_WAIT_SECONDS);
    FinishLinkWait();
}

void NewShopEntryUI::FinishLinkWait() {
    if (awaiting != Awaiting::Link) return;
    awaiting = Awaiting::Nothing;
    linkWait = Platform::RoutineHandle{};
    HideLoadingScreen();
    CompleteAcquisition();
}

void NewShopEntryUI::UnlockWithAd() {
    awaiting = Awaiting::Advertisement;
    view.buyButton->SetInteractable(false);
    if (AdOverlay* overlay = Overlay()) overlay->ShowLoadingScreen();
    SDKManager& sdk = SDKManager::Instance();
    // The answer may come after the entry is gone (the scene unloaded meanwhile).
    const Platform::Ref<NewShopEntryUI> self(this);
    sdk.ShowRewardedAd(
        [self] {
            if (NewShopEntryUI* entry = self.Get()) {
                entry->HandleAdRewarded();
            } else {
                HideLoadingScreen();
            }
        },
        [self] {
            if (NewShopEntryUI* entry = self.Get()) {
                entry->HandleAdFailed();
            } else if (AdOverlay* overlay = Overlay()) {
                overlay->ShowErrorScreen();
            }
        });
    sdk.SetCrashlyticsKey("LastAd", AD_CRASH_KEY_VALUE);
}

void NewShopEntryUI::HandleAdRewarded() {
    if (awaiting != Awaiting::Advertisement) return;
    awaiting = Awaiting::Nothing;
    HideLoadingScreen();
    CompleteAcquisition();
}

void NewShopEntryUI::HandleAdFailed() {
    if (awaiting != Awaiting::Advertisement) return;
    awaiting = Awaiting::Nothing;
    // The error screen takes the loading screen's place; the piece stays as it was, ready to try again.
    if (AdOverlay* overlay = Overlay()) overlay->ShowErrorScreen();
    if (state == ShopEntryState::Buyable) view.buyButton->SetInteractable(true);
}

void NewShopEntryUI::CompleteAcquisition() {
    if (CompleteFurnitureAcquisition(*furniture, Group(), PlayerStats::Instance())) {
        ShowOwned();
        return;
    }
    // Something else changed the piece meanwhile: show what it is now.
    Evaluate();
}

}  // namespace Velmora
