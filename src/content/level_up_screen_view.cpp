/*
 * Builds the full-screen celebration as a tree of interface objects and gathers the pieces that
 * change at run time into a LevelupScreenView, which is bound to the LevelupScreen component in
 * one step at the end. The component sits on a root that stays active, while the layer and the
 * container below it are switched off once built. Siblings are drawn in the order they are
 * created, so the backdrop comes first, then the rays, then the card with its header, star, badge,
 * titles and button.
 */
#include "content/level_up_screen_view.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/level_up_screen.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr Vector2 PANEL_SIZE{860.0f, 980.0f};
constexpr Color MUTED_TEXT{0.24f, 0.18f, 0.14f, 0.7f};
constexpr Color STAR_GOLD{1.0f, 0.78f, 0.2f, 1.0f};
// A ray is a bar running through the centre, so it shows as two arms: ten bars give twenty.
constexpr int RAYS = 10;

// The label hangs from the parent's centre; y is the offset from there, positive upwards.
Text& PlacedLabel(const char* name, Transform& parent, Vector2 size, float y, const std::string& text,
                  float fontSize, Color color, bool bold) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Place({0.5f, 0.5f}, size, {0.0f, y});
    return Label(go, text, fontSize, color, TextAnchor::MiddleCenter, bold);
}

// A job title under its caption, centred in the card; the chores mode shows the second one.
GameObject& TitleBlock(const char* name, Transform& panel, const char* caption, Text*& title) {
    GameObject& block = UIObject(name, panel);
    // Both title blocks take this same spot on the card, so they would overlap if shown together.
    Rect(block).Place({0.5f, 0.5f}, {740.0f, 170.0f}, {0.0f, -120.0f});
    Panel(block, Palette::ACCENT.WithAlpha(0.16f), 40.0f).raycastTarget = false;
    PlacedLabel("Caption", block.transform(), {700.0f, 44.0f}, 44.0f, caption, 32.0f, MUTED_TEXT, false);
    // The caller gets the label through the reference to its pointer; the text stays empty until a
    // job title is set.
    title = &PlacedLabel("JobTitle", block.transform(), {700.0f, 76.0f}, -22.0f, "", 60.0f, Palette::ACCENT, true);
    return block;
}

}  // namespace

LevelupScreen& BuildLevelupScreen(Transform& canvas) {
    // Holds back waking until the function returns, so the component can be added first and still
    // wake with its parts bound.
    ConstructionScope scope;
    GameObject& root = UIObject(LEVELUP_SCREEN, canvas);
    Rect(root).Stretch();
    LevelupScreen& screen = root.AddComponent<LevelupScreen>();
    LevelupScreenView parts;

    // A child separate from the root, so hiding the layer does not deactivate the component on the
    // root.
    GameObject& layer = UIObject("Screen", root.transform());
    Rect(layer).Stretch();
    parts.canvas = layer;

    // Takes every touch while the screen is up.
    GameObject& backdrop = UIObject("Backdrop", layer.transform());
    Rect(backdrop).Stretch();
    // Keeps the image's default raycast setting, where the decorative panels below turn theirs
    // off; that is how it catches touches.
    Image& backdropImage = backdrop.AddComponent<Image>();
    backdropImage.SetColor(Color(0.10f, 0.06f, 0.03f, 0.78f));
    parts.bg = backdropImage;

    GameObject& container = UIObject("Container", layer.transform());
    Rect(container).Stretch();
    parts.container = Rect(container);

    // Soft rays turning out from behind the card.
    GameObject& pinwheel = UIObject("Pinwheel", container.transform());
    // Only the centre of this small rectangle matters: the rays are anchored to it, so turning it
    // turns them together.
    Rect(pinwheel).Place({0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 120.0f});
    for (int i = 0; i < RAYS; ++i) {
        GameObject& ray = UIObject("Ray", pinwheel.transform());
        Rect(ray).Place({0.5f, 0.5f}, {110.0f, 2400.0f});
        Panel(ray, STAR_GOLD.WithAlpha(0.14f), 55.0f, 20.0f).raycastTarget = false;
        // Spreads the bars over half a turn, 18 degrees apart: 0, 18, up to 162. A full turn would
        // lay bars on top of each other, since a bar at 180 degrees looks the same as one at 0.
        ray.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 180.0f * static_cast<float>(i) / RAYS));
    }
    parts.pinwheel = Rect(pinwheel);

    // The card and its shadow grow and shrink together.
    GameObject& panelRoot = UIObject("Panel", container.transform());
    Rect(panelRoot).Place({0.5f, 0.5f}, PANEL_SIZE);
    parts.panel = Rect(panelRoot);
    // The path constants in the header spell out Panel/Card and the names of the badge, title and
    // button below it, so a rename here must be matched there.
    GameObject& panel = Card("Card", panelRoot.transform(), {0.5f, 0.5f}, PANEL_SIZE, {0, 0}, 64.0f);

    GameObject& header = UIObject("Header", panel.transform());
    // Anchored to the card's top edge, with its centre 10 above it, so the 140 high banner
    // straddles the edge.
    Rect(header).Place({0.5f, 1.0f}, {720.0f, 140.0f}, {0.0f, 10.0f});
    parts.headerImage = Panel(header, Palette::ACCENT, 70.0f);
    parts.headerImage->raycastTarget = false;
    Text& heading = FillLabel("Label", header.transform(), "Promoted!", 72.0f, Palette::TEXT_LIGHT);
    heading.SetFont(Font::DefaultBold());

    // The star spins in behind the level badge (shown in the chores mode).
    GameObject& star = UIObject("Star", panel.transform());
    Rect(star).Place({0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, 200.0f});
    parts.starRect = Rect(star);
    GameObject& starGlyph = UIObject("Image", star.transform());
    Rect(starGlyph).Stretch();
    Image& starBack = Panel(starGlyph, STAR_GOLD.WithAlpha(0.35f), 100.0f, 30.0f);
    starBack.raycastTarget = false;
    parts.starImage = starBack;

    GameObject& badge = UIObject("Badge", panel.transform());
    Rect(badge).Place({0.5f, 0.5f}, {230.0f, 230.0f}, {0.0f, 200.0f});
    Panel(badge, STAR_GOLD, 115.0f).raycastTarget = false;
    PlacedLabel("Caption", badge.transform(), {200.0f, 40.0f}, 56.0f, "LEVEL", 32.0f, Palette::TEXT_DARK, true);
    parts.currentLevelText =
        PlacedLabel("Level", badge.transform(), {200.0f, 110.0f}, -20.0f, "1", 100.0f, Palette::TEXT_DARK, true);

    parts.detailsText =
        PlacedLabel("Details", panel.transform(), {760.0f, 70.0f}, 20.0f, "", 40.0f, Palette::TEXT_DARK, false);

    Text* jobTitle = nullptr;
    Text* jobTitle2 = nullptr;
    parts.promotionTextObject = TitleBlock("PromotionText", panel.transform(), "Your new job", jobTitle);
    parts.promotionTextObject2 = TitleBlock("PromotionText2", panel.transform(), "Your title", jobTitle2);
    parts.jobTitleText = *jobTitle;
    parts.jobTitleText2 = *jobTitle2;

    Button& next = PillButton("ContinueButton", panel.transform(), "Continue", {0.5f, 0.0f}, {560.0f, 140.0f},
                              {0.0f, 130.0f}, Palette::ACCENT);
    // Relies on PillButton naming its text child "Label".
    next.transform().Find("Label")->gameObject().GetComponent<Text>()->SetFont(Font::DefaultBold());
    parts.continueButton = next;

    // Both objects start inactive, so the screen has to activate the layer and the container
    // before the card can be seen.
    container.SetActive(false);
    layer.SetActive(false);
    BindOrAbort(screen, parts);
    return screen;
}

}  // namespace Velmora::Content
