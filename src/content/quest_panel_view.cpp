/*
 * Builds the quest bar for the top bar and the card that lists the level's quests, and registers
 * the templates both spawn from. BuildQuestBar makes the job title, a track with two fills and
 * dividers, and the promote button, and binds them to a QuestLevelContainer. BuildQuestPanel makes
 * an empty card and hands its list to a QuestUIContainer as the place for the entries. A QuestGrid
 * on the panel's root watches that list and, when the number of entries changes, places them,
 * resizes the card and moves the desk hint.
 */
#include "content/quest_panel_view.h"

#include <algorithm>
#include <memory>

#include "content/idle_screen.h"
#include "content/top_bar_parts.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/idle_mode_only.h"
#include "ui/quest_entry_ui.h"
#include "ui/quest_level_container.h"
#include "ui/quest_ui_container.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

// The top bar's card, as the revenue bar draws it.
constexpr Vector2 BAR_SIZE = TOP_BAR_CARD_SIZE;
constexpr float TRACK_HEIGHT = TOP_BAR_TRACK_HEIGHT;
constexpr Color GHOST_FILL{0.24f, 0.75f, 0.35f, 0.35f};
constexpr Color DIVIDER{1.0f, 0.98f, 0.95f, 1.0f};
constexpr float DIVIDER_WIDTH = 8.0f;

// The card above the bottom panel (whose tabs end 504 above the canvas's bottom in quest groups).
constexpr float CARD_WIDTH = 1000.0f;
// Leaves 12 free above the tabs, which end at 504. The card's lower edge stays here while its top
// moves with the number of rows.
constexpr float CARD_BOTTOM = 516.0f;
constexpr float CARD_PADDING = 12.0f;
constexpr float ENTRY_HEIGHT = 56.0f;
constexpr float ENTRY_GAP = 8.0f;
constexpr float HINT_GAP = 10.0f;

struct QuestEntryLook {
    Color background{1.0f, 1.0f, 1.0f, 1.0f};
    Color fill = Palette::MONEY;
    Vector2 pill{112.0f, 40.0f};
};

// Runs for each entry spawned from the template. It builds the parts under the given root and
// binds them last, with both texts still empty.
void BuildEntry(GameObject& root, const QuestEntryLook& look) {
    QuestEntryUI& entry = root.AddComponent<QuestEntryUI>();
    QuestEntryUIView parts;
    GameObject& bg = UIObject("BG", root.transform());
    Rect(bg).Stretch();
    parts.bg = Panel(bg, look.background, ENTRY_HEIGHT * 0.5f);
    parts.bg->raycastTarget = false;

    GameObject& title = UIObject(QUEST_ENTRY_TITLE, root.transform());
    // The right inset is 112 + 26 = 138. The pill covers 121 to 9 in from the right edge, so a
    // long title stops 17 short of it, after shrinking from 28 to 20 if it must.
    Rect(title).Stretch(24, 0, look.pill.x + 26, 0);
    Text& titleText = LineLabel(title, "", 28.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    titleText.SetAutoSize(true);
    titleText.SetAutoSizeRange(20.0f, 28.0f);
    parts.titleText = titleText;

    // The count sits on a small pill of its own, which the fill grows across.
    GameObject& pill = UIObject("Pill", root.transform());
    Rect(pill).Place({1.0f, 0.5f}, look.pill, {-(look.pill.x * 0.5f + 9.0f), 0.0f});
    Panel(pill, Palette::TRACK, look.pill.y * 0.5f).raycastTarget = false;
    GameObject& fill = UIObject("Fill", pill.transform());
    Rect(fill).Stretch();
    parts.fill = HorizontalFill(fill, look.fill, look.pill.y * 0.5f);
    GameObject& progress = UIObject("Progress", pill.transform());
    Rect(progress).Stretch();
    Text& progressText = LineLabel(progress, "", 26.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);
    progressText.SetWarmCharacters("0123456789/DONE");
    parts.progressText = progressText;
    BindOrAbort(entry, parts);
}

void BuildDivider(GameObject& root, const Color&) {
    auto& rect = static_cast<RectTransform&>(root.transform());
    rect.SetPivot({0.5f, 0.5f});
    // Both anchors share one x and span the full height, so the size below means 8 wide and as
    // tall as the track. Moving the divider along the track takes only a new anchor x.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta({DIVIDER_WIDTH, 0.0f});
    Image& line = Panel(root, DIVIDER, 0.0f);
    line.raycastTarget = false;
    line.SetEnabled(false);
}

// Lays the entries out two to a row (an odd last one alone across the card), sizes the card to its
// rows and keeps the desk hint just above it. It works only when the list changes.
class QuestGrid : public Component {
public:
    Ref<RectTransform> card;
    Ref<RectTransform> list;
    Ref<RectTransform> hint;
    // The hint's height before the grid touched it; the hint never goes below this, however short
    // the card is.
    float hintRestY = 0.0f;

protected:
    // Runs late in the frame, after the updates that may add or remove entries. It counts the
    // living children first and returns if that number was already laid out.
    void LateUpdate() override {
        if (!card || !list) return;
        int count = 0;
        for (int i = 0; i < list->ChildCount(); ++i) {
            // An entry marked for destruction can still be a child here. Counting it would leave a
            // hole in the grid, so both loops skip it.
            Transform* child = list->GetChild(i);
            if (child != nullptr && !child->gameObject().IsDestroyPending()) ++count;
        }
        if (count == laidOut) return;
        laidOut = count;
        const int rows = (count + 1) / 2;
        // Three entries take two rows: 24 of padding + 112 of entries + 8 of gap = 144. With no
        // entries the height is 0 and the card is switched off.
        const float height = rows > 0 ? 2.0f * CARD_PADDING + rows * ENTRY_HEIGHT + (rows - 1) * ENTRY_GAP : 0.0f;
        card->SetSizeDelta({CARD_WIDTH, height});
        card->gameObject().SetActive(count > 0);
        const float inner = CARD_WIDTH - 2.0f * CARD_PADDING;
        const float half = (inner - ENTRY_GAP) * 0.5f;
        int placed = 0;
        for (int i = 0; i < list->ChildCount(); ++i) {
            Transform* child = list->GetChild(i);
            if (child == nullptr || child->gameObject().IsDestroyPending()) continue;
            auto* rect = dynamic_cast<RectTransform*>(child);
            if (rect == nullptr) continue;
            const int row = placed / 2;
            const int column = placed % 2;
            // True only for a last entry that opens a row, such as the third of three; it then
            // gets the full inner width.
            const bool alone = column == 0 && placed == count - 1;
            const float width = alone ? inner : half;
            // Inner width 976 gives halves of 484 centred at -246 and 246, which leaves 8 between
            // them. Below, y counts down from the card's top: -40 for the first row, -104 for the
            // second.
            const float x = alone ? 0.0f : (column == 0 ? -(half + ENTRY_GAP) * 0.5f : (half + ENTRY_GAP) * 0.5f);
            const float y = -CARD_PADDING - row * (ENTRY_HEIGHT + ENTRY_GAP) - ENTRY_HEIGHT * 0.5f;
            rect->Place({0.5f, 1.0f}, {width, ENTRY_HEIGHT}, {x, y});
            ++placed;
        }
        if (hint) {
            // Puts the hint's lower edge 10 above the card: for two rows, at 516 + 144 + 10 = 670.
            // Half its own height is added because its position is that of its middle.
            const float above = CARD_BOTTOM + height + HINT_GAP + hint->SizeDelta().y * 0.5f;
            hint->SetAnchoredPosition({hint->AnchoredPosition().x, std::max(hintRestY, above)});
        }
    }

private:
    // No real count equals -1, so the first pass always runs, and an empty list hides the card at
    // once.
    int laidOut = -1;
};

}  // namespace

// Both builders call this, so either works without the other having run first.
void RegisterQuestTemplates() {
    Resources::Register(
        std::make_shared<Template<QuestEntryLook>>(QuestEntryUI::TEMPLATE_NAME, QuestEntryLook{}, BuildEntry));
    Resources::Register(std::make_shared<Template<Color>>("QuestBarDivider", DIVIDER, BuildDivider));
}

GameObject& BuildQuestBar(Transform& parent) {
    RegisterQuestTemplates();
    GameObject& bar = TopBarCard("QuestBar", parent);
    QuestLevelContainer& ui = bar.AddComponent<QuestLevelContainer>();
    QuestLevelContainerView parts;

    // Leaves a margin of 32 on each side. The title starts at the left margin and the caption ends
    // at the right one; both boxes are 52 tall and start 16 below the card's top.
    const float inner = BAR_SIZE.x - 64.0f;
    GameObject& title = UIObject("JobTitle", bar.transform());
    Rect(title).Place({0.5f, 0.5f}, {640.0f, 52.0f}, {-inner * 0.5f + 320.0f, BAR_SIZE.y * 0.5f - 42.0f});
    parts.jobTitle = Label(title, "", 40.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    GameObject& caption = UIObject("Caption", bar.transform());
    Rect(caption).Place({0.5f, 0.5f}, {320.0f, 52.0f}, {inner * 0.5f - 160.0f, BAR_SIZE.y * 0.5f - 42.0f});
    LineLabel(caption, IconGlyph("trophy") + "  Quests", 34.0f, Palette::MONEY, TextAnchor::MiddleRight, true);

    GameObject& track = TopBarTrack(bar);
    // The share just reached shows at once, lightly; the solid fill slides after it.
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    parts.fill = HorizontalFill(fill, GHOST_FILL, TRACK_HEIGHT * 0.5f);
    GameObject& follow = UIObject("FillFollow", track.transform());
    Rect(follow).Stretch();
    parts.fillFollow = HorizontalFill(follow, Palette::MONEY, TRACK_HEIGHT * 0.5f);

    // Added after both fills and before the labels, so the dividers draw over the fills and under
    // the text.
    GameObject& dividers = UIObject("Dividers", track.transform());
    Rect(dividers).Stretch();
    GameObject& first = Resources::Load("QuestBarDivider")->Spawn(&dividers.transform());
    // The first divider is spawned here, still invisible, and bound as a part; the template itself
    // goes to dividerCopy for making more.
    parts.dividerPrefab = *first.GetComponent<Image>();
    ui.dividerCopy = Resources::Load("QuestBarDivider");

    // The promotion text keeps clear of the Promote button over the track's right end.
    const TrackLabels labels = BuildTrackLabels(track, 270.0f, Palette::TEXT_LIGHT);
    parts.nextJobTitle = *labels.nextJobTitle;
    parts.promotionAvailableText = *labels.promotionAvailable;

    const Vector2 buttonSize{250.0f, 80.0f};
    // The button covers 268 to 18 in from the card's right edge, at the track's height. The 270
    // given to the track labels above comes from this, so change them together.
    const Vector2 buttonAt{BAR_SIZE.x * 0.5f - 24.0f - buttonSize.x * 0.5f + 6.0f, Rect(track).AnchoredPosition().y};
    parts.levelUpButton = PillButton("LevelUpButton", bar.transform(), IconGlyph("arrow-up") + " Promote",
                                     {0.5f, 0.5f}, buttonSize, buttonAt, Palette::ACCENT);
    BindOrAbort(ui, parts);
    return bar;
}

QuestUIContainer& BuildQuestPanel(Transform& canvas) {
    RegisterQuestTemplates();
    ConstructionScope scope;
    GameObject& root = UIObject(QUEST_PANEL, canvas);
    Rect(root).Stretch();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    QuestUIContainer& panel = root.AddComponent<QuestUIContainer>();

    // The card steps aside while the shop shows the room, as the desk hint does.
    GameObject& card = UIObject("Card", root.transform());
    // The bottom pivot makes the card grow upwards from CARD_BOTTOM. The height starts at 0 and is
    // set by the grid.
    Rect(card).Place({0.5f, 0.0f}, {CARD_WIDTH, 0.0f}, {0.0f, CARD_BOTTOM}, {0.5f, 0.0f});
    card.AddComponent<IdleModeOnly>().hideInFurnitureShop = true;
    GameObject& shadow = UIObject("Shadow", card.transform());
    // Equal and opposite insets shift the shadow by 14 without resizing it. Shadow, face and list
    // all stretch, so the grid only has to size the card.
    Rect(shadow).Stretch(0, -14, 0, 14);
    Panel(shadow, Palette::SHADOW, 40.0f, 32.0f).raycastTarget = false;
    GameObject& face = UIObject("Face", card.transform());
    Rect(face).Stretch();
    Panel(face, Palette::PANEL, 40.0f).raycastTarget = false;
    GameObject& list = UIObject("List", card.transform());
    Rect(list).Stretch();

    // Sits on the root, not on the card: the grid switches the card off when the list is empty and
    // must keep running to switch it on again.
    QuestGrid& grid = root.AddComponent<QuestGrid>();
    grid.card = Rect(card);
    grid.list = Rect(list);
    // The hint has to be under the canvas before this call to be lifted. Without it the grid still
    // lays out the card.
    if (Transform* hint = canvas.Find("TapHint")) {
        grid.hint = static_cast<RectTransform&>(*hint);
        grid.hintRestY = grid.hint->AnchoredPosition().y;
    }

    panel.questPrefab = Resources::Load(QuestEntryUI::TEMPLATE_NAME);
    BindOrAbort(panel, QuestUIContainerView{.container = list.transform(), .group = group});
    return panel;
}

}  // namespace Velmora::Content
