#pragma once
// The saved game: a flat map from string keys to typed values (32-bit int, float, string).
//
// Every write is visible at once to later reads: the values live in memory, and the backend only
// hears about them when the engine commits at the end of the frame (all keys changed since the
// last commit, in one transaction) or when someone saves. Int, float and string are separate
// types: reading a key as another type than it was written with gives the default, although
// HasKey is true; writing a key with another type replaces it.
//
// Stores are opened with the functions in platform/store/open_store.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/store_backend.h"

namespace Platform {

class KeyValueStore {
public:
    // Reads everything the backend holds. Opening through open_store.h picks the backend.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
    // Commits what is left, then closes the backend.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Called by the engine at the end of every frame: writes all keys changed since the last
    // commit in one transaction. A frame that changed nothing costs a branch and allocates nothing.
    void Commit();
    // Commit, then a full sync to the device. The game calls it after spending money; the engine
    // calls it on pause and on quit.
    void Save();

    // True when nothing written here will be kept after the game closes: the saved game could be
    // read but not written (its values are loaded and play goes on with them), or there was no
    // usable save at all. Writes still read back at once; they just never reach the disk. The game
    // reads it to tell the player that progress is not being kept.
    bool IsReadOnly() const { return readOnly_; }

private:
    struct Entry {
        StoreValue value;
        bool present = true;  // false: deleted, kept until the deletion is committed
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    const StoreValue* Find(std::string_view key) const;
    // The entry to write into, created if needed and marked dirty.
    Entry& Touch(std::string_view key);
    void MarkDirty(Cache::value_type& node);
    // After the dirty keys were written: they are clean, and deleted ones leave the cache.
    void Settle();

    std::unique_ptr<StoreBackend> backend_;
    bool readOnly_ = false;  // the backend's, asked once: it never changes
    Cache cache_;
    // Unordered-map nodes never move, so the dirty list can point at them; it and the batch keep
    // their capacity, which is what makes a steady frame's commit free of allocations.
    std::vector<Cache::value_type*> dirty_;
    std::vector<StoreChange> changes_;
    bool deleteAllPending_ = false;
    bool commitFailing_ = false;  // reported once, not every frame, until a commit works again
};

}  // namespace Platform
