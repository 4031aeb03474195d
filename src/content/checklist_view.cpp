/*
 * Builds the card that holds the day's steps and the template for one of its rows. BuildChecklist
 * registers that template, builds the card with its backing and column layout, then loads the
 * template by name and gives it to the ChecklistUI to make rows from. Registration therefore has
 * to come before the load. The row sizes itself, and the card takes its height from the rows
 * through the layout group and the fitter.
 */
#include "content/checklist_view.h"

#include <memory>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/image.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/checklist_entry_ui.h"
#include "ui/checklist_ui.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

struct ChecklistEntryLook {
    Vector2 size{440.0f, 86.0f};
    // Diameter of the tick ring; it also sets how much room the title leaves on its right.
    float check = 58.0f;
    Color background{1.0f, 1.0f, 1.0f, 1.0f};
    Color done{0.80f, 0.93f, 0.80f, 1.0f};
};

// The row width follows from this: 480 less 20 of padding on both sides leaves the 440 in
// ChecklistEntryLook, so change them together.
constexpr float CARD_WIDTH = 480.0f;
constexpr float PADDING = 20.0f;
constexpr float SPACING = 12.0f;

void BuildEntry(GameObject& root, const ChecklistEntryLook& look) {
    ChecklistEntryUI& entry = root.AddComponent<ChecklistEntryUI>();
    entry.doneColor = look.done;
    ChecklistEntryUIView parts;
    // A root with a plain Transform has no size to set, so it is left as it is.
    if (auto* rect = dynamic_cast<RectTransform*>(&root.transform())) rect->SetSizeDelta(look.size);

    GameObject& bg = UIObject("BG", root.transform());
    Rect(bg).Stretch();
    Image& bgImage = Panel(bg, look.background, look.size.y * 0.5f);
    bgImage.raycastTarget = false;
    parts.bgImage = bgImage;

    GameObject& title = UIObject("Title", root.transform());
    // The right inset is 58 + 40 = 98. The ring spans 20 to 78 from the right edge, which leaves
    // 20 units between it and the longest title.
    Rect(title).Stretch(34, 0, look.check + 40, 0);
    Text& titleText = Label(title, "", 38.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    titleText.raycastTarget = false;
    titleText.SetAutoSize(true);
    titleText.SetAutoSizeRange(22.0f, 38.0f);
    parts.titleText = titleText;

    // An empty ring marks a step to do; the tick pops over it from twice its size.
    GameObject& slot = UIObject("CheckSlot", root.transform());
    Rect(slot).Place({1.0f, 0.5f}, {look.check, look.check}, {-(look.check * 0.5f + 20.0f), 0.0f});
    Panel(slot, Palette::TRACK, look.check * 0.5f).raycastTarget = false;
    GameObject& pop = UIObject("CheckPop", slot.transform());
    Rect(pop).Stretch();
    GameObject& check = UIObject("Checkmark", pop.transform());
    Rect(check).Stretch();
    Image& checkImage = Panel(check, Palette::MONEY, look.check * 0.5f);
    checkImage.raycastTarget = false;
    Text& tick = FillLabel("Glyph", check.transform(), IconGlyph("check"), 34.0f, Palette::TEXT_LIGHT);
    tick.SetFont(Font::Icons());
    tick.raycastTarget = false;
    parts.checkmarkImage = checkImage;

    BindOrAbort(entry, parts);
}

}  // namespace

void RegisterChecklistEntryTemplate() {
    Resources::Register(std::make_shared<Template<ChecklistEntryLook>>(ChecklistEntryUI::TEMPLATE_NAME,
                                                                       ChecklistEntryLook{}, BuildEntry));
}

ChecklistUI& BuildChecklist(Transform& canvas) {
    RegisterChecklistEntryTemplate();
    ConstructionScope scope;
    // Down the left, under the needs row; the card grows downwards with the day's lines.
    GameObject& card = UIObject(CHECKLIST, canvas);
    // The height of 0 is only a start, as the fitter sets it. The pivot on the top edge holds that
    // edge 520 below the canvas top, and x = 270 puts the left edge at 30.
    Rect(card).Place({0.0f, 1.0f}, {CARD_WIDTH, 0.0f}, {CARD_WIDTH * 0.5f + 30.0f, -520.0f}, {0.5f, 1.0f});
    ChecklistUI& checklist = card.AddComponent<ChecklistUI>();

    // The shadow and the face fill the card behind the lines, left out of the column.
    GameObject& shadow = UIObject("Shadow", card.transform());
    Rect(shadow).Stretch(0, -16, 0, 16);
    Panel(shadow, Palette::SHADOW, 44.0f, 36.0f).raycastTarget = false;
    shadow.AddComponent<LayoutElement>().ignoreLayout = true;
    GameObject& face = UIObject("Face", card.transform());
    Rect(face).Stretch();
    Panel(face, Palette::PANEL, 44.0f).raycastTarget = false;
    face.AddComponent<LayoutElement>().ignoreLayout = true;

    VerticalLayoutGroup& layout = card.AddComponent<VerticalLayoutGroup>();
    layout.padding = LayoutPadding{.left = PADDING, .right = PADDING, .top = PADDING, .bottom = PADDING};
    layout.spacing = SPACING;
    layout.childAlignment = TextAnchor::UpperCenter;
    // With control and expansion off, rows keep their own 440 by 86. Three rows give a card 3 * 86
    // + 2 * 12 + 2 * 20 = 322 high.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    card.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    checklist.entryPrefab = Resources::Load(ChecklistEntryUI::TEMPLATE_NAME);
    // The card itself is the container, so rows become siblings of Shadow and Face; both ignore
    // the layout and add nothing to the height.
    BindOrAbort(checklist, ChecklistUIView{.checklistContainer = card.transform()});
    return checklist;
}

}  // namespace Velmora::Content
