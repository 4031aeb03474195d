#include "kit/text_popup_view.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/text_popup.h"
#include "util/view_check.h"

namespace Velmora::Kit {

using namespace Platform;

TextPopup& BuildTextPopup(Transform& parent, std::vector<std::string> messages, Vector2 position) {
    constexpr Vector2 SIZE{520.0f, 150.0f};
    ConstructionScope scope;
    GameObject& root = UIObject("TextPopup", parent);
    Rect(root).Place({0.5f, 0.5f}, SIZE, position);
    TextPopup& popup = root.AddComponent<TextPopup>();
    popup.messages = std::move(messages);

    // The bubble is what scales, so the text is its child; its colour is a fresh hue at each pop, at
    // the accent's saturation and brightness.
    GameObject& bubble = UIObject("Bubble", root.transform());
    Rect(bubble).Stretch();
    Image& bubbleImage = Panel(bubble, Palette::ACCENT, SIZE.y * 0.5f);
    bubbleImage.raycastTarget = false;
    GameObject& text = UIObject("Text", bubble.transform());
    Rect(text).Stretch(24, 0, 24, 0);
    Text& label = Label(text, "", 72.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    label.raycastTarget = false;
    label.SetAutoSize(true);
    label.SetAutoSizeRange(32.0f, 72.0f);

    BindOrAbort(popup, TextPopupView{.popupText = label, .textContainer = bubbleImage});
    return popup;
}

}  // namespace Velmora::Kit
