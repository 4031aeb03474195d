#include "platform/store/open_store.h"

namespace Platform {
namespace {

// Where nothing can be saved at all: the game starts empty, and nothing it writes is kept.
class UnkeptStoreBackend final : public StoreBackend {
public:
    std::vector<StoreRecord> LoadAll() override { return {}; }
    bool Apply(const StoreBatch&) override { return false; }
    bool Sync() override { return false; }
    bool IsReadOnly() const override { return true; }
};

}  // namespace

std::unique_ptr<KeyValueStore> OpenUnkeptStore() {
    return std::make_unique<KeyValueStore>(std::make_unique<UnkeptStoreBackend>());
}

}  // namespace Platform
