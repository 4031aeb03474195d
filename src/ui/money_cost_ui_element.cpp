/*
 * Shows a price and recolours it by whether the player can pay. Init stores the cost and writes
 * the text, and UpdateVisuals compares that cost with PlayerStats, again on every money event
 * while the element is enabled.
 */
#include "ui/money_cost_ui_element.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "util/big_number_helper.h"
#include "util/view_check.h"

namespace Velmora {

bool MoneyCostUIElement::Bind(const MoneyCostUIElementView& parts) {
    return BindView("MoneyCostUIElement", parts, view, bound);
}

void MoneyCostUIElement::OnEnable() {
    moneyEarned = PlayerStats::OnMoneyEarned.Subscribe([this](int32_t, int32_t) { UpdateVisuals(); });
    moneySpent = PlayerStats::OnMoneySpent.Subscribe([this](int32_t, int32_t) { UpdateVisuals(); });
    // Money may have changed while nothing was subscribed, so the look is brought up to date at
    // once.
    UpdateVisuals();
}

void MoneyCostUIElement::OnDisable() {
    moneyEarned.Reset();
    moneySpent.Reset();
}

void MoneyCostUIElement::Init(int32_t newCost) {
    cost = newCost;
    if (!bound) return;
    shownText.assign("<sprite=0 tint=1>");
    shownText += BigNumberHelper::ShortHand(static_cast<double>(cost));
    view.costText->SetText(shownText);
    UpdateVisuals();
}

void MoneyCostUIElement::UpdateVisuals() {
    if (!bound) return;
    // Recorded once, before the first recolouring; read later, the red chip could be taken for the
    // normal look.
    if (!textColorCached) {
        defaultTextColor = view.costText->GetColor();
        defaultWhiteColor = view.imageBG->GetColor();
        textColorCached = true;
    }
    const PlayerStats* stats = PlayerStats::Find();
    const bool affordable = stats != nullptr && stats->CanAffordMoney(cost);
    view.imageBG->SetColor(affordable ? defaultWhiteColor : cannotAffordColor);
    // On the red chip the text takes the chip's own normal colour.
    view.costText->SetColor(affordable ? defaultTextColor : defaultWhiteColor);
    view.canvasGroup->alpha = 1.0f;
}

}  // namespace Velmora
