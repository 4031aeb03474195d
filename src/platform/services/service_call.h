#pragma once
// One call a game made to an outside service, as the local backends keep it: which service, what kind
// of call, its name and value, and any further fields. Tests read these back; the analytics ones also
// go to the local analytics log as one JSON line each.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// A call's further fields, in the order given. The first few live inside the call, so recording a
// short call into a slot the recorder already holds allocates nothing; more move to the heap.
class ServiceFields {
public:
    using Field = std::pair<std::string, std::string>;
    static constexpr size_t INLINE_CAPACITY = 4;

    ServiceFields() = default;
    ServiceFields(std::initializer_list<Field> fields) { Assign(fields.begin(), fields.end()); }
    ServiceFields(const std::vector<Field>& fields) { Assign(fields.data(), fields.data() + fields.size()); }
    ServiceFields& operator=(std::initializer_list<Field> fields) {
        Assign(fields.begin(), fields.end());
        return *this;
    }

    template <class K, class V>
    Field& emplace_back(K&& key, V&& value) {
        if (heap_.empty() && count_ < INLINE_CAPACITY) {
            Field& field = inline_[count_++];
            field.first = std::forward<K>(key);
            field.second = std::forward<V>(value);
            return field;
        }
        if (heap_.empty()) {
            heap_.reserve(2 * INLINE_CAPACITY);
            for (size_t i = 0; i < count_; ++i) heap_.push_back(std::move(inline_[i]));
        }
        heap_.emplace_back(std::forward<K>(key), std::forward<V>(value));
        count_ = heap_.size();
        return heap_.back();
    }
    // Keeps the inline texts' capacity for the next call recorded here.
    void clear() {
        if (heap_.empty()) {
            for (size_t i = 0; i < count_; ++i) {
                inline_[i].first.clear();
                inline_[i].second.clear();
            }
        }
        heap_.clear();
        count_ = 0;
    }

    const Field* begin() const { return heap_.empty() ? inline_.data() : heap_.data(); }
    const Field* end() const { return begin() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Field& operator[](size_t i) const { return begin()[i]; }

private:
    void Assign(const Field* from, const Field* to) {
        clear();
        for (; from != to; ++from) emplace_back(from->first, from->second);
    }

    std::array<Field, INLINE_CAPACITY> inline_;
    std::vector<Field> heap_;  // every field once there are more than fit inline
    size_t count_ = 0;
};

struct ServiceCall {
    std::string service;  // "gameAnalytics", "appAnalytics", "ads", "remoteConfig", "crash", ...
    std::string kind;     // "design", "progression", "resource", "ad", "event", "key", ...
    std::string name;
    double value = 0.0;
    ServiceFields fields;
    double time = 0.0;  // unscaled seconds since the engine started

    // The field's text, or empty when the call has no such field.
    std::string_view Field(std::string_view key) const {
        for (const auto& [k, v] : fields) {
            if (k == key) return v;
        }
        return {};
    }
    bool HasField(std::string_view key) const {
        for (const auto& field : fields) {
            if (field.first == key) return true;
        }
        return false;
    }
};

inline ServiceCall MakeServiceCall(std::string_view service, std::string_view kind,
                                   std::string_view name = {}, double value = 0.0,
                                   std::vector<std::pair<std::string, std::string>> fields = {}) {
    return ServiceCall{std::string(service), std::string(kind), std::string(name), value, std::move(fields)};
}

}  // namespace Platform
