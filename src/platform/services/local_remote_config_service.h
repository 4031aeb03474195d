#pragma once
// The local remote-configuration backend: there is no server, so a fetch "downloads" the developer
// overrides (none by default), and the game runs on its registered defaults unless a developer set
// an override. Fetches and the dependency check complete in a later frame, through the frame loop.
// Tests can make the dependency check or the next fetch fail.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/remote_config_service.h"

namespace Platform {

class ServiceRecorder;
class ServiceScheduler;

class LocalRemoteConfigService final : public RemoteConfigService {
public:
    LocalRemoteConfigService(ServiceScheduler& scheduler, ServiceRecorder& recorder);

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
    FetchStatus LastFetchStatus() const override { return lastStatus_; }
    bool Activate() override;
    RemoteValue GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    // What the "server" holds: the next fetch outside the cache time brings these values.
    void SetDeveloperOverride(std::string key, RemoteValue value);
    void ClearDeveloperOverrides() { overrides_.clear(); }
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
    // The next fetch ends with this status instead of success (failure and pending bring nothing).
    void SetNextFetchStatus(FetchStatus status) { nextFetchStatus_ = status; }
    // Fetches that read the server, as opposed to ones answered from the cache.
    int ServerFetchCount() const { return serverFetches_; }

private:
    using Values = std::map<std::string, RemoteValue, std::less<>>;
    void Record(const char* kind, std::string_view name, double value = 0.0);

    ServiceScheduler& scheduler_;
    ServiceRecorder& recorder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Values defaults_;
    Values overrides_;
    Values fetched_;
    Values active_;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    FetchStatus nextFetchStatus_ = FetchStatus::Success;
    FetchStatus lastStatus_ = FetchStatus::Pending;  // nothing fetched yet
    double lastServerFetch_ = 0.0;
    int serverFetches_ = 0;
    bool fetchedUnactivated_ = false;
};

}  // namespace Platform
