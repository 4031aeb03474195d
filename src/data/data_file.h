#pragma once
// Shared checks for the authored data files: one error line naming the file, the field and the reason,
// and a whole-file read that refuses a record with any member of the wrong type, an unknown member (a
// misspelt name would otherwise leave its field at the code's default) or a missing one, since
// authored data must never load half-read.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace Velmora {

// Logs "file: field: reason" as an error; always false, so a check can return it. The innermost
// DataFaultRecorder alive on this thread keeps the first such line.
bool DataFail(std::string_view file, const std::string& field, std::string_view reason);

// Keeps the first fault DataFail reports while it lives, so a loader can hand the message on (the
// start-up check prints it). Recorders nest: only the innermost one hears.
class DataFaultRecorder {
public:
    DataFaultRecorder();
    ~DataFaultRecorder();
    DataFaultRecorder(const DataFaultRecorder&) = delete;
    DataFaultRecorder& operator=(const DataFaultRecorder&) = delete;

    // "file: field: reason", or empty while nothing failed.
    const std::string& First() const { return first; }

private:
    friend bool DataFail(std::string_view, const std::string&, std::string_view);
    std::string first;
    DataFaultRecorder* outer;
};

inline bool DataInRange(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

namespace detail {

// A record may declare members the file can leave out:
//   static bool OptionalMember(std::string_view name);
template <class T>
bool IsOptionalMember(std::string_view name) {
    if constexpr (requires { { T::OptionalMember(name) } -> std::convertible_to<bool>; }) {
        return T::OptionalMember(name);
    } else {
        return false;
    }
}

// Walks a record's fields beside the parsed object: every field present (unless optional), no member
// the record does not name. Types are JsonUtility's business and already checked.
template <class T>
bool CheckMembers(const nlohmann::json& object, T& record, std::string_view file, const std::string& path);

template <class V>
concept RecordVector = Platform::detail::IsVector<V>::value && Platform::detail::JsonRecord<typename V::value_type>;

template <class V>
bool CheckValue(const nlohmann::json& value, V& field, std::string_view file, const std::string& path) {
    if constexpr (Platform::detail::JsonRecord<V>) {
        return CheckMembers(value, field, file, path);
    } else if constexpr (RecordVector<V>) {
        for (size_t i = 0; i < value.size() && i < field.size(); ++i) {
            if (!CheckValue(value[i], field[i], file, path + "[" + std::to_string(i) + "]")) return false;
        }
        return true;
    } else {
        return true;
    }
}

template <class T>
bool CheckMembers(const nlohmann::json& object, T& record, std::string_view file, const std::string& path) {
    const std::string prefix = path.empty() ? std::string() : path + ".";
    bool ok = true;
    size_t named = 0;
    auto visit = [&](std::string_view name, auto& field) {
        if (!ok) return;
        const auto member = object.find(std::string(name));
        if (member == object.end()) {
            if (!IsOptionalMember<T>(name)) ok = DataFail(file, prefix + std::string(name), "missing");
            return;
        }
        ++named;
        ok = CheckValue(*member, field, file, prefix + std::string(name));
    };
    record.DescribeFields(visit);
    if (!ok) return false;
    if (named == object.size()) return true;
    for (const auto& member : object.items()) {
        bool known = false;
        auto find = [&](std::string_view name, auto&) { known = known || name == member.key(); };
        record.DescribeFields(find);
        if (!known) return DataFail(file, prefix + member.key(), "unknown member");
    }
    return true;
}

// Reads the JsonUtility warnings of one read: the first names the member at fault.
class JsonWarningWatch {
public:
    JsonWarningWatch();
    // The first warning's text, or empty.
    const std::string& First() const { return first; }
    // The member path the warning quotes ("needs[0].maxValue"), or "(members)".
    std::string Field() const;
    // The warning without its "JsonUtility: " tag and quoted path.
    std::string Reason() const;

private:
    std::string first;
    Platform::Subscription subscription;
};

}  // namespace detail

// Reads one whole record strictly: false (with DataFail naming file, field and reason) at text that is
// no JSON object, a member of the wrong type, an unknown member or a missing one.
template <class T>
bool ReadDataRecord(std::string_view text, std::string_view file, T& record) {
    detail::JsonWarningWatch watch;
    if (!Platform::JsonUtility::FromJsonOverwrite(text, record)) {
        return DataFail(file, "(root)", watch.First().empty() ? "not a JSON object" : watch.Reason());
    }
    if (!watch.First().empty()) return DataFail(file, watch.Field(), watch.Reason());
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    return detail::CheckMembers(root, record, file, "");
}

}  // namespace Velmora
