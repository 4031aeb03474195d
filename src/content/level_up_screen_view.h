#pragma once
// The full-screen level-up celebration: rays behind a card with the new level, the new job title
// and a continue button.

namespace Platform {
class Transform;
}  // namespace Platform

namespace Velmora {
class LevelupScreen;
}

namespace Velmora::Content {

// Paths below the overlay canvas.
constexpr const char* LEVELUP_SCREEN = "LevelupScreen";
constexpr const char* LEVELUP_SCREEN_LAYER = "LevelupScreen/Screen";
constexpr const char* LEVELUP_CONTINUE = "LevelupScreen/Screen/Container/Panel/Card/ContinueButton";
constexpr const char* LEVELUP_LEVEL = "LevelupScreen/Screen/Container/Panel/Card/Badge/Level";
constexpr const char* LEVELUP_JOB_TITLE = "LevelupScreen/Screen/Container/Panel/Card/PromotionText/JobTitle";

LevelupScreen& BuildLevelupScreen(Platform::Transform& canvas);

}  // namespace Velmora::Content
