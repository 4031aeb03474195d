/*
 * Moves configuration values through a chain of maps: developer overrides are copied to fetched_
 * by a successful fetch outside the cache time, then to active_ by Activate. GetValue looks in
 * active_ first and in the defaults second, so a fetched value stays invisible until Activate runs
 * after the fetch has completed.
 */
#include "platform/services/local_remote_config_service.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_scheduler.h"
#include "platform/time/time.h"

namespace Platform {

LocalRemoteConfigService::LocalRemoteConfigService(ServiceScheduler& scheduler, ServiceRecorder& recorder)
    : scheduler_(scheduler), recorder_(recorder) {}

void LocalRemoteConfigService::Record(const char* kind, std::string_view name, double value) {
    recorder_.Record(MakeServiceCall("remoteConfig", kind, name, value));
}

void LocalRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    Record("checkDependencies", DependencyStatusName(dependencyStatus_));
    // Taken at the time of the call, so a status set before the callback runs affects only later
    // checks.
    const DependencyStatus status = dependencyStatus_;
    scheduler_.Post(0.0f, alive_, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalRemoteConfigService::SetDefaults(const RemoteDefaults& defaults) {
    Record("defaults", {}, static_cast<double>(defaults.size()));
    // The new set replaces the old one whole; active values are untouched and still win over it.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = value.WithSource(RemoteValueSource::Default);
}

void LocalRemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
    Record("fetch", {}, cacheExpirationSeconds);
    const FetchStatus status = nextFetchStatus_;
    // Reset at once and not in the callback, so a second fetch started before the first completes
    // does not inherit its status.
    nextFetchStatus_ = FetchStatus::Success;
    scheduler_.Post(0.0f, alive_, [this, done = std::move(done), status, cacheExpirationSeconds] {
        lastStatus_ = status;
        if (status == FetchStatus::Success) {
            const double now = Engine::Exists() ? Time::UnscaledTime() : 0.0;
            // The count makes the first successful fetch read the overrides whatever the clock
            // says. With a read at 10 s and an expiry of 60, fetches before 70 s are cached; an
            // expiry of 0 is not met by any elapsed time, so it reads again.
            const bool cached = serverFetches_ > 0 && now - lastServerFetch_ < cacheExpirationSeconds;
            if (!cached) {
                fetched_.clear();
                for (const auto& [key, value] : overrides_)
                    fetched_[key] = value.WithSource(RemoteValueSource::Remote);
                lastServerFetch_ = now;
                ++serverFetches_;
                fetchedUnactivated_ = true;
            }
        }
        if (done) done(status);
    });
}

bool LocalRemoteConfigService::Activate() {
    Record("activate", {});
    if (!fetchedUnactivated_) return false;
    // Replaces the whole active set, so a key whose override was cleared before the fetch falls
    // back to its default.
    active_ = fetched_;
    fetchedUnactivated_ = false;
    return true;
}

RemoteValue LocalRemoteConfigService::GetValue(std::string_view key) const {
    if (auto found = active_.find(key); found != active_.end()) return found->second;
    if (auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    return RemoteValue();
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : defaults_) keys.push_back(entry.first);
    for (const auto& entry : active_) {
        // Keys that have a default are already in the list; skipping them keeps each key single.
        if (defaults_.find(entry.first) == defaults_.end()) keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void LocalRemoteConfigService::SetDeveloperOverride(std::string key, RemoteValue value) {
    overrides_[std::move(key)] = std::move(value);
}

}  // namespace Platform
