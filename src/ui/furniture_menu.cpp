/*
 * Builds the furniture shop's list once and keeps its zone buttons, counts and badges in step with
 * the player's progress. Init spawns an entry for each piece in the manager's sorted order, and
 * after that a zone change only shows and hides entries. Money, level-ups, equips, zone changes
 * and closing the shop all end in RefreshAvailability, which sets the badges and
 * isFurnitureAvailable. The equip subscription lasts until OnDestroy, while those for money and
 * level hold only while the component is enabled.
 */
#include "ui/furniture_menu.h"

#include "core/game_manager.h"
#include "furniture/furniture_rules.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "ui/new_shop_entry_ui.h"
#include "util/view_check.h"

namespace Velmora {

FurnitureMenuEvent FurnitureMenu::OnFurnitureMenuOpened;
FurnitureMenuEvent FurnitureMenu::OnFurnitureMenuClosed;

namespace {

// This flag decides whether zones show counts, progress bars and badges. With it off,
// RefreshAvailability returns at once and the zone buttons carry only their names.
bool ShowsZoneProgress() {
    return ABManager::Instance().CurrentABVars().choresImprovements1;
}

}  // namespace

bool FurnitureMenu::Bind(const FurnitureMenuView& parts) {
    return BindView("FurnitureMenu", parts, view, bound);
}

void FurnitureMenu::Start() {
    ListenForEquips();
}

void FurnitureMenu::OnDestroy() {
    furnitureEquipped.Reset();
    zoneClicks.clear();
}

void FurnitureMenu::ListenForEquips() {
    // Both Start and Init come here, and either may be first. The one that comes second finds the
    // subscription active and leaves it alone.
    if (furnitureEquipped.Active()) return;
    furnitureEquipped =
        PlayerStats::SubscribeFurnitureEquipped([this](const Furniture& f) { HandleFurnitureEquipped(f); });
}

void FurnitureMenu::OnEnable() {
    // These can fire before the shop has been built. RefreshAvailability does nothing until Init
    // has run, so an early event is harmless.
    moneyEarned = PlayerStats::OnMoneyEarned.Subscribe([this](int32_t, int32_t) { RefreshAvailability(); });
    moneySpent = PlayerStats::OnMoneySpent.Subscribe([this](int32_t, int32_t) { RefreshAvailability(); });
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { RefreshAvailability(); });
}

void FurnitureMenu::OnDisable() {
    moneyEarned.Reset();
    moneySpent.Reset();
    levelUp.Reset();
    // OnDisable also runs while a scene is being torn down, when either manager may already be
    // gone. Both are looked up with Find before the refresh reaches for Instance().
    if (!initialised || ABManager::Find() == nullptr || PlayerStats::Find() == nullptr) return;
    // The shown entries go out of sight with the shop; their badges are put away before the check,
    // whichever of the shop and its entries hears of it first.
    for (const Platform::Ref<NewShopEntryUI>& ref : shopEntries) {
        NewShopEntryUI* entry = ref.Get();
        if (entry != nullptr && entry->Zone() == currentZone) entry->RetireShownBadge();
    }
    RefreshAvailability();
}

void FurnitureMenu::Init() {
    if (initialised) return;
    if (!bound) {
        Platform::Log::Error("FurnitureMenu has no view; the furniture shop is not built");
        return;
    }
    if (furnitureEntryPrefab == nullptr) {
        Platform::Log::Error("FurnitureMenu has no entry template; the furniture shop is empty");
        return;
    }
    GameManager* manager = GameManager::Find();
    if (manager == nullptr) {
        Platform::Log::Error("FurnitureMenu found no game manager; the furniture shop is empty");
        return;
    }
    // Set only after the view, the template and the manager have been found, so a failed attempt
    // is tried again the next time the shop opens.
    initialised = true;
    ListenForEquips();
    Platform::Transform& parent = *view.furnitureListParent;
    for (const Furniture* piece : manager->GetSortedFurniture()) {
        Platform::GameObject& object = furnitureEntryPrefab->Spawn(&parent);
        object.SetName(piece->uuid);
        NewShopEntryUI* entry = object.GetComponentInChildren<NewShopEntryUI>(true);
        if (entry == nullptr) {
            Platform::Log::Error("Shop entry template " + furnitureEntryPrefab->Name() + " has no NewShopEntryUI");
            // The piece is left out of the shop and the loop goes on, so one bad copy does not
            // cost the player the rest of the list.
            Platform::Destroy(object);
            continue;
        }
        entry->Init(*piece);
        // Entries are built for all zones now, but only those of the current zone start out
        // visible.
        object.SetActive(piece->furnitureZone == currentZone);
        shopEntries.emplace_back(entry);
    }
    zoneClicks.clear();
    for (const FurnitureZoneButton& z : view.zoneButtons) {
        // The zone is copied so that the click handler holds its own value and not a reference to
        // the loop's element.
        const FurnitureZone zone = z.zone;
        zoneClicks.push_back(z.button->onClick.Subscribe([this, zone] { GoToZone(zone); }));
    }
    StyleZoneButtons();
    const bool progress = ShowsZoneProgress();
    for (FurnitureZoneButton& z : view.zoneButtons) {
        // The fill's parent is the bar's track, so switching it off hides the whole bar. The plain
        // name is set here only without progress, as UpdateZoneCounts otherwise writes the label
        // with its count.
        if (Platform::Transform* track = z.progressFill->transform().Parent()) track->gameObject().SetActive(progress);
        if (!progress) z.buttonText->SetText(z.zoneName);
    }
    if (progress) UpdateZoneCounts();
    RefreshAvailability();
}

void FurnitureMenu::ShowMenu() {
    // The first opening builds the list and later ones find it ready. The camera move and the open
    // event follow even if the build failed.
    Init();
    if (GameManager* manager = GameManager::Find()) manager->MoveCameraToFurnitureZone(currentZone);
    OnFurnitureMenuOpened();
}

void FurnitureMenu::HideMenu() {
    OnFurnitureMenuClosed();
}

void FurnitureMenu::GoToZone(FurnitureZone zone) {
    // Choosing the zone already shown would only throw away the player's scroll position and move
    // the camera again.
    if (zone == currentZone) return;
    currentZone = zone;
    StyleZoneButtons();
    ShowZoneEntries();
    RefreshAvailability();
    if (GameManager* manager = GameManager::Find()) manager->MoveCameraToFurnitureZone(zone);
}

void FurnitureMenu::StyleZoneButtons() {
    for (const FurnitureZoneButton& z : view.zoneButtons) {
        const bool current = z.zone == currentZone;
        // The current zone's button takes no taps and is scaled differently, so it also marks
        // where the player is.
        z.button->SetInteractable(!current);
        const float s = current ? CURRENT_ZONE_SCALE : 1.0f;
        z.button->transform().SetLocalScale(Platform::Vector3(s, s, s));
    }
}

void FurnitureMenu::ShowZoneEntries() {
    for (const Platform::Ref<NewShopEntryUI>& ref : shopEntries) {
        if (NewShopEntryUI* entry = ref.Get()) entry->gameObject().SetActive(entry->Zone() == currentZone);
    }
    if (Platform::ScrollRect* scroll = view.scroll.Get()) {
        // Movement is stopped first, so a fling from the previous zone's list cannot carry the new
        // one away from the position set next.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void FurnitureMenu::UpdateZoneCounts() {
    GameManager* manager = GameManager::Find();
    if (manager == nullptr) return;
    const std::vector<const Furniture*>& pieces = manager->GetSortedFurniture();
    const PlayerStats& stats = PlayerStats::Instance();
    for (FurnitureZoneButton& z : view.zoneButtons) {
        // The counts are worked out afresh from the full list of pieces, not from the shop's
        // entries, so a piece whose entry could not be built still counts towards its zone.
        const FurnitureZoneCount count = CountFurnitureInZone(pieces, z.zone, stats);
        z.numOwnedInZone = count.owned;
        z.totalFurnitureInZone = count.total;
        z.buttonText->SetText(count.Label(z.zoneName));
        // An empty zone has nothing to own: its bar stays empty.
        z.progressFill->SetFillAmount(count.Fraction());
    }
}

void FurnitureMenu::RefreshAvailability() {
    if (!initialised || !ShowsZoneProgress()) return;
    // Badges are cleared first and then only switched on. If a zone's first entry is available and
    // its second is not, the badge stays lit, because an unavailable entry never switches it off.
    for (const FurnitureZoneButton& z : view.zoneButtons) z.badge->SetEnabled(false);
    isFurnitureAvailable = false;
    for (const Platform::Ref<NewShopEntryUI>& ref : shopEntries) {
        NewShopEntryUI* entry = ref.Get();
        // Every entry is asked, since asking shows or hides its own badge.
        if (entry == nullptr || !entry->IsAvailable()) continue;
        isFurnitureAvailable = true;
        for (const FurnitureZoneButton& z : view.zoneButtons) {
            if (z.zone == entry->Zone()) z.badge->SetEnabled(true);
        }
    }
}

bool FurnitureMenu::IsFurnitureAvailable() {
    // Below this level the answer is no, and the badges are left as they are. From this level on
    // the entries are asked again on each call.
    if (PlayerStats::Instance().CurrentLevel() < FIRST_AVAILABILITY_LEVEL) return false;
    RefreshAvailability();
    return isFurnitureAvailable;
}

void FurnitureMenu::HandleFurnitureEquipped(const Furniture&) {
    // Before Init there are no entries or counts to update, and Init works both out from the
    // current state when it runs.
    if (!initialised) return;
    if (ShowsZoneProgress()) UpdateZoneCounts();
    RefreshAvailability();
}

const FurnitureZoneButton* FurnitureMenu::ZoneButton(FurnitureZone zone) const {
    // The returned pointer refers to the button inside the bound view, so it is not the caller's
    // to keep beyond the menu. It is null for a zone without a button.
    for (const FurnitureZoneButton& z : view.zoneButtons) {
        if (z.zone == zone) return &z;
    }
    return nullptr;
}

NewShopEntryUI* FurnitureMenu::EntryFor(const std::string& uuid) const {
    // Entries hidden with their zone are found as well. Before Init the list is empty, so the
    // answer is null for every uuid.
    for (const Platform::Ref<NewShopEntryUI>& ref : shopEntries) {
        NewShopEntryUI* entry = ref.Get();
        if (entry != nullptr && entry->furniture != nullptr && entry->furniture->uuid == uuid) return entry;
    }
    return nullptr;
}

}  // namespace Velmora
