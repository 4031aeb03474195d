// Starts Velmora on this page: checks that the browser can run it (WebGL2 for the drawing,
// IndexedDB for the saved game), shows a loading bar while velmora.wasm and velmora.data arrive,
// then hands the page's canvas to the game. window.velmoraPage tells scripts (and browser tests)
// how far it got.
'use strict';

(function() {
const page = {
    state: 'checking',  // checking, loading, starting, running, failed
    problem: '',
    firstFrameMs: null,  // performance.now() when the game's first frame was on the canvas
};
window.velmoraPage = page;

const canvas = document.getElementById('canvas');
const loader = document.getElementById('loader');
const fill = document.getElementById('fill');
const bar = document.getElementById('bar');
const statusLine = document.getElementById('status');

function showProblem(text) {
    if (page.state === 'failed') return;
    page.state = 'failed';
    page.problem = text;
    loader.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
}

// ---- what the browser must offer ----

function hasWebGL2() {
    try {
        return !!window.WebGL2RenderingContext && !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
        return false;
    }
}

// Opens (and removes again) a small database: some private modes have the object but refuse to open.
function probeStorage() {
    return new Promise(function(resolve) {
        let factory = null;
        try {
            factory = window.indexedDB;
        } catch (e) {
            factory = null;  // a sandboxed frame throws on the mere access
        }
        if (!factory) return resolve(false);
        const name = 'velmora-storage-check';
        let settled = false;
        const settle = function(ok) {
            if (settled) return;
            settled = true;
            resolve(ok);
        };
        try {
            const request = factory.open(name);
            request.onsuccess = function() {
                request.result.close();
                try {
                    factory.deleteDatabase(name);
                } catch (e) { /* only tidying up */
                }
                settle(true);
            };
            request.onerror = function() { settle(false); };
            request.onblocked = function() { settle(true); };
        } catch (e) {
            settle(false);
        }
        // A browser that never answers is given the benefit of the doubt; the game says so if saving fails.
        setTimeout(function() { settle(true); }, 4000);
    });
}

// ---- the loading bar ----

const files = {};  // name -> {loaded, total}
function showProgress() {
    let loaded = 0, total = 0;
    for (const name in files) {
        loaded += Math.min(files[name].loaded, files[name].total || files[name].loaded);
        total += files[name].total;
    }
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    const percent = Math.round(share * 100);
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    if (page.state === 'loading') statusLine.textContent = 'Loading… ' + percent + '%';
}
function noteFile(name, loaded, total) {
    files[name] = {loaded: loaded, total: total};
    showProgress();
}

// velmora.wasm is fetched here, so its bytes can be counted while the browser still compiles it
// as it streams in.
function instantiateWasm(imports, done) {
    const name = 'velmora.wasm';
    fetch(name, {credentials: 'same-origin'})
        .then(function(response) {
            if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
            // A compressed answer gives the compressed length, while the stream below counts the bytes as
            // they come out: then the file only counts once it is complete.
            const encoded = !!response.headers.get('Content-Encoding');
            const total = encoded ? 0 : Number(response.headers.get('Content-Length')) || 0;
            noteFile(name, 0, total);
            let loaded = 0;
            const counted = new ReadableStream({
                start: function(controller) {
                    const reader = response.body.getReader();
                    (function pump() {
                        reader.read().then(
                            function(chunk) {
                                if (chunk.done) {
                                    noteFile(name, loaded, Math.max(total, loaded));
                                    controller.close();
                                    return;
                                }
                                loaded += chunk.value.byteLength;
                                if (total > 0) noteFile(name, loaded, Math.max(total, loaded));
                                controller.enqueue(chunk.value);
                                pump();
                            },
                            function(error) { controller.error(error); });
                    })();
                },
            });
            const streamed = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
            return WebAssembly.instantiateStreaming(streamed, imports);
        })
        .then(function(result) { done(result.instance, result.module); })
        .catch(function(error) {
            showProblem(
                'The game\'s files could not be loaded (' + error.message +
                '). Check the connection and reload the page.');
        });
    return {};  // the exports arrive through done()
}

function start() {
    page.state = 'loading';
    showProgress();
    window.Module = {
        canvas: canvas,
        // Work to finish before the game's main() runs (the saved game's first read, say): a function
        // here may call addRunDependency and removeRunDependency around something asynchronous.
        preRun: [],
        print: function(text) { console.log(text); },
        // The game logs every line to stderr, marked with its level: only its warnings and errors
        // are the console's warnings and errors. Anything else there comes from the runtime itself.
        printErr: function(text) {
            if (/^\[INFO\] /.test(text))
                console.info(text);
            else if (/^\[ERROR\] /.test(text))
                console.error(text);
            else
                console.warn(text);
        },
        instantiateWasm: instantiateWasm,
        // Emscripten reports the preloaded files as "Downloading data... (loaded/total)".
        setStatus: function(text) {
            const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
            if (counts) noteFile('velmora.data', Number(counts[1]), Number(counts[2]));
        },
        monitorRunDependencies: function(left) {
            if (left === 0 && page.state === 'loading') {
                page.state = 'starting';
                fill.style.width = '100%';
                statusLine.textContent = 'Starting…';
            }
        },
        onGameError: function(message) { showProblem(message); },
        onAbort: function(what) {
            showProblem(
                'The game stopped with an error' + (what ? ': ' + what : '') +
                '. Reloading the page starts it again.');
        },
        onFirstFrame: function() {
            if (page.state === 'failed') return;
            page.state = 'running';
            page.firstFrameMs = performance.now();
            loader.hidden = true;
            canvas.focus({preventScroll: true});
        },
    };
    const script = document.createElement('script');
    script.src = 'velmora.js';
    script.async = true;
    script.onerror = function() {
        showProblem(
            'The game\'s files could not be loaded (velmora.js). Check the connection and reload the page.');
    };
    document.body.appendChild(script);
}

// A long press on a phone would open the browser's menu over the game.
canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

if (!hasWebGL2()) {
    showProblem(
        'Velmora draws with WebGL 2, which this browser does not offer or has switched off. ' +
        'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
}
probeStorage().then(function(ok) {
    if (!ok) {
        showProblem(
            'Velmora keeps your progress in this browser\'s storage (IndexedDB), which is not available ' +
            'here: private browsing or a setting that blocks site data may be the cause. Open the game ' +
            'in a normal window, or allow this site to keep data.');
        return;
    }
    start();
});
})();
