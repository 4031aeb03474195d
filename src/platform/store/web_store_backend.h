#pragma once
// The browser's save: one IndexedDB database, built only for the web (it needs
// src/platform/store/web_store.js linked with --js-library).
//
// IndexedDB only answers asynchronously, so the JavaScript side reads the whole save into memory
// before main() runs (a run dependency of the module) and keeps that copy current; LoadAll hands it
// over at once. Every commit becomes one readwrite transaction holding all of its puts and deletes,
// so a commit lands whole or not at all, even when the tab is killed halfway. Transactions go out
// one at a time, in order: commits made while one is still on its way travel together in the next.
// A transaction that fails (a full quota, the browser closing the connection) is reported to the
// log, its keys are written again with the next one (retried on its own after a pause as well), and
// until one lands Apply and Sync answer false, so the store reports it as failing.
//
// Start-up: link the program with `--js-library src/platform/store/web_store.js` (the root
// CMakeLists adds it to the engine in the web build); the library holds main() back until the save
// is read, with nothing for the page to call. The page may set Module.velmoraStoreName before the
// module loads (another database, say for a test page). Then open the store with OpenWebStore, once
// per module, and hand it to the engine like any other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "platform/store/open_store.h"
#include "platform/store/store_backend.h"

namespace Platform {

class WebStoreBackend final : public StoreBackend {
public:
    // The save that was loaded before main(); OpenWebStore checks it is there first.
    WebStoreBackend();

    std::vector<StoreRecord> LoadAll() override;
    // Hands the batch over and starts its transaction (or queues it behind the one on its way).
    // False while an earlier transaction has failed and its retry has not landed yet.
    bool Apply(const StoreBatch& batch) override;
    // The next transaction is committed with strict durability (flushed to the disk); false while
    // writes are failing.
    bool Sync() override;

private:
    std::vector<uint8_t> buffer_;  // the encoded batch; keeps its capacity between commits
};

// The browser's saved game (the database "velmora", or Module.velmoraStoreName), with the same
// promises as OpenSqliteStore: never fails. A save `check` refuses is kept aside in the database
// (never deleted: its records stay, and the database notes why) and a fresh one starts, checked
// too. Without usable IndexedDB (none in this browser, opening refused, a database of a newer
// version of the game) the game plays on a store whose IsReadOnly() is true, and the log says why.
std::unique_ptr<KeyValueStore> OpenWebStore(const SaveCheck& check = {});

// True while written changes are waiting for a failed transaction's retry to land: what the player
// did since may be lost if the tab closes now. The log has the reason.
bool WebStoreFailing();

}  // namespace Platform
