/*
 * Assembles interface objects out of rect transforms and graphics. ScreenCanvas makes a root with
 * its scaling components, UIObject makes the bare rects placed under it, and Panel and Label each
 * add one graphic to such a rect. Card, FillLabel and PillButton combine these steps, so a change
 * to Panel or Label reaches them too.
 */
#include "kit/ui_kit.h"

#include "kit/palette.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "util/custom_canvas_scaling.h"

namespace Velmora::Kit {

using namespace Platform;

Transform& ScreenCanvas(const char* name, Transform* parent, int sortingOrder) {
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>(name, parent);
    canvasObject.AddComponent<Canvas>().sortingOrder = sortingOrder;
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Vector2(1080, 1920);
    scaler.matchWidthOrHeight = 0.0f;
    canvasObject.AddComponent<CustomCanvasScaling>();
    return canvasObject.transform();
}

GameObject& UIObject(const char* name, Transform& parent) {
    return GameObject::CreateWith<RectTransform>(name, &parent);
}

RectTransform& Rect(GameObject& go) {
    // The cast is unchecked: go has to be made with a RectTransform, as UIObject and ScreenCanvas
    // do, or the behaviour is undefined.
    return static_cast<RectTransform&>(go.transform());
}

void SetOffsets(RectTransform& rect, float minX, float minY, float maxX, float maxY) {
    // Converts edges into a size and the pivot's place between them. Edges 10, 20, 110, 70 with a
    // centred pivot give size (100,50) and position (60,45).
    const Vector2 size(maxX - minX, maxY - minY);
    const Vector2 pivot = rect.Pivot();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(Vector2(minX + size.x * pivot.x, minY + size.y * pivot.y));
}

Image& Panel(GameObject& go, Color color, float radius, float softness) {
    Image& image = go.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetSoftness(softness);
    return image;
}

GameObject& Card(const char* name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position,
                 float radius, Color color) {
    // The shadow is a sibling drawn first: as a child it would be drawn over the card's face.
    GameObject& shadow = UIObject((std::string(name) + "Shadow").c_str(), parent);
    Rect(shadow).Place(anchor, size, position + Vector2(0, -16));
    Panel(shadow, Palette::SHADOW, radius, 36).raycastTarget = false;
    GameObject& card = UIObject(name, parent);
    Rect(card).Place(anchor, size, position);
    Panel(card, color, radius);
    // Only the card is returned. Its shadow is a sibling, so moving, hiding or destroying the card
    // later does not carry the shadow along.
    return card;
}

Text& LineLabel(GameObject& go, const std::string& text, float size, Color color, TextAnchor anchor, bool bold) {
    Text& label = Label(go, text, size, color, anchor, bold);
    label.SetOverflow(TextOverflow::Truncate);
    label.raycastTarget = false;
    return label;
}

Text& Label(GameObject& go, const std::string& text, float size, Color color, TextAnchor anchor, bool bold) {
    Text& label = go.AddComponent<Text>();
    if (bold) label.SetFont(Font::DefaultBold());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(anchor);
    // Text takes no pointer hits, so a press on a button's caption is left to the face beneath it.
    label.raycastTarget = false;
    return label;
}

Text& FillLabel(const char* name, Transform& parent, const std::string& text, float size, Color color,
                TextAnchor anchor) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Stretch();
    return Label(go, text, size, color, anchor);
}

Button& PillButton(const char* name, Transform& parent, const std::string& text, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Place(anchor, size, position);
    // Half the height as radius makes the ends semicircles. A height of 120 gives radius 60 and,
    // below, a caption of size 50.4.
    Image& face = Panel(go, color, size.y * 0.5f);
    Button& button = go.AddComponent<Button>();
    // The button's graphic is the face on the same object, so the face has to be added first.
    button.targetGraphic = face;
    FillLabel("Label", go.transform(), text, size.y * 0.42f, Palette::TEXT_LIGHT);
    return button;
}

}  // namespace Velmora::Kit
