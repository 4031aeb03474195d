/*
 * Fills the productivity bar every frame, while a routine rewrites the revenue text at a slower
 * pace. Both look the needs manager up anew each time, so it may come and go while the bar is
 * shown.
 */
#include "ui/productivity_bar_ui.h"

#include "needs/needs_manager.h"
#include "platform/text/culture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/view_check.h"

namespace Velmora {

bool ProductivityBarUI::Bind(const ProductivityBarUIView& parts) {
    return BindView("ProductivityBarUI", parts, view, bound);
}

void ProductivityBarUI::OnEnable() {
    // Started on every enable: the engine stops a component's routines when it is disabled.
    if (bound) StartRoutine(RefreshRevenue());
}

void ProductivityBarUI::Update() {
    if (!bound) return;
    // Without a manager the bar keeps its last fill, whereas the revenue text falls back to zero.
    if (const NeedsManager* needs = NeedsManager::Find()) view.fill->SetFillAmount(needs->ProductivityPercent());
}

void ProductivityBarUI::WriteRevenue() {
    const NeedsManager* needs = NeedsManager::Find();
    const float perSecond = needs != nullptr ? needs->GetMoneyPerSecond(false) : 0.0f;
    shownText.assign("$");
    shownText += Platform::FormatNumber(perSecond, "0.00");
    shownText += "/s";
    view.revenuePerSecond->SetText(shownText);
}

Platform::Routine ProductivityBarUI::RefreshRevenue() {
    for (;;) {
        // Written before the first wait, so the text is right as soon as the routine starts.
        WriteRevenue();
        co_await Platform::Seconds(REFRESH_SECONDS);
    }
}

}  // namespace Velmora
