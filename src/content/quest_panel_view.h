#pragma once
// The quest groups' idle screen: the quest bar in the top bar (where other groups have the revenue
// bar) and the level's quests in a compact card above the bottom panel, two to a row, with the desk
// hint lifted above it.
#include <string>

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Velmora {
class QuestUIContainer;
}

namespace Velmora::Content {

// Paths below the idle canvas.
constexpr const char* QUEST_PANEL = "QuestPanel";
constexpr const char* QUEST_LIST = "QuestPanel/Card/List";
constexpr const char* QUEST_BAR_PROMOTE = "TopBar/QuestBar/LevelUpButton";
constexpr const char* QUEST_BAR_TRACK = "TopBar/QuestBar/Track";
constexpr const char* QUEST_BAR_DIVIDERS = "TopBar/QuestBar/Track/Dividers";
// Inside an entry.
constexpr const char* QUEST_ENTRY_TITLE = "Title";
constexpr const char* QUEST_ENTRY_PROGRESS = "Pill/Progress";

// Registers the templates of a quest entry and of a divider of the quest bar (again, replacing any
// earlier ones).
void RegisterQuestTemplates();

// The quest bar, filling the top bar's rectangle under parent.
Platform::GameObject& BuildQuestBar(Platform::Transform& parent);

// The quest card; its entries are made when it starts.
QuestUIContainer& BuildQuestPanel(Platform::Transform& canvas);

}  // namespace Velmora::Content
