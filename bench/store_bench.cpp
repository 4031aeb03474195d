// The store's per-frame cost: what the engine's end-of-frame commit and the game's Save take on
// the SQLite save, and that a frame without changes costs nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation/counting_allocator.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace {

using Platform::KeyValueStore;

// A save in a fresh temporary folder on the real file system, as the game has it.
struct BenchSave {
    BenchSave() {
        Platform::Log::SetEcho(false);
        store = Platform::OpenSqliteStore(folder.File("save.sqlite"));
    }
    Platform::StoreTest::TempFolder folder;
    std::unique_ptr<KeyValueStore> store;
};

// Reported next to the time: the steady frame must stay free of allocations.
class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state) : state_(state) {}
    ~AllocationsPerIteration() {
        const auto iterations = static_cast<double>(state_.iterations());
        const auto count = static_cast<double>(AllocationCounter::Count() - before_);
        state_.counters["allocs_per_iter"] = iterations > 0 ? count / iterations : 0.0;
    }

private:
    benchmark::State& state_;
    uint64_t before_ = AllocationCounter::Count();
};

void BM_StoreCommitOneInt(benchmark::State& state) {
    BenchSave save;
    int32_t money = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        save.store->SetInt("money", ++money);
        save.store->Commit();
    }
}
BENCHMARK(BM_StoreCommitOneInt);

void BM_StoreCommitTenMixedKeys(benchmark::State& state) {
    BenchSave save;
    const std::string intKeys[] = {"money", "level", "xp", "day"};
    const std::string floatKeys[] = {"need.focus", "need.energy", "need.fun"};
    const std::string stringKeys[] = {"quest.state", "furniture", "last.seen"};
    int32_t n = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        ++n;
        for (const std::string& key : intKeys) save.store->SetInt(key, n);
        for (const std::string& key : floatKeys) save.store->SetFloat(key, static_cast<float>(n) * 0.01f);
        for (const std::string& key : stringKeys) save.store->SetString(key, "{\"id\":12,\"placed\":true}");
        save.store->Commit();
    }
}
BENCHMARK(BM_StoreCommitTenMixedKeys);

// After spending money: one changed key, then the full sync to the device.
void BM_StoreSave(benchmark::State& state) {
    BenchSave save;
    int32_t money = 0;
    for (auto _ : state) {
        save.store->SetInt("money", ++money);
        save.store->Save();
    }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

void BM_StoreCommitNothingChanged(benchmark::State& state) {
    BenchSave save;
    save.store->SetInt("money", 1);
    save.store->Commit();
    AllocationsPerIteration allocations(state);
    for (auto _ : state) save.store->Commit();
}
BENCHMARK(BM_StoreCommitNothingChanged);

void BM_MemoryStoreCommitOneInt(benchmark::State& state) {
    auto store = Platform::OpenMemoryStore();
    int32_t money = 0;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        store->SetInt("money", ++money);
        store->Commit();
    }
}
BENCHMARK(BM_MemoryStoreCommitOneInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchSave save;
    save.store->SetInt("money", 1);
    for (auto _ : state) benchmark::DoNotOptimize(save.store->GetInt("money"));
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
