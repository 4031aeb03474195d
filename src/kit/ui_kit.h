#pragma once
// Small builders for the authored interface: named rectangle objects, rounded panels, labels, icon
// glyphs and buttons in the game's look. Every view builds from these so the look stays one.
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "kit/icon_glyphs.h"
#include "kit/palette.h"

namespace Velmora::Kit {

// Every character an amount of money, a rate or a percentage is written with, for labels whose
// number keeps changing to warm up front (Text::SetWarmCharacters).
inline constexpr const char* MONEY_CHARACTERS = "0123456789$.,/skmb+-%";

// A screen canvas laid out for the game's reference portrait size (1080 x 1920, matched on width),
// drawn over canvases of lower sortingOrder.
Platform::Transform& ScreenCanvas(const char* name, Platform::Transform* parent = nullptr, int sortingOrder = 0);

Platform::GameObject& UIObject(const char* name, Platform::Transform& parent);
Platform::RectTransform& Rect(Platform::GameObject& go);
// A rounded rectangle; softness blurs the edge, for shadows.
Platform::Image& Panel(Platform::GameObject& go, Platform::Color color, float radius, float softness = 0);
// A panel with a soft shadow under it, the way every card of the game sits on the screen. The shadow
// is the sibling before it, named name + "Shadow", so the card's children sit on its face.
Platform::GameObject& Card(const char* name, Platform::Transform& parent, Platform::Vector2 anchor,
                           Platform::Vector2 size, Platform::Vector2 position, float radius,
                           Platform::Color color = Palette::PANEL);
Platform::Text& Label(Platform::GameObject& go, const std::string& text, float size, Platform::Color color,
                      Platform::TextAnchor anchor = Platform::TextAnchor::MiddleCenter, bool bold = false);
// A one-line label that cuts off what does not fit and takes no taps, for names and figures in rows.
Platform::Text& LineLabel(Platform::GameObject& go, const std::string& text, float size, Platform::Color color,
                          Platform::TextAnchor anchor, bool bold);
// Places a rectangle by its corners' offsets from its anchors, as a designer types them: the minimum
// corner, then the maximum.
void SetOffsets(Platform::RectTransform& rect, float minX, float minY, float maxX, float maxY);
// A child label filling its parent.
Platform::Text& FillLabel(const char* name, Platform::Transform& parent, const std::string& text, float size,
                          Platform::Color color,
                          Platform::TextAnchor anchor = Platform::TextAnchor::MiddleCenter);
// A rounded accent button with a centred label, named name and name/Label.
Platform::Button& PillButton(const char* name, Platform::Transform& parent, const std::string& text,
                             Platform::Vector2 anchor, Platform::Vector2 size, Platform::Vector2 position,
                             Platform::Color color);

}  // namespace Velmora::Kit
