#pragma once
// A player who has made their character: the first scene hands such a player straight to the main
// game, whatever the group. Runs that are not about character creation start this way, so they begin
// in the room as a returning player of a character-creation group would.
#include "data/save_load_manager.h"
#include "platform/store/key_value_store.h"

namespace Velmora::Testing {

inline void MarkCharacterCreated(Platform::KeyValueStore& store) {
    if (!store.HasKey(SaveLoadManager::CHARSELECTDONE)) store.SetInt(SaveLoadManager::CHARSELECTDONE, 1);
}

}  // namespace Velmora::Testing
