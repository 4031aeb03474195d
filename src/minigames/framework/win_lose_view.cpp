/*
 * Builds the result screen's objects in code and hands the screen references to its parts.
 * BuildWinLoseUI lays out the backdrop, the card with its content, the buttons and the flying
 * stars; the helpers it calls add their parts to one shared WinLoseUIView, which is bound at the
 * end. Order matters among siblings, since later ones are drawn over earlier ones. The coin is
 * registered as a template instead, because coins are spawned during a result while the rest is
 * built once with the screen.
 */
#include "minigames/framework/win_lose_view.h"

#include <string>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "minigames/framework/win_lose_ui.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "minigames/framework/money_sprite.h"
#include "util/view_check.h"

namespace Velmora {

using namespace Kit;

namespace {
using namespace Platform;

// Shared by the star that drops, the star that flies and the slot's filled state. If they
// differed, the colour would jump when the slot takes over from the dropped star.
constexpr Color STAR_GOLD{1.0f, 0.78f, 0.20f, 1.0f};
constexpr Color STAR_EMPTY{0.82f, 0.75f, 0.66f, 1.0f};
// The alpha is the strength the opening fades in to, so the scene stays faintly visible behind the
// card.
constexpr Color BACKDROP{0.13f, 0.08f, 0.05f, 0.62f};
constexpr Color NICE_TRY{0.36f, 0.52f, 0.70f, 1.0f};
constexpr Color MONEY_RIM{0.15f, 0.55f, 0.25f, 1.0f};
// At 40 percent alpha the track shows through, so the stretch where this bar is ahead looks paler
// than the main fill.
constexpr Color FOLLOW_FILL{0.24f, 0.75f, 0.35f, 0.40f};
constexpr Color SECONDARY_BUTTON{1.0f, 0.99f, 0.97f, 1.0f};
constexpr Color COIN_GOLD{1.0f, 0.80f, 0.25f, 1.0f};
constexpr Color COIN_RIM{0.86f, 0.60f, 0.12f, 1.0f};

// Used for the slots and the flying stars alike, so a star can leave its slot at the size it had
// there. The glyph is drawn at 0.85 of it, 127.5.
constexpr float STAR_SIZE = 150.0f;
constexpr float COIN_SIZE = 64.0f;

// A soft shadow a little below a rounded shape of the same size.
void Shadow(Transform& parent, float radius) {
    GameObject& shadow = UIObject("Shadow", parent);
    // Negative insets reach past the parent: 6 at either side and 22 below, while the top is drawn
    // in by 4.
    Rect(shadow).Stretch(-6, -22, -6, 4);
    // The shadow reaches past its shape, so it must not catch taps beside it.
    Panel(shadow, Palette::SHADOW, radius, 30).raycastTarget = false;
}

// A pill button hanging below the card's bottom edge (its top at the offset). The button object holds
// its shadow, then its face, then its label, so the shadow is drawn under the face.
Button& HangingButton(const char* name, Transform& parent, Vector2 size, float top, Color color,
                      const std::string& caption, Color captionColor, Ref<Text>& label) {
    GameObject& go = UIObject(name, parent);
    // Hangs from the middle of the card's bottom edge by its own top, so the button moves along
    // when the card changes height.
    Rect(go).Place({0.5f, 0.0f}, size, {0, top}, {0.5f, 1.0f});
    Shadow(go.transform(), size.y * 0.5f);
    GameObject& faceObject = UIObject("Face", go.transform());
    Rect(faceObject).Stretch();
    Image& face = Panel(faceObject, color, size.y * 0.5f);
    Button& button = go.AddComponent<Button>();
    // The face lies on a child object, so the button has to be told which graphic is its own.
    button.targetGraphic = face;
    GameObject& text = UIObject("Label", go.transform());
    Rect(text).Stretch(20, 0, 20, 0);
    // Handed back through the reference because both callers need it: one sets a bold font, the
    // other keeps it as a part of the view.
    label = Label(text, caption, size.y * 0.42f, captionColor, TextAnchor::MiddleCenter);
    return button;
}

// Each slot holds two texts, the outline on the slot itself and the filled star on a child
// stretched over it. The three rows of the view are filled in one pass, so an index means the same
// slot in each.
void BuildStars(WinLoseUIView& parts, Transform& panel) {
    GameObject& row = UIObject("Stars", panel);
    Rect(row).Place({0.5f, 1.0f}, {620, 200}, {0, -140});
    // The middle star sits higher and the outer ones lean out, like a crown.
    const float xs[] = {-190.0f, 0.0f, 190.0f};
    const float ys[] = {-12.0f, 18.0f, -12.0f};
    const float turns[] = {14.0f, 0.0f, -14.0f};
    const char* names[] = {"Star0", "Star1", "Star2"};
    // The count has to agree with WinLoseUI::STAR_COUNT, which Bind holds the rows to.
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = UIObject(names[i], row.transform());
        Rect(slot).Place({0.5f, 0.5f}, {STAR_SIZE, STAR_SIZE}, {xs[i], ys[i]});
        slot.transform().SetLocalEulerAngles(Vector3(0, 0, turns[i]));
        Text& outline =
            Label(slot, IconGlyph("star-o"), STAR_SIZE * 0.85f, STAR_EMPTY, TextAnchor::MiddleCenter);
        GameObject& overlay = UIObject("Fill", slot.transform());
        Rect(overlay).Stretch();
        Text& fill =
            Label(overlay, IconGlyph("star"), STAR_SIZE * 0.85f, STAR_GOLD, TextAnchor::MiddleCenter);
        // Only the text is disabled and its object stays active, so enabling the text is enough to
        // show the star.
        fill.SetEnabled(false);
        parts.stars.emplace_back(Rect(slot));
        parts.starImages.emplace_back(outline);
        parts.starImages_b.emplace_back(fill);
    }
}

void BuildProductivity(WinLoseUIView& parts, Transform& panel) {
    GameObject& group = UIObject("Productivity", panel);
    Rect(group).Place({0.5f, 1.0f}, {760, 110}, {0, -490});
    GameObject& caption = UIObject("Caption", group.transform());
    Rect(caption).Place({0.0f, 1.0f}, {460, 56}, {0, 0}, {0.0f, 1.0f});
    Label(caption, IconGlyph("bolt") + "  Productivity", 40, Palette::TEXT_DARK, TextAnchor::MiddleLeft);
    GameObject& rate = UIObject("Rate", group.transform());
    Rect(rate).Place({1.0f, 1.0f}, {300, 56}, {0, 0}, {1.0f, 1.0f});
    parts.productivityRate = Label(rate, "$0.0/s", 40, Palette::MONEY, TextAnchor::MiddleRight);

    GameObject& track = UIObject("Track", group.transform());
    Rect(track).Place({0.5f, 0.0f}, {760, 44}, {0, 0}, {0.5f, 0.0f});
    Panel(track, Palette::TRACK, 22);
    // Made before the main fill and so drawn beneath it; it can be seen only where it is ahead.
    GameObject& follow = UIObject("Follow", track.transform());
    Rect(follow).Stretch();
    Image& followFill = Panel(follow, FOLLOW_FILL, 22);
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    Image& mainFill = Panel(fill, Palette::MONEY, 22);
    // Both bars are set up alike, so equal amounts end at the same spot: 0.5 on the 760 wide track
    // reaches 380 from the left.
    for (Image* image : {&followFill, &mainFill}) {
        image->SetType(ImageType::Filled);
        image->SetFillMethod(ImageFillMethod::Horizontal);
        image->SetFillOrigin(FillOrigin::LEFT);
        image->raycastTarget = false;
    }
    parts.productivityFill = mainFill;
    parts.productivityFillFollow = followFill;
    parts.productivityContainer = group;
}

void BuildMoneyLine(WinLoseUIView& parts, Transform& panel) {
    // White on the money green, ringed a shade darker so the pill holds its edge on the light card.
    GameObject& line = UIObject("Money", panel);
    // Anchored to the card's bottom, while the stars, needs and productivity hang from its top.
    // When the card gets shorter, this line keeps its distance from the lower edge.
    Rect(line).Place({0.5f, 0.0f}, {520, 110}, {0, 85});
    Panel(line, MONEY_RIM, 55).raycastTarget = false;
    GameObject& face = UIObject("Face", line.transform());
    // The inset of 5 leaves the ring visible. The face's radius is 5 smaller as well, 50 against
    // 55, which keeps the ring even around the ends.
    Rect(face).Stretch(5, 5, 5, 5);
    Panel(face, Palette::MONEY, 50).raycastTarget = false;
    GameObject& amount = UIObject("Amount", line.transform());
    Rect(amount).Stretch(20, 0, 20, 0);
    parts.earnedMoneyText =
        Label(amount, "<sprite=0 tint>0", 76, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    parts.moneyEarnContainer = Rect(line);
}

void BuildLevelStars(WinLoseUIView& parts, Transform& root) {
    // The layer hangs on the screen's root and not on the card, so the stars can leave the card
    // and do not shrink or vanish with it.
    GameObject& layer = UIObject("LevelStars", root);
    Rect(layer).Stretch();
    const char* names[] = {"FlyingStar0", "FlyingStar1", "FlyingStar2"};
    for (const char* name : names) {
        GameObject& star = UIObject(name, layer.transform());
        // Anchored at the top-left corner, where the level bar's badge is.
        Rect(star).Place({0.0f, 1.0f}, {STAR_SIZE, STAR_SIZE});
        Label(star, IconGlyph("star"), STAR_SIZE * 0.85f, STAR_GOLD, TextAnchor::MiddleCenter);
        star.SetActive(false);
        parts.levelupStars.emplace_back(Rect(star));
    }
    // Layer and stars are both off, so switching the layer on shows no star until that star's own
    // object is activated.
    layer.SetActive(false);
    parts.levelStarAnim = layer;
}

void BuildCoin(GameObject& root) {
    // Templates root on a plain transform; the coin itself is the rectangle under it.
    GameObject& coin = UIObject("Coin", root.transform());
    Rect(coin).Place({0.0f, 0.0f}, {COIN_SIZE, COIN_SIZE});
    // Rim, face and mark share one parent, so the coin's picture can be switched as a whole, apart
    // from the burst beside it.
    GameObject& images = UIObject("Images", coin.transform());
    Rect(images).Stretch();
    GameObject& rim = UIObject("Rim", images.transform());
    Rect(rim).Stretch();
    Panel(rim, COIN_RIM, COIN_SIZE * 0.5f).raycastTarget = false;
    GameObject& face = UIObject("Face", images.transform());
    Rect(face).Stretch(6, 6, 6, 6);
    Panel(face, COIN_GOLD, COIN_SIZE * 0.5f).raycastTarget = false;
    GameObject& mark = UIObject("Mark", images.transform());
    Rect(mark).Stretch();
    Label(mark, "$", COIN_SIZE * 0.6f, COIN_RIM, TextAnchor::MiddleCenter);
    GameObject& burst = UIObject("Burst", coin.transform());
    Rect(burst).Place({0.5f, 0.5f}, {COIN_SIZE * 2.0f, COIN_SIZE * 2.0f});
    Panel(burst, COIN_GOLD.WithAlpha(0.8f), COIN_SIZE, COIN_SIZE * 0.5f).raycastTarget = false;
    burst.SetActive(false);

    MoneySprite& sprite = root.AddComponent<MoneySprite>();
    sprite.images = &images;
    sprite.burstAnim = &burst;
    // The rectangle is the child's, because the root the component sits on has only a plain
    // transform.
    sprite.rect = &Rect(coin);
}

// Empty because every coin is built alike; the template still takes a definition to pass to its
// builder.
struct CoinLook {};

}  // namespace

// Registers the coin under its name and also returns it, so the caller can keep it without a
// lookup. No coin is made here: BuildCoin runs when the template is instantiated. A further call
// makes and registers a new template.
std::shared_ptr<const ObjectTemplate> RegisterMoneySpriteTemplate() {
    auto coin = std::make_shared<Template<CoinLook>>(
        MoneySprite::TEMPLATE_NAME, CoinLook{}, [](GameObject& root, const CoinLook&) { BuildCoin(root); });
    Resources::Register(coin);
    return coin;
}

WinLoseUI& BuildWinLoseUI(Transform& canvas, RectTransform& moneyTarget) {
    // Every reference is in place before the screen wakes and reads them.
    ConstructionScope scope;
    GameObject& root = UIObject(WIN_LOSE_UI, canvas);
    Rect(root).Stretch();
    WinLoseUI& screen = root.AddComponent<WinLoseUI>();
    WinLoseUIView parts;

    GameObject& backdrop = UIObject("Backdrop", root.transform());
    Rect(backdrop).Stretch();
    parts.bgFade = Panel(backdrop, BACKDROP, 0);

    GameObject& panel = UIObject("Panel", root.transform());
    // This is the full height, from which the screen takes its shorter card: 100 less without
    // money. Chores mode uses a fixed 360 instead.
    Rect(panel).Place({0.5f, 0.5f}, {900, WIN_LOSE_PANEL_HEIGHT}, {0, 120});
    parts.panelRect = Rect(panel);
    Shadow(panel.transform(), 56);
    GameObject& card = UIObject("Card", panel.transform());
    // Card and shadow both stretch with the panel, so resizing panelRect alone resizes the whole
    // look.
    Rect(card).Stretch();
    // Opaque, unlike the kit's panel: the minigame behind must not show through the result.
    Panel(card, Palette::PANEL.WithAlpha(1.0f), 56);

    GameObject& title = UIObject("Title", panel.transform());
    Rect(title).Place({0.5f, 1.0f}, {620, 128}, {0, 10});
    Shadow(title.transform(), 64);
    GameObject& banner = UIObject("Banner", title.transform());
    Rect(banner).Stretch();
    Image& bannerImage = Panel(banner, Palette::ACCENT, 64);
    bannerImage.raycastTarget = false;
    parts.titleImage = bannerImage;
    GameObject& caption = UIObject("Caption", title.transform());
    Rect(caption).Stretch(24, 0, 24, 0);
    Text& captionText = Label(caption, "Great job!", 64, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter);
    captionText.SetFont(Font::DefaultBold());
    parts.titleText = captionText;

    BuildStars(parts, panel.transform());

    // The needs panel's own element, a little smaller here.
    GameObject& needs = UIObject("NeedChanges", panel.transform());
    // At the scale of 0.8 the row's 1000 units cover 800, which fits the 900 wide card.
    Rect(needs).Place({0.5f, 1.0f}, {1000, 190}, {0, -315});
    needs.transform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    HorizontalLayoutGroup& row = needs.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = TextAnchor::MiddleCenter;
    // The layout only places the icons. With size control on, it would overwrite the size each
    // icon brings along.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    parts.needChangeContainer = needs.transform();

    BuildProductivity(parts, panel.transform());
    BuildMoneyLine(parts, panel.transform());

    // Needed only for the bold font set below; this label is not a part of the view.
    Ref<Text> doubleLabel;
    parts.doubleRewardsButton =
        HangingButton("DoubleRewardsButton", panel.transform(), {600, 150}, -40, Palette::ACCENT,
                      IconGlyph("video") + "  2x Rewards", Palette::TEXT_LIGHT, doubleLabel);
    doubleLabel->SetFont(Font::DefaultBold());
    // The button above starts 40 below the card and is 150 high, so it ends at 190; starting at
    // 220 leaves a gap of 30.
    parts.continueButton =
        HangingButton("ContinueButton", panel.transform(), {440, 116}, -220, SECONDARY_BUTTON, "Continue",
                      Palette::TEXT_DARK, parts.continueButtonText);

    BuildLevelStars(parts, root.transform());

    // Has to follow the last builder, since Bind refuses a view with any part missing.
    BindOrAbort(screen, parts);
    screen.moneyTarget = moneyTarget;
    screen.moneySpritePrefab = RegisterMoneySpriteTemplate();
    // The same glyphs and colours as the labels built above, so a slot set back to its outline
    // looks just as it was built.
    screen.starFilled = {IconGlyph("star"), STAR_GOLD};
    screen.starOutline = {IconGlyph("star-o"), STAR_EMPTY};
    screen.successImage = {"Great job!", Palette::ACCENT};
    screen.niceTryImage = {"Nice try!", NICE_TRY};
    return screen;
}

}  // namespace Velmora
