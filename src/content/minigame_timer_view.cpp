/*
 * Builds a round clock gauge near the top of the canvas and binds it to a MinigameTimer. The timer
 * sits on the root, which stays active, so hiding the gauge does not deactivate it.
 */
#include "content/minigame_timer_view.h"

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "minigames/framework/minigame_timer.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

using namespace Platform;

MinigameTimer& BuildMinigameTimer(Transform& canvas) {
    GameObject& root = UIObject("MinigameTimer", canvas);
    Rect(root).Stretch();
    MinigameTimer& timer = root.AddComponent<MinigameTimer>();

    GameObject& gauge = UIObject("Gauge", root.transform());
    Rect(gauge).Place({0.5f, 1}, {220, 220}, {0, -360});
    Panel(gauge, Palette::PANEL, 110).raycastTarget = false;
    GameObject& fill = UIObject("Fill", gauge.transform());
    // Inset by 16 a side, the fill is 220 - 32 = 188 wide, so radius 94 makes it a circle. The
    // face, 140 wide, covers its middle and leaves a ring 24 wide.
    Rect(fill).Stretch(16, 16, 16, 16);
    Image& fillImage = Panel(fill, Palette::ACCENT, 94);
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(ImageFillMethod::Radial360);
    fillImage.raycastTarget = false;
    GameObject& face = UIObject("Face", gauge.transform());
    Rect(face).Stretch(40, 40, 40, 40);
    Panel(face, Palette::PANEL, 70).raycastTarget = false;
    FillLabel("Icon", face.transform(), IconGlyph("clock"), 80, Palette::TEXT_DARK);

    BindOrAbort(timer, MinigameTimerView{.container = gauge, .fill = fillImage});
    gauge.SetActive(false);
    return timer;
}

}  // namespace Velmora::Content
