/*
 * Builds the pieces the top bars share, so the bars agree in size and look. A bar starts from the
 * card's root, puts a track on it and then lays fills and labels over the track.
 */
#include "content/top_bar_parts.h"

#include "kit/icon_glyphs.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Velmora::Content {

using namespace Kit;
using namespace Platform;

GameObject& TopBarCard(const char* name, Transform& parent) {
    GameObject& root = UIObject(name, parent);
    // The root covers the whole parent, while the card inside it keeps its fixed size in the
    // middle.
    Rect(root).Stretch();
    Card("Card", root.transform(), {0.5f, 0.5f}, TOP_BAR_CARD_SIZE, {0, 0}, 40.0f).GetComponent<Image>()->raycastTarget =
        false;
    return root;
}

GameObject& TopBarTrack(GameObject& bar) {
    GameObject& track = UIObject("Track", bar.transform());
    // The centre lies at -75 + 20 + 31 = -24, so the track ends 20 above the card's bottom. It is
    // 952 wide, 24 clear on either side.
    Rect(track).Place({0.5f, 0.5f}, {TOP_BAR_CARD_SIZE.x - 48.0f, TOP_BAR_TRACK_HEIGHT},
                      {0.0f, -TOP_BAR_CARD_SIZE.y * 0.5f + 20.0f + TOP_BAR_TRACK_HEIGHT * 0.5f});
    Panel(track, Palette::TRACK, TOP_BAR_TRACK_HEIGHT * 0.5f).raycastTarget = false;
    return track;
}

Image& HorizontalFill(GameObject& go, Color color, float radius) {
    Image& image = Panel(go, color, radius);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(ImageFillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    image.raycastTarget = false;
    return image;
}

// Nothing here hides either label, so showing one at a time is left to the caller.
TrackLabels BuildTrackLabels(GameObject& track, float promotionRightInset, Color promotionColor) {
    TrackLabels labels;
    GameObject& next = UIObject("NextJobTitle", track.transform());
    Rect(next).Stretch(24, 0, 24, 0);
    labels.nextJobTitle = &Label(next, "", 32.0f, TOP_BAR_MUTED_TEXT, TextAnchor::MiddleCenter, true);
    GameObject& promotion = UIObject("PromotionAvailable", track.transform());
    // An inset of 200 on a 952 track centres the text between 24 and 752.
    Rect(promotion).Stretch(24, 0, promotionRightInset, 0);
    labels.promotionAvailable = &Label(promotion, IconGlyph("star") + "  Promotion available!", 32.0f, promotionColor,
                                       TextAnchor::MiddleCenter, true);
    return labels;
}

}  // namespace Velmora::Content
