// Runs the browser save's test program (store_test_program.cpp, built by run.sh) under Node on
// fake-indexeddb, the in-memory IndexedDB: every module instance made here on the same database
// name is the game after a reload. Between the steps the script looks into the database itself, and
// it can make transactions fail the way a browser does (aborted halfway, a full quota).
'use strict';
require('fake-indexeddb/auto');
const path = require('path');

const programPath = path.resolve(process.argv[2]);
process.setMaxListeners(0);  // every module instance listens for Node's uncaught errors
const createProgram = require(programPath);

// Every readwrite transaction, with its durability and each put and delete, in order.
const written = [];
// Breaks the next `times` readwrite transactions: once `afterPuts` puts have run, the transaction
// aborts with `error`, as a browser aborts one that runs out of quota; what ran is rolled back.
let fault = null;

const FDBDatabase = globalThis.IDBDatabase;
const FDBObjectStore = globalThis.IDBObjectStore;
const originalTransaction = FDBDatabase.prototype.transaction;
const originalPut = FDBObjectStore.prototype.put;
const originalDelete = FDBObjectStore.prototype.delete;
const recordOf = new WeakMap();

FDBDatabase.prototype.transaction = function (stores, mode, options) {
  const tx = originalTransaction.apply(this, arguments);
  if (mode === 'readwrite') {
    const record = {database: this.name, durability: options && options.durability, ops: [], puts: 0, fault: null};
    if (fault && fault.times > 0) {
      fault.times--;
      record.fault = {afterPuts: fault.afterPuts, error: fault.error};
      fault.broken.push(record);
    }
    written.push(record);
    recordOf.set(tx, record);
  }
  return tx;
};
FDBObjectStore.prototype.put = function (value, key) {
  const request = originalPut.apply(this, arguments);
  const record = recordOf.get(this.transaction);
  if (record) {
    record.ops.push(['put', this.name, key]);
    const n = ++record.puts;
    if (record.fault && n === record.fault.afterPuts) {
      const tx = this.transaction;
      request.addEventListener('success', () => tx._abort(record.fault.error));
    }
  }
  return request;
};
FDBObjectStore.prototype.delete = function (key) {
  const record = recordOf.get(this.transaction);
  if (record) record.ops.push(['delete', this.name, key]);
  return originalDelete.apply(this, arguments);
};

function breakTransactions(times, afterPuts, error) {
  fault = {times, afterPuts, error, broken: []};
  return fault;
}

// What the database holds, read on a connection of its own: {kv: Map "slot/key" -> value, meta}.
function readDatabase(name) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction(['kv', 'meta'], 'readonly');
      const out = {kv: new Map(), meta: new Map(), version: db.version};
      const take = (store, into, keyText) => {
        const s = tx.objectStore(store);
        const keysRequest = s.getAllKeys();
        const valuesRequest = s.getAll();
        valuesRequest.onsuccess = () => {
          keysRequest.result.forEach((key, i) => into.set(keyText(key), valuesRequest.result[i]));
        };
      };
      take('kv', out.kv, (key) => key[0] + '/' + (typeof key[1] === 'string' ? key[1] : '<bytes>'));
      take('meta', out.meta, (key) => JSON.stringify(key));
      tx.oncomplete = () => {
        db.close();
        resolve(out);
      };
      tx.onerror = () => reject(tx.error);
    };
  });
}

const until = async (condition, what) => {
  const start = Date.now();
  while (!condition()) {
    if (Date.now() - start > 5000) throw new Error('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
};

async function start(database) {
  const output = [];
  const program = await createProgram({
    velmoraStoreName: database,
    velmoraStoreRetryMs: 20,
    print: (line) => output.push(line),
    printErr: (line) => output.push(line),
  });
  program.step = (name) => {
    const failures = program.ccall('velmora_test_step', 'number', ['string'], [name]);
    if (failures > 0) {
      program.ccall('velmora_test_print_log', null, [], []);
      throw new Error(`step ${name}: ${failures} checks failed\n${output.join('\n')}`);
    }
  };
  program.idle = () => program.velmoraStoreIdle();
  return program;
}

function expect(ok, what) {
  if (!ok) throw new Error(what);
}

const tests = [];
const test = (name, body) => tests.push({name, body});

test('every kind of value reads back exactly after a reload', async () => {
  const first = await start('values');
  first.step('open');
  first.step('expect-kept');
  first.step('write-values');
  await first.idle();

  const second = await start('values');
  second.step('open');
  second.step('expect-kept');
  second.step('check-values');
  second.step('delete-all');
  await second.idle();

  const third = await start('values');
  third.step('open');
  third.step('check-deleted-all');
});

test('a commit of several keys is one transaction holding all of them', async () => {
  const game = await start('batch');
  game.step('open');
  game.step('batch-a');
  await game.idle();
  written.length = 0;
  game.step('batch-b');
  await game.idle();
  const ours = written.filter((tx) => tx.database === 'batch');
  expect(ours.length === 1, `one transaction, not ${ours.length}`);
  const ops = ours[0].ops.map((op) => op[0] + ' ' + op[2][1]).sort();
  expect(JSON.stringify(ops) === JSON.stringify(['delete money', 'put b0', 'put b1', 'put b2', 'put b3', 'put b4']),
         'its puts and deletes: ' + ops.join(', '));
  const saved = await readDatabase('batch');
  expect(saved.kv.get('1/b4').v === 2 && !saved.kv.has('1/money'), 'the batch is in the database');
});

test('commits made while a transaction is on its way go out together, in order', async () => {
  const game = await start('burst');
  game.step('open');
  await game.idle();
  written.length = 0;
  game.step('burst');
  await game.idle();
  const ours = written.filter((tx) => tx.database === 'burst');
  const keysOf = (tx) => tx.ops.map((op) => op[2][1]).sort().join(',');
  expect(ours.length === 2 && keysOf(ours[0]) === 'x' && keysOf(ours[1]) === 'x,y',
         'the first commit alone, then the two that waited: ' + ours.map(keysOf).join(' | '));
  const saved = await readDatabase('burst');
  expect(saved.kv.get('1/x').v === 3 && saved.kv.get('1/y').v === 1, 'the newest values landed');
});

test('a transaction cut short leaves none of its batch, and is written again', async () => {
  const game = await start('cut');
  game.step('open');
  game.step('batch-a');
  await game.idle();
  const broken = breakTransactions(1, 2, 'AbortError');
  game.step('batch-b');
  await until(() => broken.broken.length === 1 && game.ccall('velmora_test_failing', 'number', [], []) === 1,
              'the transaction to abort');
  const atTheCut = await readDatabase('cut');
  for (let i = 0; i < 5; ++i) {
    expect(atTheCut.kv.get('1/b' + i).v === 1, `b${i} still holds the earlier commit`);
  }
  expect(atTheCut.kv.get('1/money').v === 100, 'the deletion of the cut batch did not land');
  await game.idle();  // the retry
  const reloaded = await start('cut');
  reloaded.step('open');
  reloaded.step('check-batch-b');
});

test('a full quota is logged, marks the store failing, and the changes land once it clears', async () => {
  const game = await start('quota');
  game.step('open');
  game.step('batch-a');
  await game.idle();
  const broken = breakTransactions(3, 1, 'QuotaExceededError');
  game.step('batch-b');
  await until(() => broken.broken.length >= 1 && game.ccall('velmora_test_failing', 'number', [], []) === 1,
              'the first failure');
  game.step('expect-failing');
  await game.idle();
  expect(broken.broken.length === 3 && broken.times === 0, 'each retry met the full quota until it cleared');
  game.step('expect-recovered');
  await game.idle();
  const reloaded = await start('quota');
  reloaded.step('open');
  reloaded.step('check-late');
});

test('saving asks for a strict (flushed) commit', async () => {
  const game = await start('sync');
  game.step('open');
  game.step('batch-a');
  await game.idle();
  written.length = 0;
  game.step('save');
  await game.idle();
  const ours = written.filter((tx) => tx.database === 'sync');
  expect(ours.length === 1 && ours[0].durability === 'strict', 'one strict transaction');
});

test('a save the game refuses is kept aside, untouched, and a fresh one starts', async () => {
  const first = await start('refused');
  first.step('open');
  first.step('refuse-next');
  await first.idle();

  const second = await start('refused');
  second.step('open');
  second.step('expect-fresh');
  await second.idle();
  const saved = await readDatabase('refused');
  expect(saved.kv.get('1/SaveFormat').v === 99 && saved.kv.get('1/old-progress').v === 1234,
         'the refused save is still there as it was');
  expect(saved.meta.get('"current"') === 2, 'the fresh save is the one in use');
  const note = saved.meta.get('["aside",1]');
  expect(note && note.reason === 'saved by a newer game (format 99)' && note.keys === 2, 'the database says why');
  expect(saved.kv.get('2/fresh').v === 1 && !saved.kv.has('2/old-progress'), 'the fresh save has its own keys');

  const third = await start('refused');
  third.step('open');
  third.step('check-fresh');
});

test('without IndexedDB the game plays on and says progress is not kept', async () => {
  const factory = globalThis.indexedDB;
  globalThis.indexedDB = undefined;
  try {
    const game = await start('none');
    game.step('open');
    game.step('expect-unkept');
    game.step("log-has:cannot use the saved game in the browser's IndexedDB database none " +
              '(this browser offers no IndexedDB)');
  } finally {
    globalThis.indexedDB = factory;
  }
});

test('a database of a newer version of the game is left alone, and play goes on unkept', async () => {
  await new Promise((resolve, reject) => {
    const request = indexedDB.open('newer', 3);
    request.onupgradeneeded = () => request.result.createObjectStore('kv').put({t: 0, v: 5}, [1, 'kept']);
    request.onsuccess = () => {
      request.result.close();
      resolve();
    };
    request.onerror = () => reject(request.error);
  });
  const game = await start('newer');
  game.step('open');
  game.step('expect-unkept');
  game.step('log-has:(it was written by a newer version of the game)');
  const request = indexedDB.open('newer');
  const db = await new Promise((resolve) => { request.onsuccess = () => resolve(request.result); });
  const value = await new Promise((resolve) => {
    db.transaction('kv').objectStore('kv').get([1, 'kept']).onsuccess = (e) => resolve(e.target.result);
  });
  db.close();
  expect(db.version === 3 && value.v === 5, 'the newer database is as it was');
});

test('a save deleted under the running game is written anew, whole', async () => {
  const game = await start('wiped');
  game.step('open');
  game.step('batch-a');
  await game.idle();
  // What the browser does when the player clears the site's data: the connection is closed.
  await new Promise((resolve, reject) => {
    const request = indexedDB.deleteDatabase('wiped');
    request.onsuccess = resolve;
    request.onerror = () => reject(request.error);
  });
  game.step('batch-b');
  await game.idle();
  const saved = await readDatabase('wiped');
  expect(saved.kv.get('1/b0').v === 2 && saved.kv.get('1/SaveFormat').v === 1 && saved.meta.get('"current"') === 1,
         'the whole save is back: ' + [...saved.kv.keys()].join(', '));
  const reloaded = await start('wiped');
  reloaded.step('open');
  reloaded.step('check-batch-b');
  reloaded.step('int:SaveFormat=1');
});

test('a record that does not fit is skipped with a warning, the rest loads', async () => {
  await new Promise((resolve, reject) => {
    const request = indexedDB.open('odd', 1);
    request.onupgradeneeded = () => {
      const kv = request.result.createObjectStore('kv');
      request.result.createObjectStore('meta');
      kv.put({t: 0, v: 5}, [1, 'good']);
      kv.put({t: 9, v: 5}, [1, 'unknownType']);
      kv.put({t: 0, v: 2.5}, [1, 'notAnInt']);
      kv.put({t: 0, v: 6}, [2, 'otherSave']);
    };
    request.onsuccess = () => {
      request.result.close();
      resolve();
    };
    request.onerror = () => reject(request.error);
  });
  const game = await start('odd');
  game.step('open');
  game.step('int:good=5');
  game.step("log-has:Store: skipped a saved key in the browser's IndexedDB database odd: an unknown type");
  game.step('log-has:an int that is not a 32-bit integer');
  game.step('int:SaveFormat=1');
  expect(game.ccall('velmora_test_step', 'number', ['string'], ['int:otherSave=6']) === 1,
         'a key of another save is not read');
});

(async () => {
  let passed = 0;
  let failed = 0;
  for (const {name, body} of tests) {
    fault = null;
    try {
      let timer;
      const tooLong = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error('no answer within 20 s')), 20000);
      });
      await Promise.race([body(), tooLong]).finally(() => clearTimeout(timer));
      passed++;
      console.log('ok   ' + name);
    } catch (error) {
      failed++;
      console.log('FAIL ' + name + '\n' + (error && error.stack ? error.stack : error));
    }
  }
  console.log(`web store: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
