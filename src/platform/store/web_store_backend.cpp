#include "platform/store/web_store_backend.h"

#include <cstring>
#include <limits>
#include <utility>

#include "platform/log/log.h"

// The JavaScript half, src/platform/store/web_store.js. Text and records cross as bytes: keys and
// strings exactly as the game wrote them (any bytes, not only UTF-8), numbers little-endian, a float
// as its bit pattern.
//
// A record: u32 key length, the key, u8 kind, then by kind: 1 int (i32), 2 float (u32 bits),
// 3 string (u32 length, the bytes). A batch: u8 deleteAll, u32 change count, then one record per
// change, where kind 0 (no payload) deletes the key.
extern "C" {
int velmora_web_store_status();
int velmora_web_store_text(int which, char* buffer, int capacity);
int velmora_web_store_next_message(char* buffer, int capacity, int* level);
void velmora_web_store_listen(void (*listener)());
int velmora_web_store_snapshot_size();
void velmora_web_store_snapshot_copy(uint8_t* buffer);
int velmora_web_store_apply(const uint8_t* batch, int size);
int velmora_web_store_sync();
int velmora_web_store_set_aside(const char* reason, int size);
int velmora_web_store_failing();
}

namespace Platform {
namespace {
enum WebStoreStatus { STATUS_LOADING = 0, STATUS_READY = 1, STATUS_UNAVAILABLE = 2 };
enum WebStoreText { TEXT_WHERE = 0, TEXT_PROBLEM = 1 };
enum RecordKind : uint8_t { KIND_DELETED = 0, KIND_INT = 1, KIND_FLOAT = 2, KIND_STRING = 3 };

std::string Text(WebStoreText which) {
    std::string text(static_cast<size_t>(velmora_web_store_text(which, nullptr, 0)), '\0');
    velmora_web_store_text(which, text.data(), static_cast<int>(text.size()));
    return text;
}

// What the JavaScript side has to say (failed transactions, skipped records) goes to the engine's
// log; it calls this as soon as it has something.
void DrainMessages() {
    std::string text;
    for (;;) {
        int level = 0;
        const int size = velmora_web_store_next_message(nullptr, 0, &level);
        if (size < 0) return;
        text.resize(static_cast<size_t>(size));
        velmora_web_store_next_message(text.data(), size, &level);
        const LogLevel logLevel =
            level >= 2 ? LogLevel::Error : (level == 1 ? LogLevel::Warning : LogLevel::Info);
        Log::Write(logLevel, text);
    }
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
    PutU32(out, static_cast<uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads the snapshot the JavaScript side wrote; it wrote it itself, so a short read is a bug there,
// and the records up to it are kept.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ == bytes_.size(); }
    bool U8(uint8_t& out) {
        if (bytes_.size() - at_ < 1) return false;
        out = bytes_[at_++];
        return true;
    }
    bool U32(uint32_t& out) {
        if (bytes_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) out |= static_cast<uint32_t>(bytes_[at_++]) << (8 * i);
        return true;
    }
    bool Bytes(std::string& out) {
        uint32_t size = 0;
        if (!U32(size) || bytes_.size() - at_ < size) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
        at_ += size;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

bool ReadRecord(Reader& reader, StoreRecord& record) {
    uint8_t kind = 0;
    uint32_t bits = 0;
    if (!reader.Bytes(record.key) || !reader.U8(kind)) return false;
    switch (kind) {
        case KIND_INT:
            if (!reader.U32(bits)) return false;
            record.value = static_cast<int32_t>(bits);
            return true;
        case KIND_FLOAT: {
            if (!reader.U32(bits)) return false;
            float number = 0.0f;
            std::memcpy(&number, &bits, sizeof number);
            record.value = number;
            return true;
        }
        case KIND_STRING: {
            std::string text;
            if (!reader.Bytes(text)) return false;
            record.value = std::move(text);
            return true;
        }
        default:
            return false;
    }
}


std::unique_ptr<KeyValueStore> UnsavedStore(const std::string& where, const std::string& why) {
    Log::Error("Store: cannot use the saved game in " + where + " (" + why +
               "); playing on without saving, progress of this session will be lost");
    return OpenUnkeptStore();
}
}  // namespace

WebStoreBackend::WebStoreBackend() = default;

std::vector<StoreRecord> WebStoreBackend::LoadAll() {
    std::vector<uint8_t> bytes(static_cast<size_t>(velmora_web_store_snapshot_size()));
    velmora_web_store_snapshot_copy(bytes.data());
    std::vector<StoreRecord> records;
    Reader reader(bytes);
    while (!reader.AtEnd()) {
        StoreRecord record;
        if (!ReadRecord(reader, record)) {
            Log::Error("Store: the browser's save was handed over cut short; " + std::to_string(records.size()) +
                       " keys were read");
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool WebStoreBackend::Apply(const StoreBatch& batch) {
    buffer_.clear();
    buffer_.push_back(batch.deleteAll ? 1 : 0);
    PutU32(buffer_, static_cast<uint32_t>(batch.changes.size()));
    for (const StoreChange& change : batch.changes) {
        PutBytes(buffer_, change.key);
        if (change.value == nullptr) {
            buffer_.push_back(KIND_DELETED);
        } else if (const auto* number = std::get_if<int32_t>(change.value)) {
            buffer_.push_back(KIND_INT);
            PutU32(buffer_, static_cast<uint32_t>(*number));
        } else if (const auto* real = std::get_if<float>(change.value)) {
            uint32_t bits = 0;
            std::memcpy(&bits, real, sizeof bits);
            buffer_.push_back(KIND_FLOAT);
            PutU32(buffer_, bits);
        } else {
            buffer_.push_back(KIND_STRING);
            PutBytes(buffer_, std::get<std::string>(*change.value));
        }
    }
    if (buffer_.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    return velmora_web_store_apply(buffer_.data(), static_cast<int>(buffer_.size())) != 0;
}

bool WebStoreBackend::Sync() {
    return velmora_web_store_sync() != 0;
}

std::unique_ptr<KeyValueStore> OpenWebStore(const SaveCheck& check) {
    velmora_web_store_listen(&DrainMessages);
    DrainMessages();  // what the loading before main() had to say
    const std::string where = Text(TEXT_WHERE);
    switch (velmora_web_store_status()) {
        case STATUS_READY:
            break;
        case STATUS_LOADING:
            return UnsavedStore(where, "the save was still loading when the game started");
        default:
            return UnsavedStore(where, Text(TEXT_PROBLEM));
    }
    auto store = std::make_unique<KeyValueStore>(std::make_unique<WebStoreBackend>());
    if (!check) return store;
    const std::string refused = check(*store);
    if (refused.empty()) return store;
    // Closed first, as a save file would be: whatever it still had to write goes to the old save.
    store.reset();
    const int keptAs = velmora_web_store_set_aside(refused.data(), static_cast<int>(refused.size()));
    Log::Error("Store: the saved game in " + where + " is unusable (" + refused + "); kept it aside as save " +
               std::to_string(keptAs) + " and started a fresh save");
    store = std::make_unique<KeyValueStore>(std::make_unique<WebStoreBackend>());
    const std::string refusedAgain = check(*store);
    if (!refusedAgain.empty()) return UnsavedStore(where, "a fresh save is refused too: " + refusedAgain);
    return store;
}

bool WebStoreFailing() {
    return velmora_web_store_failing() != 0;
}

}  // namespace Platform
