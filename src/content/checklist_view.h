#pragma once
// The chores mode's day checklist: a card down the left of the screen with one line per step of the
// day.
namespace Platform {
class Transform;
}

namespace Velmora {
class ChecklistUI;
}

namespace Velmora::Content {

// Paths below the canvas.
constexpr const char* CHECKLIST = "Checklist";


void RegisterChecklistEntryTemplate();

// The card and its empty column; the lines are made when the checklist starts.
ChecklistUI& BuildChecklist(Platform::Transform& canvas);

}  // namespace Velmora::Content
