/*
 * Tests the automatic layout of interface rectangles: groups that stack their children in a column
 * or a row, and fitters that size an element from its content. A test builds a small tree under
 * the scene's root, sets fields on the groups and layout elements, and calls scene.ui.Refresh(),
 * which measures and places the tree before any expected rectangle is compared. After changing
 * something, a test refreshes again before it checks the result. Y grows upwards, so a column
 * fills from its highest y down.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;
using UITest::ExpectRect;

namespace {
// The size survives only on an axis the group does not control; where the group controls both,
// tests pass {1, 1} and the layout overwrites it. The Image makes the row a graphic, so it can
// show up in RebuiltGraphicCount().
RectTransform& AddRow(Transform& parent, const char* name, Vector2 size) {
    RectTransform& row = UITest::AddElement(name, parent, {0, 0, size.x, size.y});
    row.gameObject().AddComponent<Image>();
    return row;
}

// The -1 defaults mean "not set": in the row test such a child takes no share of the spare width,
// and its minimum counts as zero.
LayoutElement& Wants(RectTransform& rect, float preferredWidth, float flexibleWidth = -1,
                     float minWidth = -1) {
    auto& element = rect.gameObject().AddComponent<LayoutElement>();
    element.preferredWidth = preferredWidth;
    element.flexibleWidth = flexibleWidth;
    element.minWidth = minWidth;
    return element;
}
}  // namespace

TEST(UiLayoutGroup, AColumnPadsAndSpacesItsRowsAndSkipsInactiveOnes) {
    UITest::Scene scene;
    RectTransform& list = UITest::AddElement("List", scene.Root(), {100, 100, 400, 600});  // top at 700
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // Leaves an inner width of 400 - 10 - 20 = 370 starting at x = 110, and puts the top of the
    // first row at 700 - 30 = 670.
    column.padding = {10, 20, 30, 40};  // left, right, top, bottom
    column.spacing = 5;
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    RectTransform& a = AddRow(list, "A", {50, 100});
    RectTransform& spacer = UITest::AddElement("Spacer", list, {0, 0, 10, 20});  // no interface components
    RectTransform& b = AddRow(list, "B", {50, 50});
    RectTransform& c = AddRow(list, "C", {50, 80});
    scene.ui.Refresh();

    // Widths are controlled and expanded to the padded width; heights are the rows' own.
    ExpectRect(a.WorldRect(), {110, 570, 370, 100});
    // Each row ends 5 below the one before: 570 - 5 - 20 = 545, then 545 - 5 - 50 = 490, then 490
    // - 5 - 80 = 405. The spacer takes a slot although it has nothing but its rectangle.
    ExpectRect(spacer.WorldRect(), {110, 545, 370, 20});
    ExpectRect(b.WorldRect(), {110, 490, 370, 50});
    ExpectRect(c.WorldRect(), {110, 405, 370, 80});
    // Four rows have three gaps between them, and the padding counts at both ends: 335 in all.
    EXPECT_FLOAT_EQ(column.Sizes(RectAxis::Vertical).preferred, 30 + 100 + 20 + 50 + 80 + 3 * 5 + 40);

    spacer.gameObject().SetActive(false);
    b.gameObject().SetActive(false);
    scene.ui.Refresh();
    // An inactive row gives up its gap as well as its height, so C follows A directly: 570 - 5 -
    // 80 = 485.
    ExpectRect(c.WorldRect(), {110, 485, 370, 80});

    spacer.gameObject().SetActive(true);  // switched back on unannounced: it takes its place again
    scene.ui.Refresh();
    ExpectRect(spacer.WorldRect(), {110, 545, 370, 20});
    ExpectRect(c.WorldRect(), {110, 460, 370, 80});
}

TEST(UiLayoutGroup, ARowSharesItsWidthByMinimumPreferredAndFlexibleSizes) {
    UITest::Scene scene;
    RectTransform& bar = UITest::AddElement("Bar", scene.Root(), {0, 0, 500, 100});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    // Off, so that spare width goes only to a child with a flexible width. The height settings
    // keep their defaults, which stretch each child to the bar's 100.
    row.childForceExpandWidth = false;
    RectTransform& a = AddRow(bar, "A", {1, 1});
    RectTransform& b = AddRow(bar, "B", {1, 1});
    RectTransform& c = AddRow(bar, "C", {1, 1});
    Wants(a, 100);
    Wants(b, 200, 1);
    Wants(c, 50, -1, 50);

    // The expected child widths for one bar width. Two gaps take 20, so at 500 the children share
    // 480: 130 more than the preferred 350, which makes b 200 + 130 = 330. At 200 they share 180:
    // 50 covers c's minimum, and the remaining 130 is 130/300 of the way from the minimum total of
    // 50 to 350, so a gets about 43.3 and b about 86.7.
    struct Case {
        float width;
        float a, b, c;
    };
    const Case cases[] = {
        {500, 100, 330, 50},  // room to spare: all of it goes to the flexible child
        {370, 100, 200, 50},  // exactly the preferred sizes
        // Short of room: every child moves the same share of the way from its minimum to its preference.
        {200, 100 * 130.0f / 300.0f, 200 * 130.0f / 300.0f, 50},
        {40, 0, 0, 50},  // below the minimum: minimums, overflowing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        bar.SetSizeDelta({k.width, 100});
        scene.ui.Refresh();
        ExpectRect(a.WorldRect(), {0, 0, k.a, 100});
        ExpectRect(b.WorldRect(), {k.a + 10, 0, k.b, 100});
        // At width 40 this runs from 20 to 70, past the bar's end: a child is not squeezed below
        // its minimum.
        ExpectRect(c.WorldRect(), {k.a + k.b + 20, 0, k.c, 100});
    }
}

TEST(UiLayoutGroup, AlignmentPlacesContentThatDoesNotFill) {
    UITest::Scene scene;
    RectTransform& bar = UITest::AddElement("Bar", scene.Root(), {0, 0, 500, 100});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = false;
    // Neither controlled nor expanded, the icon keeps its 100 x 40 and leaves 400 x 60 of the bar
    // for the alignment to divide.
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    RectTransform& icon = AddRow(bar, "Icon", {100, 40});
    RectTransform& badge = AddRow(bar, "Badge", {50, 20});
    // Were the badge counted, the content would be at least 150 wide and the centred icon would
    // start left of x = 200.
    badge.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    const Rect badgeBefore = badge.WorldRect();

    struct Case {
        TextAnchor alignment;
        Rect icon;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 60, 100, 40}},
        {TextAnchor::MiddleCenter, {200, 30, 100, 40}},
        {TextAnchor::LowerRight, {400, 0, 100, 40}},
    };
    for (const Case& c : cases) {
        row.childAlignment = c.alignment;
        scene.ui.Refresh();
        ExpectRect(icon.WorldRect(), c.icon);
        ExpectRect(badge.WorldRect(), badgeBefore);  // left where it was
    }
}

TEST(UiLayoutGroup, NestedGroupsMeasureInsideOutAndSkipWorkWhenSteady) {
    UITest::Scene scene;
    RectTransform& list = UITest::AddElement("List", scene.Root(), {0, 0, 400, 1000});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    RectTransform& header = UITest::AddElement("Header", list, {});
    auto& headerRow = header.gameObject().AddComponent<HorizontalLayoutGroup>();
    headerRow.padding = {0, 0, 5, 5};
    headerRow.childForceExpandHeight =
        false;  // otherwise the header itself turns flexible and fills the list
    RectTransform& title = AddRow(header, "Title", {1, 1});
    title.gameObject().AddComponent<LayoutElement>().preferredHeight = 60;
    RectTransform& body = AddRow(list, "Body", {1, 1});
    body.gameObject().AddComponent<LayoutElement>().preferredHeight = 200;
    scene.ui.Refresh();

    // The header's height comes from its child: 60 + 5 + 5 = 70 has to be known before the list
    // can put it at 1000 - 70 = 930 and the body at 930 - 200 = 730.
    ExpectRect(header.WorldRect(), {0, 930, 400, 70});  // the title and the header's padding
    ExpectRect(title.WorldRect(), {0, 935, 400, 60});
    ExpectRect(body.WorldRect(), {0, 730, 400, 200});

    const uint64_t titleVersion = title.LayoutVersion();
    // Nothing has changed, so this pass must leave no trace: no layout written, no version raised,
    // no graphic rebuilt.
    scene.ui.Refresh();
    EXPECT_FALSE(column.SetLayout());
    EXPECT_EQ(title.LayoutVersion(), titleVersion);
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);

    title.gameObject().GetComponent<LayoutElement>()->preferredHeight = 80;  // fields are read every refresh
    scene.ui.Refresh();
    ExpectRect(body.WorldRect(), {0, 710, 400, 200});
    // The title has grown and the body has only moved down by 20, yet both Images are rebuilt.
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 2);
}

TEST(UiContentSizeFitter, GrowsAScrollContentWithItsRowsFromTheTop) {
    UITest::Scene scene;
    RectTransform& content = UITest::AddElement("Content", scene.Root(), {});
    content.Place({0.5f, 1}, {400, 10}, {0, -100}, {0.5f, 1});  // hangs 100 below the screen's top
    auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {0, 0, 10, 10};
    column.spacing = 4;
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    auto& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    AddRow(content, "Row0", {400, 100});
    AddRow(content, "Row1", {400, 100});
    scene.ui.Refresh();
    // The height is 10 + 100 + 4 + 100 + 10 = 224. The pivot lies on the top edge, so the top
    // stays at 1820 and growth goes downwards.
    ExpectRect(content.WorldRect(), {340, 1820 - 224, 400, 224});

    RectTransform& last = AddRow(content, "Row2", {400, 100});
    scene.ui.Refresh();
    ExpectRect(content.WorldRect(), {340, 1820 - 328, 400, 328});
    ExpectRect(last.WorldRect(), {340, 1820 - 318, 400, 100});

    fitter.horizontalFit = ContentSizeFitter::FitMode::MinSize;  // rows have no minimum width of their own
    scene.ui.Refresh();
    // The column has no horizontal padding either, so nothing is left to hold the width open.
    EXPECT_FLOAT_EQ(content.Size().x, 0.0f);
}

TEST(UiContentSizeFitter, RowsThatSizeThemselvesAreStackedInTheSameRefresh) {
    UITest::Scene scene;
    RectTransform& list = UITest::AddElement("List", scene.Root(), {0, 0, 400, 1000});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.childControlHeight = false;  // rows keep the heights their own fitters give them
    column.childForceExpandHeight = false;
    // The height of 10 is stale once the fitter has run: rows placed from it would leave the
    // footer at 1000 - 10 - 50 = 940 instead of 800.
    RectTransform& card = UITest::AddElement("Card", list, {0, 0, 400, 10});
    auto& cardColumn = card.gameObject().AddComponent<VerticalLayoutGroup>();
    cardColumn.childForceExpandHeight = false;
    card.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    RectTransform& line = AddRow(card, "Line", {1, 1});
    auto& lineSize = line.gameObject().AddComponent<LayoutElement>();
    lineSize.preferredHeight = 150;
    RectTransform& footer = AddRow(list, "Footer", {400, 50});

    // The list places the rows before the card's fitter has grown it, so it takes another pass.
    scene.ui.Refresh();
    ExpectRect(card.WorldRect(), {0, 850, 400, 150});
    ExpectRect(footer.WorldRect(), {0, 800, 400, 50});

    lineSize.preferredHeight = 300;
    scene.ui.Refresh();
    // The card's bottom drops to 700 and the footer follows to 650 within this one Refresh().
    ExpectRect(footer.WorldRect(), {0, 650, 400, 50});
}
