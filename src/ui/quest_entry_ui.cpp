/*
 * Draws one quest's line and keeps it in step with the quest's progress. Init ties the entry to a
 * QuestProgress, draws it once and subscribes UpdateInfo to later changes; UpdateInfo redraws the
 * count until the target is reached, then turns the line into its badge for good.
 */
#include "ui/quest_entry_ui.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quests/quest.h"
#include "quests/quest_system.h"
#include "util/view_check.h"

namespace Velmora {

bool QuestEntryUI::Bind(const QuestEntryUIView& parts) { return BindView("QuestEntryUI", parts, view, bound); }

void QuestEntryUI::Init(QuestProgress& q) {
    if (!bound) return;
    quest = &q;
    view.fill->SetFillAmount(0.0f);
    view.titleText->SetText(q.quest->questName);
    progress.assign("0/");
    progress += std::to_string(q.quest->triggerValue);
    view.progressText->SetText(progress);
    UpdateInfo();
    triggerUpdated = q.OnTriggerUpdated.Subscribe([this] { UpdateInfo(); });
}

void QuestEntryUI::UpdateInfo() {
    // Once done is set nothing is redrawn, as a second pass would take the now white fill for the
    // accent.
    if (!bound || quest == nullptr || done) return;
    const int32_t count = quest->triggerCount;
    const int32_t target = quest->quest->triggerValue;
    if (count < target) {
        view.fill->SetFillAmount(target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f);
        // The text is rebuilt only when the count moves; shownCount starts at -1, so a first count
        // of 0 is still written.
        if (count == shownCount) return;
        shownCount = count;
        progress.assign(std::to_string(count));
        progress += '/';
        progress += std::to_string(target);
        view.progressText->SetText(progress);
        return;
    }
    // The badge: the fill's colour moves to the background, and what stood on it turns white.
    done = true;
    // Read before the fill is painted white below, which would lose the colour.
    const Platform::Color accent = view.fill->GetColor();
    view.fill->SetFillAmount(1.0f);
    view.bg->SetColor(accent);
    view.titleText->SetColor(Platform::Color::White());
    view.progressText->SetText(DONE_TEXT);
    view.progressText->SetColor(accent);
    view.fill->SetColor(Platform::Color::White());
}

void QuestEntryUI::OnDestroy() { triggerUpdated.Reset(); }

}  // namespace Velmora
