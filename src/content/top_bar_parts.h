#pragma once
// What every bar of the top bar is made of: the card across the top, the rounded track along its
// bottom, fills along the track, and the two labels over the track (the next job's title, or the
// promotion on offer).
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace Platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Platform

namespace Velmora::Content {

inline constexpr Platform::Vector2 TOP_BAR_CARD_SIZE{1000.0f, 150.0f};
inline constexpr float TOP_BAR_TRACK_HEIGHT = 62.0f;
inline constexpr Platform::Color TOP_BAR_MUTED_TEXT{0.24f, 0.18f, 0.14f, 0.75f};

// A card across the top under the parent's rectangle, with its own shadow.
Platform::GameObject& TopBarCard(const char* name, Platform::Transform& parent);
// The track from the card's left edge to its right, near its bottom.
Platform::GameObject& TopBarTrack(Platform::GameObject& bar);
// A fill growing from the left, empty to start with; it takes no taps.
Platform::Image& HorizontalFill(Platform::GameObject& go, Platform::Color color, float radius);

struct TrackLabels {
    Platform::Text* nextJobTitle = nullptr;
    Platform::Text* promotionAvailable = nullptr;
};
// The next job's title across the track, and "Promotion available!" over it, clear of a button that
// takes promotionRightInset of the track's right end.
TrackLabels BuildTrackLabels(Platform::GameObject& track, float promotionRightInset, Platform::Color promotionColor);

}  // namespace Velmora::Content
