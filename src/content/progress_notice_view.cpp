/*
 * Puts a card with a warning and an OK button on a canvas of its own, but only when the
 * application reports that progress is not kept.
 */
#include "content/progress_notice_view.h"

#include "kit/icon_glyphs.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/application.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/progress_notice.h"

namespace Velmora::Content {

using namespace Kit;
using namespace Platform;

void BuildProgressNotice() {
    if (Application::IsProgressKept()) return;
    Transform& canvas = ScreenCanvas(PROGRESS_CANVAS, nullptr, 30);
    GameObject& card = Card("ProgressNotice", canvas, {0.5f, 0.5f}, {960, 440}, {0, 0}, 40);
    FillLabel("Message", card.transform(),
              IconGlyph("warning") + " Progress can't be saved on this device.\n"
                                     "You can play, but this session won't be kept.",
              40, Palette::TEXT_DARK);
    // Hung from the card's top, the text covers 40 to 290 below it and ends where the button
    // begins (440 - 40 - 110 = 290).
    static_cast<RectTransform&>(card.Find("Message")->transform()).Place({0.5f, 1}, {900, 250}, {0, -40},
                                                                          {0.5f, 1});
    Button& ok = PillButton("OkButton", card.transform(), "OK", {0.5f, 0}, {320, 110}, {0, 40},
                            Palette::ACCENT);
    // With the pivot on the button's bottom edge, the 40 is the gap below it.
    static_cast<RectTransform&>(ok.transform()).SetPivot({0.5f, 0});
    card.AddComponent<ProgressNotice>().okButton = ok;
}

}  // namespace Velmora::Content
