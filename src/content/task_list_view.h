#pragma once
// The idle screen's bottom panel: a "Work" tab listing the current job's tasks and a "Furniture" tab
// for the shop, on a canvas of its own that goes dark while a minigame runs.
namespace Platform {
class Transform;
}

namespace Velmora {
class UITabHandler;
}

namespace Velmora::Content {

// Paths below the idle canvas.
constexpr const char* TASK_PANEL = "TaskPanel";
constexpr const char* TASK_LIST = "TaskPanel/WorkTasks/List";
constexpr const char* TASK_LIST_WITH_PRODUCTIVITY = "TaskPanel/WorkTasksWithProductivity/List";
constexpr const char* FURNITURE_CONTAINER = "TaskPanel/Furniture";
// The tabs move between these two as they are selected.
constexpr const char* SELECTED_TAB_PARENT = "TaskPanel/SelectedTab";
constexpr const char* BG_TAB_PARENT = "TaskPanel/OtherTabs";
constexpr const char* WORK_TAB_NAME = "WorkTab";
constexpr const char* FURNITURE_TAB_NAME = "FurnitureTab";
// Inside an entry.
constexpr const char* TASK_ENTRY_BUTTON = "Button";

// Registers the TaskElementUI template (again, replacing any earlier one).
void RegisterTaskElementTemplate();

// Builds the panel along the bottom of the canvas; the list fills as the panel starts.
UITabHandler& BuildTaskListPanel(Platform::Transform& canvas);

}  // namespace Velmora::Content
