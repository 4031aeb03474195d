#pragma once
// The records a store and its backends pass between each other.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

// The order matches the variant below and the type codes written to disk: never reorder it,
// only append, or old saves would read back as the wrong type.
enum class StoreType : int32_t { Int = 0, Float = 1, String = 2 };

using StoreValue = std::variant<int32_t, float, std::string>;

inline StoreType TypeOf(const StoreValue& value) {
    return static_cast<StoreType>(value.index());
}

// One persisted key, as a backend hands it over when the store opens.
struct StoreRecord {
    std::string key;
    StoreValue value;
};

// One changed key of a commit. Both point into the store's cache, so building a batch copies no
// text; they stay valid until the backend's Apply returns. A null value means the key was deleted.
struct StoreChange {
    std::string_view key;
    const StoreValue* value = nullptr;
};

// Everything changed since the last commit, to be applied all or nothing.
struct StoreBatch {
    bool deleteAll = false;  // applied before the changes: they are the writes made after it
    std::span<const StoreChange> changes;
};

}  // namespace Platform
