/*
 * Builds the top bar with three cards in the same place: one for revenue, one for experience and
 * the quest bar from the quest panel's code. Each card gets its own component and the parts bound
 * to it, and the TopUIHandler on the root receives all three cards together with the canvas group.
 * BuildTopBar opens the construction scope that the three card builders run in. It also moves the
 * needs row, if there is one, to just below the bar.
 */
#include "content/revenue_bar_view.h"

#include "content/needs_panel_view.h"
#include "content/quest_panel_view.h"
#include "content/top_bar_parts.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/level_ui_element.h"
#include "ui/revenue_level_bar_ui.h"
#include "ui/top_ui_handler.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

// In canvas pixels: the money counter ends 165 below the top.
constexpr float BAR_TOP = -180.0f;
constexpr Vector2 CARD_SIZE = TOP_BAR_CARD_SIZE;
constexpr float TRACK_HEIGHT = TOP_BAR_TRACK_HEIGHT;
constexpr float GAP_BELOW = 14.0f;
constexpr Color MUTED_TEXT = TOP_BAR_MUTED_TEXT;
constexpr Color LOST_REVENUE{1.0f, 0.66f, 0.62f, 1.0f};
constexpr Color STAR_GOLD{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color STAR_INSIDE{1.0f, 0.9f, 0.55f, 1.0f};

// Makes an empty label in the row along the card's top, 16 below the edge. x is the middle of the
// box, so a caller aligning to a side adds or subtracts half the width.
Text& RowLabel(const char* name, GameObject& bar, float x, float width, TextAnchor anchor, float size,
               Color color, bool bold) {
    GameObject& go = UIObject(name, bar.transform());
    Rect(go).Place({0.5f, 0.5f}, {width, 52.0f}, {x, CARD_SIZE.y * 0.5f - 16.0f - 26.0f});
    return Label(go, "", size, color, anchor, bold);
}

GameObject& BuildRevenueBar(Transform& parent) {
    GameObject& bar = TopBarCard("RevenueBar", parent);
    RevenueLevelBarUI& ui = bar.AddComponent<RevenueLevelBarUI>();
    RevenueLevelBarUIView parts;
    // Leaves 32 free at each side: the title's box, 640 wide, starts at the left margin, and the
    // revenue's, 320 wide, ends at the right one.
    const float inner = CARD_SIZE.x - 64.0f;
    parts.currentTitle = RowLabel("CurrentTitle", bar, -inner * 0.5f + 320.0f, 640.0f, TextAnchor::MiddleLeft, 40.0f,
                                  Palette::TEXT_DARK, true);
    parts.currentRevenue = RowLabel("CurrentRevenue", bar, inner * 0.5f - 160.0f, 320.0f, TextAnchor::MiddleRight,
                                    40.0f, Palette::MONEY, true);

    GameObject& track = TopBarTrack(bar);
    // Drawn before the main fill and so behind it: red shows only where it reaches further right
    // than the green.
    GameObject& red = UIObject("RedFill", track.transform());
    Rect(red).Stretch();
    parts.redFill = HorizontalFill(red, LOST_REVENUE, TRACK_HEIGHT * 0.5f);
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    parts.fill = HorizontalFill(fill, Palette::MONEY, TRACK_HEIGHT * 0.5f);

    // A clearance of 24 here, against 270 in the quest bar, so these labels can run under the
    // promote button.
    const TrackLabels labels = BuildTrackLabels(track, 24.0f, Palette::TEXT_DARK);
    parts.nextJobTitle = *labels.nextJobTitle;
    parts.promotionAvailableText = *labels.promotionAvailable;

    // Over the track's right end; the reveal rings it in from far out, then flashes it.
    const Vector2 buttonSize{250.0f, 80.0f};
    const Vector2 buttonAt{CARD_SIZE.x * 0.5f - 24.0f - buttonSize.x * 0.5f + 6.0f,
                           Rect(track).AnchoredPosition().y};
    // The order of the next three objects matters. The outline is 16 larger each way and lies
    // behind the button, so a rim of 8 shows around it. The flash has the button's size and lies
    // in front. Neither takes taps, so they still reach the button.
    GameObject& outline = UIObject("UpgradeOutline", bar.transform());
    Rect(outline).Place({0.5f, 0.5f}, buttonSize + Vector2(16, 16), buttonAt);
    Image& outlineImage = Panel(outline, Color::White(), (buttonSize.y + 16.0f) * 0.5f);
    outlineImage.raycastTarget = false;
    parts.promotionAvailableOutline = outlineImage;
    Button& button = PillButton("UpgradeButton", bar.transform(), IconGlyph("arrow-up") + " Promote", {0.5f, 0.5f},
                                buttonSize, buttonAt, Palette::ACCENT);
    parts.upgradeButton = button;
    GameObject& flash = UIObject("UpgradeFlash", bar.transform());
    Rect(flash).Place({0.5f, 0.5f}, buttonSize, buttonAt);
    Image& flashImage = Panel(flash, Color::White(), buttonSize.y * 0.5f);
    flashImage.raycastTarget = false;
    parts.promotionAvailableFill = flashImage;

    BindOrAbort(ui, parts);
    return bar;
}

GameObject& BuildXPBar(Transform& parent) {
    GameObject& bar = TopBarCard("XPBar", parent);
    LevelUIElement& ui = bar.AddComponent<LevelUIElement>();
    LevelUIElementView parts;
    const float starSize = 112.0f;
    // The star's middle: its left edge is 24 in from the card's, so the star covers 24 to 136.
    const float left = -CARD_SIZE.x * 0.5f + 24.0f + starSize * 0.5f;
    GameObject& star = UIObject("Star", bar.transform());
    Rect(star).Place({0.5f, 0.5f}, {starSize, starSize}, {left, 0.0f});
    parts.star = Panel(star, STAR_GOLD, starSize * 0.5f);
    parts.star->raycastTarget = false;
    GameObject& inside = UIObject("Interior", star.transform());
    // Smaller by 20, which leaves a gold rim of 10 all round.
    Rect(inside).Place({0.5f, 0.5f}, {starSize - 20.0f, starSize - 20.0f});
    parts.starInterior = Panel(inside, STAR_INSIDE, (starSize - 20.0f) * 0.5f);
    parts.starInterior->raycastTarget = false;
    GameObject& level = UIObject("Level", star.transform());
    Rect(level).Stretch();
    parts.levelText = Label(level, "1", 52.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);

    // The title and the track share this column. It starts 20 after the star, 156 in from the
    // card's left edge, and ends 24 before the right edge, so it is 180 narrower than the card.
    const float textLeft = left + starSize * 0.5f + 20.0f;
    const float width = CARD_SIZE.x * 0.5f - 24.0f - textLeft;
    GameObject& title = UIObject("JobTitle", bar.transform());
    Rect(title).Place({0.5f, 0.5f}, {width, 52.0f}, {textLeft + width * 0.5f, CARD_SIZE.y * 0.5f - 42.0f});
    parts.jobTitle = Label(title, "", 40.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);

    GameObject& track = UIObject("Track", bar.transform());
    Rect(track).Place({0.5f, 0.5f}, {width, TRACK_HEIGHT},
                      {textLeft + width * 0.5f, -CARD_SIZE.y * 0.5f + 20.0f + TRACK_HEIGHT * 0.5f});
    Panel(track, Palette::TRACK, TRACK_HEIGHT * 0.5f).raycastTarget = false;
    // The pale fill lies behind the solid one here and shows only where it is ahead. In the quest
    // bar it is the other way round: there FillFollow is the solid fill, in front of a pale Fill.
    GameObject& follow = UIObject("FillFollow", track.transform());
    Rect(follow).Stretch();
    parts.fillFollow = HorizontalFill(follow, Palette::ACCENT.WithAlpha(0.4f), TRACK_HEIGHT * 0.5f);
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    parts.fill = HorizontalFill(fill, Palette::ACCENT, TRACK_HEIGHT * 0.5f);
    GameObject& next = UIObject("NextJobTitle", track.transform());
    Rect(next).Stretch(24, 0, 24, 0);
    parts.nextJobTitle = Label(next, "", 32.0f, MUTED_TEXT, TextAnchor::MiddleCenter, true);

    BindOrAbort(ui, parts);
    return bar;
}

}  // namespace

TopUIHandler& BuildTopBar(Transform& canvas) {
    ConstructionScope scope;
    GameObject& root = UIObject(TOP_BAR, canvas);
    // Anchor and pivot are both at the top, so BAR_TOP is the distance from the canvas's top to
    // the bar's: 180, which is 15 below the money counter.
    Rect(root).Place({0.5f, 1.0f}, CARD_SIZE, {0.0f, BAR_TOP}, {0.5f, 1.0f});
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    TopUIHandler& handler = root.AddComponent<TopUIHandler>();
    GameObject& revenue = BuildRevenueBar(root.transform());
    GameObject& xp = BuildXPBar(root.transform());
    // Fills the same rectangle as the two cards before it. None of the three is switched off here;
    // the handler gets them all.
    GameObject& quest = BuildQuestBar(root.transform());
    BindOrAbort(handler, TopUIHandlerView{.revenueLevelContainer = revenue,
                                          .xpLevelContainer = xp,
                                          .questLevelContainer = quest,
                                          .group = group});

    // The needs row hangs under the bar rather than under the counter.
    if (Transform* needs = canvas.Find(NEEDS_PANEL)) {
        auto& rect = static_cast<RectTransform&>(*needs);
        // The needs panel must already be under the canvas, or it stays where it is later built.
        // Its x is kept; the new y is the bar's lower edge minus a gap of 14, so it follows when
        // the card's height or BAR_TOP changes.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, BAR_TOP - CARD_SIZE.y - GAP_BELOW});
    }
    return handler;
}

}  // namespace Velmora::Content
