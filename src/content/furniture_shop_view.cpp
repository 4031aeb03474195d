/*
 * Builds the furniture tab as a tree of UI objects and hands the parts that change at run time to
 * two components: NewShopEntryUI on each list entry and FurnitureMenu on the tab itself. Each
 * builder collects references in a view struct while it creates the objects and binds the struct
 * once it is full. BuildFurnitureShop registers the entry template first, then makes the zone
 * buttons and the masked scrolling list, and last loads that same template as the menu's entry
 * prefab. No entries are added to the list here, so it starts empty.
 */
#include "content/furniture_shop_view.h"

#include <memory>
#include <vector>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/furniture_menu.h"
#include "ui/money_cost_ui_element.h"
#include "ui/new_shop_entry_ui.h"
#include "util/badge_bounce.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr Color CARD_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BADGE_COLOR{0.92f, 0.26f, 0.26f, 1.0f};
constexpr Color LINK_COLOR{0.31f, 0.56f, 0.90f, 1.0f};
constexpr Color LOCK_COLOR{0.24f, 0.18f, 0.14f, 0.9f};
constexpr Color PREREQ_COLOR{0.96f, 0.91f, 0.85f, 1.0f};
constexpr Color OWNED_COLOR{0.24f, 0.70f, 0.34f, 1.0f};
constexpr Color SUBTLE_TEXT{0.24f, 0.18f, 0.14f, 0.68f};

constexpr float ENTRY_HEIGHT = 146.0f;
constexpr float ENTRY_RADIUS = 26.0f;
constexpr float ICON_SIZE = 112.0f;
constexpr float ICON_LEFT = 16.0f;
constexpr float TEXT_LEFT = ICON_LEFT + ICON_SIZE + 22.0f;
constexpr float ACTION_WIDTH = 276.0f;
constexpr float ACTION_MARGIN = 12.0f;
constexpr float ACTION_RADIUS = 30.0f;

constexpr float ZONE_ROW_HEIGHT = 104.0f;
constexpr float ZONE_BUTTON_HEIGHT = 92.0f;
constexpr float ZONE_GAP = 30.0f;
constexpr float LIST_GAP = 14.0f;

// Carries nothing because entries do not vary when built; the template still needs a look type to
// pass to BuildShopEntry.
struct ShopEntryLook {};

struct ZoneLook {
    FurnitureZone zone;
    const char* title;
};
// The order here is the order of the buttons from left to right. BuildZoneButton gives each a
// third of the row, so adding a zone means changing that fraction too.
constexpr ZoneLook ZONES[] = {
    {FurnitureZone::Office, "Office"},
    {FurnitureZone::Bedroom, "Bedroom"},
    {FurnitureZone::LivingRoom, "Living Room"},
};

// Turns off raycasts so that a tap on a purely decorative panel goes to what lies behind it, such
// as the card or the button's face.
Image& Decor(GameObject& go, Color color, float radius) {
    Image& image = Panel(go, color, radius);
    image.raycastTarget = false;
    return image;
}

// A label that shrinks to fit its rectangle, for names and titles of any length.
Text& FittedLine(GameObject& go, float maxSize, float minSize, Color color, TextAnchor anchor, bool bold) {
    Text& label = LineLabel(go, "", maxSize, color, anchor, bold);
    label.SetAutoSize(true);
    label.SetAutoSizeRange(minSize, maxSize);
    return label;
}

// A glyph of the icon font.
Text& Glyph(GameObject& go, const std::string& glyph, float size, Color color) {
    Text& text = Label(go, glyph, size, color);
    text.SetFont(Font::Icons());
    text.raycastTarget = false;
    return text;
}

// The button's two lines: what it does above, and on a white chip below, what it takes.
GameObject& PriceVariant(const char* name, Transform& button, const std::string& action, Text*& chipText,
                         Image*& chipImage, const std::string& chip, Color chipColor) {
    // The result stretches over the whole button, so several variants can share one face. chipText
    // and chipImage are output references that each call overwrites.
    GameObject& variant = UIObject(name, button);
    Rect(variant).Stretch();
    GameObject& label = UIObject("Label", variant.transform());
    Rect(label).SetAnchors({0.0f, 0.54f}, {1.0f, 1.0f});
    SetOffsets(Rect(label), 10.0f, 0.0f, -10.0f, -4.0f);
    LineLabel(label, action, 28.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    // The chip takes the lower 54 percent, less its margins: in a button 122 high that is about
    // 66, minus 12 at the foot, so a chip about 54 high.
    GameObject& chipObject = UIObject("Chip", variant.transform());
    Rect(chipObject).SetAnchors({0.0f, 0.0f}, {1.0f, 0.54f});
    SetOffsets(Rect(chipObject), 16.0f, 12.0f, -16.0f, 0.0f);
    chipImage = &Decor(chipObject, Color::White(), 18.0f);
    GameObject& text = UIObject("Text", chipObject.transform());
    Rect(text).Stretch(8, 0, 8, 0);
    chipText = &LineLabel(text, chip, 27.0f, chipColor, TextAnchor::MiddleCenter, true);
    return variant;
}

// Fills the template's root with one entry. Objects are created from back to front, since later
// siblings draw over earlier ones: card, picture and words, then the dimming cover, then the
// badges and the action side. Moving a block changes what the cover dims.
void BuildShopEntry(GameObject& root, const ShopEntryLook&) {
    if (auto* rect = dynamic_cast<RectTransform*>(&root.transform())) rect->SetSizeDelta({0.0f, ENTRY_HEIGHT});
    LayoutElement& layout = root.AddComponent<LayoutElement>();
    // The column takes child heights from the layout element, so equal minimum and preferred
    // values hold each entry at 146 whatever its text.
    layout.minHeight = ENTRY_HEIGHT;
    layout.preferredHeight = ENTRY_HEIGHT;
    NewShopEntryUI& entry = root.AddComponent<NewShopEntryUI>();
    NewShopEntryUIView parts;

    GameObject& shadow = UIObject("Shadow", root.transform());
    // The negative bottom inset lets the shadow reach 5 below the card while it stays 2 inside on
    // the other sides.
    Rect(shadow).Stretch(2, -5, 2, 2);
    Panel(shadow, Palette::SHADOW.WithAlpha(0.16f), ENTRY_RADIUS, 10).raycastTarget = false;
    GameObject& bg = UIObject("BG", root.transform());
    Rect(bg).Stretch();
    // Takes the taps that miss the button, so they scroll the list instead of reaching the room.
    Panel(bg, CARD_COLOR, ENTRY_RADIUS);

    GameObject& icon = UIObject("Icon", root.transform());
    Rect(icon).Place({0.0f, 0.5f}, {ICON_SIZE, ICON_SIZE}, {ICON_LEFT + ICON_SIZE * 0.5f, 0.0f});
    Decor(icon, Palette::ACCENT, 32.0f);
    GameObject& iconGlyph = UIObject("Glyph", icon.transform());
    Rect(iconGlyph).Stretch();
    parts.furnitureIcon = Glyph(iconGlyph, "", 58.0f, Palette::TEXT_LIGHT);

    // -(276 + 24) = -300. In an entry 1000 wide the words run from 150 to 700 and the action side
    // from 712 to 988, so they do not overlap.
    const float textRight = -(ACTION_WIDTH + ACTION_MARGIN * 2.0f);
    GameObject& name = UIObject("Name", root.transform());
    Rect(name).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    SetOffsets(Rect(name), TEXT_LEFT, -62.0f, textRight, -14.0f);
    parts.itemTitleText = FittedLine(name, 34.0f, 24.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    GameObject& description = UIObject("Description", root.transform());
    Rect(description).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets(Rect(description), TEXT_LEFT, 12.0f, textRight, -64.0f);
    Text& descriptionText = Label(description, "", 26.0f, SUBTLE_TEXT, TextAnchor::UpperLeft, false);
    // Long text first wraps, then shrinks from 26 to 18, and what still does not fit is cut off.
    descriptionText.SetWordWrap(true);
    descriptionText.SetAutoSize(true);
    descriptionText.SetAutoSizeRange(18.0f, 26.0f);
    descriptionText.SetOverflow(TextOverflow::Truncate);
    descriptionText.raycastTarget = false;
    parts.itemDescriptionText = descriptionText;

    // Washes out the picture and the words of a piece not yet owned; the right side stays clear.
    GameObject& cover = UIObject("DimCover", root.transform());
    // Ends 276 + 18 = 294 from the right edge, inside the narrow gap between the words at 300 and
    // the action side at 288.
    Rect(cover).Stretch(0, 0, ACTION_WIDTH + ACTION_MARGIN * 1.5f, 0);
    Decor(cover, CARD_COLOR.WithAlpha(0.32f), ENTRY_RADIUS);
    parts.dimCover = cover;

    // Over the cover: the link badge at the picture's foot and the buy-now badge at its corner.
    GameObject& url = UIObject("UrlIcon", root.transform());
    Rect(url).Place({0.0f, 0.5f}, {48.0f, 48.0f}, {ICON_LEFT + ICON_SIZE - 6.0f, -ICON_SIZE * 0.5f + 10.0f});
    parts.urlIcon = Decor(url, LINK_COLOR, 24.0f);
    GameObject& urlGlyph = UIObject("Glyph", url.transform());
    Rect(urlGlyph).Stretch();
    parts.urlIconGlyph = Glyph(urlGlyph, IconGlyph("link"), 26.0f, Palette::TEXT_LIGHT);
    url.SetActive(false);
    GameObject& badge = UIObject("Badge", root.transform());
    Rect(badge).Place({0.0f, 0.5f}, {38.0f, 38.0f}, {ICON_LEFT + ICON_SIZE - 8.0f, ICON_SIZE * 0.5f - 8.0f});
    Image& badgeImage = Decor(badge, BADGE_COLOR, 19.0f);
    // Hides the image but leaves the object active, so the BadgeBounce added next sits on an
    // active object; the view gets the image, not the object.
    badgeImage.SetEnabled(false);
    badge.AddComponent<BadgeBounce>();
    parts.badgeIcon = badgeImage;

    // The right side holds exactly one of: the buy button, the level banner, the prerequisite banner,
    // the owned tick.
    GameObject& action = UIObject("Action", root.transform());
    Rect(action).SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    Rect(action).SetPivot({1.0f, 0.5f});
    SetOffsets(Rect(action), -(ACTION_WIDTH + ACTION_MARGIN), ACTION_MARGIN, -ACTION_MARGIN, -ACTION_MARGIN);

    GameObject& buy = UIObject("BuyButton", action.transform());
    Rect(buy).Stretch();
    // A plain Panel, because this is the surface that has to take the taps; the chips laid over it
    // are Decor and let them through.
    Image& face = Panel(buy, Palette::ACCENT, ACTION_RADIUS);
    Button& button = buy.AddComponent<Button>();
    button.targetGraphic = face;
    parts.buyButton = button;
    Text* chipText = nullptr;
    Image* chipImage = nullptr;
    // The price text is a starting value that can be changed through the costText bound below. The
    // money, ad and link variants fill the same face and all start active, so which one shows is
    // left to the bound entry.
    GameObject& money = PriceVariant("Money", buy.transform(), "Buy", chipText, chipImage, "<sprite=0 tint=1>0",
                                     Palette::MONEY);
    CanvasGroup& moneyGroup = money.AddComponent<CanvasGroup>();
    MoneyCostUIElement& cost = money.AddComponent<MoneyCostUIElement>();
    cost.cannotAffordColor = Palette::WARNING;
    // Has to come before the next PriceVariant call, which points chipText and chipImage at the
    // ad's chip.
    BindOrAbort(cost, MoneyCostUIElementView{.imageBG = *chipImage, .canvasGroup = moneyGroup, .costText = *chipText});
    parts.costUI = cost;
    parts.unlockWithAd = PriceVariant("Ad", buy.transform(), "Unlock", chipText, chipImage,
                                      IconGlyph("play") + " Watch ad", Palette::ACCENT);
    parts.unlockWithURL = PriceVariant("Link", buy.transform(), "Unlock", chipText, chipImage,
                                       IconGlyph("link") + " Open link", LINK_COLOR);

    GameObject& lock = UIObject("LevelLock", action.transform());
    Rect(lock).Stretch();
    Decor(lock, LOCK_COLOR, ACTION_RADIUS);
    GameObject& lockTitle = UIObject("Title", lock.transform());
    Rect(lockTitle).SetAnchors({0.0f, 0.52f}, {1.0f, 1.0f});
    SetOffsets(Rect(lockTitle), 12.0f, 0.0f, -12.0f, -6.0f);
    LineLabel(lockTitle, IconGlyph("lock") + "  Unlocks as", 24.0f, Palette::TEXT_LIGHT.WithAlpha(0.8f),
         TextAnchor::MiddleCenter, false);
    GameObject& job = UIObject("JobTitle", lock.transform());
    Rect(job).SetAnchors({0.0f, 0.0f}, {1.0f, 0.52f});
    SetOffsets(Rect(job), 14.0f, 10.0f, -14.0f, 0.0f);
    parts.unlockJobTitle = FittedLine(job, 30.0f, 20.0f, Palette::ACCENT, TextAnchor::MiddleCenter, true);
    // This banner, the prerequisite and the owned tick start inactive, which leaves the buy button
    // as the entry's initial state.
    lock.SetActive(false);
    parts.levelLockedBanner = lock;

    GameObject& prereq = UIObject("Prerequisite", action.transform());
    Rect(prereq).Stretch();
    Decor(prereq, PREREQ_COLOR, ACTION_RADIUS);
    GameObject& needs = UIObject("Title", prereq.transform());
    Rect(needs).SetAnchors({0.0f, 0.54f}, {1.0f, 1.0f});
    SetOffsets(Rect(needs), 12.0f, 0.0f, -12.0f, -6.0f);
    LineLabel(needs, "Needs", 24.0f, SUBTLE_TEXT, TextAnchor::MiddleCenter, false);
    GameObject& prereqChip = UIObject("Icon", prereq.transform());
    // 0.27 is the middle of the lower 54 percent, so the icon lines up with the name. It spans 13
    // to 59 from the left and the name begins at 68.
    Rect(prereqChip).Place({0.0f, 0.27f}, {46.0f, 46.0f}, {36.0f, 2.0f});
    Decor(prereqChip, Palette::ACCENT, 14.0f);
    GameObject& prereqGlyph = UIObject("Glyph", prereqChip.transform());
    Rect(prereqGlyph).Stretch();
    parts.prereqIcon = Glyph(prereqGlyph, "", 26.0f, Palette::TEXT_LIGHT);
    GameObject& prereqName = UIObject("Name", prereq.transform());
    Rect(prereqName).SetAnchors({0.0f, 0.0f}, {1.0f, 0.54f});
    SetOffsets(Rect(prereqName), 68.0f, 8.0f, -12.0f, 0.0f);
    parts.prereqItem = FittedLine(prereqName, 27.0f, 18.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    prereq.SetActive(false);
    parts.prereqBanner = prereq;

    GameObject& owned = UIObject("Owned", action.transform());
    Rect(owned).Stretch(20, 22, 20, 22);
    Decor(owned, OWNED_COLOR, ACTION_RADIUS);
    GameObject& ownedLabel = UIObject("Label", owned.transform());
    Rect(ownedLabel).Stretch();
    LineLabel(ownedLabel, IconGlyph("check") + "  Owned", 30.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    owned.SetActive(false);
    parts.ownedMark = owned;

    BindOrAbort(entry, parts);
}

FurnitureZoneButton BuildZoneButton(Transform& row, const ZoneLook& look, int index) {
    // Must use FurnitureZoneName, as FurnitureZoneButtonPath builds the button's path from it; the
    // player sees look.title instead.
    GameObject& go = UIObject(std::string(FurnitureZoneName(look.zone)).c_str(), row);
    // Thirds of the row, each a gap narrower, so the chosen one's larger scale clears its neighbours.
    const float third = 1.0f / 3.0f;
    // Both vertical anchors are at the middle, so the height comes from the offsets alone, 46
    // either way. In a row 900 wide, index 1 covers 300 to 600 and loses 15 at each end: 315 to
    // 585, which leaves 30 between neighbours.
    Rect(go).SetAnchors({third * static_cast<float>(index), 0.5f}, {third * static_cast<float>(index + 1), 0.5f});
    SetOffsets(Rect(go), ZONE_GAP * 0.5f, -ZONE_BUTTON_HEIGHT * 0.5f, -ZONE_GAP * 0.5f, ZONE_BUTTON_HEIGHT * 0.5f);
    Image& face = Panel(go, Color::White(), 28.0f);
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = face;
    // The chosen zone's button cannot be pressed; it wears the accent instead of looking greyed out.
    button.colors.disabledColor = Palette::ACCENT;
    button.colors.pressedColor = Color(0.86f, 0.86f, 0.86f, 1.0f);

    GameObject& label = UIObject("Label", go.transform());
    Rect(label).Stretch(10, 16, 10, 6);
    Text& text = LineLabel(label, look.title, 36.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);
    text.SetLineSpacing(0.9f);
    text.SetAutoSize(true);
    text.SetAutoSizeRange(26.0f, 36.0f);
    text.SetWarmCharacters("0123456789/()");

    GameObject& track = UIObject("Progress", go.transform());
    Rect(track).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    SetOffsets(Rect(track), 30.0f, 9.0f, -30.0f, 18.0f);
    Decor(track, Palette::TEXT_DARK.WithAlpha(0.12f), 5.0f);
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    Image& fillImage = Decor(fill, Palette::MONEY, 5.0f);
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(ImageFillMethod::Horizontal);
    fillImage.SetFillOrigin(FillOrigin::LEFT);
    fillImage.SetFillAmount(0.0f);
    // The bar starts hidden. The returned record carries the fill and not the track, so showing
    // the bar means activating the fill's parent.
    track.SetActive(false);

    GameObject& badge = UIObject("Badge", go.transform());
    Rect(badge).Place({1.0f, 1.0f}, {34.0f, 34.0f}, {-3.0f, -3.0f});
    Image& badgeImage = Decor(badge, BADGE_COLOR, 17.0f);
    badgeImage.SetEnabled(false);
    badge.AddComponent<BadgeBounce>();

    FurnitureZoneButton zone;
    zone.zoneName = look.title;
    zone.button = button;
    zone.buttonText = text;
    zone.zone = look.zone;
    zone.badge = badgeImage;
    zone.progressFill = fillImage;
    return zone;
}

}  // namespace

void RegisterShopEntryTemplate() {
    Resources::Register(
        std::make_shared<Template<ShopEntryLook>>(NewShopEntryUI::TEMPLATE_NAME, ShopEntryLook{}, BuildShopEntry));
}

FurnitureMenu& BuildFurnitureShop(Transform& panel, float top) {
    // Must come before the Load at the end, which finds the template by name.
    RegisterShopEntryTemplate();
    // Lives until the function returns, so creating, binding and setting the prefab all happen
    // inside the scope.
    ConstructionScope scope;
    GameObject& shop = UIObject("Furniture", panel);
    Rect(shop).Stretch(16, 16, 16, top);
    FurnitureMenuView view;

    GameObject& row = UIObject("Zones", shop.transform());
    Rect(row).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Rect(row).SetPivot({0.5f, 1.0f});
    SetOffsets(Rect(row), 0.0f, -ZONE_ROW_HEIGHT, 0.0f, 0.0f);
    int index = 0;
    for (const ZoneLook& look : ZONES) view.zoneButtons.push_back(BuildZoneButton(row.transform(), look, index++));

    // The list scrolls under a mask; its content grows with the shown entries.
    GameObject& list = UIObject("List", shop.transform());
    Rect(list).Stretch(0, 0, 0, ZONE_ROW_HEIGHT + LIST_GAP);
    // The mask needs a graphic to take its shape from; this one has zero alpha and is not drawn.
    Panel(list, Color(1.0f, 1.0f, 1.0f, 0.0f), 0.0f);
    list.AddComponent<Mask>().showMaskGraphic = false;
    GameObject& content = UIObject("Content", list.transform());
    Rect(content).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The top pivot makes the content grow downwards, so the first entry stays in place as others
    // are added. The height set here is a starting value that the size fitter replaces.
    Rect(content).SetPivot({0.5f, 1.0f});
    SetOffsets(Rect(content), 0.0f, -ENTRY_HEIGHT, 0.0f, 0.0f);
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 12.0f;
    column.padding.top = 2.0f;
    column.padding.bottom = 8.0f;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandWidth = true;
    // Off so that a short list keeps its entries at 146 instead of spreading them. Three entries
    // give 2 + 3 * 146 + 2 * 12 + 8 = 472.
    column.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.content = &Rect(content);
    scroll.horizontal = false;
    scroll.movementType = ScrollMovementType::Elastic;
    view.furnitureListParent = content.transform();
    view.scroll = scroll;

    FurnitureMenu& menu = shop.AddComponent<FurnitureMenu>();
    BindOrAbort(menu, view);
    menu.furnitureEntryPrefab = Resources::Load(NewShopEntryUI::TEMPLATE_NAME);
    return menu;
}

}  // namespace Velmora::Content
