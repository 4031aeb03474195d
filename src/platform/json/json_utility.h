#pragma once
// Plain records as JSON text, in the fixed form the saved keys use: one object, members named after the
// record's fields in declaration order, arrays as arrays, booleans as true/false, enumerations as their
// integers, nested records as objects, and no whitespace at all.
//
// A record lists its fields once, in declaration order, in a member template the utility calls both to
// write and to read:
//
//     struct WorkTaskInfo {
//         std::string uuid;
//         bool unlocked = false;
//         int level = 0;
//         template <class Fields> void DescribeFields(Fields& f) {
//             f("uuid", uuid); f("unlocked", unlocked); f("level", level);
//         }
//     };
//
// DescribeFields must do nothing but hand each field to f: writing calls it on a const record (through a
// const_cast; the writer only reads), so it must not change the record. Names are written as given, so
// keep them unique within one record.
//
// Field types: bool; any integer type except the character types; float; double; std::string; any
// enumeration with a fixed underlying type (enum class, or enum E : int), so that every stored integer is
// a valid value of it; nested records; std::vector of any of these, vectors of vectors included.
//
// Writing:
// - Integers exactly. Enumerations as their underlying integer.
// - float and double as the shortest decimal text that reads back to the same value, laid out as
//   JavaScript writes numbers (0.1, 123.45, 0.000001, 1.5e-7, 1e+21), except that a whole number keeps
//   ".0" (1.0, 100.0) so the text still shows it is not an integer field. NaN and infinity have no JSON
//   form: they are written as 0.0 with a warning naming the member.
// - Strings with the standard JSON escapes (\" \\ \b \f \n \r \t, other control characters as \u00XX),
//   everything else as UTF-8. Bytes that are not valid UTF-8 become U+FFFD, one per broken sequence, so
//   the output is always valid JSON.
//
// Reading (FromJsonOverwrite):
// - The text must be one JSON object, nested no deeper than MAX_DEPTH arrays and objects (checked before
//   anything is parsed, so a hostile text cannot exhaust the stack). Otherwise nothing is read, a warning
//   says why, and the call returns false.
// - Members present overwrite fields; absent fields keep their values; unknown members are ignored; of a
//   repeated member the last one counts.
// - A member of the wrong JSON type keeps the field's current value and logs a warning with the member's
//   path ("workTasks[2].level"); everything else still loads and the call returns true. Integer fields
//   take only JSON integers within the field's range (1.5, 1e3 and 3000000000 for an int32 are all
//   rejected); float and double fields take any JSON number that fits (an integer is fine).
// - An array replaces the whole vector. Each element starts default-constructed and is read by the same
//   rule, so an element of the wrong type stays at its default (with a warning) and the array keeps its
//   length and positions: entries stored by position never shift.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

namespace detail {

// The parsed tree is only named here (json_fwd.hpp) and walked through the functions below, so headers
// that declare saved records do not compile the whole JSON library.

// Where a value sits in the record, for warnings. Segments view the names DescribeFields passes, which
// outlive the one call that pushes them.
class JsonPath {
public:
    void PushMember(std::string_view name) { segments.push_back(Segment{name, 0, false}); }
    void PushIndex(size_t index) { segments.push_back(Segment{{}, index, true}); }
    void Pop() { segments.pop_back(); }
    std::string ToString() const;

private:
    struct Segment {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Segment> segments;
};

struct FieldProbe {
    template <class V>
    void operator()(std::string_view, V&) {}
};

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, FieldProbe& probe) {
    record.DescribeFields(probe);
};

template <class T>
concept JsonCharacter = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !JsonCharacter<T>;

// Only these enumerations can hold every integer of their underlying type: for the others a stored number
// outside the named values would make the cast undefined.
template <class T>
concept JsonEnum = std::is_enum_v<T> && requires {
    T{std::underlying_type_t<T>{}};
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class>
inline constexpr bool UNSUPPORTED_FIELD = false;

// Writing: the pieces that need no template.
void AppendString(std::string& out, std::string_view text);
void AppendSigned(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);
void AppendFloat(std::string& out, float value, const JsonPath& path);
void AppendDouble(std::string& out, double value, const JsonPath& path);

// Reading: each checks the JSON type (and range), stores into out and returns true, or logs a warning
// naming the path and returns false with out untouched.
bool ReadBool(const nlohmann::json& json, bool& out, const JsonPath& path);
bool ReadSigned(const nlohmann::json& json, int64_t min, int64_t max, int64_t& out, const JsonPath& path);
bool ReadUnsigned(const nlohmann::json& json, uint64_t max, uint64_t& out, const JsonPath& path);
bool ReadFloat(const nlohmann::json& json, float& out, const JsonPath& path);
bool ReadDouble(const nlohmann::json& json, double& out, const JsonPath& path);
bool ReadString(const nlohmann::json& json, std::string& out, const JsonPath& path);
bool ExpectObject(const nlohmann::json& json, const JsonPath& path);
bool ExpectArray(const nlohmann::json& json, const JsonPath& path);
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name);
size_t ArraySize(const nlohmann::json& array);
const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index);

// Checks depth, parses, checks that the root is an object, then hands it to read. Returns false (with a
// warning) when the text was refused.
using ReadRoot = void (*)(const nlohmann::json& root, void* record);
bool ParseObject(std::string_view text, ReadRoot read, void* record);

template <class V>
void WriteValue(std::string& out, const V& value, JsonPath& path);

class JsonWriter {
public:
    JsonWriter(std::string& out, JsonPath& path) : out(out), path(path) {}

    template <class V>
    void operator()(std::string_view name, const V& value) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, name);
        out.push_back(':');
        path.PushMember(name);
        WriteValue(out, value, path);
        path.Pop();
    }

private:
    std::string& out;
    JsonPath& path;
    bool first = true;
};

template <class V>
void WriteValue(std::string& out, const V& value, JsonPath& path) {
    if constexpr (std::same_as<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (JsonInteger<V>) {
        if constexpr (std::is_signed_v<V>) {
            AppendSigned(out, static_cast<int64_t>(value));
        } else {
            AppendUnsigned(out, static_cast<uint64_t>(value));
        }
    } else if constexpr (JsonEnum<V>) {
        WriteValue(out, static_cast<std::underlying_type_t<V>>(value), path);
    } else if constexpr (std::same_as<V, float>) {
        AppendFloat(out, value, path);
    } else if constexpr (std::same_as<V, double>) {
        AppendDouble(out, value, path);
    } else if constexpr (std::same_as<V, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsVector<V>::value) {
        out.push_back('[');
        size_t index = 0;
        for (const auto& element : value) {
            if (index > 0) out.push_back(',');
            path.PushIndex(index++);
            WriteValue(out, static_cast<const typename V::value_type&>(element), path);
            path.Pop();
        }
        out.push_back(']');
    } else if constexpr (JsonRecord<V>) {
        out.push_back('{');
        JsonWriter writer(out, path);
        const_cast<V&>(value).DescribeFields(writer);
        out.push_back('}');
    } else {
        static_assert(UNSUPPORTED_FIELD<V>,
                      "JsonUtility: field type not supported (enumerations need a fixed underlying type)");
    }
}

template <class V>
void ReadValue(const nlohmann::json& json, V& value, JsonPath& path);

class JsonReader {
public:
    JsonReader(const nlohmann::json& object, JsonPath& path) : object(object), path(path) {}

    template <class V>
    void operator()(std::string_view name, V& value) {
        static_assert(!std::is_const_v<V>,
                      "JsonUtility: DescribeFields must not be const, reading stores into it");
        const nlohmann::json* member = FindMember(object, name);
        if (member == nullptr) return;
        path.PushMember(name);
        ReadValue(*member, value, path);
        path.Pop();
    }

private:
    const nlohmann::json& object;
    JsonPath& path;
};

template <class V>
void ReadValue(const nlohmann::json& json, V& value, JsonPath& path) {
    if constexpr (std::same_as<V, bool>) {
        ReadBool(json, value, path);
    } else if constexpr (JsonInteger<V>) {
        if constexpr (std::is_signed_v<V>) {
            int64_t read = 0;
            constexpr int64_t MIN = std::numeric_limits<V>::min();
            constexpr int64_t MAX = std::numeric_limits<V>::max();
            if (ReadSigned(json, MIN, MAX, read, path)) value = static_cast<V>(read);
        } else {
            uint64_t read = 0;
            if (ReadUnsigned(json, std::numeric_limits<V>::max(), read, path)) value = static_cast<V>(read);
        }
    } else if constexpr (JsonEnum<V>) {
        std::underlying_type_t<V> read = static_cast<std::underlying_type_t<V>>(value);
        ReadValue(json, read, path);
        value = static_cast<V>(read);
    } else if constexpr (std::same_as<V, float>) {
        ReadFloat(json, value, path);
    } else if constexpr (std::same_as<V, double>) {
        ReadDouble(json, value, path);
    } else if constexpr (std::same_as<V, std::string>) {
        ReadString(json, value, path);
    } else if constexpr (IsVector<V>::value) {
        if (!ExpectArray(json, path)) return;
        const size_t size = ArraySize(json);
        V elements;
        elements.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            typename V::value_type element{};
            path.PushIndex(i);
            ReadValue(ArrayElement(json, i), element, path);
            path.Pop();
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    } else if constexpr (JsonRecord<V>) {
        if (!ExpectObject(json, path)) return;
        JsonReader reader(json, path);
        value.DescribeFields(reader);
    } else {
        static_assert(UNSUPPORTED_FIELD<V>,
                      "JsonUtility: field type not supported (enumerations need a fixed underlying type)");
    }
}

}  // namespace detail

class JsonUtility {
public:
    // Deeper texts are refused before parsing. Saved records nest a handful of levels; the margin is for
    // future records, not for hostile input.
    static constexpr int MAX_DEPTH = 64;

    template <detail::JsonRecord T>
    static std::string ToJson(const T& record) {
        std::string out;
        detail::JsonPath path;
        detail::WriteValue(out, record, path);
        return out;
    }

    template <detail::JsonRecord T>
    static bool FromJsonOverwrite(std::string_view text, T& record) {
        return detail::ParseObject(
            text,
            [](const nlohmann::json& root, void* target) {
                detail::JsonPath path;
                detail::ReadValue(root, *static_cast<T*>(target), path);
            },
            &record);
    }

    template <detail::JsonRecord T>
    static std::optional<T> FromJson(std::string_view text) {
        std::optional<T> record(std::in_place);
        if (!FromJsonOverwrite(text, *record)) return std::nullopt;
        return record;
    }
};

}  // namespace Platform
