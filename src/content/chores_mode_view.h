#pragma once
// The chores mode's screen, on a canvas of its own over the idle canvas (whose needs row and
// experience bar it shares): the big day button along the bottom with the round furniture button and
// its badge beside it, the day checklist down the left, the furniture shop as a bottom panel with its
// close button, and the black fade the character falls asleep behind. In the room it places the
// camera's view of the bed and the spot where the sleeping character lies. The whole canvas switches
// itself off in the idle groups.
//
//   ChoresCanvas/Buttons/StartButton        the day button ("Start Day 1", the next work, "Go To Bed")
//   ChoresCanvas/Buttons/StartButton/Label
//   ChoresCanvas/Buttons/FurnitureButton    opens the shop; its Badge shows while a piece can be bought
//   ChoresCanvas/Checklist                  the day's steps
//   ChoresCanvas/FurniturePanel             the shop; FurniturePanel/CloseButton closes it
//   SleepFadeCanvas/Black                   the fade to sleep, over every other canvas
namespace Platform {
class Transform;
}

namespace Velmora {
class ChoresMode;
}

namespace Velmora::Content {

// Paths from the scene's root.
constexpr const char* CHORES_CANVAS = "ChoresCanvas";
constexpr const char* CHORES_BUTTONS = "ChoresCanvas/Buttons";
constexpr const char* CHORES_START_BUTTON = "ChoresCanvas/Buttons/StartButton";
constexpr const char* CHORES_START_LABEL = "ChoresCanvas/Buttons/StartButton/Label";
constexpr const char* CHORES_FURNITURE_BUTTON = "ChoresCanvas/Buttons/FurnitureButton";
constexpr const char* CHORES_FURNITURE_BADGE = "ChoresCanvas/Buttons/FurnitureButton/Badge";
constexpr const char* CHORES_CHECKLIST = "ChoresCanvas/Checklist";
constexpr const char* CHORES_FURNITURE_PANEL = "ChoresCanvas/FurniturePanel";
constexpr const char* CHORES_FURNITURE_CLOSE = "ChoresCanvas/FurniturePanel/CloseButton";
constexpr const char* CHORES_SLEEP_FADE = "SleepFadeCanvas/Black";
// The viewpoint of the bed and the sleeper's spot, in the room.
constexpr const char* CHORES_CAM_SLEEP = "ChoresViews/CamSleep";
constexpr const char* CHORES_SLEEP_SPOT = "ChoresViews/SleepSpot";

// Builds the screen and the bedroom's two places, and binds the controller to them and to the needs
// row already built under idleCanvas.
ChoresMode& BuildChoresScreen(Platform::Transform& idleCanvas);

}  // namespace Velmora::Content
