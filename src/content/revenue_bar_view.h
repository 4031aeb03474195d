#pragma once
// The top bar of the idle screen, under the money counter: the revenue bar with the promotion
// button, the chores mode's experience bar, and the quest groups' quest bar. The needs row moves
// down to make room for it.

namespace Platform {
class Transform;
}  // namespace Platform

namespace Velmora {
class TopUIHandler;
}

namespace Velmora::Content {

// Paths below the idle canvas.
constexpr const char* TOP_BAR = "TopBar";
constexpr const char* REVENUE_BAR = "TopBar/RevenueBar";
constexpr const char* REVENUE_BAR_UPGRADE = "TopBar/RevenueBar/UpgradeButton";
constexpr const char* REVENUE_BAR_TRACK = "TopBar/RevenueBar/Track";
constexpr const char* XP_BAR = "TopBar/XPBar";
constexpr const char* QUEST_BAR = "TopBar/QuestBar";

// Builds the bar under the money counter and moves an already built needs row below it.
TopUIHandler& BuildTopBar(Platform::Transform& canvas);

}  // namespace Velmora::Content
