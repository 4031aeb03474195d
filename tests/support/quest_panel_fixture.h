#pragma once
// A new player of the live idle group (which has quests) on the real main scene, with the quest bar
// and the quest list found by their paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/quest_panel_view.h"
#include "content/revenue_bar_view.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/scene/game_object.h"
#include "quests/quest_system.h"
#include "support/idle_play_fixture.h"
#include "ui/quest_entry_ui.h"
#include "ui/quest_level_container.h"
#include "ui/quest_ui_container.h"

namespace Velmora::Testing {

class QuestPanelFixture : public IdlePlayFixture {
protected:
    static std::string Idle(const std::string& path) { return std::string(Content::IDLE_CANVAS) + "/" + path; }

    static QuestLevelContainer& Bar() {
        return *Find(Idle(Content::QUEST_BAR)).GetComponent<QuestLevelContainer>();
    }
    static QuestUIContainer& Panel() { return *Find(Idle(Content::QUEST_PANEL)).GetComponent<QuestUIContainer>(); }
    // The entries on screen, in list order (entries about to go are left out).
    static std::vector<QuestEntryUI*> Entries() {
        std::vector<QuestEntryUI*> out;
        Platform::Transform& list = Find(Idle(Content::QUEST_LIST)).transform();
        for (int i = 0; i < list.ChildCount(); ++i) {
            Platform::GameObject& child = list.GetChild(i)->gameObject();
            if (child.IsDestroyPending()) continue;
            if (auto* entry = child.GetComponent<QuestEntryUI>()) out.push_back(entry);
        }
        return out;
    }
    static std::vector<std::string> EntryTexts() {
        std::vector<std::string> out;
        for (QuestEntryUI* e : Entries()) out.push_back(e->View().progressText->GetText());
        return out;
    }
    static QuestSystem& Quests() { return QuestSystem::Instance(); }
    // The set's entries, held apart from the set: finishing its last quest lets go of the list.
    static std::vector<QuestProgress*> CurrentSet() {
        std::vector<QuestProgress*> out;
        for (auto& p : Quests().GetCurrentQuests()) out.push_back(p.get());
        return out;
    }
    // Every quest of the current set counted to its target.
    static void CompleteCurrentSet() {
        for (QuestProgress* p : CurrentSet()) {
            while (!p->IsComplete()) p->TriggerProgress();
        }
    }
    void TapPromote() { Tap(Idle(Content::QUEST_BAR_PROMOTE)); }
};

}  // namespace Velmora::Testing
