// The browser save in a real browser: Debian's chromium, headless, driven by playwright-core, on a
// profile of its own. The test program (built by run.sh for the web) writes every kind of value,
// the page is reloaded, the browser is closed and started again on the same profile, and each time
// the values must read back exactly from the browser's own IndexedDB.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');

const programPath = path.resolve(process.argv[2]);

function serve() {
  const page = '<!doctype html><meta charset="utf-8"><title>store test</title>' +
               '<script src="/store_test.js"></script>';
  const server = http.createServer((request, response) => {
    if (request.url === '/store_test.js') {
      response.writeHead(200, {'Content-Type': 'text/javascript'});
      response.end(fs.readFileSync(programPath));
    } else {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end(page);
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(profile, {executablePath: findChromium(), headless: true, args});
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH');
}

// Runs the steps in a fresh instance of the program on the page; the failed checks' lines, if any.
async function runSteps(page, steps) {
  return page.evaluate(async (steps) => {
    const output = [];
    const program = await createStoreTest({velmoraStoreName: 'browser', print: (l) => output.push(l),
                                           printErr: (l) => output.push(l)});
    let failures = 0;
    for (const step of steps) {
      const failed = program.ccall('velmora_test_step', 'number', ['string'], [step]);
      if (failed) {
        failures += failed;
        program.ccall('velmora_test_print_log', null, [], []);
        output.unshift('step ' + step + ' failed');
      }
    }
    await program.velmoraStoreIdle();
    return failures ? output.join('\n') : '';
  }, steps);
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-store-browser-'));
  const results = [];
  const check = (name, problem) => {
    results.push(!problem);
    console.log((problem ? 'FAIL ' : 'ok   ') + name + (problem ? '\n' + problem : ''));
  };
  try {
    let browser = await launch(profile);
    let page = browser.pages()[0] || await browser.newPage();
    await page.goto(url);
    check('the first visit writes every kind of value', await runSteps(page, ['open', 'expect-kept', 'write-values']));
    await page.reload();
    check('they read back exactly after a reload', await runSteps(page, ['open', 'expect-kept', 'check-values',
                                                                        'batch-a', 'save']));
    await browser.close();

    browser = await launch(profile);
    page = browser.pages()[0] || await browser.newPage();
    await page.goto(url);
    check('and after the browser was closed and started again',
          await runSteps(page, ['open', 'expect-kept', 'check-values', 'int:b4=1', 'int:money=100']));
    await browser.close();
  } finally {
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  const passed = results.filter((ok) => ok).length;
  console.log(`web store in chromium: ${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
})().catch((error) => {
  console.log('FAIL ' + (error && error.stack ? error.stack : error));
  console.log('web store in chromium: 0 passed, 1 failed');
  process.exit(1);
});
