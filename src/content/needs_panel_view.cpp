/*
 * Builds the row of needs across the top of the canvas and the template for one entry in it. The
 * panel registers the template, loads it back by name and gives it to a NeedsUIHandler, along with
 * the row the entries go in. An entry is built as layers in drawing order: shadow, warning ring,
 * outline, background, two fills, icon and tap overlay, with the name, percentage and tooltip
 * around them. Colours and timings are set on the entry's component first, since several layers
 * take their starting colour from it.
 */
#include "content/needs_panel_view.h"

#include <memory>
#include <string>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "data/idle_screen_data.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/need_ui_element.h"
#include "ui/needs_ui_handler.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

// The look of one entry, in canvas pixels.
struct NeedElementLook {
    float width = 200.0f;
    float height = 270.0f;
    float circle = 176.0f;
    float ring = 10.0f;
};

// Centres the image on its parent, so a caller that wants an offset must set the position
// afterwards, as the shadow does. Touches are off unless asked for, which leaves the outline as
// the one circle that takes them.
Image& Circle(GameObject& go, float size, Color color, bool takesTaps = false) {
    Rect(go).Place({0.5f, 0.5f}, {size, size});
    Image& image = go.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(size * 0.5f);
    image.raycastTarget = takesTaps;
    return image;
}

// The fill rises from the bottom, so the filled share of the circle reads as a level.
Image& RoundFill(GameObject& go, float size, Color color) {
    Image& image = Circle(go, size, color);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(ImageFillMethod::Vertical);
    image.SetFillOrigin(FillOrigin::BOTTOM);
    return image;
}

// Takes no text, unlike the Label call in the other views: the string is set later on the returned
// component.
Text& Label(GameObject& go, float size, Color color, bool bold = false) {
    Text& label = go.AddComponent<Text>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    if (bold) label.SetFont(Font::DefaultBold());
    label.raycastTarget = false;
    return label;
}

// Runs as the template's builder, so the root may be a plain object or an interface rectangle, and
// both cases are handled before the layers are added.
void BuildNeedElement(GameObject& root, const NeedElementLook& look) {
    NeedUIElement& element = root.AddComponent<NeedUIElement>();
    NeedUIElementView parts;
    // A template's root has a plain transform, so the element's rectangle is a child anchored at the
    // root's origin: it then sits centred on the root whatever the root's parent is.
    GameObject& frame = UIObject("Frame", root.transform());
    if (auto* rootRect = dynamic_cast<RectTransform*>(&root.transform())) {
        // Spawned into an interface: the root is the element's rectangle, for layouts to place.
        rootRect->SetSizeDelta({look.width, look.height});
        Rect(frame).Stretch();
    } else {
        Rect(frame).Place({0.0f, 0.0f}, {look.width, look.height});
    }
    const IdleScreenData& tuning = IdleScreenTuning();
    element.tooltipGrowSeconds = tuning.tooltipGrowSeconds;
    element.tooltipShrinkSeconds = tuning.tooltipShrinkSeconds;
    element.redWarningColor = Palette::WARNING;
    element.bgWarningColor = Color(1.0f, 0.86f, 0.84f, 1.0f);
    element.defaultOutlineColor = Palette::TRACK;
    element.defaultBGColor = Color(Palette::PANEL.r, Palette::PANEL.g, Palette::PANEL.b, 1.0f);
    element.defaultFillColor = Palette::ACCENT;
    // Stored as a function, so the colour can be looked up for the need an entry shows.
    element.fillColorForNeed = NeedColor;

    GameObject& body = UIObject("Container", frame.transform());
    // The centre lies 176 / 2 + 4 = 92 below the frame's top, which leaves a margin of 4 above the
    // circle.
    Rect(body).Place({0.5f, 1.0f}, {look.circle, look.circle}, {0.0f, -look.circle * 0.5f - 4.0f});
    parts.container = Rect(body);

    GameObject& shadow = UIObject("Shadow", body.transform());
    Image& shadowImage = Circle(shadow, look.circle, Palette::SHADOW);
    shadowImage.SetSoftness(14.0f);
    Rect(shadow).SetAnchoredPosition({0.0f, -8.0f});

    // The warning ring ripples out from behind the icon; off until a need runs low.
    GameObject& ring = UIObject("OutlineAnim", body.transform());
    Image& ringImage = Circle(ring, look.circle, element.redWarningColor);
    // Disables the image and not its object, so the object stays active.
    ringImage.SetEnabled(false);
    parts.outlineAnim = ringImage;

    // The outline takes the taps: it covers the whole round body.
    GameObject& outline = UIObject("Outline", body.transform());
    parts.outline = Circle(outline, look.circle, element.defaultOutlineColor, true);

    // 176 - 2 * 10 = 156: the discs on top leave a band of the outline 10 wide showing around
    // them.
    const float inner = look.circle - 2.0f * look.ring;
    GameObject& bg = UIObject("BG", body.transform());
    parts.bg = Circle(bg, inner, element.defaultBGColor);
    // Created before the main fill and so drawn behind it: its paler colour shows only where it
    // stands higher than the fill.
    GameObject& fillChange = UIObject("FillChange", body.transform());
    parts.fillChange = RoundFill(fillChange, inner, Color(1.0f, 0.88f, 0.62f, 1.0f));
    GameObject& fill = UIObject("Fill", body.transform());
    parts.fill = RoundFill(fill, inner, element.defaultFillColor);

    GameObject& icon = UIObject("Icon", body.transform());
    Rect(icon).Stretch();
    Text& iconText = Label(icon, 84.0f, Palette::TEXT_LIGHT);
    iconText.SetFont(Font::Icons());
    parts.icon = iconText;

    GameObject& selected = UIObject("SelectedBG", body.transform());
    // At 188 across it reaches 6 beyond the body on each side. It is created late, so it is moved
    // to the front of the sibling list to be drawn behind everything else in the body.
    Circle(selected, look.circle + 12.0f, Palette::ACCENT.WithAlpha(0.5f)).transform().SetAsFirstSibling();
    selected.SetActive(false);
    parts.selectedBG = selected;

    // Drawn over the icon to darken the whole circle. It takes no touches itself, so they still
    // reach the outline.
    GameObject& overlay = UIObject("TapOverlay", body.transform());
    Image& overlayImage = Circle(overlay, look.circle, Color(0.0f, 0.0f, 0.0f, 0.18f));
    overlayImage.SetEnabled(false);
    parts.tapOverlay = overlayImage;

    GameObject& name = UIObject("Name", frame.transform());
    // Measured from the frame's bottom, the name spans 40 to 84 and the body ends at 270 - 180 =
    // 90, so the two stay apart. A change to the entry's height or circle shifts that gap.
    Rect(name).Place({0.5f, 0.0f}, {look.width + 40.0f, 44.0f}, {0.0f, 62.0f});
    parts.needName = Label(name, 34.0f, Palette::TEXT_DARK, true);

    GameObject& percent = UIObject("Percent", frame.transform());
    Rect(percent).Place({0.5f, 0.0f}, {look.width, 40.0f}, {0.0f, 22.0f});
    Text& percentText = Label(percent, 30.0f, Palette::TEXT_DARK);
    percentText.SetText("100%");
    // Every percentage the need passes through as it drains, baked up front.
    percentText.SetWarmCharacters(MONEY_CHARACTERS);
    parts.percentText = percentText;

    // Authored above the entry for the chores screen; the idle screen hangs it below (see Init).
    GameObject& tooltip = UIObject("ToolTip", frame.transform());
    // The pivot is on the bubble's lower edge, so that edge sits 10 above the frame and the bubble
    // grows upwards from it.
    Rect(tooltip).Place({0.5f, 1.0f}, {340.0f, 96.0f}, {0.0f, 10.0f}, {0.5f, 0.0f});
    GameObject& bubbleShadow = UIObject("Shadow", tooltip.transform());
    Rect(bubbleShadow).Stretch(0, -6, 0, 6);
    Image& bubbleShadowImage = bubbleShadow.AddComponent<Image>();
    bubbleShadowImage.SetColor(Palette::SHADOW);
    bubbleShadowImage.SetCornerRadius(32.0f);
    bubbleShadowImage.SetSoftness(12.0f);
    bubbleShadowImage.raycastTarget = false;
    GameObject& bubble = UIObject("Bubble", tooltip.transform());
    Rect(bubble).Stretch();
    Image& bubbleImage = bubble.AddComponent<Image>();
    bubbleImage.SetColor(Palette::PANEL);
    bubbleImage.SetCornerRadius(32.0f);
    bubbleImage.raycastTarget = false;
    GameObject& tooltipText = UIObject("Text", tooltip.transform());
    Rect(tooltipText).Stretch(16, 8, 16, 8);
    Text& tooltipLabel = Label(tooltipText, 32.0f, Palette::TEXT_DARK);
    tooltipLabel.SetWordWrap(true);
    parts.needFullText = tooltipLabel;
    parts.needFullToolTip = Rect(tooltip);
    // Starts at zero scale, so the first grow begins from nothing instead of flashing at full
    // size.
    tooltip.transform().SetLocalScale(Vector3::Zero());
    tooltip.SetActive(false);
    BindOrAbort(element, parts);
}

}  // namespace

// Matches the need's exact name; an unknown need gets the accent, the same colour as the entry's
// default fill.
Color NeedColor(const NeedResourceData& need) {
    if (need.name == "focus") return Palette::NEED_FOCUS;
    if (need.name == "health") return Palette::NEED_HEALTH;
    if (need.name == "hygiene") return Palette::NEED_HYGIENE;
    if (need.name == "social") return Palette::NEED_SOCIAL;
    return Palette::ACCENT;
}

// Must run before the template is loaded by name; BuildNeedsPanel calls it first.
void RegisterNeedUIElementTemplate() {
    Resources::Register(std::make_shared<Template<NeedElementLook>>(NeedUIElement::TEMPLATE_NAME,
                                                                    NeedElementLook{}, BuildNeedElement));
}

NeedsUIHandler& BuildNeedsPanel(Transform& canvas) {
    RegisterNeedUIElementTemplate();
    // Keeps the handler from waking before its view, template and settings are in place.
    ConstructionScope scope;
    GameObject& panel = UIObject(NEEDS_PANEL, canvas);
    // Under the money counter, across the top of the screen.
    Rect(panel).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Rect(panel).SetPivot({0.5f, 1.0f});
    // The anchors span the canvas width, so -40 means 40 narrower than the canvas: 1040 on a
    // canvas 1080 wide, or 20 free on each side.
    Rect(panel).SetSizeDelta({-40.0f, 290.0f});
    Rect(panel).SetAnchoredPosition({0.0f, -190.0f});
    HorizontalLayoutGroup& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 24.0f;
    row.childAlignment = TextAnchor::MiddleCenter;
    // The layout only positions the entries. Their size is the one BuildNeedElement gives the
    // root, so that step must stay as long as these are off.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();

    NeedsUIHandler& handler = panel.AddComponent<NeedsUIHandler>();
    BindOrAbort(handler, NeedsUIHandlerView{.horizontalLayout = panel.transform(), .needsGroup = group});
    handler.needUIElement = Resources::Load(NeedUIElement::TEMPLATE_NAME);
    handler.launchMinigames = true;
    // Taken from the same default look the template is registered with, so the two sizes agree. A
    // template registered with another look would need this changed too.
    handler.entrySize = Vector2(NeedElementLook{}.width, NeedElementLook{}.height);
    return handler;
}

}  // namespace Velmora::Content
