// A first look at the built web game in Debian's chromium: loads build/web/dist at a phone's and a
// desktop's size, waits for the first drawn frame, saves a screenshot of each (tests/web/shots/) and
// checks that the canvas is drawn at the page's size in device pixels and is not blank; then hides
// the page for two hours of a faked clock and shows it again, which the game must take as losing and
// regaining focus (away.png shows what it offers on return). Prints what it measured. Exit 0 when
// every check held.
//
//   node smoke.js [--dist DIR] [--out DIR]
'use strict';

const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve, DEFAULT_FOLDER} = require('./serve');
const {launchOptions, VIEWS, contextOptions, canvasContent, setPageVisible, IDLE_START} =
    require('./browser');

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

async function away(browser, url, out, check) {
    const context = await browser.newContext(
        contextOptions({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}));
    // A new player in the idle group with the work tasks, which earn while away.
    await context.clock.install({time: IDLE_START});
    const page = await context.newPage();
    const lines = [];
    page.on('console', function(message) { lines.push(message.text()); });
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(
        function() { return window.velmoraPage && window.velmoraPage.state === 'running'; }, null,
        {timeout: 90000});
    await page.waitForTimeout(1000);
    const focusLines =
        function() { return lines.filter(function(line) { return /Focus (lost|gained)/.test(line); }); };
    console.log('away for two hours:');
    await setPageVisible(page, false);
    check(
        /Focus lost: the page was hidden/.test(focusLines().join('\n')),
        'hiding the page loses focus at once');
    await page.clock.fastForward('02:00:00');
    await setPageVisible(page, true);
    await page.waitForTimeout(2500);
    check(/Focus gained: the page is shown/.test(focusLines().join('\n')), 'showing it again gains focus');
    await page.screenshot({path: path.join(out, 'away.png')});
    await page.evaluate(
        function() { window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: true})); });
    await page.evaluate(
        function() { window.dispatchEvent(new PageTransitionEvent('pageshow', {persisted: true})); });
    const all = focusLines().join('\n');
    check(
        /Focus lost: the page was put away/.test(all) && /Focus gained: the page is back/.test(all),
        'pagehide and pageshow count as losing and gaining focus');
    fs.writeFileSync(path.join(out, 'away.log'), lines.join('\n') + '\n');
    await context.close();
}

async function main() {
    const dist = path.resolve(option('--dist', DEFAULT_FOLDER));
    const out = path.resolve(option('--out', path.join(__dirname, 'shots')));
    if (!fs.existsSync(path.join(dist, 'velmora.wasm')))
        throw new Error('no web build in ' + dist + ': run tools/web/build.sh');
    fs.mkdirSync(out, {recursive: true});
    const server = await serve(dist);
    const browser = await chromium.launch(launchOptions());
    let failures = 0;
    const check = function(ok, what) {
        console.log((ok ? '  ok   ' : '  FAIL ') + what);
        if (!ok) ++failures;
    };
    try {
        for (const view of VIEWS) {
            const context = await browser.newContext(contextOptions(view));
            const page = await context.newPage();
            const errors = [];
            const lines = [];
            page.on('pageerror', function(error) { errors.push(error.message); });
            page.on('console', function(message) {
                lines.push(message.type() + ': ' + message.text());
                if (message.type() === 'error') errors.push(message.text());
            });
            page.on('requestfailed', function(request) {
                const why = request.failure() ? request.failure().errorText : '';
                // The page reads velmora.wasm as a stream (to count its bytes), and chromium reports any body
                // read that way as aborted even when every byte arrived; a short file would not compile.
                if (why === 'net::ERR_ABORTED' && /\/velmora\.wasm$/.test(request.url())) return;
                errors.push('failed request ' + request.url() + ' (' + why + ')');
            });
            page.on('request', function(request) { lines.push('request ' + request.url()); });
            page.on('response', function(response) {
                if (response.status() >= 400) errors.push(response.status() + ' for ' + response.url());
            });
            await page.goto(server.url, {waitUntil: 'load'});
            await page.waitForFunction(function() {
                return window.velmoraPage &&
                    (window.velmoraPage.state === 'running' || window.velmoraPage.state === 'failed');
            }, null, {timeout: 90000});
            const state = await page.evaluate(function() {
                const canvas = document.getElementById('canvas');
                const box = canvas.getBoundingClientRect();
                return {
                    page: window.velmoraPage,
                    canvas: {
                        width: canvas.width,
                        height: canvas.height,
                        cssWidth: box.width,
                        cssHeight: box.height,
                        left: box.left,
                        ratio: window.devicePixelRatio
                    },
                    title: document.title,
                };
            });
            console.log(
                view.name + ' ' + view.width + 'x' + view.height + ' @' + view.deviceScaleFactor + ':');
            check(
                state.page.state === 'running',
                'the game runs (' + state.page.state + (state.page.problem ? ': ' + state.page.problem : '') +
                    ')');
            if (state.page.state !== 'running') {
                await context.close();
                continue;
            }
            await page.waitForTimeout(1500);  // the room settles
            const shot = path.join(out, view.name + '.png');
            await page.screenshot({path: shot});
            const content = await canvasContent(page);
            const c = state.canvas;
            console.log(
                '  first frame ' + state.page.firstFrameMs.toFixed(0) + ' ms after navigation; canvas ' +
                c.width + 'x' + c.height + ' for ' + c.cssWidth.toFixed(1) + 'x' + c.cssHeight.toFixed(1) +
                ' CSS px; ' + content.colours + ' colours, ' + (content.brightShare * 100).toFixed(0) +
                '% lit; ' + shot);
            check(state.title === 'Velmora', 'the page is titled Velmora');
            check(
                Math.abs(c.width - Math.floor(c.cssWidth * c.ratio)) <= 1 &&
                    Math.abs(c.height - Math.floor(c.cssHeight * c.ratio)) <= 1,
                'the canvas has the page\'s size in device pixels');
            check(c.cssWidth <= c.cssHeight, 'the play area is portrait');
            if (view.width > view.height)
                check(c.left > 0, 'a wide screen letterboxes the play area in the middle');
            else
                check(
                    Math.round(c.cssWidth) === view.width && Math.round(c.cssHeight) === view.height,
                    'a phone\'s screen is filled');
            check(
                content.colours >= 12 && content.brightShare > 0.3,
                'the canvas shows a drawn room, not a flat or black frame');
            check(
                errors.length === 0,
                'no errors on the page' + (errors.length ? ': ' + errors.join(' | ') : ''));
            fs.writeFileSync(path.join(out, view.name + '.log'), lines.join('\n') + '\n');
            await context.close();
        }
        await away(browser, server.url, out, check);
    } finally {
        await browser.close();
        await server.close();
    }
    console.log(failures === 0 ? 'smoke: all checks held' : 'smoke: ' + failures + ' checks failed');
    process.exit(failures === 0 ? 0 : 1);
}

main().catch(function(error) {
    console.error(error);
    process.exit(1);
});
