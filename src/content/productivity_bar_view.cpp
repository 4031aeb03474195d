/*
 * Builds a strip that fills its parent, with a round bolt at the left, a track in the middle and
 * the money rate at the right. The two ends have fixed widths and the track takes what is left
 * between them. The fill image and the rate text are the parts bound to the ProductivityBarUI on
 * the card; the rest is decoration.
 */
#include "content/productivity_bar_view.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/productivity_bar_ui.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr float TRACK_HEIGHT = 30.0f;
}  // namespace

ProductivityBarUI& BuildProductivityBar(Transform& parent) {
    ConstructionScope scope;
    GameObject& card = UIObject(PRODUCTIVITY_BAR, parent);
    Rect(card).Stretch();
    // Shows, never takes a tap.
    Panel(card, Palette::TRACK.WithAlpha(0.45f), 26.0f).raycastTarget = false;
    ProductivityBarUI& bar = card.AddComponent<ProductivityBarUI>();

    GameObject& bolt = UIObject("Icon", card.transform());
    // Centred 40 in from the left edge, the bolt covers 18 to 62, inside the 80 that the track
    // leaves free.
    Rect(bolt).Place({0.0f, 0.5f}, {44.0f, 44.0f}, {40.0f, 0.0f});
    Panel(bolt, Palette::ACCENT, 22.0f).raycastTarget = false;
    Text& boltGlyph = FillLabel("Glyph", bolt.transform(), IconGlyph("bolt"), 26.0f, Palette::TEXT_LIGHT);
    boltGlyph.SetFont(Font::Icons());
    boltGlyph.raycastTarget = false;

    GameObject& track = UIObject("Track", card.transform());
    Rect(track).SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The size and the offset below work as a pair: under a parent 1000 wide the track is 690 wide
    // and centred 75 left of the middle, so it runs from 80 to 770.
    Rect(track).SetSizeDelta({-(80.0f + 230.0f), TRACK_HEIGHT});
    Rect(track).SetAnchoredPosition({(80.0f - 230.0f) * 0.5f, 0.0f});
    Panel(track, Palette::TRACK, TRACK_HEIGHT * 0.5f).raycastTarget = false;
    GameObject& fillObject = UIObject("Fill", track.transform());
    Rect(fillObject).Stretch();
    Image& fill = Panel(fillObject, Palette::MONEY, TRACK_HEIGHT * 0.5f);
    fill.raycastTarget = false;
    // The rect keeps the whole track's size; the fill amount decides how much of it shows,
    // starting from the left.
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(ImageFillMethod::Horizontal);
    fill.SetFillOrigin(FillOrigin::LEFT);

    GameObject& revenue = UIObject("RevenuePerSecond", card.transform());
    // Covers 220 to 10 in from the right edge, within the 230 kept free for it.
    Rect(revenue).Place({1.0f, 0.5f}, {210.0f, 50.0f}, {-115.0f, 0.0f});
    Text& revenueText = Label(revenue, "$0.00/s", 36.0f, Palette::MONEY, TextAnchor::MiddleCenter, true);
    revenueText.raycastTarget = false;
    revenueText.SetAutoSize(true);
    revenueText.SetAutoSizeRange(22.0f, 36.0f);
    // The rate changes twice a second through every digit, in the panel's own smaller size.
    revenueText.SetWarmCharacters(MONEY_CHARACTERS);

    BindOrAbort(bar, ProductivityBarUIView{.fill = fill, .revenuePerSecond = revenueText});
    return bar;
}

}  // namespace Velmora::Content
