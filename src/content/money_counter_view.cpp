#include "content/money_counter_view.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/player_money_ui_element.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

constexpr Vector2 COUNTER_SIZE{380.0f, 110.0f};
}  // namespace

RectTransform& BuildMoneyCounter(Transform& canvas) {
    // The counter records its resting look when it wakes, so the look is set first.
    ConstructionScope scope;
    GameObject& counter = UIObject(MONEY_COUNTER, canvas);
    Rect(counter).Place({0.5f, 1.0f}, COUNTER_SIZE, {0, -110});
    PlayerMoneyUIElement& element = counter.AddComponent<PlayerMoneyUIElement>();

    // The text and the pill are siblings, so the bounce scales each once rather than twice.
    GameObject& shadow = UIObject("Shadow", counter.transform());
    Rect(shadow).Stretch(-4, -16, -4, 2);
    Panel(shadow, Palette::SHADOW, COUNTER_SIZE.y * 0.5f, 24).raycastTarget = false;
    GameObject& bg = UIObject("Background", counter.transform());
    Rect(bg).Stretch();
    Image& pill = Panel(bg, Palette::PANEL, COUNTER_SIZE.y * 0.5f);
    pill.raycastTarget = false;
    GameObject& amount = UIObject("Amount", counter.transform());
    Rect(amount).Stretch(24, 0, 24, 0);
    Text& text = Label(amount, "<sprite=0 tint=1>0", 64, Palette::MONEY, TextAnchor::MiddleCenter);
    text.SetFont(Font::DefaultBold());

    BindOrAbort(element, PlayerMoneyUIElementView{.moneyText = text, .bg = pill});
    return Rect(counter);
}

}  // namespace Velmora::Content
