#pragma once
// The notice a player sees when the saved game cannot be written (a read-only save or data folder):
// the game plays on, and the player is told that this session will not be kept.
#include "platform/scene/transform.h"

namespace Velmora::Content {

constexpr const char* PROGRESS_NOTICE = "ProgressNotice";
constexpr const char* PROGRESS_NOTICE_OK = "ProgressNotice/OkButton";

// Builds the notice on the canvas when progress is not being kept; nothing otherwise.
void BuildProgressNotice(Platform::Transform& canvas);

}  // namespace Velmora::Content
