#include "platform/store/key_value_store.h"

#include <utility>

#include "platform/log/log.h"

namespace Platform {

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : backend_(std::move(backend)), readOnly_(backend_->IsReadOnly()) {
    std::vector<StoreRecord> records = backend_->LoadAll();
    cache_.reserve(records.size());
    for (StoreRecord& record : records) {
        cache_.insert_or_assign(std::move(record.key), Entry{std::move(record.value)});
    }
}

KeyValueStore::~KeyValueStore() {
    Commit();
}

const StoreValue* KeyValueStore::Find(std::string_view key) const {
    auto found = cache_.find(key);
    if (found == cache_.end() || !found->second.present) return nullptr;
    return &found->second.value;
}

void KeyValueStore::MarkDirty(Cache::value_type& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty_.push_back(&node);
}

KeyValueStore::Entry& KeyValueStore::Touch(std::string_view key) {
    auto found = cache_.find(key);
    if (found == cache_.end()) found = cache_.emplace(std::string(key), Entry{}).first;
    found->second.present = true;
    MarkDirty(*found);
    return found->second;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Touch(key).value = value;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Touch(key).value = value;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Entry& entry = Touch(key);
    if (auto* text = std::get_if<std::string>(&entry.value)) {
        text->assign(value);  // keeps the buffer when the new text fits
    } else {
        entry.value = std::string(value);
    }
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const StoreValue* value = Find(key);
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const StoreValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    // Every persisted key is in the cache, so a key missing here has nothing to delete on disk.
    auto found = cache_.find(key);
    if (found == cache_.end() || !found->second.present) return;
    found->second.present = false;
    MarkDirty(*found);
}

void KeyValueStore::DeleteAll() {
    cache_.clear();
    dirty_.clear();
    deleteAllPending_ = true;
}

void KeyValueStore::Commit() {
    if (dirty_.empty() && !deleteAllPending_) return;
    // A read-only store has nowhere to write: its changes count as written at once, so deleted
    // keys leave memory and nothing is ever reported as failing.
    if (readOnly_) return Settle();

    changes_.clear();
    for (Cache::value_type* node : dirty_) {
        changes_.push_back(StoreChange{node->first, node->second.present ? &node->second.value : nullptr});
    }
    if (!backend_->Apply(StoreBatch{deleteAllPending_, changes_})) {
        // The changes stay dirty, so the next commit offers them again: a full disk or a busy
        // file may well recover, and the values are still right in memory meanwhile.
        if (!commitFailing_) Log::Error("Store: saving the changed keys failed; will retry every frame");
        commitFailing_ = true;
        return;
    }
    if (commitFailing_) Log::Info("Store: saving works again");
    commitFailing_ = false;
    Settle();
}

void KeyValueStore::Settle() {
    deleteAllPending_ = false;
    for (Cache::value_type* node : dirty_) {
        node->second.dirty = false;
        if (!node->second.present) cache_.erase(cache_.find(node->first));
    }
    dirty_.clear();
    changes_.clear();
}

void KeyValueStore::Save() {
    Commit();
    if (readOnly_) return;
    if (!backend_->Sync()) Log::Error("Store: syncing the save to the device failed");
}

}  // namespace Platform
