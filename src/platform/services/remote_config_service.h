#pragma once
// The remote-configuration service: the game registers defaults, asks for a fetch (values fetched less
// than the cache expiry ago are reused), activates what was fetched, and reads typed values. It first
// checks that its dependencies are present. Completions arrive in a later frame on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class FetchStatus { Success, Failure, Pending };

enum class RemoteValueSource {
    Static,   // no value anywhere: zero, false, empty
    Default,  // a registered default
    Remote,   // fetched and activated
};

// One value as the service holds it: its text, read as whatever type the caller wants.
class RemoteValue {
public:
    RemoteValue() = default;
    static RemoteValue Number(double value, RemoteValueSource source = RemoteValueSource::Default);
    static RemoteValue Text(std::string value, RemoteValueSource source = RemoteValueSource::Default);
    static RemoteValue Boolean(bool value, RemoteValueSource source = RemoteValueSource::Default);

    // The number the text reads as (0 when it is not one).
    double DoubleValue() const;
    // The number truncated toward zero, clamped to the 64-bit range.
    int64_t LongValue() const;
    // "true"/"1"/"yes"/"on" (any case) are true.
    bool BooleanValue() const;
    const std::string& StringValue() const { return text_; }
    RemoteValueSource Source() const { return source_; }
    RemoteValue WithSource(RemoteValueSource source) const;

private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

class RemoteConfigService {
public:
    static constexpr double DEFAULT_CACHE_EXPIRATION_SECONDS = 12 * 3600.0;

    virtual ~RemoteConfigService() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Replaces the registered defaults.
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the active ones; false when there was nothing new to activate.
    virtual bool Activate() = 0;
    // The active value, else the default, else a static (empty) value.
    virtual RemoteValue GetValue(std::string_view key) const = 0;
    // Every key with an active or default value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Platform
