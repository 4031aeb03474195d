#pragma once
// The main scene's idle screen: the room with its work area, the money counter and the needs row on
// the idle canvas, and the overlay canvas with the result screen, the offline popup, the time gauge
// and the ad screens.

namespace Velmora {
class GameManager;
}

namespace Velmora::Content {

// Paths of the screen's parts, for tests and tools.
constexpr const char* IDLE_CANVAS = "IdleCanvas";
constexpr const char* OVERLAY_CANVAS = "OverlayCanvas";
constexpr const char* WORK_AREA = "Room/Desk/WorkArea";
constexpr const char* TAP_HINT = "IdleCanvas/TapHint";

void BuildIdleScreen(GameManager& manager);

}  // namespace Velmora::Content
