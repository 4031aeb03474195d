// The web game's flows, end to end in Debian's chromium (headless) on the built page (build/web/dist):
//
//   idle room      the page loads and draws the room at a phone's and a desktop's size (screenshots
//                  in tests/web/shots/), with the named parts a player touches on screen;
//   coffee         a touch on the focus need opens the coffee, holding its buttons pours, the result
//                  screen pays on Continue;
//   saved game     a reload, and a new launch of the browser on the same profile, keep money and needs;
//   away           the page hidden for two hours of the page's clock offers the offline earnings,
//                  and collecting them raises the money;
//   two fingers    two fingers at once on the coffee's buttons leave the minigame playable to the end;
//   furniture      with the offline earnings of two hours, the furniture tab buys a piece that appears
//                  in the room, and the zone buttons show each zone's pieces;
//   quests         a new player's first quests done through play (a coffee, a task unlocked, upgrades)
//                  fill the quest bar, whose Promote button leads to the next job and its quests;
//   creation       a new player picks the female character, changes her hair colour, skin and
//                  hairstyle, confirms and sits at the desk as made, again after a reload;
//   choresDay      a new player of the live chores group plays a day: "Start Day 1" in bed, the alarm
//                  by a finger's drag from the hand to the phone, the day's shifts of customer calls
//                  answered by taps, "Go To Bed" and its fade, "Start Day 2", again after a reload;
//   physics        the page's run of the fixed physics scene gives the same numbers, bit for bit, as
//                  the native build's (tests/web/run.sh writes those with build/release/physics_probe);
//
// and through all of them, no error or warning on any page's console. Touches aim at objects by their
// scene path, at the place the page says each is drawn (tests/web/browser.js). Also prints what it
// measured: the time from navigation to the first frame, and the time per idle frame, beside the
// native benchmark's when build/release/velmora_bench exists. Exit 0 when every check held.
//
//   node suite.js [--dist DIR] [--out DIR] [--only NAME] [--native-physics FILE]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');
const {serve, DEFAULT_FOLDER} = require('./serve');
const B = require('./browser');

const ROOT = path.resolve(__dirname, '../..');

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

// The scene paths, as the game names them (src/content/*.h, src/minigames/framework/win_lose_view.h,
// src/minigames/home/coffee/coffee_template.h).
const IDLE = 'IdleCanvas/';
const OVERLAY = 'OverlayCanvas/';
const P = {
    workArea: 'Room/Desk/WorkArea',
    needs: IDLE + 'NeedsPanel',
    needBody: function(
        need) { return IDLE + 'NeedsPanel/' + need + '/NeedUIElement/Frame/Container/Outline'; },
    needPercent: function(need) { return IDLE + 'NeedsPanel/' + need + '/NeedUIElement/Frame/Percent'; },
    taskPanel: IDLE + 'TaskPanel',
    tapHint: IDLE + 'TapHint',
    money: OVERLAY + 'MoneyCounter/Amount',
    winLose: OVERLAY + 'WinLoseUI',
    winLosePanel: OVERLAY + 'WinLoseUI/Panel',
    winLoseMoney: OVERLAY + 'WinLoseUI/Panel/Money/Amount',
    winLoseContinue: OVERLAY + 'WinLoseUI/Panel/ContinueButton',
    star: function(i) { return OVERLAY + 'WinLoseUI/Panel/Stars/Star' + i; },
    starFill: function(i) { return OVERLAY + 'WinLoseUI/Panel/Stars/Star' + i + '/Fill'; },
    offlinePopup: OVERLAY + 'IdleEarnings/Container',
    offlineMoney: OVERLAY + 'IdleEarnings/Container/Panel/MoneyText',
    offlineContinue: OVERLAY + 'IdleEarnings/Container/Panel/ContinueButton',
    coffee: 'Coffee',
    coffeeButtons: [
        'Coffee/CoffeeMachine/CoffeeButton', 'Coffee/CoffeeMachine/CreamerButton',
        'Coffee/CoffeeMachine/SweetenerButton'
    ],
    cupLayers: [
        'Coffee/CoffeeMachine/Cup/CoffeeLayer', 'Coffee/CoffeeMachine/Cup/CreamerLayer',
        'Coffee/CoffeeMachine/Cup/SweetenerLayer'
    ],
    wantedLayers: [
        'Coffee/ThoughtBubble/ThoughtMug/CoffeeLayer', 'Coffee/ThoughtBubble/ThoughtMug/CreamerLayer',
        'Coffee/ThoughtBubble/ThoughtMug/SweetenerLayer'
    ],
    wantedTop: 'Coffee/ThoughtBubble/ThoughtMug/SweetenerLayerSurface',
    // src/content/task_list_view.h, furniture_shop_view.h and home_zones.h.
    furnitureTab: IDLE + 'TaskPanel/OtherTabs/FurnitureTab',
    workTab: IDLE + 'TaskPanel/OtherTabs/WorkTab',
    shop: IDLE + 'TaskPanel/Furniture',
    zoneButton: function(zone) { return IDLE + 'TaskPanel/Furniture/Zones/' + zone; },
    shopEntry: function(uuid) { return IDLE + 'TaskPanel/Furniture/List/Content/' + uuid; },
    roomObject: function(uuid) { return 'Furniture/' + uuid; },
    // src/content/quest_panel_view.h and task_list_view.h; entries are named by their quest or task.
    quest: function(uuid) { return IDLE + 'QuestPanel/Card/List/' + uuid; },
    questProgress: function(uuid) { return IDLE + 'QuestPanel/Card/List/' + uuid + '/Pill/Progress'; },
    promote: IDLE + 'TopBar/QuestBar/LevelUpButton',
    taskButton: function(uuid) { return IDLE + 'TaskPanel/WorkTasksWithProductivity/List/' + uuid + '/Button'; },
    levelUpContinue: OVERLAY + 'LevelupScreen/Screen/Container/Panel/Card/ContinueButton',
};
const QUESTS = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/quests.json'), 'utf8'));
const FIRST_JOB = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/jobs.json'), 'utf8')).jobs[0];
// The catalogue the new players of the idle group play with (it has character creation).
const FURNITURE = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/furniture.json'), 'utf8'))
    .furniture_charSelect;
const NEED_NAMES = ['focus', 'health', 'hygiene', 'social'];
// Share of the cup poured per second of holding, as authored.
const POUR_RATE =
    JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/minigames/coffee.json'), 'utf8')).pourRate;
// The coffee grades each share on a grid of this step, rounding down.
const GRID_STEP = 0.05;

let failures = 0;
function check(ok, what) {
    console.log((ok ? '  ok   ' : '  FAIL ') + what);
    if (!ok) ++failures;
    return ok;
}
// Every page's console must stay clean through a flow.
function checkQuiet(seen, what) {
    check(
        seen.problems.length === 0,
        what + ': no error or warning on the page' +
            (seen.problems.length ? ':\n    ' + seen.problems.join('\n    ') : ''));
}
const figures = [];
function figure(line) {
    console.log('  ..   ' + line);
    figures.push(line);
}

function rectOk(found) {
    return found.found && found.active && found.onScreen && found.width > 1 && found.height > 1;
}
function describe(found) {
    if (!found.found) return 'missing';
    return (found.active ? 'active' : 'inactive') + ' at ' + Math.round(found.x) + ',' + Math.round(found.y) +
        ' ' + Math.round(found.width) + 'x' + Math.round(found.height);
}

// The needs the panel shows, by name: their percentage labels.
async function needsShown(game) {
    const shown = {};
    for (const need of NEED_NAMES) {
        const label = await game.probe(P.needPercent(need));
        if (label.found && label.active) shown[need] = parseInt(String(label.text), 10);
    }
    return shown;
}

async function cdpMetrics(cdp) {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const out = {};
    for (const m of metrics) out[m.name] = m.value;
    return out;
}

// ---- 1. the idle room at a phone's and a desktop's size ----

async function idleRoom(browser, url, out) {
    console.log('idle room:');
    for (const view of B.VIEWS) {
        const context = await browser.newContext(B.contextOptions(view));
        // The real clock, for the timings, with the wall clock at the idle group's start.
        await B.setWallClock(context, B.IDLE_START);
        const page = await context.newPage();
        const seen = B.watch(page, view.name);
        const cdp = await context.newCDPSession(page);
        await page.goto(url, {waitUntil: 'load'});
        const state = await B.waitForGame(page);
        console.log(
            ' ' + view.name + ' ' + view.width + 'x' + view.height + ' @' + view.deviceScaleFactor + ':');
        if (!check(state === 'running', 'the game runs (' + state + ')')) {
            checkQuiet(seen, view.name);
            await context.close();
            continue;
        }
        const game = new B.Game(page, cdp, view.hasTouch);
        game.realTime = true;
        check(await game.createCharacter(), 'a new player makes a character first');
        await game.advance(1.5);  // the room settles
        const shot = path.join(out, view.name + '.png');
        await page.screenshot({path: shot});
        const info = await page.evaluate(function() {
            const canvas = document.getElementById('canvas');
            const box = canvas.getBoundingClientRect();
            return {
                firstFrameMs: window.velmoraPage.firstFrameMs,
                width: canvas.width,
                height: canvas.height,
                cssWidth: box.width,
                cssHeight: box.height,
                left: box.left,
                ratio: window.devicePixelRatio,
            };
        });
        const content = await B.canvasContent(page);
        check(await page.title() === 'Velmora', 'the page is titled Velmora');
        check(
            Math.abs(info.width - Math.floor(info.cssWidth * info.ratio)) <= 1 &&
                Math.abs(info.height - Math.floor(info.cssHeight * info.ratio)) <= 1,
            'the canvas is ' + info.width + 'x' + info.height + ' device pixels, the page\'s size');
        if (view.width > view.height)
            check(
                info.left > 0 && info.cssWidth < info.cssHeight,
                'a wide screen letterboxes the portrait play area');
        else
            check(
                Math.round(info.cssWidth) === view.width && Math.round(info.cssHeight) === view.height,
                'a phone\'s screen is filled');
        check(
            content.colours >= 12 && content.brightShare > 0.3,
            'the canvas shows a drawn room (' + content.colours + ' colours, ' +
                Math.round(content.brightShare * 100) + '% lit), ' + path.relative(process.cwd(), shot));
        const desk = await game.probe(P.workArea);
        check(rectOk(desk), 'the desk\'s tap area is on screen (' + describe(desk) + ')');
        const focus = await game.probe(P.needBody('focus'));
        check(rectOk(focus), 'the focus need is on screen (' + describe(focus) + ')');
        check(await game.shown(P.taskPanel), 'the work tasks\' panel is shown: the idle group');
        figure(view.name + ': first frame ' + info.firstFrameMs.toFixed(0) + ' ms after navigation');

        // The idle frame's cost: the game's own frame as the page times it, and the page's main thread
        // as chromium counts it.
        await cdp.send('Performance.enable');
        const before = await game.frameStats();
        const metricsBefore = await cdpMetrics(cdp);
        await page.waitForTimeout(3000);
        const after = await game.frameStats();
        const metricsAfter = await cdpMetrics(cdp);
        const frames = after.frames - before.frames;
        if (check(frames > 0, 'the game keeps drawing frames (' + frames + ' in 3 s)')) {
            const ms = function(seconds) { return (seconds * 1000 / frames).toFixed(2); };
            figure(
                view.name + ' (' + info.width + 'x' + info.height + ' px): ' + (3000 / frames).toFixed(1) +
                ' ms between frames; per idle frame ' + ((after.ms - before.ms) / frames).toFixed(2) +
                ' ms in the game\'s frame, ' +
                ms(metricsAfter.ScriptDuration - metricsBefore.ScriptDuration) + ' ms of script and ' +
                ms(metricsAfter.TaskDuration - metricsBefore.TaskDuration) + ' ms of main-thread tasks');
        }
        checkQuiet(seen, view.name);
        await context.close();
    }
}

// ---- 2. the coffee, played through ----

// Reads the wanted drink off the thought bubble's mug: each liquid's surface sits at its level, and
// the coffee's body is centred between the mug's floor and its own level. The shares, bottom first.
async function wantedShares(game) {
    // The bubble fills its mug one liquid after another.
    for (let waited = 0; waited < 5 && !(await game.probe(P.wantedTop)).drawn; waited += 0.25)
        await game.advance(0.25);
    const top = await game.probe(P.wantedTop);
    const centres = [];
    for (const layer of P.wantedLayers) {
        const found = await game.probe(layer);
        if (!found.drawn || !top.drawn) return null;
        centres.push(found.pointY);
    }
    // Each liquid's body reaches from the floor to its level, so its centre is halfway; the last one's
    // level is the top surface's.
    const floor = 2 * centres[2] - top.pointY;
    const level = centres.map(function(c) { return (floor - c) / (floor - centres[2]); });
    const shares = [level[0], level[1] - level[0], 1 - level[1]];
    return shares.every(function(s) { return s > 0 && s < 1; }) ? shares : null;
}

async function starsShown(game) {
    let stars = 0;
    for (let i = 0; i < 3; ++i) {
        const star = await game.probe(P.star(i));
        const fill = await game.probe(P.starFill(i));
        if (star.found && star.active && star.text === fill.text) ++stars;
    }
    return stars;
}

// Opens the coffee from the room through the focus need; true when it is on and its buttons are on
// screen.
async function openCoffee(game) {
    check(await game.shown(P.tapHint), 'the room shows its tap hint');
    await game.tap(P.needBody('focus'));
    await game.advance(1.5);  // the camera drops in to the coffee corner
    check(await game.shown(P.coffee), 'a touch on the focus need opens the coffee');
    check(!(await game.shown(P.tapHint)), 'the room\'s hint is gone meanwhile');
    let buttons = true;
    for (const button of P.coffeeButtons) buttons = buttons && rectOk(await game.probe(button));
    check(buttons, 'its three buttons are on screen');
    return buttons;
}

// From the result screen: Continue pays what it showed.
async function continueAndBePaid(game, before, label) {
    await game.wait(6);  // the result screen with its stars
    const continueButton = await game.probe(P.winLoseContinue);
    check(rectOk(continueButton), 'the result screen offers Continue (' + describe(continueButton) + ')');
    const amount = B.moneyOf(await game.text(P.winLoseMoney));
    check(amount > 0, 'it shows what it pays (' + amount + ')');
    check(await game.money() === before, 'nothing is paid before Continue');
    await game.tap(P.winLoseContinue);
    await game.wait(6);  // the coins fly into the counter, the screen closes, the camera goes home
    const after = await game.money();
    check(after === before + amount, 'Continue pays it: money ' + before + ' -> ' + after);
    check(
        !(await game.shown(P.winLosePanel)) && !(await game.probe(P.coffee)).found,
        'the result screen and the coffee are gone');
    check(await game.shown(P.tapHint), 'the room is back (' + label + ')');
    return after;
}

// A flow in a page of its own: a fresh context and a new player; the flow runs only when the game
// started, and the page's console must stay quiet whatever the flow did.
async function inFreshPage(browser, url, name, play, openOptions = {}) {
    console.log(name + ':');
    const context = await browser.newContext(B.contextOptions(B.PLAY_VIEW));
    const game = await B.Game.open(context, url, openOptions);
    try {
        if (check(game.state === 'running', 'the game runs (' + game.state + ')')) await play(game);
    } finally {
        checkQuiet(game.seen, name);
        await context.close();
    }
}

async function coffee(browser, url, out) {
    await inFreshPage(browser, url, 'coffee', async function(game) {
        await game.advance(0.5);
        const before = await game.money();
        check(before === 0, 'a new player has no money');
        if (!(await openCoffee(game))) return;
        for (const layer of P.cupLayers)
            check(!(await game.probe(layer)).drawn, 'the cup starts empty: ' + layer);
        const wanted = await wantedShares(game);
        if (!check(
                wanted !== null,
                'the bubble shows the wanted drink (' +
                    (wanted ? wanted.map(function(s) { return s.toFixed(3); }).join(', ') : 'unreadable') +
                    ')'))
            return;
        await game.page.screenshot({path: path.join(out, 'coffee.png')});

        // Each liquid for its wanted share (a little past it, on the grid it is graded on), the last
        // one until the cup is full.
        let poured = 0;
        for (let i = 0; i < 3; ++i) {
            const share =
                i < 2 ? Math.round(wanted[i] / GRID_STEP) * GRID_STEP + GRID_STEP / 4 : 1 - poured + 0.05;
            const layerBefore = await game.probe(P.cupLayers[i]);
            await game.hold(P.coffeeButtons[i], share / POUR_RATE);
            poured += share;
            if (i < 2) {
                const layer = await game.probe(P.cupLayers[i]);
                check(
                    layer.drawn && layer.height > (layerBefore.drawn ? layerBefore.height : 0) + 1,
                    'holding ' + path.basename(P.coffeeButtons[i]) + ' for ' +
                        (share / POUR_RATE).toFixed(1) + ' s pours it (' + describe(layer) + ')');
            }
        }
        check(await game.shown(P.winLose), 'a full cup ends the coffee with the result screen');
        await game.advance(3);
        const stars = await starsShown(game);
        check(stars === 3, 'the drink poured as the bubble wanted it earns three stars (' + stars + ')');
        await game.page.screenshot({path: path.join(out, 'result.png')});
        await continueAndBePaid(game, before, 'coffee');
        await game.page.screenshot({path: path.join(out, 'after-coffee.png')});
    });
}

// ---- 3. the saved game across a reload and a new launch ----

async function savedGame(url) {
    console.log('saved game:');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-suite-profile-'));
    const launch = function() {
        return chromium.launchPersistentContext(
            profile, Object.assign({}, B.launchOptions(), B.contextOptions(B.PLAY_VIEW)));
    };
    let context = null;
    const quiet = [];
    try {
        context = await launch();
        let game = await B.Game.open(context, url);
        quiet.push(game.seen);
        if (!check(game.state === 'running', 'the game runs (' + game.state + ')')) return;
        await game.advance(0.5);
        for (let i = 0; i < 12; ++i) await game.tap(P.workArea);
        await game.advance(1);
        const money = await game.money();
        const needs = await needsShown(game);
        check(money > 0, 'taps on the desk earn (' + money + ')');
        check(
            needs.focus !== undefined && needs.focus < 100,
            'and tire the needs (' + JSON.stringify(needs) + ')');

        const same = function(label) {
            return async function(game) {
                const nowMoney = await game.money();
                const nowNeeds = await needsShown(game);
                check(nowMoney === money, label + ' keeps the money (' + money + ' -> ' + nowMoney + ')');
                const kept = Object.keys(needs).length === Object.keys(nowNeeds).length &&
                    Object.keys(needs).every(function(n) { return Math.abs(nowNeeds[n] - needs[n]) <= 1; });
                check(
                    kept,
                    label + ' keeps the needs (' + JSON.stringify(needs) + ' -> ' + JSON.stringify(nowNeeds) +
                        ')');
            };
        };
        check(await game.reload() === 'running', 'the game runs again after a reload');
        await game.advance(0.5);  // the needs row fills a frame after the screen starts
        await same('a reload')(game);

        // The player leaves: the page is hidden, which saves, and the browser is closed.
        await B.setPageVisible(game.page, false);
        await game.page.evaluate(function() { return Module.velmoraStoreIdle(); });
        const leftAt = await game.page.evaluate(function() { return Date.now(); });
        await context.close();
        context = null;

        context = await launch();
        game = await B.Game.open(context, url, {start: new Date(leftAt + 5000)});
        quiet.push(game.seen);
        check(game.state === 'running', 'the game runs in a new launch of the browser on the same profile');
        await game.advance(0.5);
        await same('a new launch')(game);
    } finally {
        for (const seen of quiet) checkQuiet(seen, 'saved game');
        if (context) await context.close();
        fs.rmSync(profile, {recursive: true, force: true});
    }
}

// ---- 4. away for two hours ----

async function away(browser, url, out) {
    await inFreshPage(browser, url, 'away', async function(game) {
        await game.advance(1);
        const before = await game.money();
        check(!(await game.shown(P.offlinePopup)), 'no offline earnings at the start');
        const focusLines = function() {
            return game.seen.lines.filter(function(l) { return /Focus (lost|gained)/.test(l); }).join('\n');
        };
        await B.setPageVisible(game.page, false);
        check(/Focus lost: the page was hidden/.test(focusLines()), 'hiding the page loses focus at once');
        await game.page.clock.fastForward('02:00:00');
        await B.setPageVisible(game.page, true);
        await game.advance(2);
        check(/Focus gained: the page is shown/.test(focusLines()), 'showing it again gains focus');
        const popup = await game.probe(P.offlinePopup);
        check(rectOk(popup), 'the offline earnings are offered (' + describe(popup) + ')');
        const offer = B.moneyOf(await game.text(P.offlineMoney));
        check(offer > 0, 'for two hours away (' + offer + ')');
        await game.page.screenshot({path: path.join(out, 'away.png')});
        check(await game.money() === before, 'nothing is paid before collecting');
        await game.tap(P.offlineContinue);
        await game.advance(3);
        const after = await game.money();
        // The work tasks go on earning while the coins fly, so the money may be a little past the offer.
        check(
            after >= before + offer && after <= before + offer + 10,
            'collecting raises the money by the offer: ' + before + ' -> ' + after);
        check(!(await game.shown(P.offlinePopup)), 'and closes the popup');
        // A page put away whole (the back-forward cache, a phone's tab switcher) says so only this way.
        await game.page.evaluate(
            function() { window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: true})); });
        await game.page.evaluate(
            function() { window.dispatchEvent(new PageTransitionEvent('pageshow', {persisted: true})); });
        check(
            /Focus lost: the page was put away/.test(focusLines()) &&
                /Focus gained: the page is back/.test(focusLines()),
            'pagehide and pageshow count as losing and gaining focus');
    });
}

// ---- 5. two fingers at once in the coffee ----

async function twoFingers(browser, url, out) {
    await inFreshPage(browser, url, 'two fingers', async function(game) {
        await game.advance(0.5);
        const before = await game.money();
        if (!(await openCoffee(game))) return;
        const coffeeButton = await game.target(P.coffeeButtons[0]);
        const creamerButton = await game.target(P.coffeeButtons[1]);
        await game.fingersDown([coffeeButton, creamerButton]);
        await game.advance(4);
        const coffeeLayer = await game.probe(P.cupLayers[0]);
        const creamerLayer = await game.probe(P.cupLayers[1]);
        check(
            coffeeLayer.drawn && creamerLayer.drawn,
            'two fingers on two buttons pour both (' + describe(coffeeLayer) + '; ' + describe(creamerLayer) +
                ')');
        // The first finger lifts while the second stays: only the second liquid goes on.
        await game.fingersUp([{id: 2, point: creamerButton}]);
        await game.advance(2);
        const coffeeAfter = await game.probe(P.cupLayers[0]);
        const creamerAfter = await game.probe(P.cupLayers[1]);
        check(creamerAfter.height > creamerLayer.height + 1, 'the finger left down pours on');
        await game.fingersUp();
        await game.advance(0.5);
        const creamerStopped = await game.probe(P.cupLayers[1]);
        await game.advance(1);
        check(
            Math.abs((await game.probe(P.cupLayers[1])).height - creamerStopped.height) < 0.5,
            'and stops when it lifts too');
        check(coffeeAfter.drawn, 'the cup keeps what was poured');
        // Both fingers on one button, then the rest of the cup with one.
        const sweetener = await game.target(P.coffeeButtons[2]);
        await game.fingersDown([sweetener, Object.assign({}, sweetener, {pageX: sweetener.pageX + 4})]);
        await game.advance(3);
        await game.fingersUp();
        await game.advance(0.2);
        check((await game.probe(P.cupLayers[2])).drawn, 'two fingers on one button pour it');
        await game.hold(P.coffeeButtons[2], 1 / POUR_RATE);
        check(await game.shown(P.winLose), 'the coffee still ends with the result screen');
        await continueAndBePaid(game, before, 'after two fingers');
        // The room still plays: a tap on the desk pays and frames go on.
        const frames = (await game.frameStats()).frames;
        const money = await game.money();
        await game.tap(P.workArea);
        await game.advance(0.5);
        check(await game.money() > money, 'a tap on the desk still earns');
        check((await game.frameStats()).frames > frames, 'the game keeps running frames');
        await game.page.screenshot({path: path.join(out, 'two-fingers.png')});
    });
}

// ---- 6. furniture bought with the offline earnings ----

// Two hours with the page hidden, and the offline earnings collected.
async function collectTwoHoursAway(game) {
    await B.setPageVisible(game.page, false);
    await game.page.clock.fastForward('02:00:00');
    await B.setPageVisible(game.page, true);
    await game.advance(2);
    await game.tap(P.offlineContinue);
    await game.advance(3);
}

async function furniture(browser, url, out) {
    await inFreshPage(browser, url, 'furniture', async function(game) {
        await game.advance(1);
        await collectTwoHoursAway(game);
        const before = await game.money();
        await game.tap(P.furnitureTab);
        await game.advance(1.5);  // the panel grows and the camera glides to the office
        check(rectOk(await game.probe(P.shop)), 'the furniture tab opens the shop');
        const office = FURNITURE.filter(function(f) { return f.furnitureZone === 'Office'; });
        const cheapest = office.filter(function(f) {
            return (f.unlockLevel_charSelect || f.unlockLevel) === 1 && !f.unlockWithAd && !f.unlockURL;
        }).sort(function(a, b) { return a.charSelectCost - b.charSelectCost; })[0];
        check(cheapest.charSelectCost <= before, 'two hours away pay for ' + cheapest.uuid + ' (' + before + ')');
        check(
            !(await game.probe(P.roomObject(cheapest.uuid))).found,
            'the room has no ' + cheapest.uuid + ' before it is bought');
        await game.page.screenshot({path: path.join(out, 'shop-office.png')});
        await game.tap(P.shopEntry(cheapest.uuid) + '/Action/BuyButton');
        await game.advance(1.5);  // the piece pops in
        const bought = await game.probe(P.roomObject(cheapest.uuid));
        check(bought.found && bought.active, 'buying ' + cheapest.uuid + ' puts it in the room');
        check(await game.shown(P.shopEntry(cheapest.uuid) + '/Action/Owned'), 'and its entry reads Owned');
        const after = await game.money();
        check(after < before, 'it costs money: ' + before + ' -> ' + after);
        await game.page.screenshot({path: path.join(out, 'shop-bought.png')});

        for (const zone of ['Bedroom', 'LivingRoom']) {
            await game.tap(P.zoneButton(zone));
            await game.advance(1.5);
            const own = FURNITURE.find(function(f) { return f.furnitureZone === zone; });
            check(
                (await game.shown(P.shopEntry(own.uuid))) && !(await game.shown(P.shopEntry(cheapest.uuid))),
                'the ' + zone + ' button shows that zone\'s pieces');
            await game.page.screenshot({path: path.join(out, 'shop-' + zone.toLowerCase() + '.png')});
        }
        await game.tap(P.workTab);
        await game.advance(1.5);
        check(!(await game.shown(P.shop)) && (await game.shown(P.tapHint)), 'the work tab closes the shop');
    });
}

// ---- 7. the first level's quests and the promotion they earn ----

async function quests(browser, url, out) {
    await inFreshPage(browser, url, 'quests', async function(game) {
        await game.advance(1);
        const first = QUESTS.questsPerLevel[0].specificQuests;
        let shown = true;
        for (const uuid of first) shown = shown && (await game.shown(P.quest(uuid)));
        check(shown, 'the first level\'s quests are listed (' + first.join(', ') + ')');
        check(!(await game.shown(P.promote)), 'no promotion on offer yet');
        await collectTwoHoursAway(game);

        // A coffee: one minigame played, and focus restored.
        if (!(await openCoffee(game))) return;
        await game.hold(P.coffeeButtons[0], 1.2 / POUR_RATE);
        await game.wait(6);
        await game.tap(P.winLoseContinue);
        await game.wait(6);
        check(!(await game.probe(P.coffee)).found, 'a cup filled to the brim ends the coffee');
        // The second task unlocked, then upgrades until the quest asks no more: the first task's while
        // they are cheap, then the second's.
        const [firstTask, secondTask] = FIRST_JOB.tasks.map(function(t) { return t.uuid; });
        await game.tap(P.taskButton(secondTask));
        await game.advance(0.5);
        for (let i = 0; i < 8 && (await game.text(P.questProgress('l1_upgrade_tasks'))) !== 'DONE'; ++i) {
            await game.tap(P.taskButton(i < 3 ? firstTask : secondTask));
            await game.advance(0.5);
        }
        let done = true;
        for (const uuid of first) {
            const progress = await game.text(P.questProgress(uuid));
            done = check(progress === 'DONE', uuid + ' reads DONE (' + progress + ')') && done;
        }
        await game.advance(1);
        const promote = await game.probe(P.promote);
        check(rectOk(promote), 'the full bar offers the promotion (' + describe(promote) + ')');
        await game.page.screenshot({path: path.join(out, 'quests-done.png')});
        if (!done) return;

        await game.tap(P.promote);
        await game.advance(2);
        check(rectOk(await game.probe(P.levelUpContinue)), 'Promote opens the level-up screen');
        await game.tap(P.levelUpContinue);
        await game.advance(2);
        const next = QUESTS.questsPerLevel[1].specificQuests;
        shown = true;
        for (const uuid of next) shown = shown && (await game.shown(P.quest(uuid)));
        check(shown, 'the next job\'s quests are listed (' + next.join(', ') + ')');
        check(!(await game.shown(P.promote)), 'and the bar starts again without an offer');
        await game.page.screenshot({path: path.join(out, 'quests-next-level.png')});
    });
}

// ---- 8. character creation by taps, and the character it makes at the desk ----

async function creation(browser, url, out) {
    const C = B.CREATION;
    const her = 'PlayerAvatar/CreatedCharacters/Female';
    await inFreshPage(browser, url, 'creation', async function(game) {
        await game.advance(0.5);
        check(await game.shown(C.prompt), 'a new player is asked to choose a character');
        check(rectOk(await game.probe(C.female)) && rectOk(await game.probe(C.male)),
              'both choice buttons are on screen');
        check(!(await game.probe(P.workArea)).found, 'the room waits until the character is made');
        await game.page.screenshot({path: path.join(out, 'creation-choose.png')});

        await game.tap(C.female);
        await game.advance(C.moveSeconds);
        check(!(await game.shown(C.prompt)), 'choosing hides the prompt');
        check(rectOk(await game.probe(C.confirm)), 'the confirm panel slides into view');
        await game.page.screenshot({path: path.join(out, 'creation-confirm.png')});

        await game.tap(C.customize);
        await game.advance(C.moveSeconds);
        const before = JSON.stringify((await game.probe(C.hairColorPreview)).color);
        await game.tap(C.hairColorPrev);
        await game.tap(C.hairColorPrev);
        await game.tap(C.skinNext);
        await game.tap(C.hairstyleNext);
        const after = JSON.stringify((await game.probe(C.hairColorPreview)).color);
        check(before !== undefined && before !== after, 'the hair colour preview changes (' + before + ' to ' + after + ')');
        await game.page.screenshot({path: path.join(out, 'creation-customize.png')});
        await game.tap(C.done);
        await game.advance(C.moveSeconds);
        await game.tap(C.confirm);
        await game.advance(1.5);

        check(rectOk(await game.probe(P.workArea)), 'confirming opens the room');
        check(await game.shown(her), 'she sits at the desk');
        check(!(await game.probe('PlayerAvatar/DefaultCharacter')).found, 'and no one else');
        await game.page.screenshot({path: path.join(out, 'creation-room.png')});

        await game.reload();
        await game.advance(1);
        check(!(await game.shown(C.prompt)), 'a reload skips the creation screen');
        check(await game.shown(her), 'and she is at the desk again');
    }, {create: false});
}

// ---- 9. a day of the chores mode: the alarm, three shifts of calls, and to bed ----

// A new player who starts on an odd second joins the live chores group (the group follows the start's
// second); the player's start is otherwise the idle flows'.
const CHORES_START = new Date(B.IDLE_START.getTime() + 1000);
const CHORES_GROUP = 'TESTE_1';
// src/content/chores_mode_view.h, src/minigames/home/alarm/alarm_template.h and
// src/minigames/work/customer_service/customer_service_template.h; a running minigame's copy is a
// root named as its template.
const CHORES = {
    startButton: 'ChoresCanvas/Buttons/StartButton',
    startLabel: 'ChoresCanvas/Buttons/StartButton/Label',
    checklist: 'ChoresCanvas/Checklist',
    sleepFade: 'SleepFadeCanvas/Black',
    sleeper: 'SleepingPlayer',
    avatar: 'PlayerAvatar/CreatedCharacters/Male',
    alarm: 'Alarm',
    phone: 'Alarm/Phone',
    hand: 'Alarm/OnTheBed/Sleepers/Male/Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R/Hand.R',
    calls: 'Customer Service',
    callProgress: 'Customer Service/LaptopCanvas/Laptop/Lid/Progress/Track/Fill',
    callScreens: ['Customer Service/LaptopCanvas/Laptop/Lid/Screen1', 'Customer Service/LaptopCanvas/Laptop/Lid/Screen2'],
    level: IDLE + 'TopBar/XPBar/Star/Level',
    xpFill: IDLE + 'TopBar/XPBar/Track/Fill',
};
const CALLS = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/minigames/customer_service.json'), 'utf8'));
// The answers that help a caller, by their text.
const HELPFUL_ANSWERS = new Set();
for (const [key, problems] of Object.entries(CALLS)) {
    if (!key.startsWith('problems') || !Array.isArray(problems)) continue;
    for (const problem of problems)
        for (const r of problem.responses) if (r.isPositiveResponse) HELPFUL_ANSWERS.add(r.responseText);
}
const DAYS = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets/data/days.json'), 'utf8'));
const CHORES_WORK_PER_DAY = DAYS.numWorkTasksPerDay;
const WORK_MINIGAMES = new Set([].concat(DAYS.workMinigames, DAYS.workMinigames2, DAYS.workMinigames3));
// What the game rightly says of the days as they are authored now, each only while the data says
// so: the live group wants a bedtime minigame and none is listed yet, and the day has more shifts
// than there are work minigames.
const CHORES_DATA_NOTES = [
    {text: 'No bedtime minigame to launch!', holds: DAYS.goToBedMinigames.length === 0},
    {
        text: 'Fewer work minigames open than tasks in a day',
        holds: ['workMinigames', 'workMinigames2', 'workMinigames3'].some(function(list) {
            return DAYS[list].length < CHORES_WORK_PER_DAY;
        })
    },
].filter(function(note) { return note.holds; });
// Leaves out of the page's problems the notes above, saying how often each came.
function setAsideDataNotes(seen) {
    for (const note of CHORES_DATA_NOTES) {
        const before = seen.problems.length;
        seen.problems = seen.problems.filter(function(p) { return !p.includes(note.text); });
        if (seen.problems.length < before)
            console.log('  ..   the authored days: "' + note.text + '" (' + (before - seen.problems.length) + 'x)');
    }
}

function middleLabel(day, work) { return '<size=50%>Day ' + day + '</size>\n' + work; }
function endLabel(day) { return '<size=50%>End of Day ' + day + '</size>\nGo To Bed'; }

// Asleep: the bed's copy of the player shown and the player at the desk not.
async function asleep(game) {
    return (await game.shown(CHORES.sleeper)) && !(await game.shown(CHORES.avatar));
}

// The experience bar as one number: the level, and the share of it done after the point.
async function experience(game) {
    const level = parseInt(String(await game.text(CHORES.level)), 10);
    const fill = (await game.probe(CHORES.xpFill)).fill;
    return level + Math.min(Math.max(Number(fill) || 0, 0), 0.999);
}

// The sleeper's hand steered to the ringing phone by one finger: down by the hand, dragged towards the
// phone as the player sees the two on the screen, lifted and put down again by the hand when the finger
// nears the screen's edge. Done once the phone is knocked and moves off its place; the frames the finger
// was down for, or -1 when the player gives up. shotAfter frames into the drag, takes the shot.
async function dragHandToPhone(game, {pixelsPerFrame = 14, edge = 30, giveUpFrames = 400, shotAfter = -1, shot = ''} = {}) {
    const box = await game.page.evaluate(function() {
        const b = document.getElementById('canvas').getBoundingClientRect();
        return {left: b.left, top: b.top, right: b.right, bottom: b.bottom};
    });
    const inside = function(p) {
        return p.pageX > box.left + edge && p.pageY > box.top + edge && p.pageX < box.right - edge &&
            p.pageY < box.bottom - edge;
    };
    const phoneAt = await game.probe(CHORES.phone);
    const moved = function(p) { return Math.hypot(p.pageX - phoneAt.pageX, p.pageY - phoneAt.pageY) > 8; };
    const grip = async function() {
        const hand = await game.probe(CHORES.hand);
        return inside(hand) ? {pageX: hand.pageX, pageY: hand.pageY} :
                              {pageX: (box.left + box.right) / 2, pageY: (box.top + box.bottom) / 2};
    };
    let finger = await grip();
    let heading = {x: 0, y: -1};
    await game.fingersDown([finger]);
    await game.advance(B.Game.FRAME_MS / 1000);
    for (let frame = 0; frame < giveUpFrames; ++frame) {
        const [hand, phone] = [await game.probe(CHORES.hand), await game.probe(CHORES.phone)];
        if (!phone.found || moved(phone)) {
            await game.fingersUp();
            return frame;
        }
        const dx = phone.pageX - hand.pageX, dy = phone.pageY - hand.pageY;
        const length = Math.hypot(dx, dy);
        // Over the phone on the screen but not yet on it: the finger keeps going the way it went.
        if (length > 0.5) heading = {x: dx / length, y: dy / length};
        const next = {pageX: finger.pageX + heading.x * pixelsPerFrame, pageY: finger.pageY + heading.y * pixelsPerFrame};
        if (!inside(next)) {
            await game.fingersUp();
            await game.advance(B.Game.FRAME_MS / 1000);
            finger = await grip();
            await game.fingersDown([finger]);
        } else {
            finger = next;
            await game.fingersMove([finger]);
        }
        await game.advance(B.Game.FRAME_MS / 1000);
        if (frame === shotAfter && shot) await game.page.screenshot({path: shot});
    }
    await game.fingersUp();
    return -1;
}

// The laptop screen with the current call once it has connected (its answers written), or null.
async function callScreen(game) {
    for (const screen of CHORES.callScreens) {
        if ((await game.shown(screen + '/Answers/Answer0')) && (await game.text(screen + '/Answers/Answer0/Label')))
            return screen;
    }
    return null;
}

// A shift of calls from the day button: each caller helped by the answer that helps, once the call has
// connected, and each answer seen to count on the shift's progress bar; the result screen continued
// (and a promotion's screen after it). The stars the result showed, or -1.
async function playCallShift(game, shift, out) {
    await game.tap(CHORES.startButton);
    await game.wait(0.5);
    if (!check(await game.shown(CHORES.calls), 'shift ' + shift + ': the day button starts the calls')) return -1;
    check(!(await game.shown(CHORES.startButton)) && !(await game.shown(CHORES.checklist)),
          'shift ' + shift + ': the day button and checklist make way');
    let calls = 0, helped = 0, counted = 0;
    for (let waited = 0; waited < 40 && !(await game.shown(P.winLosePanel));) {
        const screen = await callScreen(game);
        if (!screen) {
            await game.wait(0.25);
            waited += 0.25;
            continue;
        }
        await game.wait(1);  // the iris opens on the caller
        const answers = [
            await game.text(screen + '/Answers/Answer0/Label'), await game.text(screen + '/Answers/Answer1/Label')
        ];
        const pick = answers.findIndex(function(a) { return HELPFUL_ANSWERS.has(a); });
        if (pick >= 0) ++helped;
        if (shift === 1 && calls === 0) await game.page.screenshot({path: path.join(out, 'choresDay-call.png')});
        const progress = Number((await game.probe(CHORES.callProgress)).fill) || 0;
        await game.tap(screen + '/Answers/Answer' + Math.max(pick, 0));
        ++calls;
        // The caller's reaction and the reply; the answer counts as the iris closes.
        let after = progress;
        for (let i = 0; i < 16 && after <= progress && !(await game.shown(P.winLosePanel)); ++i) {
            await game.wait(0.25);
            waited += 0.25;
            after = Number((await game.probe(CHORES.callProgress)).fill) || 0;
        }
        if (after > progress || (await game.shown(P.winLosePanel))) ++counted;
        // The next call connects only once this one's screen has closed.
        for (let i = 0; i < 12 && (await callScreen(game)) && !(await game.shown(P.winLosePanel)); ++i) {
            await game.wait(0.25);
            waited += 0.25;
        }
    }
    check(calls >= 3 && helped === calls && counted === calls,
          'shift ' + shift + ': ' + calls + ' calls, each answered with the help it needed (' + helped +
              ') and counted (' + counted + ')');
    if (!check(await game.shown(P.winLosePanel), 'shift ' + shift + ': the shift ends with the result screen'))
        return -1;
    await game.wait(4);  // the stars fill in
    const stars = await starsShown(game);
    if (shift === 1) await game.page.screenshot({path: path.join(out, 'choresDay-result.png')});
    await game.tap(P.winLoseContinue);
    await game.wait(5);  // the stars fly into the level bar and the screen closes
    await continueLevelUps(game, out);
    check(!(await game.probe(CHORES.calls)).found, 'shift ' + shift + ': the calls are gone after the result');
    return stars;
}

// A promotion earned by a result shows its screen before the room comes back: continued, with a shot.
async function continueLevelUps(game, out) {
    for (let i = 0; i < 3 && !(await game.shown(CHORES.startButton)) && (await game.shown(P.levelUpContinue)); ++i) {
        await game.page.screenshot({path: path.join(out, 'choresDay-levelup.png')});
        await game.tap(P.levelUpContinue);
        await game.wait(2);
    }
}

// The day button greyed: a need is low, and the button only points at it.
async function dayButtonBlocked(game) {
    const button = await game.probe(CHORES.startButton);
    return !!button.color && button.color[0] < 0.55 && button.color[1] < 0.55 && button.color[2] < 0.55;
}

// A coffee from the focus need, poured as the bubble wants it, its result continued.
async function coffeeForFocus(game, out) {
    await game.tap(P.needBody('focus'));
    await game.advance(1.5);  // the camera drops in to the coffee corner
    if (!check(await game.shown(P.coffee), 'a touch on the focus need makes a coffee')) return;
    const wanted = await wantedShares(game);
    if (!check(wanted !== null, 'the bubble shows the wanted drink')) return;
    let poured = 0;
    for (let i = 0; i < 3; ++i) {
        const share = i < 2 ? Math.round(wanted[i] / GRID_STEP) * GRID_STEP + GRID_STEP / 4 : 1 - poured + 0.05;
        await game.hold(P.coffeeButtons[i], share / POUR_RATE);
        poured += share;
    }
    await game.wait(4);
    check(await game.shown(P.winLosePanel), 'the full cup ends with the result screen');
    await game.tap(P.winLoseContinue);
    await game.wait(5);
    await continueLevelUps(game, out);
}

async function choresDay(browser, url, out) {
    const shot = function(name) { return path.join(out, 'choresDay-' + name + '.png'); };
    const started = Date.now();
    await inFreshPage(browser, url, 'choresDay', async function(game) {
        try {
            await playChoresDay(game, shot, out);
        } finally {
            setAsideDataNotes(game.seen);
        }
    }, {start: CHORES_START});
    figure('choresDay: the day took ' + ((Date.now() - started) / 1000).toFixed(0) + ' s of wall time');
}

async function playChoresDay(game, shot, out) {
    await game.wait(1);
    check(game.seen.lines.some(function(l) { return l.includes('New Player grouped as: ' + CHORES_GROUP); }),
          'a new player on an odd second joins ' + CHORES_GROUP);
    // Day 1 opens in bed.
    check(await game.text(CHORES.startLabel) === 'Start Day 1',
          'the day button reads "Start Day 1" (' + JSON.stringify(await game.text(CHORES.startLabel)) + ')');
    check(rectOk(await game.probe(CHORES.startButton)), 'the day button is on screen');
    check(rectOk(await game.probe(CHORES.checklist)), 'the day\'s checklist is shown');
    check(await asleep(game), 'the character lies asleep in bed');
    check(!(await game.shown(P.taskPanel)) && !(await game.shown(P.tapHint)), 'and nothing of the idle mode shows');
    await game.page.screenshot({path: shot('start')});

    // The alarm: the phone rings until the hand knocks it off the table.
    await game.tap(CHORES.startButton);
    await game.wait(1);  // the camera on the bed, the sleeper stirs
    if (!check(await game.shown(CHORES.alarm), 'the day button starts the alarm')) return;
    check(!(await game.shown(CHORES.sleeper)), 'the alarm\'s own sleeper takes the bed');
    const phone = await game.probe(CHORES.phone), hand = await game.probe(CHORES.hand);
    check(phone.onScreen && hand.onScreen, 'the phone and the sleeper\'s hand are on screen');
    const dragged = await dragHandToPhone(game, {shotAfter: 12, shot: shot('alarm')});
    check(dragged > 0, 'a finger\'s drag from the hand to the phone knocks it off (' + dragged + ' frames)');
    figure('choresDay: the alarm took ' + dragged + ' frames of drag');
    await game.wait(3);  // the closing shot; the alarm has no result screen
    check(!(await game.probe(CHORES.alarm)).found, 'the alarm ends by itself');
    const work = (await game.text(CHORES.startLabel)) || '';
    const workName = work.split('\n')[1];
    check(work === middleLabel(1, workName) && WORK_MINIGAMES.has(workName),
          'the day moves to its middle, the button naming the next work (' + JSON.stringify(work) + ')');
    check(!(await asleep(game)), 'the character is up');

    // The day's work: a shift of calls each, every caller helped.
    for (let shift = 1; shift <= CHORES_WORK_PER_DAY; ++shift) {
        const before = await experience(game);
        const stars = await playCallShift(game, shift, out);
        const after = await experience(game);
        check(stars === 3, 'shift ' + shift + ': every caller helped earns three stars (' + stars + ')');
        check(after > before, 'shift ' + shift + ': experience rises (' + before.toFixed(3) + ' -> ' + after.toFixed(3) + ')');
        const label = await game.text(CHORES.startLabel);
        const expected = shift < CHORES_WORK_PER_DAY ? middleLabel(1, workName) : endLabel(1);
        check(label === expected, 'shift ' + shift + ': the button reads ' + JSON.stringify(expected) + ' (' + JSON.stringify(label) + ')');
    }
    check(await asleep(game), 'the end of the day puts the character back to bed');

    // A day of calls tires the focus; while a need is low the button only points at it, even for
    // bed, and a coffee from the need sets it right.
    if (await dayButtonBlocked(game)) {
        const focus = (await needsShown(game)).focus;
        check(focus < 50, 'the greyed button goes with a low focus (' + focus + '%)');
        await game.tap(CHORES.startButton);
        await game.wait(0.5);
        check(!(await game.shown(CHORES.sleepFade)) && (await game.text(CHORES.startLabel)) === endLabel(1),
              'pressed, it starts nothing');
        await coffeeForFocus(game, out);
        check(!(await dayButtonBlocked(game)), 'the coffee restores the focus and the button (' +
                  (await needsShown(game)).focus + '%)');
        check((await game.text(CHORES.startLabel)) === endLabel(1), 'and the day still ends with "Go To Bed"');
    }

    // To bed: a second's fade to black, half a second asleep, and the morning of day 2.
    await game.tap(CHORES.startButton);
    await game.wait(0.5);
    const fade = await game.probe(CHORES.sleepFade);
    check(fade.found && fade.active && fade.color && fade.color[3] > 0.25 && fade.color[3] < 0.75,
          '"Go To Bed" fades to black (' + (fade.color ? fade.color[3].toFixed(2) : 'no fade') + ' half a second in)');
    check(!(await game.shown(CHORES.startButton)), 'the day button is away meanwhile');
    await game.wait(1.5);
    check(!(await game.shown(CHORES.sleepFade)), 'the fade is gone');
    check(await game.text(CHORES.startLabel) === 'Start Day 2', 'the next morning reads "Start Day 2"');
    check(await asleep(game), 'asleep again');

    check(await game.reload() === 'running', 'the game runs again after a reload');
    await game.wait(1);
    check(await game.text(CHORES.startLabel) === 'Start Day 2', 'a reload keeps "Start Day 2"');
    check(await asleep(game), 'and the character asleep');
    check(!(await game.shown(B.CREATION.prompt)), 'with no creation screen');
    await game.page.screenshot({path: shot('day2')});
}

// ---- the same physics natively and on the page ----

// Both builds step the same scene (src/platform/physics/physics_probe.cpp) and write each position
// and rotation with nine digits, enough to tell any two floats apart: equal texts are equal bits.
// Nothing here allows a tolerance: the wasm build of the library is made without fused
// multiply-adds (tools/web/build-deps.sh), the native one has none on this machine's baseline
// instruction set, and the functions of the C library it calls (sqrt, sin, cos, pow, exp) gave the
// same results in both for this scene.
async function physics(browser, url) {
    const nativeFile = path.resolve(option('--native-physics', path.join(ROOT, 'build/web/physics_probe_native.json')));
    await inFreshPage(browser, url, 'physics', async function(game) {
        if (!check(fs.existsSync(nativeFile),
                   'the native numbers are there (' + path.relative(process.cwd(), nativeFile) +
                       '; tests/web/run.sh writes them)'))
            return;
        const native = JSON.parse(fs.readFileSync(nativeFile, 'utf8'));
        const page = JSON.parse(
            await game.page.evaluate(function() { return Module.ccall('velmora_probe_physics', 'string', [], []); }));
        check(page.steps === native.steps && page.values.length === native.values.length && page.values.length > 0,
              'the page ran the same scene (' + page.values.length + ' numbers after ' + page.steps + ' steps)');
        let differing = 0, first = -1, largest = 0;
        for (let i = 0; i < Math.min(page.values.length, native.values.length); ++i) {
            if (page.values[i] === native.values[i]) continue;
            if (first < 0) first = i;
            ++differing;
            largest = Math.max(largest, Math.abs(Number(page.values[i]) - Number(native.values[i])));
        }
        check(differing === 0,
              'the page\'s numbers equal the native ones' +
                  (differing ? ': ' + differing + ' differ, the first at ' + first + ' (' + page.values[first] +
                                   ' on the page, ' + native.values[first] + ' natively), the largest by ' + largest :
                               ''));
    });
}

// ---- the native frame for comparison ----

function nativeIdleFrame() {
    const bench = process.env.VELMORA_NATIVE_BENCH || path.join(ROOT, 'build/release/velmora_bench');
    if (!fs.existsSync(bench)) {
        figure(
            'native: no ' + path.relative(process.cwd(), bench) +
            ' (cmake --build --preset release --target velmora_bench)');
        return;
    }
    try {
        const text =
            execFileSync(bench, ['--benchmark_filter=^BM_IdleScreenFrame$', '--benchmark_format=json'], {
                encoding: 'utf8',
                env: Object.assign({}, process.env, {SDL_VIDEODRIVER: 'offscreen'}),
                stdio: ['ignore', 'pipe', 'ignore'],
                timeout: 120000
            });
        const run = JSON.parse(text).benchmarks.find(function(b) { return b.name === 'BM_IdleScreenFrame'; });
        if (!run || run.error_occurred) {
            figure(
                'native: BM_IdleScreenFrame did not run' +
                (run && run.error_message ? ': ' + run.error_message : ''));
            return;
        }
        const unit = {ns: 1e-6, us: 1e-3, ms: 1, s: 1000}[run.time_unit] || 1;
        figure(
            'native (BM_IdleScreenFrame, the desktop backend\'s default window offscreen on Mesa): per idle frame ' +
            (run.real_time * unit).toFixed(2) + ' ms real, ' + (run.cpu_time * unit).toFixed(2) + ' ms CPU');
    } catch (error) {
        figure('native: ' + path.basename(bench) + ' failed: ' + error.message.split('\n')[0]);
    }
}

async function main() {
    const dist = path.resolve(option('--dist', DEFAULT_FOLDER));
    const out = path.resolve(option('--out', path.join(__dirname, 'shots')));
    const only = option('--only', '');
    if (!fs.existsSync(path.join(dist, 'velmora.wasm')))
        throw new Error('no web build in ' + dist + ': run tools/web/build.sh');
    fs.mkdirSync(out, {recursive: true});
    const started = Date.now();
    const server = await serve(dist);
    const browser = await chromium.launch(B.launchOptions());
    const flows = [
        ['idle', function() { return idleRoom(browser, server.url, out); }],
        ['coffee', function() { return coffee(browser, server.url, out); }],
        ['saved', function() { return savedGame(server.url); }],
        ['away', function() { return away(browser, server.url, out); }],
        ['fingers', function() { return twoFingers(browser, server.url, out); }],
        ['furniture', function() { return furniture(browser, server.url, out); }],
        ['quests', function() { return quests(browser, server.url, out); }],
        ['creation', function() { return creation(browser, server.url, out); }],
        ['physics', function() { return physics(browser, server.url); }],
        ['choresDay', function() { return choresDay(browser, server.url, out); }],
    ];
    try {
        for (const [name, run] of flows) {
            if (only && only !== name) continue;
            try {
                await run();
            } catch (error) {
                check(false, name + ' stopped: ' + (error.stack || error));
            }
        }
    } finally {
        await browser.close();
        await server.close();
    }
    if (!only || only === 'idle') nativeIdleFrame();
    for (const [what, count] of B.allowedSeen) console.log('allowed ' + count + ' times: ' + what);
    console.log('figures:\n' + figures.map(function(l) { return '  ' + l; }).join('\n'));
    const seconds = ((Date.now() - started) / 1000).toFixed(0);
    console.log(
        failures === 0 ? 'browser suite: all checks held (' + seconds + ' s)' :
                         'browser suite: ' + failures + ' checks failed (' + seconds + ' s)');
    process.exit(failures === 0 ? 0 : 1);
}

main().catch(function(error) {
    console.error(error);
    process.exit(1);
});
