/*
 * Builds the bottom panel in code: a row template registered by name, two work lists, the
 * furniture shop and the tabs, tied together by one UITabHandler. The builders create their
 * objects first, gather references to them in a view struct and bind that to the component that
 * drives them. Creation order matters, since later siblings draw over earlier ones. The template
 * has to be registered before the handler's row prefab is loaded under the same name.
 */
#include "content/task_list_view.h"

#include <memory>
#include <string>

#include "content/furniture_shop_view.h"
#include "content/needs_panel_view.h"
#include "content/productivity_bar_view.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "ui/custom_button_behaviour.h"
#include "ui/furniture_menu.h"
#include "ui/money_cost_ui_element.h"
#include "ui/tab_button.h"
#include "ui/task_element_ui.h"
#include "ui/ui_tab_handler.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr Color WORK_TAB_COLOR{1.0f, 0.98f, 0.95f, 1.0f};
constexpr Color FURNITURE_TAB_COLOR{0.99f, 0.93f, 0.86f, 1.0f};
constexpr Color ROW_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float PANEL_RADIUS = 44.0f;
// The reference canvas is 1080 wide: the panel keeps 16 either side of it.
constexpr float PANEL_WIDTH = 1048.0f;
constexpr float ROW_RADIUS = 26.0f;
constexpr Vector2 TAB_SIZE{300.0f, 100.0f};
// How far a tab reaches down behind (or over) the panel's top edge.
constexpr float TAB_TUCK = 22.0f;
// The button's left edge lies 290 + 12 = 302 from the row's right edge and the texts stop at 290 +
// 32 = 322, which leaves a gap of 20 between them.
constexpr float BUTTON_WIDTH = 290.0f;
// The badge is 68 wide and centred at 54, so it ends at 88 and the texts start 24 after it.
constexpr float TEXT_LEFT = 112.0f;

// Empty because rows are built alike; the template still needs a look type to hand to its builder.
struct TaskEntryLook {};

// Fills the template's root with one row. The children are made back to front: shadow, background,
// texts, the dimming cover, the button, then the level lock over everything. Texts and colours set
// here are starting values; the bound element gets references to the parts that change.
void BuildTaskEntry(GameObject& root, const TaskEntryLook&) {
    if (auto* rect = dynamic_cast<RectTransform*>(&root.transform())) rect->SetSizeDelta({0.0f, 96.0f});
    LayoutElement& layout = root.AddComponent<LayoutElement>();
    // The minimum keeps a row usable in a full list, and the equal flexible weight makes the rows
    // share the height that is left over.
    layout.minHeight = 80.0f;
    layout.flexibleHeight = 1.0f;
    TaskElementUI& element = root.AddComponent<TaskElementUI>();
    element.colorForNeed = NeedColor;
    TaskElementUIView parts;

    GameObject& shadow = UIObject("Shadow", root.transform());
    // The insets run left, bottom, right, top; the negative bottom one lets the shadow show 6
    // below the row.
    Rect(shadow).Stretch(2, -6, 2, 2);
    Panel(shadow, Palette::SHADOW.WithAlpha(0.18f), ROW_RADIUS, 10).raycastTarget = false;
    GameObject& bg = UIObject("BG", root.transform());
    Rect(bg).Stretch();
    parts.bg = Panel(bg, ROW_COLOR, ROW_RADIUS);

    // The need the task drains, as a coloured badge at the row's start.
    GameObject& badge = UIObject("NeedIcon", root.transform());
    Rect(badge).Place({0.0f, 0.5f}, {68.0f, 68.0f}, {54.0f, 0.0f});
    Image& badgeImage = Panel(badge, Palette::ACCENT, 34.0f);
    badgeImage.raycastTarget = false;
    parts.needIcon = badgeImage;
    GameObject& glyph = UIObject("Glyph", badge.transform());
    Rect(glyph).Stretch();
    Text& glyphText = Label(glyph, "", 36.0f, Palette::TEXT_LIGHT);
    // Uses the icon font, so the string put here later must be an icon's glyph and not ordinary
    // text.
    glyphText.SetFont(Font::Icons());
    parts.needIconGlyph = glyphText;

    // Name and level on the top line, the tick's progress in the middle, pay and tick time below.
    const float right = BUTTON_WIDTH + 32.0f;
    GameObject& name = UIObject("Name", root.transform());
    Rect(name).SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    Rect(name).SetPivot({0.0f, 0.5f});
    // The name stops 322 + 110 = 432 from the right edge. The level below takes the stretch from
    // 426 to 322, so a long name ends 6 short of it.
    SetOffsets(Rect(name), TEXT_LEFT, 0.0f, -(right + 110.0f), 2.0f);
    parts.taskNameText = LineLabel(name, "", 32.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    GameObject& level = UIObject("Level", root.transform());
    Rect(level).SetAnchors({1.0f, 0.5f}, {1.0f, 1.0f});
    Rect(level).SetPivot({1.0f, 0.5f});
    SetOffsets(Rect(level), -(right + 104.0f), 0.0f, -right, 2.0f);
    parts.taskLevelText = LineLabel(level, "LVL1", 28.0f, Palette::ACCENT, TextAnchor::MiddleRight, true);

    GameObject& track = UIObject("ProgressTrack", root.transform());
    Rect(track).SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // From 5 below the middle line to 9 above it the track is 14 high, so a radius of 7 gives it
    // fully round ends.
    SetOffsets(Rect(track), TEXT_LEFT, -5.0f, -right, 9.0f);
    Panel(track, Palette::TRACK, 7.0f).raycastTarget = false;
    GameObject& fill = UIObject("ProgressFill", track.transform());
    Rect(fill).Stretch();
    Image& fillImage = Panel(fill, Palette::MONEY, 7.0f);
    fillImage.raycastTarget = false;
    // A filled image is cut off at its fill amount instead of being resized, so the rect can stay
    // stretched over the whole track while progress changes.
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(ImageFillMethod::Horizontal);
    fillImage.SetFillOrigin(FillOrigin::LEFT);
    fillImage.SetFillAmount(0.0f);
    parts.progressFill = fillImage;

    GameObject& money = UIObject("Money", root.transform());
    // Money has the left half of the row and time the right. In a row 1048 - 32 = 1016 wide each
    // half is 508; after the insets money keeps 508 - 112 = 396 and time 508 - 322 = 186.
    Rect(money).SetAnchors({0.0f, 0.0f}, {0.5f, 0.5f});
    SetOffsets(Rect(money), TEXT_LEFT, -2.0f, 0.0f, -8.0f);
    parts.moneyText = LineLabel(money, "$0", 28.0f, Palette::MONEY, TextAnchor::MiddleLeft, true);
    GameObject& time = UIObject("Time", root.transform());
    Rect(time).SetAnchors({0.5f, 0.0f}, {1.0f, 0.5f});
    SetOffsets(Rect(time), 0.0f, -2.0f, -right, -8.0f);
    parts.timeText =
        LineLabel(time, "", 26.0f, Palette::TEXT_DARK.WithAlpha(0.7f), TextAnchor::MiddleRight, false);

    // Dims the row's texts while the task is still to be unlocked; the button stays bright.
    GameObject& cover = UIObject("DisabledCover", root.transform());
    // Ends 322 - 16 = 306 from the right edge, 4 short of the button. It is made after the texts,
    // so it lies over them.
    Rect(cover).Stretch(0, 0, right - 16.0f, 0);
    Panel(cover, ROW_COLOR.WithAlpha(0.55f), ROW_RADIUS).raycastTarget = false;
    cover.SetActive(false);
    parts.disabledCover = cover;

    // The unlock or upgrade button: what it does above, the price on a chip below.
    GameObject& buttonObject = UIObject(TASK_ENTRY_BUTTON, root.transform());
    Rect(buttonObject).SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    Rect(buttonObject).SetPivot({1.0f, 0.5f});
    SetOffsets(Rect(buttonObject), -(BUTTON_WIDTH + 12.0f), 10.0f, -12.0f, -10.0f);
    // The face keeps taking taps; the flash, chip and overlay images above it are switched off as
    // tap targets so they don't block it.
    Image& face = Panel(buttonObject, Palette::ACCENT, 30.0f);
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = face;
    parts.button = button;
    GameObject& flash = UIObject("UpgradeFill", buttonObject.transform());
    Rect(flash).Stretch();
    Image& flashImage = Panel(flash, Color::White(), 30.0f);
    flashImage.raycastTarget = false;
    // Only the image is disabled here, not its object, so enabling the image is enough to show the
    // flash.
    flashImage.SetEnabled(false);
    parts.upgradeFill = flashImage;
    // The label and the price chip share one parent because the hold behaviour is given a single
    // transform as the button's contents.
    GameObject& contents = UIObject("Contents", buttonObject.transform());
    Rect(contents).Stretch();
    GameObject& subtext = UIObject("Subtext", contents.transform());
    Rect(subtext).SetAnchors({0.0f, 0.55f}, {1.0f, 1.0f});
    SetOffsets(Rect(subtext), 8.0f, 0.0f, -8.0f, 0.0f);
    parts.buttonSubtext = Label(subtext, "Unlock", 26.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    GameObject& chip = UIObject("Cost", contents.transform());
    Rect(chip).SetAnchors({0.5f, 0.0f}, {0.5f, 0.55f});
    Rect(chip).SetPivot({0.5f, 0.5f});
    // Reaches 145 - 18 = 127 to either side of the middle, so the chip is 254 wide and stays 18
    // clear of the button's sides.
    SetOffsets(Rect(chip), -(BUTTON_WIDTH * 0.5f - 18.0f), 8.0f, BUTTON_WIDTH * 0.5f - 18.0f, 0.0f);
    Image& chipImage = Panel(chip, Color::White(), 18.0f);
    chipImage.raycastTarget = false;
    CanvasGroup& chipGroup = chip.AddComponent<CanvasGroup>();
    MoneyCostUIElement& cost = chip.AddComponent<MoneyCostUIElement>();
    cost.cannotAffordColor = Palette::WARNING;
    GameObject& costLabel = UIObject("Text", chip.transform());
    Rect(costLabel).Stretch(8, 0, 8, 0);
    Text& costText = Label(costLabel, "<sprite=0 tint=1>0", 28.0f, Palette::MONEY, TextAnchor::MiddleCenter, true);
    BindOrAbort(cost, MoneyCostUIElementView{.imageBG = chipImage, .canvasGroup = chipGroup, .costText = costText});
    parts.costUIElement = cost;
    // Made after the contents, so when enabled it darkens the label and the price along with the
    // face.
    GameObject& overlay = UIObject("PressOverlay", buttonObject.transform());
    Rect(overlay).Stretch();
    Image& overlayImage = Panel(overlay, Color(0.0f, 0.0f, 0.0f, 0.16f), 30.0f);
    overlayImage.raycastTarget = false;
    overlayImage.SetEnabled(false);
    CustomButtonBehaviour& hold = buttonObject.AddComponent<CustomButtonBehaviour>();
    BindOrAbort(hold, CustomButtonBehaviourView{.buttonFillOverlay = overlayImage, .contents = contents.transform()});
    parts.upgradeButton = hold;

    // A task of a later job waits under this; it takes the row's taps, so the button does nothing.
    GameObject& lock = UIObject("LevelLockCover", root.transform());
    Rect(lock).Stretch();
    // Unlike the dimming cover, this panel stays a tap target; turning that off would let taps
    // through to the button beneath.
    Panel(lock, Palette::TEXT_DARK.WithAlpha(0.82f), ROW_RADIUS);
    GameObject& lockLabel = UIObject("Label", lock.transform());
    // The label spans -330 to 230 around the middle and is right-aligned; the number starts at 302
    // - 60 = 242 and is left-aligned. The two read as one line with a gap of 12, however many
    // digits the level has.
    Rect(lockLabel).Place({0.5f, 0.5f}, {560.0f, 60.0f}, {-50.0f, 0.0f});
    Label(lockLabel, IconGlyph("star") + "  Unlocks at level", 32.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleRight,
          true);
    GameObject& lockLevel = UIObject("UnlockLevel", lock.transform());
    Rect(lockLevel).Place({0.5f, 0.5f}, {120.0f, 60.0f}, {302.0f, 0.0f});
    parts.unlockLevelText = Label(lockLevel, "1", 38.0f, Palette::ACCENT, TextAnchor::MiddleLeft, true);
    lock.SetActive(false);
    parts.levelLockCover = lock;

    // Comes last, once the parts above have been filled in.
    BindOrAbort(element, parts);
}

// Places a tab by its lower left corner, x along the row. The row lies on the panel's top edge, so
// a y of -TAB_TUCK sinks the tab's foot 22 below that edge, leaving 78 of its 100 showing above
// it.
TabButton& BuildTab(const char* name, Transform& parent, const char* icon, const char* title, float x, Color color) {
    GameObject& tab = UIObject(name, parent);
    Rect(tab).Place({0.0f, 0.0f}, TAB_SIZE, {x, -TAB_TUCK}, {0.0f, 0.0f});
    Panel(tab, color, 32.0f);
    GameObject& outline = UIObject("Outline", tab.transform());
    Rect(outline).Place({0.5f, 1.0f}, {TAB_SIZE.x * 0.5f, 8.0f}, {0.0f, -10.0f});
    Image& outlineImage = Panel(outline, Palette::ACCENT, 4.0f);
    outlineImage.raycastTarget = false;
    GameObject& label = UIObject("Label", tab.transform());
    // The bottom inset leaves out the tucked-in foot, so the title is centred on the part that
    // stands above the panel.
    Rect(label).Stretch(0, TAB_TUCK, 0, 8);
    Text& text = Label(label, IconGlyph(icon) + "  " + title, 38.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);
    (void)text;
    TabButton& button = tab.AddComponent<TabButton>();
    BindOrAbort(button, TabButtonView{.outline = outline.transform(), .outlineImage = outlineImage});
    return button;
}

// A row of tabs along the panel's top edge.
Transform& TabRow(const char* name, Transform& panel) {
    GameObject& row = UIObject(name, panel);
    Rect(row).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Rect(row).SetPivot({0.5f, 0.0f});
    // With both vertical anchors at the top and no offsets the row has no height: it is a line
    // along the panel's edge from which the tabs stand up.
    SetOffsets(Rect(row), 0.0f, 0.0f, 0.0f, 0.0f);
    return row.transform();
}

// The work tab's content; `strip` reserves room above the rows (the productivity bar's).
GameObject& WorkContainer(const char* name, Transform& panel, float top, float strip, Transform*& list) {
    GameObject& container = UIObject(name, panel);
    Rect(container).Stretch(16, 16, 16, top);
    GameObject& listObject = UIObject("List", container.transform());
    // With a strip of 0 the rows fill the whole container.
    Rect(listObject).Stretch(0, 0, 0, strip);
    VerticalLayoutGroup& column = listObject.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10.0f;
    column.childControlWidth = true;
    // The column sets the rows' heights itself, so the height of 96 a row starts with gives way to
    // its share of the list.
    column.childControlHeight = true;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = true;
    // The container is what gets shown or hidden, while rows are parented to the list inside it,
    // so the caller needs both.
    list = &listObject.transform();
    return container;
}

}  // namespace

void RegisterTaskElementTemplate() {
    Resources::Register(
        std::make_shared<Template<TaskEntryLook>>(TaskElementUI::TEMPLATE_NAME, TaskEntryLook{}, BuildTaskEntry));
}

UITabHandler& BuildTaskListPanel(Transform& canvas) {
    // Has to run before the Load further down, which looks the template up by name.
    RegisterTaskElementTemplate();
    // Holds back waking until the function returns. The handler fills its list as it starts, so
    // its view, row prefab and shop must be in place by then.
    ConstructionScope scope;
    GameObject& panel = UIObject(TASK_PANEL, canvas);
    // A phone's width on every window: on a wide one a full-width list would spread its few words
    // across the screen.
    Rect(panel).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // With the pivot on the bottom edge, a change of height moves the top edge while the foot
    // stays 24 above the canvas's bottom.
    Rect(panel).SetPivot({0.5f, 0.0f});
    Rect(panel).SetSizeDelta({PANEL_WIDTH, UITabHandler::WORK_HEIGHT});
    Rect(panel).SetAnchoredPosition({0.0f, 24.0f});
    // Its own canvas, so a minigame can take the whole panel off the screen and out of reach.
    panel.AddComponent<Canvas>();

    // Made before the background, so an unselected tab's foot is hidden behind the panel. The
    // selected row is made after the contents, so its tab lies over the edge and looks joined to
    // the panel.
    Transform& otherTabs = TabRow("OtherTabs", panel.transform());
    GameObject& shadow = UIObject("Shadow", panel.transform());
    Rect(shadow).Stretch(-4, -14, -4, 2);
    Panel(shadow, Palette::SHADOW, PANEL_RADIUS, 30).raycastTarget = false;
    GameObject& bg = UIObject("Background", panel.transform());
    Rect(bg).Stretch();
    // Takes the taps that miss the entries, so a tap on the panel never reaches the desk behind it.
    Image& bgImage = Panel(bg, WORK_TAB_COLOR, PANEL_RADIUS);

    // WorkContainer sets both pointers before they are dereferenced for the view.
    Transform* list = nullptr;
    Transform* listWithProductivity = nullptr;
    // Below the selected tab's tucked-in foot.
    const float top = TAB_TUCK + 12.0f;
    GameObject& work = WorkContainer("WorkTasks", panel.transform(), top, 0.0f, list);
    // The questSystem groups' taller tab: the productivity bar takes the extra room above the rows.
    const float strip = UITabHandler::WORK_HEIGHT_WITH_PRODUCTIVITY - UITabHandler::WORK_HEIGHT;
    // A panel of the productivity height is taller by exactly the strip, so the rows here get the
    // same room as in the plain list.
    GameObject& workWithProductivity =
        WorkContainer("WorkTasksWithProductivity", panel.transform(), top, strip, listWithProductivity);
    GameObject& barSlot = UIObject("ProductivitySlot", workWithProductivity.transform());
    Rect(barSlot).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Rect(barSlot).SetPivot({0.5f, 1.0f});
    // 10 less than the strip, which keeps a gap between the bar and the first row.
    Rect(barSlot).SetSizeDelta({0.0f, strip - 10.0f});
    Rect(barSlot).SetAnchoredPosition({0.0f, 0.0f});
    BuildProductivityBar(barSlot.transform());
    FurnitureMenu& shop = BuildFurnitureShop(panel.transform(), top);

    Transform& selectedTab = TabRow("SelectedTab", panel.transform());
    // The work tab is built straight into the selected row and the furniture tab into the other,
    // so the panel opens looking as if Work was chosen. Work spans 40 to 340 and Furniture starts
    // at 40 + 300 + 20 = 360.
    TabButton& workTab = BuildTab(WORK_TAB_NAME, selectedTab, "briefcase", "Work", 40.0f, WORK_TAB_COLOR);
    TabButton& furnitureTab =
        BuildTab(FURNITURE_TAB_NAME, otherTabs, "home", "Furniture", 40.0f + TAB_SIZE.x + 20.0f, FURNITURE_TAB_COLOR);

    UITabHandler& handler = panel.AddComponent<UITabHandler>();
    BindOrAbort(handler, UITabHandlerView{.workListParent = *list,
                                          .workListParentWithProductivity = *listWithProductivity,
                                          .workTaskContainer = work,
                                          .workTaskContainerWithProductivity = workWithProductivity,
                                          .furnitureContainer = shop.gameObject(),
                                          .workTaskTab = workTab,
                                          .furnitureTab = furnitureTab,
                                          .bg = bgImage,
                                          .selectedTabParent = selectedTab,
                                          .bgTabParent = otherTabs,
                                          .container = Rect(panel)});
    // Set after the bind but still inside the scope, so both are there before the handler wakes.
    handler.workEntryPrefab = Resources::Load(TaskElementUI::TEMPLATE_NAME);
    handler.furnitureMenu = shop;
    return handler;
}

}  // namespace Velmora::Content
