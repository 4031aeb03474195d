#pragma once
// The furniture shop: one entry per catalogue piece in the shop's order, one button per zone of the
// home, and only the current zone's entries in the list. Changing zone moves the camera to that part
// of the room. For choresImprovements1 groups each zone button also shows how much of its zone is
// owned and a badge when something there can be bought now.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/furniture.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace Platform

namespace Velmora {

class NewShopEntryUI;

using FurnitureMenuEvent = Platform::StaticEvent<>;

// One zone's button, as the scene authors it, with the counts last shown on it.
struct FurnitureZoneButton {
    std::string zoneName;
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Text> buttonText;
    FurnitureZone zone = FurnitureZone::Office;
    Platform::Ref<Platform::Image> badge;
    // Its parent is the bar's track, shown only where the counts are.
    Platform::Ref<Platform::Image> progressFill;
    int32_t numOwnedInZone = 0;
    int32_t totalFurnitureInZone = 0;
};

// The shop's parts, built by content/furniture_shop_view.h: one button per zone.
struct FurnitureMenuView {
    Platform::Ref<Platform::Transform> furnitureListParent;
    // The list's scroll view; a change of zone starts at the top of the new list.
    Platform::Ref<Platform::ScrollRect> scroll;
    std::vector<FurnitureZoneButton> zoneButtons;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("furnitureListParent", furnitureListParent);
        c.Part("scroll", scroll);
        std::vector<Platform::Ref<Platform::Button>> buttons;
        std::vector<Platform::Ref<Platform::Text>> texts;
        std::vector<Platform::Ref<Platform::Image>> badges;
        std::vector<Platform::Ref<Platform::Image>> fills;
        for (const FurnitureZoneButton& z : zoneButtons) {
            buttons.push_back(z.button);
            texts.push_back(z.buttonText);
            badges.push_back(z.badge);
            fills.push_back(z.progressFill);
        }
        const size_t zones = std::size(ALL_FURNITURE_ZONES);
        c.Parts("zoneButtons.button", buttons, zones);
        c.Parts("zoneButtons.buttonText", texts, zones);
        c.Parts("zoneButtons.badge", badges, zones);
        c.Parts("zoneButtons.progressFill", fills, zones);
    }
};

class FurnitureMenu : public Platform::Component {
public:
    // Below this level nothing counts as available, so a new player's button carries no badge.
    static constexpr int32_t FIRST_AVAILABILITY_LEVEL = 3;
    static constexpr float CURRENT_ZONE_SCALE = 1.1f;

    static FurnitureMenuEvent OnFurnitureMenuOpened;
    static FurnitureMenuEvent OnFurnitureMenuClosed;

    bool Bind(const FurnitureMenuView& parts);
    const FurnitureMenuView& View() const { return view; }

    // One NewShopEntryUI.
    std::shared_ptr<const Platform::ObjectTemplate> furnitureEntryPrefab;
    // One per catalogue piece, in the shop's order; each entry's object is named by its piece's uuid.
    std::vector<Platform::Ref<NewShopEntryUI>> shopEntries;
    // The zone shown; the scene's choice is the first one.
    FurnitureZone currentZone = FurnitureZone::Office;
    bool isFurnitureAvailable = false;

    // Builds the entries and readies the zone buttons, once; later calls do nothing. The chores mode
    // calls it as it starts, the idle screen's first showing of the shop does.
    void Init();
    bool Initialised() const { return initialised; }
    // Moves the camera to the current zone and raises OnFurnitureMenuOpened (initialising first).
    void ShowMenu();
    void HideMenu();
    void GoToZone(FurnitureZone zone);
    // Nothing before level 3; otherwise the availability check, run now.
    bool IsFurnitureAvailable();
    void HandleFurnitureEquipped(const Furniture& f);

    const FurnitureZoneButton* ZoneButton(FurnitureZone zone) const;
    NewShopEntryUI* EntryFor(const std::string& uuid) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ListenForEquips();
    void StyleZoneButtons();
    void UpdateZoneCounts();
    void ShowZoneEntries();
    // For choresImprovements1 groups: which entries and zones carry a buy-now badge.
    void RefreshAvailability();

    FurnitureMenuView view;
    bool bound = false;
    bool initialised = false;
    Platform::Subscription furnitureEquipped;
    std::vector<Platform::Subscription> zoneClicks;
    // While the shop is open its badges follow the player's money and level.
    Platform::Subscription moneyEarned;
    Platform::Subscription moneySpent;
    Platform::Subscription levelUp;
};

}  // namespace Velmora
