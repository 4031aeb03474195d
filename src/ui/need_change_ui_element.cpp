/*
 * Picks the arrows for a need's change by its sign and size, leaving out any arrow or name that is
 * not set.
 */
#include "ui/need_change_ui_element.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace Velmora {

namespace {

void Show(const Platform::Ref<Platform::GameObject>& arrow, bool shown) {
    if (Platform::GameObject* object = arrow.Get()) object->SetActive(shown);
}

}  // namespace

void NeedChangeUIElement::Init(float changeAmount, const std::string& needText) {
    if (changeAmount == 0.0f) {
        Platform::Log::Error("Change amount should not be 0!");
    } else if (changeAmount > 0.0f) {
        // Both directions are written on each call, since the icon may still show an earlier
        // change. Exactly 0.5 earns one arrow, 0.75 two.
        Show(decrease1, false);
        Show(decrease2, false);
        Show(increase1, true);
        Show(increase2, changeAmount > BIG_CHANGE);
    } else {
        Show(increase1, false);
        Show(increase2, false);
        Show(decrease1, true);
        Show(decrease2, changeAmount < -BIG_CHANGE);
    }
    if (Platform::Text* name = needNameText.Get()) name->SetText(needText);
}

}  // namespace Velmora
