/*
 * Builds the pop-up that offers a promotion: a backdrop over the whole canvas and, in front of it,
 * a container with the card. The card shows the current job, an arrow and the new job, with the
 * accept and later buttons below. The parts that change or react are collected in one view struct
 * and bound to the PromotionAvailableCanvas on the root at the end, when all of them exist. The
 * pop-up is built hidden.
 */
#include "content/promotion_popup_view.h"

#include "content/level_up_screen_view.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/promotion_available_canvas.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr Vector2 PANEL_SIZE{880.0f, 1000.0f};
constexpr Color MUTED_TEXT{0.24f, 0.18f, 0.14f, 0.7f};

// Places a centred label whose y counts up from the middle of its parent, so a negative y lies in
// the lower half.
Text& PlacedLabel(const char* name, Transform& parent, Vector2 size, float y, const std::string& text,
                  float fontSize, Color color, bool bold) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Place({0.5f, 0.5f}, size, {0.0f, y});
    return Label(go, text, fontSize, color, TextAnchor::MiddleCenter, bold);
}

}  // namespace

PromotionAvailableCanvas& BuildPromotionPopup(Transform& canvas) {
    ConstructionScope scope;
    GameObject& root = UIObject(PROMOTION_POPUP, canvas);
    Rect(root).Stretch();
    PromotionAvailableCanvas& popup = root.AddComponent<PromotionAvailableCanvas>();
    PromotionAvailableCanvasView parts;
    popup.bgColor = Color(0.10f, 0.06f, 0.03f, 0.72f);

    // Takes every touch while it is up, so the room cannot be tapped behind the offer.
    GameObject& backdrop = UIObject("Backdrop", root.transform());
    Rect(backdrop).Stretch();
    Image& backdropImage = backdrop.AddComponent<Image>();
    backdropImage.SetColor(Color::Clear());
    // Starts switched off as well as clear, so that the hidden pop-up does not catch the room's
    // taps.
    backdropImage.SetEnabled(false);
    parts.bg = backdropImage;

    GameObject& container = UIObject("Container", root.transform());
    Rect(container).Place({0.5f, 0.5f}, PANEL_SIZE);
    parts.container = Rect(container);
    GameObject& panel = Card("Panel", container.transform(), {0.5f, 0.5f}, PANEL_SIZE, {0, 0}, 64.0f);

    GameObject& ribbon = UIObject("Ribbon", panel.transform());
    // Centred 10 above the card's top edge, the ribbon sticks out 75 above it and hangs 55 into
    // the card.
    Rect(ribbon).Place({0.5f, 1.0f}, {720.0f, 130.0f}, {0.0f, 10.0f});
    Panel(ribbon, Palette::ACCENT, 65.0f).raycastTarget = false;
    FillLabel("Label", ribbon.transform(), IconGlyph("star") + "  Promotion!  " + IconGlyph("star"), 64.0f,
              Palette::TEXT_LIGHT)
        .SetFont(Font::DefaultBold());

    PlacedLabel("Lead", panel.transform(), {780.0f, 110.0f}, 340.0f,
                "Your revenue hit the target.\nYou are ready for a new job!", 40.0f, Palette::TEXT_DARK, false);

    GameObject& from = UIObject("From", panel.transform());
    // The middle of the card is stacked with gaps of 15: this box covers 255 down to 105, the
    // arrow 90 to 20, the new job 5 to -165, and the accept button starts at -180. Resizing one
    // means moving its neighbours.
    Rect(from).Place({0.5f, 0.5f}, {720.0f, 150.0f}, {0.0f, 180.0f});
    Panel(from, Palette::TRACK, 40.0f).raycastTarget = false;
    PlacedLabel("Caption", from.transform(), {680.0f, 44.0f}, 36.0f, "Current job", 32.0f, MUTED_TEXT, false);
    parts.curTitle = PlacedLabel("Title", from.transform(), {680.0f, 64.0f}, -22.0f, "", 48.0f, Palette::TEXT_DARK, true);

    PlacedLabel("Arrow", panel.transform(), {120.0f, 70.0f}, 55.0f, IconGlyph("arrow-down"), 56.0f, Palette::ACCENT,
                false)
        .SetFont(Font::Icons());

    GameObject& to = UIObject("To", panel.transform());
    Rect(to).Place({0.5f, 0.5f}, {720.0f, 170.0f}, {0.0f, -80.0f});
    Panel(to, Palette::ACCENT.WithAlpha(0.16f), 40.0f).raycastTarget = false;
    PlacedLabel("Caption", to.transform(), {680.0f, 44.0f}, 44.0f, "New job", 32.0f, MUTED_TEXT, false);
    parts.nextTitle = PlacedLabel("Title", to.transform(), {680.0f, 72.0f}, -22.0f, "", 56.0f, Palette::ACCENT, true);

    parts.acceptButton = PillButton("AcceptButton", panel.transform(), "Accept promotion", {0.5f, 0.0f},
                                    {620.0f, 140.0f}, {0.0f, 250.0f}, Palette::ACCENT);
    // Needs the pill's text to be a direct child named "Label", since the result is used at once;
    // the later button below relies on the same name.
    Text& acceptLabel = *parts.acceptButton->transform().Find("Label")->gameObject().GetComponent<Text>();
    acceptLabel.SetFont(Font::DefaultBold());
    acceptLabel.SetFontSize(50.0f);
    Button& later = PillButton("LaterButton", panel.transform(), "Later", {0.5f, 0.0f}, {360.0f, 100.0f},
                               {0.0f, 95.0f}, Palette::TRACK);
    later.transform().Find("Label")->gameObject().GetComponent<Text>()->SetColor(Palette::TEXT_DARK);
    parts.laterButton = later;

    // Only the container is switched off. The root stays active, and with it the component that
    // has to bring the offer up.
    container.SetActive(false);
    BindOrAbort(popup, parts);
    return popup;
}

void BuildPromotionOverlays(Transform& canvas) {
    // Built first so that the level-up screen, added after it, draws in front.
    BuildPromotionPopup(canvas);
    BuildLevelupScreen(canvas);
}

}  // namespace Velmora::Content
