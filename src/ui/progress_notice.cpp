/*
 * Hides its object at once when progress is kept; otherwise it stays until OK is pressed,
 * listening to the button only while enabled.
 */
#include "ui/progress_notice.h"

#include "platform/app/application.h"
#include "platform/scene/game_object.h"

namespace Velmora {

void ProgressNotice::OnEnable() {
    if (Platform::Application::IsProgressKept()) {
        gameObject().SetActive(false);
        return;
    }
    if (Platform::Button* ok = okButton.Get())
        okClicked = ok->onClick.Subscribe([this] { gameObject().SetActive(false); });
}

void ProgressNotice::OnDisable() { okClicked.Reset(); }

}  // namespace Velmora
