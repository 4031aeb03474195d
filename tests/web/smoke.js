// A first look at the built web game in Debian's chromium: loads build/web/dist at a phone's and a
// desktop's size, waits for the first drawn frame, saves a screenshot of each (tests/web/shots/) and
// checks that the canvas is drawn at the page's size in device pixels and is not blank. Prints what
// it measured. Exit 0 when every check held.
//
//   node smoke.js [--dist DIR] [--out DIR]
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");
const { serve, DEFAULT_FOLDER } = require("./serve");

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH: run tools/install-deps.sh --web");
}

// The flags that run Debian's chromium headless on a machine without a GPU (WebGL2 on SwiftShader).
function launchOptions(profile) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return { executablePath: findChromium(), headless: true, args: args, userDataDir: profile };
}

const VIEWS = [
  { name: "phone", width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: "desktop", width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
];

// Copies the game's canvas during an animation frame, right after the game drew it, and measures
// how much of it is more than one flat colour.
async function canvasContent(page) {
  return page.evaluate(function () {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () {
        const source = document.getElementById("canvas");
        const copy = document.createElement("canvas");
        copy.width = 96;
        copy.height = Math.round(96 * source.height / source.width);
        const g = copy.getContext("2d");
        g.drawImage(source, 0, 0, copy.width, copy.height);
        const pixels = g.getImageData(0, 0, copy.width, copy.height).data;
        const colours = new Set();
        let bright = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
          if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++bright;
        }
        resolve({ colours: colours.size, brightShare: bright / (pixels.length / 4) });
      });
    });
  });
}

async function main() {
  const dist = path.resolve(option("--dist", DEFAULT_FOLDER));
  const out = path.resolve(option("--out", path.join(__dirname, "shots")));
  if (!fs.existsSync(path.join(dist, "velmora.wasm"))) throw new Error("no web build in " + dist + ": run tools/web/build.sh");
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(dist);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-chromium-"));
  const browser = await chromium.launchPersistentContext(profile, launchOptions(profile));
  let failures = 0;
  const check = function (ok, what) {
    console.log((ok ? "  ok   " : "  FAIL ") + what);
    if (!ok) ++failures;
  };
  try {
    for (const view of VIEWS) {
      const page = await browser.newPage();
      await page.setViewportSize({ width: view.width, height: view.height });
      const errors = [];
      const lines = [];
      page.on("pageerror", function (error) { errors.push(error.message); });
      page.on("console", function (message) {
        lines.push(message.type() + ": " + message.text());
        if (message.type() === "error") errors.push(message.text());
      });
      page.on("requestfailed", function (request) { errors.push("failed request " + request.url()); });
      page.on("response", function (response) {
        if (response.status() >= 400) errors.push(response.status() + " for " + response.url());
      });
      // A phone's shape: emulated through the protocol, since a persistent context has one for all pages.
      const session = await page.context().newCDPSession(page);
      await session.send("Emulation.setDeviceMetricsOverride", {
        width: view.width, height: view.height, deviceScaleFactor: view.deviceScaleFactor, mobile: view.isMobile,
      });
      await session.send("Emulation.setTouchEmulationEnabled", { enabled: view.hasTouch, maxTouchPoints: 5 });
      const started = Date.now();
      await page.goto(server.url, { waitUntil: "load" });
      await page.waitForFunction(function () {
        return window.velmoraPage && (window.velmoraPage.state === "running" || window.velmoraPage.state === "failed");
      }, null, { timeout: 90000 });
      const state = await page.evaluate(function () {
        const canvas = document.getElementById("canvas");
        const box = canvas.getBoundingClientRect();
        return {
          page: window.velmoraPage,
          canvas: { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
                    left: box.left, ratio: window.devicePixelRatio },
          title: document.title,
        };
      });
      console.log(view.name + " " + view.width + "x" + view.height + " @" + view.deviceScaleFactor + ":");
      check(state.page.state === "running", "the game runs (" + state.page.state + (state.page.problem ? ": " + state.page.problem : "") + ")");
      if (state.page.state !== "running") continue;
      await page.waitForTimeout(1500);  // the room settles
      const shot = path.join(out, view.name + ".png");
      await page.screenshot({ path: shot });
      const content = await canvasContent(page);
      const c = state.canvas;
      console.log("  first frame " + state.page.firstFrameMs.toFixed(0) + " ms after navigation (" +
                  (Date.now() - started) + " ms wall to running); canvas " + c.width + "x" + c.height +
                  " for " + c.cssWidth.toFixed(1) + "x" + c.cssHeight.toFixed(1) + " CSS px; " + content.colours +
                  " colours, " + (content.brightShare * 100).toFixed(0) + "% lit; " + shot);
      check(state.title === "Velmora", "the page is titled Velmora");
      check(Math.abs(c.width - Math.floor(c.cssWidth * c.ratio)) <= 1 && Math.abs(c.height - Math.floor(c.cssHeight * c.ratio)) <= 1,
            "the canvas has the page's size in device pixels");
      check(c.cssWidth <= c.cssHeight, "the play area is portrait");
      if (view.width > view.height) check(c.left > 0, "a wide screen letterboxes the play area in the middle");
      else check(Math.round(c.cssWidth) === view.width && Math.round(c.cssHeight) === view.height, "a phone's screen is filled");
      check(content.colours >= 12 && content.brightShare > 0.3, "the canvas shows a drawn room, not a flat or black frame");
      check(errors.length === 0, "no errors on the page" + (errors.length ? ": " + errors.join(" | ") : ""));
      fs.writeFileSync(path.join(out, view.name + ".log"), lines.join("\n") + "\n");
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? "smoke: all checks held" : "smoke: " + failures + " checks failed");
  process.exit(failures === 0 ? 0 : 1);
}

main().catch(function (error) {
  console.error(error);
  process.exit(1);
});
