// The browser's saved game, the JavaScript half of src/platform/store/web_store_backend.cpp. Linked
// with `--js-library src/platform/store/web_store.js`.
//
// One IndexedDB database (Module.velmoraStoreName, "velmora" by default) with two object stores:
//   kv    the saved keys: key [save number, game key], value {t: type, v: value}, where t is the
//         engine's StoreType (0 int, 1 float, 2 string) and v the int, the float's 32-bit pattern
//         (exact, NaNs included), or the string (a JS string when the bytes are UTF-8, otherwise
//         an ArrayBuffer of them; keys likewise), so every value reads back bit for bit.
//   meta  "current": the save number in use (1 when missing); ["aside", n]: why save n was set
//         aside. Setting a save aside only moves "current" on: the old records stay where they are.
//
// IndexedDB answers asynchronously and the game reads its save synchronously, so the whole save is
// read into memory before main() runs (a run dependency added in preRun) and kept current from
// then on. A commit becomes one readwrite transaction with all of its puts and deletes, so it lands
// whole or not at all. One transaction is on its way at a time: commits made meanwhile wait and go
// out together in the next one, each key with its newest value. What is in the database is thus
// always the game's state after some commit, never a commit in part or one that skipped an earlier
// one. A failed transaction puts its keys back for the next one and the store reports failing until
// one lands; it is retried on its own after a pause that grows from Module.velmoraStoreRetryMs
// (1 s) to 30 s.
//
// What the database keeps and what goes to browser interfaces is written with quoted names, so a
// build through the closure compiler cannot rename them.
//
// Module.velmoraStoreIdle() returns a promise that resolves once everything written so far has
// landed (a page may wait for it before it lets the player leave; the tests wait for it).

mergeInto(LibraryManager.library, {
  $VelmoraStore__postset: 'VelmoraStore.install();',
  $VelmoraStore: {
    VERSION: 1,
    KV: 'kv',
    META: 'meta',
    LOADING: 0,
    READY: 1,
    UNAVAILABLE: 2,
    MAX_LOAD_WARNINGS: 10,
    OPEN_TIMEOUT_MS: 20000,
    MAX_RETRY_MS: 30000,

    install: function() {
      var S = VelmoraStore;
      S.name = Module['velmoraStoreName'] || 'velmora';
      S.firstRetryMs = Module['velmoraStoreRetryMs'] || 1000;
      S.retryMs = S.firstRetryMs;
      S.retryTimer = null;
      S.state = S.LOADING;
      S.problem = '';
      S.db = null;
      S.reopening = false;
      S.slot = 1;
      S.highestSlot = 1;
      S.mirror = new Map();  // id -> {key, t, v}: the whole save, as the game last committed it
      S.dirty = new Map();   // id -> key: written (or deleted) from the mirror by the next transaction
      S.clearPending = false;
      S.metaPending = null;  // Map of id -> {key, value} for the meta store
      S.strictPending = false;
      S.inFlight = null;
      S.failing = false;
      S.messages = [];
      S.listener = 0;
      S.idleWaiters = [];
      S.snapshot = null;
      S.encoder = new TextEncoder();
      S.decoder = new TextDecoder('utf-8', {'fatal': true, 'ignoreBOM': true});
      Module['velmoraStoreIdle'] = S.whenIdle;
      addOnPreRun(S.load);
    },

    where: function() {
      return "the browser's IndexedDB database " + VelmoraStore.name;
    },

    describe: function(error) {
      if (!error) return 'the transaction was aborted';
      var text = error.name ? error.name : String(error);
      if (error.message) text += ': ' + error.message;
      if (error.name === 'QuotaExceededError') text += " (the browser's storage for this site is full)";
      return text;
    },

    // Level 0 info, 1 warning, 2 error, as the engine's LogLevel. The engine takes the lines from
    // here as soon as its listener is set; until then they wait.
    report: function(level, text) {
      var S = VelmoraStore;
      S.messages.push({level: level, text: text});
      if (S.listener) wasmTable.get(S.listener)();  // a void(void) function of the engine
    },

    unavailable: function(why) {
      var S = VelmoraStore;
      S.state = S.UNAVAILABLE;
      S.problem = why;
      S.settleWaiters();
    },

    slotRange: function(slot) {
      // Every array key starting with `slot`: arrays sort after every string and binary key.
      return IDBKeyRange.bound([slot], [slot, []]);
    },

    // The game's key as the database keeps it, and the mirror's id for it.
    keyOf: function(bytes) {
      try {
        return VelmoraStore.decoder.decode(bytes);
      } catch (notUtf8) {
        return bytes.slice().buffer;
      }
    },
    idOf: function(key) {
      if (typeof key === 'string') return 's' + key;
      var hex = 'b';
      var bytes = new Uint8Array(key);
      for (var i = 0; i < bytes.length; ++i) hex += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
      return hex;
    },
    bytesOf: function(text) {
      return typeof text === 'string' ? VelmoraStore.encoder.encode(text) : new Uint8Array(text);
    },

    // A stored record as the mirror holds it, or why it cannot be used.
    readRecord: function(key, value) {
      var S = VelmoraStore;
      if (!Array.isArray(key) || key.length !== 2) return 'a key that is not [save, key]';
      var gameKey = key[1];
      if (typeof gameKey !== 'string' && !(gameKey instanceof ArrayBuffer)) return 'a key of another kind';
      if (ArrayBuffer.isView(gameKey)) gameKey = new Uint8Array(gameKey).slice().buffer;
      var entry = {key: gameKey, t: value ? value['t'] : undefined, v: value ? value['v'] : undefined};
      var v = entry.v;
      switch (entry.t) {
        case 0:
          if (typeof v === 'number' && (v | 0) === v) return entry;
          return 'an int that is not a 32-bit integer';
        case 1:
          if (typeof v === 'number' && (v >>> 0) === v) return entry;
          return 'a float that is not a 32-bit pattern';
        case 2:
          if (typeof v === 'string' || v instanceof ArrayBuffer) return entry;
          if (ArrayBuffer.isView(v)) {
            entry.v = new Uint8Array(v.buffer, v.byteOffset, v.byteLength).slice().buffer;
            return entry;
          }
          return 'a string that is neither text nor bytes';
        default:
          return 'an unknown type';
      }
    },

    // Before main(): opens the database and reads the save in use into the mirror.
    load: function() {
      var S = VelmoraStore;
      addRunDependency('velmora-store');
      var settled = false;
      // Lets main() run; the state is set first, since main() may start inside removeRunDependency.
      var finish = function(problem) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        if (problem) S.unavailable(problem);
        removeRunDependency('velmora-store');
      };
      finish.pending = function() { return !settled; };
      var timer = setTimeout(function() {
        finish("the browser's storage did not answer within " + S.OPEN_TIMEOUT_MS / 1000 + ' s');
      }, S.OPEN_TIMEOUT_MS);
      var factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
      if (!factory) return finish('this browser offers no IndexedDB');
      var request;
      try {
        request = factory.open(S.name, S.VERSION);
      } catch (error) {
        return finish('opening it failed: ' + S.describe(error));
      }
      request.onupgradeneeded = function(event) {
        var db = request.result;
        if (event.oldVersion < 1) {
          db.createObjectStore(S.KV);
          db.createObjectStore(S.META);
        }
      };
      request.onblocked = function() {
        S.report(1, 'Store: waiting for another tab of the game to close ' + S.where());
      };
      request.onerror = function(event) {
        var error = request.error;
        if (event && event.preventDefault) event.preventDefault();
        finish(error && error.name === 'VersionError'
                   ? 'it was written by a newer version of the game'
                   : 'opening it failed: ' + S.describe(error));
      };
      request.onsuccess = function() {
        var db = request.result;
        if (!finish.pending()) {  // too late: the game already started without it
          db.close();
          return;
        }
        S.read(db, finish);
      };
    },

    read: function(db, finish) {
      var S = VelmoraStore;
      var keys = null;
      var values = null;
      var tx;
      try {
        tx = db.transaction([S.KV, S.META], 'readonly');
        var kv = tx.objectStore(S.KV);
        tx.objectStore(S.META).get('current').onsuccess = function(event) {
          var current = event.target.result;
          if (typeof current === 'number' && current >= 1 && Math.floor(current) === current) S.slot = current;
          var range = S.slotRange(S.slot);
          kv.getAllKeys(range).onsuccess = function(e) { keys = e.target.result; };
          kv.getAll(range).onsuccess = function(e) { values = e.target.result; };
        };
        // The highest save number with records, so a save set aside later gets a number of its own.
        kv.openCursor(IDBKeyRange.bound([-Infinity], [Infinity, []]), 'prev').onsuccess = function(event) {
          var cursor = event.target.result;
          if (cursor && typeof cursor.key[0] === 'number') S.highestSlot = Math.max(1, Math.ceil(cursor.key[0]));
        };
      } catch (error) {
        db.close();
        finish('reading it failed: ' + S.describe(error));
        return;
      }
      tx.onabort = function() {
        db.close();
        finish('reading it failed: ' + S.describe(tx.error));
      };
      tx.oncomplete = function() {
        if (!finish.pending()) {  // too late: the game already started without it
          db.close();
          return;
        }
        var skipped = 0;
        for (var i = 0; i < keys.length; ++i) {
          var entry = S.readRecord(keys[i], values[i]);
          if (typeof entry === 'string') {
            if (++skipped <= S.MAX_LOAD_WARNINGS) {
              S.report(1, 'Store: skipped a saved key in ' + S.where() + ': ' + entry);
            }
            continue;
          }
          S.mirror.set(S.idOf(entry.key), entry);
        }
        if (skipped > S.MAX_LOAD_WARNINGS) {
          S.report(1, 'Store: skipped ' + skipped + ' saved keys in ' + S.where() + ' in all');
        }
        S.highestSlot = Math.max(S.highestSlot, S.slot);
        S.attach(db);
        S.state = S.READY;
        finish();
        S.flush();  // settles whoever waits for the store to be idle
      };
    },

    attach: function(db) {
      var S = VelmoraStore;
      S.db = db;
      // A newer version of the game in another tab wants the database: let it have it. Our later
      // writes then fail and say so, rather than holding that tab up.
      db.onversionchange = function() {
        db.close();
        if (S.db === db) S.db = null;
      };
      db.onclose = function() {
        if (S.db === db) S.db = null;
      };
    },

    // The browser closed the connection (site data cleared, another version took over): open it
    // again before the next transaction.
    reopen: function() {
      var S = VelmoraStore;
      if (S.reopening) return;
      S.reopening = true;
      var fail = function(error) {
        S.reopening = false;
        S.failed({keys: new Map(), slot: S.slot, clear: false, meta: null, strict: false}, error);
      };
      var request;
      try {
        request = indexedDB.open(S.name, S.VERSION);
      } catch (error) {
        fail(error);
        return;
      }
      request.onupgradeneeded = function() {
        // The database went away with everything in it; the mirror still has the whole save.
        var db = request.result;
        if (!db.objectStoreNames.contains(S.KV)) db.createObjectStore(S.KV);
        if (!db.objectStoreNames.contains(S.META)) db.createObjectStore(S.META);
        S.rewriteAll();
      };
      request.onerror = function(event) {
        if (event && event.preventDefault) event.preventDefault();
        fail(request.error);
      };
      request.onsuccess = function() {
        S.reopening = false;
        S.attach(request.result);
        S.flush();
      };
    },

    // Every key of the save and its number, for a database that lost them.
    rewriteAll: function() {
      var S = VelmoraStore;
      S.clearPending = true;
      S.mirror.forEach(function(entry, id) { S.dirty.set(id, entry.key); });
      S.metaPending = S.mergeMeta(S.metaPending, S.metaOf([['current', S.slot]]));
    },

    metaOf: function(pairs) {
      var meta = new Map();
      pairs.forEach(function(pair) { meta.set(JSON.stringify(pair[0]), {key: pair[0], value: pair[1]}); });
      return meta;
    },
    mergeMeta: function(older, newer) {
      if (!older) return newer;
      var merged = new Map(older);
      if (newer) newer.forEach(function(item, id) { merged.set(id, item); });
      return merged;
    },

    hasPending: function() {
      var S = VelmoraStore;
      return S.clearPending || S.dirty.size > 0 || S.metaPending !== null;
    },

    // Sends what is pending as one transaction, unless one is already on its way (it comes back here).
    flush: function() {
      var S = VelmoraStore;
      if (S.state !== S.READY || S.inFlight) return;
      if (!S.hasPending()) {
        S.settleWaiters();
        return;
      }
      if (!S.db) {
        S.reopen();
        return;
      }
      var job = {slot: S.slot, clear: S.clearPending, keys: S.dirty, meta: S.metaPending,
                 strict: S.strictPending, done: false};
      S.dirty = new Map();
      S.clearPending = false;
      S.metaPending = null;
      S.strictPending = false;
      S.inFlight = job;
      var tx = null;
      try {
        tx = job.strict ? S.db.transaction([S.KV, S.META], 'readwrite', {'durability': 'strict'})
                        : S.db.transaction([S.KV, S.META], 'readwrite');
        tx.oncomplete = function() { S.landed(job); };
        // A failed request aborts the transaction (its default action); the abort reports it once.
        tx.onabort = function() { S.failed(job, tx.error); };
        var kv = tx.objectStore(S.KV);
        if (job.meta) {
          var meta = tx.objectStore(S.META);
          job.meta.forEach(function(item) { meta.put(item.value, item.key); });
        }
        if (job.clear) kv.delete(S.slotRange(job.slot));
        job.keys.forEach(function(key, id) {
          var entry = S.mirror.get(id);
          if (entry) {
            kv.put({'t': entry.t, 'v': entry.v}, [job.slot, key]);
          } else {
            kv.delete([job.slot, key]);
          }
        });
        if (tx.commit) tx.commit();
      } catch (error) {
        if (tx) {
          try { tx.abort(); } catch (alreadyOver) {}
        }
        S.failed(job, error);
      }
    },

    landed: function(job) {
      var S = VelmoraStore;
      if (job.done) return;
      job.done = true;
      S.inFlight = null;
      S.retryMs = S.firstRetryMs;
      if (S.failing) {
        S.failing = false;
        S.report(0, 'Store: saving to ' + S.where() + ' works again');
      }
      S.flush();
    },

    failed: function(job, error) {
      var S = VelmoraStore;
      if (job.done) return;
      job.done = true;
      if (S.inFlight === job) S.inFlight = null;
      // Its keys go out again, with their newest values. A job for a save set aside since is dropped:
      // that save stays as it last landed.
      if (job.slot === S.slot) {
        if (job.clear) S.clearPending = true;
        job.keys.forEach(function(key, id) { if (!S.dirty.has(id)) S.dirty.set(id, key); });
      }
      if (job.meta) S.metaPending = S.mergeMeta(job.meta, S.metaPending);
      S.strictPending = S.strictPending || job.strict;
      if (!S.failing) {
        S.report(2, 'Store: saving to ' + S.where() + ' failed: ' + S.describe(error) +
                    '; the unsaved changes are kept and written again');
      }
      S.failing = true;
      if (error && error.name === 'InvalidStateError') S.db = null;  // the connection is gone
      S.scheduleRetry();
    },

    scheduleRetry: function() {
      var S = VelmoraStore;
      if (S.retryTimer !== null) return;
      S.retryTimer = setTimeout(function() {
        S.retryTimer = null;
        S.flush();
      }, S.retryMs);
      S.retryMs = Math.min(S.retryMs * 2, S.MAX_RETRY_MS);
    },

    settleWaiters: function() {
      var S = VelmoraStore;
      var waiters = S.idleWaiters;
      S.idleWaiters = [];
      waiters.forEach(function(resolve) { resolve(); });
    },

    whenIdle: function() {
      var S = VelmoraStore;
      return new Promise(function(resolve) {
        var idle = S.state === S.UNAVAILABLE ||
                   (S.state === S.READY && !S.inFlight && !S.hasPending() && !S.reopening);
        if (idle) {
          resolve();
        } else {
          S.idleWaiters.push(resolve);
        }
      });
    },

    // The records in the engine's layout (see web_store_backend.cpp).
    encodeSnapshot: function() {
      var S = VelmoraStore;
      var parts = [];
      var size = 0;
      S.mirror.forEach(function(entry) {
        var key = S.bytesOf(entry.key);
        var text = entry.t === 2 ? S.bytesOf(entry.v) : null;
        parts.push({key: key, t: entry.t, v: entry.v, text: text});
        size += 4 + key.length + 1 + (text ? 4 + text.length : 4);
      });
      var out = new Uint8Array(size);
      var view = new DataView(out.buffer);
      var at = 0;
      parts.forEach(function(part) {
        view.setUint32(at, part.key.length, true);
        out.set(part.key, at + 4);
        at += 4 + part.key.length;
        out[at++] = part.t + 1;
        if (part.text) {
          view.setUint32(at, part.text.length, true);
          out.set(part.text, at + 4);
          at += 4 + part.text.length;
        } else {
          view.setUint32(at, part.v >>> 0, true);
          at += 4;
        }
      });
      return out;
    },
  },

  velmora_web_store_status__deps: ['$VelmoraStore'],
  velmora_web_store_status: function() {
    return VelmoraStore.state;
  },

  // 0: where the save is kept; 1: why it cannot be used. Returns the length in bytes and copies
  // the text when `capacity` holds it.
  velmora_web_store_text__deps: ['$VelmoraStore'],
  velmora_web_store_text: function(which, buffer, capacity) {
    var S = VelmoraStore;
    var bytes = S.encoder.encode(which === 0 ? S.where() : S.problem);
    if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
    return bytes.length;
  },

  // The oldest waiting message: its length in bytes, or -1 when there is none. It is copied (and
  // taken off the queue) when `capacity` holds it.
  velmora_web_store_next_message__deps: ['$VelmoraStore'],
  velmora_web_store_next_message: function(buffer, capacity, level) {
    var S = VelmoraStore;
    if (S.messages.length === 0) return -1;
    var message = S.messages[0];
    var bytes = S.encoder.encode(message.text);
    if (bytes.length <= capacity) {
      HEAPU8.set(bytes, buffer);
      HEAP32[level >> 2] = message.level;
      S.messages.shift();
    }
    return bytes.length;
  },

  velmora_web_store_listen__deps: ['$VelmoraStore'],
  velmora_web_store_listen: function(listener) {
    VelmoraStore.listener = listener;
  },

  velmora_web_store_snapshot_size__deps: ['$VelmoraStore'],
  velmora_web_store_snapshot_size: function() {
    var S = VelmoraStore;
    S.snapshot = S.encodeSnapshot();
    return S.snapshot.length;
  },

  velmora_web_store_snapshot_copy__deps: ['$VelmoraStore'],
  velmora_web_store_snapshot_copy: function(buffer) {
    var S = VelmoraStore;
    if (S.snapshot) HEAPU8.set(S.snapshot, buffer);
    S.snapshot = null;
  },

  // One commit of the store (the layout is in web_store_backend.cpp). The mirror takes it at once;
  // its transaction starts now, or after the one on its way. 0 while writes are failing.
  velmora_web_store_apply__deps: ['$VelmoraStore'],
  velmora_web_store_apply: function(batch, size) {
    var S = VelmoraStore;
    var bytes = HEAPU8.subarray(batch, batch + size);
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var at = 0;
    if (bytes[at++]) {
      S.mirror.clear();
      S.dirty.clear();
      S.clearPending = true;
    }
    var count = view.getUint32(at, true);
    at += 4;
    for (var i = 0; i < count; ++i) {
      var keySize = view.getUint32(at, true);
      var key = S.keyOf(bytes.subarray(at + 4, at + 4 + keySize));
      at += 4 + keySize;
      var id = S.idOf(key);
      var kind = bytes[at++];
      if (kind === 0) {
        S.mirror.delete(id);
      } else if (kind === 3) {
        var textSize = view.getUint32(at, true);
        S.mirror.set(id, {key: key, t: 2, v: S.keyOf(bytes.subarray(at + 4, at + 4 + textSize))});
        at += 4 + textSize;
      } else {
        S.mirror.set(id, {key: key, t: kind - 1, v: kind === 1 ? view.getInt32(at, true) : view.getUint32(at, true)});
        at += 4;
      }
      S.dirty.set(id, key);
    }
    if (!S.failing) S.flush();
    return S.failing ? 0 : 1;
  },

  // The next transaction is committed with strict durability; while writes are failing, now is
  // also a good moment to try again (the game saves when the player pauses or leaves).
  velmora_web_store_sync__deps: ['$VelmoraStore'],
  velmora_web_store_sync: function() {
    var S = VelmoraStore;
    S.strictPending = true;
    S.metaPending = S.mergeMeta(S.metaPending, S.metaOf([['lastSave', new Date().toISOString()]]));
    if (S.failing && S.retryTimer !== null) {
      clearTimeout(S.retryTimer);
      S.retryTimer = null;
    }
    S.flush();
    return S.failing ? 0 : 1;
  },

  // Keeps the save in use where it is, under its number, and starts an empty one under the next
  // free number. Returns the number of the save set aside.
  velmora_web_store_set_aside__deps: ['$VelmoraStore'],
  velmora_web_store_set_aside: function(reason, size) {
    var S = VelmoraStore;
    var old = S.slot;
    var next = Math.max(S.slot, S.highestSlot) + 1;
    var why = new TextDecoder().decode(HEAPU8.subarray(reason, reason + size));
    var note = {'reason': why, 'at': new Date().toISOString(), 'keys': S.mirror.size};
    // Nothing more is written into the old save: it stays as it last landed.
    S.mirror = new Map();
    S.dirty = new Map();
    S.clearPending = false;
    S.slot = next;
    S.highestSlot = next;
    S.metaPending = S.mergeMeta(S.metaPending, S.metaOf([['current', next], [['aside', old], note]]));
    S.flush();
    return old;
  },

  velmora_web_store_failing__deps: ['$VelmoraStore'],
  velmora_web_store_failing: function() {
    return VelmoraStore.failing ? 1 : 0;
  },
});
