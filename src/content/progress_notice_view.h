#pragma once
// The notice a player sees when the saved game cannot be written (a read-only save or data folder):
// the game plays on, and the player is told that this session will not be kept.

namespace Velmora::Content {

// A canvas of its own, in front of every popup and ad screen, so the player reads it first.
constexpr const char* PROGRESS_CANVAS = "ProgressCanvas";
constexpr const char* PROGRESS_NOTICE = "ProgressCanvas/ProgressNotice";
constexpr const char* PROGRESS_NOTICE_OK = "ProgressCanvas/ProgressNotice/OkButton";

// Builds the notice when progress is not being kept; nothing otherwise.
void BuildProgressNotice();

}  // namespace Velmora::Content
