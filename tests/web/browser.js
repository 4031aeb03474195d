// What the browser tests share: Debian's chromium launched headless, the page's console watched for
// trouble, and the running game driven as a player would, by touches on named objects found through
// the page's own answer (velmora_probe_object in src/platform/app/web_probe.cpp) of where each is
// drawn, with the page's clock scripted so minutes of play take seconds.
'use strict';

const {execFileSync} = require('child_process');

function findChromium() {
    for (const name of ['chromium', 'chromium-browser']) {
        try {
            return execFileSync('which', [name], {encoding: 'utf8'}).trim();
        } catch (e) { /* next */
        }
    }
    throw new Error('no chromium on PATH: run tools/install-deps.sh --web');
}

// The flags that run Debian's chromium headless on a machine without a GPU: WebGL2 on SwiftShader in
// the GPU process. With --disable-gpu the compositor would be software and read every WebGL frame
// back, which chromium reports on the page's console as a warning ("GPU stall due to ReadPixels") and
// which makes each frame slower.
function launchArgs() {
    const args = [
        '--headless', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader'
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return args;
}
function launchOptions() { return {executablePath: findChromium(), headless: true, args: launchArgs()}; }

const VIEWS = [
    {name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
    {name: 'desktop', width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false},
];
// A phone for the flows that play: its screen in CSS pixels, drawn at one device pixel per CSS pixel
// so that SwiftShader's frames stay cheap.
const PLAY_VIEW = {
    width: 390,
    height: 844,
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true
};
function contextOptions(view) {
    return {
        viewport: {width: view.width, height: view.height},
        deviceScaleFactor: view.deviceScaleFactor,
        isMobile: view.isMobile,
        hasTouch: view.hasTouch,
    };
}

// A start time whose new player lands in the idle group with the work tasks (the group follows the
// start's second).
const IDLE_START = new Date('2026-03-02T10:00:00Z');

// Sets only the page's wall clock (Date) to `start`, leaving performance.now() real: for pages whose
// timings are measured. The wall clock stands at `start` until the game runs, however long the page
// takes to load, so the game starts at that very time; from then on it runs. The scripted clock
// (context.clock) fakes both.
async function setWallClock(context, start) {
    await context.addInitScript(function(startMs) {
        const RealDate = Date;
        const realNow = RealDate.now;
        let offset = null;  // from the real time, once the game runs
        const now = function() {
            if (offset === null && window.velmoraPage && window.velmoraPage.state === 'running')
                offset = startMs - realNow();
            return offset === null ? startMs : realNow() + offset;
        };
        function ShiftedDate(...args) {
            if (!new.target) return new ShiftedDate(...args).toString();
            return args.length === 0 ? new RealDate(now()) : new RealDate(...args);
        }
        ShiftedDate.prototype = RealDate.prototype;
        ShiftedDate.now = now;
        ShiftedDate.parse = RealDate.parse;
        ShiftedDate.UTC = RealDate.UTC;
        window.Date = ShiftedDate;
    }, start.getTime());
}

// What chromium says that is no fault of the page, each with why. Nothing else is let pass.
const ALLOWED = [
    {
        // The page reads velmora.wasm as a stream (to count its bytes while it compiles), and chromium
        // now and then reports a body read that way as aborted even when every byte arrived; a short
        // file would not compile, and the game is checked to run.
        what: 'velmora.wasm streamed, reported aborted',
        matches: function(
            kind,
            text) { return kind === 'requestfailed' && /\/velmora\.wasm \(net::ERR_ABORTED\)$/.test(text); },
    },
];
// How often each allowed message came, for the suite to say.
const allowedSeen = new Map();

// Everything a page says that a test must not let pass: console errors and warnings, uncaught
// exceptions, failed requests and error answers. `problems` lists them; `lines` keeps the whole log.
function watch(page, label) {
    const seen = {problems: [], lines: []};
    const allowed = function(kind, text) {
        const rule = ALLOWED.find(function(r) { return r.matches(kind, text); });
        if (rule) allowedSeen.set(rule.what, (allowedSeen.get(rule.what) || 0) + 1);
        return !!rule;
    };
    const note = function(what) { seen.problems.push((label ? label + ': ' : '') + what); };
    page.on('console', function(message) {
        seen.lines.push(message.type() + ': ' + message.text());
        if (message.type() === 'error' || message.type() === 'warning')
            note('console ' + message.type() + ': ' + message.text());
    });
    page.on('pageerror', function(error) { note('uncaught ' + (error.stack || error.message)); });
    page.on('requestfailed', function(request) {
        const why = request.failure() ? request.failure().errorText : '';
        const text = request.url() + ' (' + why + ')';
        if (!allowed('requestfailed', text)) note('failed request ' + text);
    });
    page.on('response', function(response) {
        if (response.status() >= 400) note(response.status() + ' for ' + response.url());
    });
    return seen;
}

// Copies the game's canvas during an animation frame, right after the game drew it, and measures
// how much of it is more than one flat colour.
async function canvasContent(page) {
    return page.evaluate(function() {
        return new Promise(function(resolve) {
            requestAnimationFrame(function() {
                const source = document.getElementById('canvas');
                const copy = document.createElement('canvas');
                copy.width = 96;
                copy.height = Math.round(96 * source.height / source.width);
                const g = copy.getContext('2d');
                g.drawImage(source, 0, 0, copy.width, copy.height);
                const pixels = g.getImageData(0, 0, copy.width, copy.height).data;
                const colours = new Set();
                let bright = 0;
                for (let i = 0; i < pixels.length; i += 4) {
                    colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
                    if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++bright;
                }
                resolve({colours: colours.size, brightShare: bright / (pixels.length / 4)});
            });
        });
    });
}

// Headless pages never leave sight by themselves, so the page is told it is hidden the way a browser
// tells it: document.hidden and visibilityState, then the event.
function setPageVisible(page, visible) {
    return page.evaluate(function(visible) {
        Object.defineProperty(
            document, 'visibilityState',
            {configurable: true, get: function() { return visible ? 'visible' : 'hidden'; }});
        Object.defineProperty(document, 'hidden', {configurable: true, get: function() { return !visible; }});
        document.dispatchEvent(new Event('visibilitychange'));
    }, visible);
}

// Waits until the game runs (its first frame is on the canvas) or has failed; the page's state. On a
// scripted clock that stands still, the page's time is moved on once the game has started, or no
// frame would ever come; not before, so the game starts at the very time the clock was set to.
async function waitForGame(page, {scripted = false, timeoutMs = 90000} = {}) {
    const started = Date.now();
    for (;;) {
        const state =
            await page.evaluate(function() { return window.velmoraPage ? window.velmoraPage.state : ''; });
        if (state === 'running' || state === 'failed') return state;
        if (Date.now() - started > timeoutMs) return state || 'not started';
        if (scripted && state === 'starting')
            await page.clock.runFor(Game.FRAME_MS);
        else
            await page.waitForTimeout(50);
    }
}

// The creation screen's parts by scene path (src/content/character_creation_view.h), and how long
// each of its moves takes, with a little to spare.
const CREATION = {
    prompt: 'CharacterCanvas/Choose',
    female: 'CharacterCanvas/Choose/Female',
    male: 'CharacterCanvas/Choose/Male',
    confirm: 'CharacterCanvas/ConfirmPanel/Confirm',
    customize: 'CharacterCanvas/ConfirmPanel/Customize',
    cancel: 'CharacterCanvas/ConfirmPanel/Cancel',
    skinNext: 'CharacterCanvas/CustomizePanel/SkinTone/Next',
    hairColorPrev: 'CharacterCanvas/CustomizePanel/HairColor/Prev',
    hairColorPreview: 'CharacterCanvas/CustomizePanel/HairColor/Preview',
    hairstyleNext: 'CharacterCanvas/CustomizePanel/Hairstyle/Next',
    done: 'CharacterCanvas/CustomizePanel/Done',
    moveSeconds: 1.3,
};

// The money a label shows ("<sprite=0 tint=1>1.5K" is 1500), or NaN.
function moneyOf(text) {
    const plain = String(text || '').replace(/<[^>]*>/g, '').replace(/[,\s$]/g, '');
    const m = /^(-?\d+(?:\.\d+)?)([KMBT]?)$/i.exec(plain);
    if (!m) return NaN;
    const scale = {'': 1, K: 1e3, M: 1e6, B: 1e9, T: 1e12}[m[2].toUpperCase()];
    return Math.round(Number(m[1]) * scale);
}

// The running game on one page, played through its canvas. Time is the page's scripted clock, paused
// once the game runs: advance() moves it on in frames of FRAME_MS, so each frame is a frame the game
// really runs, at the pace of a slow phone, and a hold lasts exactly as long in game time.
class Game {
    static FRAME_MS = 50;
    static WAIT_FRAME_MS = 100;

    constructor(page, cdp, touch) {
        this.page = page;
        this.cdp = cdp;
        this.touch = touch;
    }

    // Opens the game at url on the context's page (a fresh one when it has none) with the context's
    // clock set to `start` and standing still: from then on the page's time moves only by advance().
    // The clock is the context's, so the context holds no other page, whose time would differ.
    // A new player of a group with character creation makes one first (the male, as it comes) unless
    // `create` is false, so a flow about something else starts in the room.
    static async open(context, url, {start = IDLE_START, touch = true, create = true} = {}) {
        await context.clock.install({time: new Date(start.getTime() - 1000)});
        await context.clock.pauseAt(start);
        const page = context.pages()[0] || await context.newPage();
        const game = new Game(page, touch ? await context.newCDPSession(page) : null, touch);
        game.seen = watch(page);
        await page.goto(url, {waitUntil: 'load'});
        game.state = await game.started();
        if (create && game.state === 'running') await game.createCharacter();
        return game;
    }

    // On the creation screen: picks the character by its button and confirms, then lets the room
    // start; false when the screen is not shown.
    async createCharacter(choice = CREATION.male) {
        if (!(await this.shown(CREATION.prompt))) return false;
        await this.tap(choice);
        await this.advance(CREATION.moveSeconds);
        await this.tap(CREATION.confirm);
        await this.advance(0.5);
        return true;
    }

    // After a navigation: waits for the game's first frame.
    started() { return waitForGame(this.page, {scripted: true}); }

    async reload() {
        await this.page.reload({waitUntil: 'load'});
        return this.started();
    }

    async advance(seconds, frameMs = Game.FRAME_MS) {
        if (this.realTime) {
            // A page on the real clock (its timings are measured) lets the time pass. On a busy
            // machine its frames come slowly and each moves the game on by a tenth of a second at
            // most, so it also waits for the game's own clock to have moved as far.
            const from = await this.gameSeconds();
            await this.page.waitForTimeout(seconds * 1000);
            const deadline = Date.now() + 60000;
            while ((await this.gameSeconds()) - from < seconds && Date.now() < deadline)
                await this.page.waitForTimeout(50);
            return;
        }
        const frames = Math.max(1, Math.round(seconds * 1000 / frameMs));
        for (let i = 0; i < frames; ++i) await this.page.clock.fastForward(frameMs);
    }

    // Lets time pass while nothing is touched, in the longest frames the game takes (a tenth of a
    // second each), so a long wait draws half the frames advance() would.
    wait(seconds) { return this.advance(seconds, Game.WAIT_FRAME_MS); }

    // The seconds the game's own clock has moved on since it started.
    async gameSeconds() {
        return this.page.evaluate(function() {
            return JSON.parse(Module.ccall('velmora_web_frame_stats', 'string', [], [])).seconds;
        });
    }

    // What the page says of the object at the scene path (see web_probe.cpp), with its touch point in
    // the page's CSS pixels.
    async probe(path) {
        const found = await this.page.evaluate(function(path) {
            const answer = JSON.parse(Module.ccall('velmora_probe_object', 'string', ['string'], [path]));
            const box = document.getElementById('canvas').getBoundingClientRect();
            answer.pageX = answer.pointX + box.left;
            answer.pageY = answer.pointY + box.top;
            return answer;
        }, path);
        return found;
    }
    async shown(path) {
        const found = await this.probe(path);
        return found.found && found.active;
    }
    async text(path) { return (await this.probe(path)).text; }
    async money() { return moneyOf(await this.text('OverlayCanvas/MoneyCounter/Amount')); }

    async frameStats() {
        return this.page.evaluate(
            function() { return JSON.parse(Module.ccall('velmora_web_frame_stats', 'string', [], [])); });
    }

    // The object must be there, active and on the screen to be touched; throws otherwise.
    async target(path) {
        const found = await this.probe(path);
        if (!found.found || !found.active || !found.onScreen)
            throw new Error('cannot touch ' + path + ': ' + JSON.stringify(found));
        return found;
    }

    // Fingers down at the points (page CSS pixels), through the browser's touch input.
    async fingersDown(points) {
        await this.cdp.send('Input.dispatchTouchEvent', {
            type: 'touchStart',
            touchPoints: points.map(function(p, i) { return {x: p.pageX, y: p.pageY, id: i + 1}; }),
        });
    }
    // Lifts every finger but the ones kept (same order and ids as put down: kept[i] is finger i+1).
    async fingersUp(kept = []) {
        if (kept.length === 0) {
            await this.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
            return;
        }
        await this.cdp.send('Input.dispatchTouchEvent', {
            type: 'touchMove',
            touchPoints: kept.map(function(k) { return {x: k.point.pageX, y: k.point.pageY, id: k.id}; }),
        });
    }

    // Moves the fingers that are down to the points (page CSS pixels; points[i] is finger i+1).
    async fingersMove(points) {
        await this.cdp.send('Input.dispatchTouchEvent', {
            type: 'touchMove',
            touchPoints: points.map(function(p, i) { return {x: p.pageX, y: p.pageY, id: i + 1}; }),
        });
    }

    // Touches the object and lets go a frame later, as a tap; then lets a frame pass.
    async tap(path) {
        const at = await this.target(path);
        if (this.touch) {
            await this.fingersDown([at]);
            await this.advance(Game.FRAME_MS / 1000);
            await this.fingersUp();
        } else {
            await this.page.mouse.move(at.pageX, at.pageY);
            await this.page.mouse.down();
            await this.advance(Game.FRAME_MS / 1000);
            await this.page.mouse.up();
        }
        await this.advance(Game.FRAME_MS / 1000);
    }

    // Keeps a finger on the object for the game seconds given.
    async hold(path, seconds) {
        const at = await this.target(path);
        await this.fingersDown([at]);
        await this.advance(seconds);
        await this.fingersUp();
        await this.advance(Game.FRAME_MS / 1000);
    }
}

module.exports = {
    findChromium,
    launchArgs,
    launchOptions,
    VIEWS,
    PLAY_VIEW,
    contextOptions,
    IDLE_START,
    setWallClock,
    watch,
    allowedSeen,
    canvasContent,
    setPageVisible,
    waitForGame,
    moneyOf,
    CREATION,
    Game,
};
