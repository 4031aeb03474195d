#pragma once
// One call a game made to an outside service, as the local backends keep it: which service, what kind
// of call, its name and value, and any further fields. Tests read these back; the analytics ones also
// go to the local analytics log as one JSON line each.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

struct ServiceCall {
    std::string service;  // "gameAnalytics", "appAnalytics", "ads", "remoteConfig", "crash", ...
    std::string kind;     // "design", "progression", "resource", "ad", "event", "key", ...
    std::string name;
    double value = 0.0;
    std::vector<std::pair<std::string, std::string>> fields;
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
