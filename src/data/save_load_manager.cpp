/*
 * Decides whether this game can read a store by the format version saved in it: an empty result
 * means yes, any other text is the reason for refusing.
 */
#include "data/save_load_manager.h"

#include "platform/store/key_value_store.h"

std::string SaveLoadManager::CheckSaveFormat(Platform::KeyValueStore& store) {
    // A store without the key is stamped with the current version and accepted, so the next check
    // finds a version to compare.
    if (!store.HasKey(SAVE_FORMAT_VERSION)) {
        store.SetInt(SAVE_FORMAT_VERSION, CURRENT_SAVE_FORMAT_VERSION);
        return {};
    }
    // Read as another type the value comes back as 0, which no format ever was.
    const int32_t version = store.GetInt(SAVE_FORMAT_VERSION, 0);
    if (version < 1) return std::string(SAVE_FORMAT_VERSION) + " is no format version this game knows";
    if (version > CURRENT_SAVE_FORMAT_VERSION) {
        return "saved by a newer game: format version " + std::to_string(version) + ", this game knows up to " +
               std::to_string(CURRENT_SAVE_FORMAT_VERSION);
    }
    return {};
}
