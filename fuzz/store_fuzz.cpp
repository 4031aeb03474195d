// Whatever bytes sit where the save should be, the store must open (reading the file or moving it
// aside), never crash, and never silently lose what the game writes afterwards.
//
// Input: byte 0 picks the mode. Even: the rest is the save file itself. Odd: a real save (with an
// uncheckpointed log) is patched, byte 1 giving the number of 3-byte patches (offset low, offset
// high, xor) and bit 1 of the mode choosing the log instead of the main file; what follows the
// patches is a list of 2-byte store operations.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/log/log.h"
#include "platform/store/open_store.h"

namespace {

using Platform::KeyValueStore;
using Platform::Log;
using Platform::LogLevel;
using Platform::StoreValue;

constexpr int KEY_COUNT = 8;
constexpr size_t MAX_PATCHES = 64;
constexpr size_t MAX_OPERATIONS = 64;

// One folder per process, on a memory file system when there is one: the target opens and
// closes a database per input.
const std::string& Folder() {
    // Never destroyed, so the exit handler that removes the folder can still read its name.
    static const std::string* folder = [] {
        std::error_code ignored;
        const bool shm = std::filesystem::is_directory("/dev/shm", ignored);
        std::string pattern =
            (shm ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
            "/velmora-store-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        std::atexit([] {
            std::error_code failure;
            std::filesystem::remove_all(Folder(), failure);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

std::string SavePath() {
    return Folder() + "/save.sqlite";
}

std::string Key(int index) {
    return "k" + std::to_string(index);
}

void WriteFile(const std::string& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything, moved-aside saves included, so the disk never fills.
void ClearFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

struct Template {
    std::string main;
    std::string log;
};

// A real save, copied while the store is still open, so its last commits are only in the log.
const Template& RealSave() {
    static const Template save = [] {
        ClearFolder();
        Template result;
        auto store = Platform::OpenSqliteStore(SavePath());
        for (int i = 0; i < KEY_COUNT; ++i) store->SetInt(Key(i), i * 1000);
        store->Save();
        store->SetString(Key(1), "coffee");
        store->SetFloat(Key(2), 0.5f);
        store->DeleteKey(Key(3));
        store->Commit();
        store->SetString("long", std::string(3000, 'x'));
        store->Commit();
        result.main = ReadFile(SavePath());
        result.log = ReadFile(SavePath() + "-wal");
        store.reset();
        ClearFolder();
        return result;
    }();
    return save;
}

// What the store holds for a key, found through the public getters alone.
std::optional<StoreValue> Probe(const KeyValueStore& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    if (store.GetInt(key, 1) == store.GetInt(key, 2)) return store.GetInt(key);
    const float a = store.GetFloat(key, 1.0f);
    const float b = store.GetFloat(key, 2.0f);
    if (std::memcmp(&a, &b, sizeof a) == 0) return a;
    if (store.GetString(key, "\x01") == store.GetString(key, "\x02")) return store.GetString(key);
    abort();  // a key that exists reads as one of the three types
}

bool Same(const std::optional<StoreValue>& a, const std::optional<StoreValue>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->index() != b->index()) return false;
    if (const float* x = std::get_if<float>(&*a)) return std::memcmp(x, &std::get<float>(*b), sizeof *x) == 0;
    return *a == *b;
}

using Model = std::map<std::string, std::optional<StoreValue>>;

Model Snapshot(const KeyValueStore& store) {
    Model model;
    for (int i = 0; i < KEY_COUNT; ++i) model[Key(i)] = Probe(store, Key(i));
    return model;
}

// Unless the store said something went wrong, what it reads back must be what was written.
void ExpectModel(const KeyValueStore& store, const Model& model) {
    if (Log::Count(LogLevel::Error) > 0) return;
    for (const auto& [key, value] : model) {
        if (!Same(Probe(store, key), value)) {
            std::fprintf(stderr, "key %s lost its value\n", key.c_str());
            abort();
        }
    }
}

void RunOperations(const uint8_t* data, size_t size) {
    auto store = Platform::OpenSqliteStore(SavePath());
    Model model = Snapshot(*store);
    // Long lists add time, not paths: every reopening costs a whole open and check.
    size = std::min(size, 2 * MAX_OPERATIONS);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t arg = data[i + 1];
        const std::string key = Key(arg % KEY_COUNT);
        switch (data[i] % 8) {
            case 0: {
                const auto value = static_cast<int32_t>(arg * 16777259u);  // spreads over the whole range
                store->SetInt(key, value);
                model[key] = StoreValue(value);
                break;
            }
            case 1: {
                float value;
                const uint32_t bits = 0x3f800000u ^ (static_cast<uint32_t>(arg) << 23);  // odd exponents too
                std::memcpy(&value, &bits, sizeof value);
                store->SetFloat(key, value);
                model[key] = StoreValue(value);
                break;
            }
            case 2: {
                const std::string text(arg % 64, static_cast<char>(arg));
                store->SetString(key, text);
                model[key] = StoreValue(text);
                break;
            }
            case 3:
                store->DeleteKey(key);
                model[key] = std::nullopt;
                break;
            case 4:
                store->Commit();
                break;
            case 5:
                store->Save();
                break;
            case 6:
                if (arg == 0xff) {
                    store->DeleteAll();
                    for (auto& entry : model) entry.second = std::nullopt;
                }
                break;
            case 7:
                store.reset();
                store = Platform::OpenSqliteStore(SavePath());
                ExpectModel(*store, model);
                break;
        }
    }
    store.reset();
    store = Platform::OpenSqliteStore(SavePath());
    ExpectModel(*store, model);
}

const uint8_t DEFAULT_OPERATIONS[] = {0, 1, 2, 2, 1, 3, 3, 4, 4, 0, 5, 0, 7, 0, 2, 200, 6, 255, 0, 7, 4, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Log::SetEcho(false);
    Log::Clear();
    ClearFolder();
    const Template& real = RealSave();

    const uint8_t mode = data[0];
    const uint8_t* operations = DEFAULT_OPERATIONS;
    size_t operationCount = sizeof DEFAULT_OPERATIONS;
    if (mode % 2 == 0) {
        WriteFile(SavePath(), reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        std::string main = real.main;
        std::string log = real.log;
        std::string& target = mode & 2 ? log : main;
        const size_t patches = size > 1 ? std::min<size_t>(data[1], MAX_PATCHES) : 0;
        size_t at = 2;
        for (size_t p = 0; p < patches && at + 3 <= size && !target.empty(); ++p, at += 3) {
            const size_t offset = (data[at] | static_cast<size_t>(data[at + 1]) << 8) % target.size();
            target[offset] = static_cast<char>(target[offset] ^ data[at + 2]);
        }
        if (mode & 4) target.resize(target.size() * data[size - 1] / 256);  // a torn write
        WriteFile(SavePath(), main.data(), main.size());
        if (!log.empty()) WriteFile(SavePath() + "-wal", log.data(), log.size());
        if (at < size) {
            operations = data + at;
            operationCount = size - at;
        }
    }
    RunOperations(operations, operationCount);
    ClearFolder();
    return 0;
}
