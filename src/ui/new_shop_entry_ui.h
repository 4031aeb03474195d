#pragma once
// One piece of furniture in the shop: its icon, name and what it does, and what still stands between
// the player and it. A piece is level-locked (its banner names the job that unlocks it), waits for
// the piece it upgrades, can be bought (for money, by watching an advertisement or by opening a
// link), or is owned. A pulsing badge says the piece can be bought right now.
#include <cstdint>

#include "data/furniture.h"
#include "platform/events/event.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

class MoneyCostUIElement;

// An entry's parts, built by content/furniture_shop_view.h. The icons are glyphs of the icon font.
struct NewShopEntryUIView {
    Platform::Ref<Platform::Text> itemTitleText;
    Platform::Ref<Platform::Text> itemDescriptionText;
    Platform::Ref<Platform::Text> unlockJobTitle;
    Platform::Ref<Platform::Text> prereqItem;
    Platform::Ref<Platform::Text> furnitureIcon;
    Platform::Ref<Platform::Text> prereqIcon;
    Platform::Ref<Platform::Image> badgeIcon;
    // The link badge and its glyph.
    Platform::Ref<Platform::Image> urlIcon;
    Platform::Ref<Platform::Text> urlIconGlyph;
    Platform::Ref<Platform::GameObject> levelLockedBanner;
    Platform::Ref<Platform::GameObject> dimCover;
    Platform::Ref<Platform::GameObject> prereqBanner;
    // The price area's advertisement and link variants; costUI is its money variant.
    Platform::Ref<Platform::GameObject> unlockWithAd;
    Platform::Ref<Platform::GameObject> unlockWithURL;
    Platform::Ref<MoneyCostUIElement> costUI;
    Platform::Ref<Platform::Button> buyButton;
    // The tick an owned piece shows where the button was.
    Platform::Ref<Platform::GameObject> ownedMark;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("itemTitleText", itemTitleText);
        c.Part("itemDescriptionText", itemDescriptionText);
        c.Part("unlockJobTitle", unlockJobTitle);
        c.Part("prereqItem", prereqItem);
        c.Part("furnitureIcon", furnitureIcon);
        c.Part("prereqIcon", prereqIcon);
        c.Part("badgeIcon", badgeIcon);
        c.Part("urlIcon", urlIcon);
        c.Part("urlIconGlyph", urlIconGlyph);
        c.Part("levelLockedBanner", levelLockedBanner);
        c.Part("dimCover", dimCover);
        c.Part("prereqBanner", prereqBanner);
        c.Part("unlockWithAd", unlockWithAd);
        c.Part("unlockWithURL", unlockWithURL);
        c.Part("costUI", costUI);
        c.Part("buyButton", buyButton);
        c.Part("ownedMark", ownedMark);
    }
};

enum class ShopEntryState {
    None,  // no piece yet
    LevelLocked,
    WaitingForPrerequisite,
    Buyable,
    Owned,
};

class NewShopEntryUI : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "NewShopEntryUI";
    // How long a link piece waits after opening its link before it is handed over.
    static constexpr float LINK_WAIT_SECONDS = 2.0f;
    static constexpr const char* AD_CRASH_KEY_VALUE = "Furniture Unlock";

    bool Bind(const NewShopEntryUIView& parts);
    const NewShopEntryUIView& View() const { return view; }

    // What the entry listens for while it waits.
    bool subscribedToLevelUp = false;
    bool subscribedToFurniturePurchase = false;
    // The piece; the catalogue outlives the entry.
    const Furniture* furniture = nullptr;

    FurnitureZone Zone() const;
    // The piece is owned (false without a piece).
    bool IsUnlocked() const;
    // The piece can be bought now: shows or hides the entry's badge accordingly. Prerequisites are
    // not looked at, an advertisement piece never counts, and a badge put away for the run (see
    // RetireShownBadge) never comes back.
    bool IsAvailable();
    ShopEntryState State() const { return state; }
    // A link's seconds or an advertisement's answer is awaited; the buy button takes no taps meanwhile.
    bool AwaitingAcquisition() const { return awaiting != Awaiting::Nothing; }

    void Init(const Furniture& f);
    // The buy button's action: the one way the piece is offered (link, advertisement or money).
    void HandleBuy();
    // The entry goes out of sight (its zone is hidden or the shop closes): a badge that was showing
    // is put away for the rest of the run, so the player is told about a piece once.
    void RetireShownBadge();

    void HandleLevelUp(int32_t value, int32_t total);
    void HandleFurnitureEquipped(const Furniture& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Awaiting { Nothing, Link, Advertisement };

    // Shows the state the piece is in now and listens for what it waits for.
    void Evaluate();
    void ShowLevelLocked();
    void ShowWaitingForPrerequisite(const Furniture& prerequisite);
    void ShowBuyable();
    void ShowOwned();
    void ShowBuyButton(bool shown);
    void ListenForLevelUp();
    void ListenForEquips();
    void StopListeningForLevelUp();
    void StopListeningForEquips();
    // With choresImprovements2 an entry listens only while it is enabled.
    bool MayListenNow() const;

    void UnlockWithLink();
    void UnlockWithAd();
    Platform::Routine WaitForLink();
    void FinishLinkWait();
    void HandleAdRewarded();
    void HandleAdFailed();
    // Unlocks and equips after a link or an advertisement; the entry shows the piece as owned.
    void CompleteAcquisition();

    NewShopEntryUIView view;
    bool bound = false;
    ShopEntryState state = ShopEntryState::None;
    Awaiting awaiting = Awaiting::Nothing;
    Platform::RoutineHandle linkWait;
    Platform::Subscription levelUp;
    Platform::Subscription furnitureEquipped;
    Platform::Subscription buyClicked;
};

}  // namespace Velmora
