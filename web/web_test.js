// The browser build's end-to-end check (make web-test). Serves build/web on 127.0.0.1 from this
// process, drives the system's headless Chromium through playwright-core with a phone's touch
// screen, and checks: the page loads without console errors and draws a non-blank frame; a
// touch drag steers the runner; the bot wins level 1 with the verdict and final look of the
// desktop's headless run of the same seed; progress survives a reload in the middle of play.
// Prints the budget figures (.wasm size, first-frame time, frame logic here and on the desktop)
// without judging them.
//
//   node web_test.js --web DIR --native PINDROW [--seed S] [--chromium PATH]
//
// Everything is bounded: the whole run stops with a failure after --timeout seconds (default
// 300), and the server and the browser end with it.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

function parseArgs(argv) {
  const options = { web: null, native: null, seed: '1', chromium: '/usr/bin/chromium', timeout: 300 };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in options) || i + 1 >= argv.length) throw new Error('usage: web_test.js --web DIR --native PINDROW [--seed S] [--chromium PATH] [--timeout S]');
    options[key] = argv[i + 1];
  }
  if (!options.web || !options.native) throw new Error('--web and --native are required');
  if (!/^[0-9]{1,19}$/.test(options.seed)) throw new Error('--seed takes a decimal number');
  options.timeout = Number(options.timeout);
  return options;
}

// --- The server: files of one folder, GET and HEAD only, nothing outside the folder. ---------

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(root) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    const reply = (code, text) => { response.writeHead(code, { 'Content-Type': 'text/plain' }); response.end(text); };
    if (request.method !== 'GET' && request.method !== 'HEAD') return reply(405, 'method not allowed');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      return reply(400, 'bad address');
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) return reply(404, 'not found');
    fs.realpath(file, (err, real) => {
      if (err || !real.startsWith(base + path.sep)) return reply(404, 'not found');
      fs.stat(real, (statErr, stat) => {
        if (statErr || !stat.isFile()) return reply(404, 'not found');
        // Cross-origin isolation gives the page a clock of microseconds rather than the 0.1 ms
        // steps browsers give others: frame times are measured, not rounded.
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(real)] || 'application/octet-stream',
                                  'Content-Length': stat.size, 'Cache-Control': 'no-store',
                                  'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
        if (request.method === 'HEAD') return response.end();
        fs.createReadStream(real).pipe(response);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// --- A PNG reader for the screenshot check (8-bit RGB or RGBA, as Chromium writes them). ----

function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// Distinct colours (in 4-bit steps per channel) of an image: a blank or single-colour frame has
// one or two, the game's first page has dozens.
function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length; i += image.channels) {
    seen.add((image.pixels[i] >> 4) << 8 | (image.pixels[i + 1] >> 4) << 4 | (image.pixels[i + 2] >> 4));
  }
  return seen.size;
}

// --- Runs of the page. ------------------------------------------------------------------------

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  if (!ok) failures.push(what);
}

// A page of `context` that records its console: errors, and every line the program printed.
async function openPage(context) {
  const page = await context.newPage();
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    log.lines.push(m.text());
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  return { page, log };
}

async function waitForLine(page, log, pattern, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const found = log.lines.find((l) => pattern.test(l));
    if (found) return found;
    if (Date.now() - start > timeoutMs) throw new Error('no console line matching ' + pattern + ' within ' + timeoutMs + ' ms');
    await page.waitForTimeout(100);
  }
}

function statsOf(lines) {
  const line = lines.find((l) => l.startsWith('{"frames":'));
  return line ? JSON.parse(line) : null;
}

function describe(level) {
  return level ? `${level.won ? 'won' : 'lost'}, meter ${level.meter.toFixed(2)}, coins ${level.coins}, frames ${level.frames}, look ` +
                 JSON.stringify(level.look) : 'no level';
}

function nativeRun(options, levels) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pindrow-web-test-'));
  try {
    const args = ['--headless', '--bot', '--levels', String(levels), '--stats', '--seed', options.seed, '--data-dir', data];
    const out = childProcess.execFileSync(options.native, args, { encoding: 'utf8', timeout: 120000, stdio: ['ignore', 'pipe', 'pipe'] });
    return statsOf(out.split('\n'));
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const started = Date.now();
  const wasm = path.join(options.web, 'pindrow.wasm');
  const wasmBytes = fs.readFileSync(wasm);
  const server = await serve(options.web);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: options.chromium,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required']
  });
  const stop = setTimeout(() => {
    console.log(`FAIL  the web test did not end within ${options.timeout} s`);
    browser.close().catch(() => {});
    server.close();
    process.exit(1);
  }, options.timeout * 1000);

  try {
    // A phone: portrait, twice the pixels per CSS pixel, a touch screen. One context keeps
    // IndexedDB across its pages, as a browser keeps it across visits.
    const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
    const context = await browser.newContext(phone);

    // 1. Load, first frame, no console errors, a frame that is not blank.
    {
      const { page, log } = await openPage(context);
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 30000 });
      const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
      await page.waitForTimeout(500);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
      });
      const shot = decodePng(await page.screenshot());
      const colours = distinctColours(shot);
      check(log.errors.length === 0, 'the page loads without console errors' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
      check(colours > 20, `the first frame is drawn (${colours} distinct colours)`);
      check(canvas.width === Math.round(canvas.cssWidth * 2) && canvas.height === Math.round(canvas.cssHeight * 2),
            `the canvas has the device's pixels (${canvas.width}x${canvas.height} for ${canvas.cssWidth}x${canvas.cssHeight} CSS px at ratio 2)`);
      // Budget figures are printed, not asserted: a shared machine's load would make them flaky.
      console.log(`budget: first frame ${firstFrameMs.toFixed(0)} ms after the page started loading (goal: under 3000 ms)`);

      // 2. A touch drag steers: tap to play, then drag a finger to the right and to the left.
      const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h * 0.74);
      await page.waitForTimeout(700);
      const before = await page.evaluate(() => Module._PindrowRunnerSideways());
      const y = box.y + box.h * 0.6;
      const x0 = box.x + box.w * 0.5;
      await touch('touchStart', [{ x: x0, y, id: 1 }]);
      for (let i = 1; i <= 12; ++i) {
        await touch('touchMove', [{ x: x0 + (box.w * 0.3 * i) / 12, y, id: 1 }]);
        await page.waitForTimeout(30);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(200);
      const right = await page.evaluate(() => Module._PindrowRunnerSideways());
      await touch('touchStart', [{ x: x0, y, id: 1 }]);
      // A second finger lands and moves too: only the first one steers.
      await touch('touchStart', [{ x: x0, y, id: 1 }, { x: x0, y: y + 50, id: 2 }]);
      for (let i = 1; i <= 12; ++i) {
        await touch('touchMove', [{ x: x0 - (box.w * 0.3 * i) / 12, y, id: 1 }, { x: x0 + (box.w * 0.3 * i) / 12, y: y + 50, id: 2 }]);
        await page.waitForTimeout(30);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(200);
      const left = await page.evaluate(() => Module._PindrowRunnerSideways());
      console.log(`steering: sideways ${before.toFixed(2)} m, after a drag to the right ${right.toFixed(2)} m, after a drag to the left ${left.toFixed(2)} m`);
      check(right > before + 0.2 && left < right - 0.2, 'a touch drag steers the runner (the first finger)');
      check(log.errors.length === 0, 'no console errors while playing' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));

      // A hidden tab pauses the game (and its sound); shown again, it plays on.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const hiddenAt = await page.evaluate(() => Module._PindrowFrames());
      await page.waitForTimeout(500);
      const hiddenAfter = await page.evaluate(() => Module._PindrowFrames());
      await setHidden(false);
      await page.waitForTimeout(500);
      const shownAfter = await page.evaluate(() => Module._PindrowFrames());
      console.log(`hidden tab: frames ${hiddenAt} -> ${hiddenAfter} while hidden, ${shownAfter} half a second after it is shown`);
      check(hiddenAfter === hiddenAt && shownAfter > hiddenAfter, 'a hidden tab pauses the game, a shown one plays on');

      // A landscape screen: the portrait game stands in the middle, still at the device's pixels.
      await page.setViewportSize({ width: 800, height: 450 });
      await page.waitForTimeout(500);
      const wide = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
      });
      console.log(`landscape 800x450: canvas ${wide.cssWidth}x${wide.cssHeight} CSS px at (${wide.left}, ${wide.top}), ${wide.width}x${wide.height} px`);
      check(wide.cssHeight === 450 && Math.abs(wide.cssWidth - 450 * 9 / 16) <= 1 && Math.abs(wide.left - (800 - wide.cssWidth) / 2) <= 1 &&
            wide.width === Math.round(wide.cssWidth * 2) && wide.height === 900,
            'a landscape screen shows the portrait game centred at the device\'s pixels');
      await page.close();
    }

    // 3. The bot wins level 1 in the browser (fixed 1/60 s frames, drawn) as it does on the
    //    desktop's headless run of the same seed. A fresh context: level 1, nothing saved.
    // Drawn at one device pixel per CSS pixel: the software rasterizer's time is the run's.
    const botContext = await browser.newContext(Object.assign({}, phone, { deviceScaleFactor: 1 }));
    {
      const { page, log } = await openPage(botContext);
      const t0 = Date.now();
      await page.goto(`${url}?bot=1&levels=1&stats=1&seed=${options.seed}`);
      await page.waitForFunction(() => window.Module && Module.finished, null, { timeout: 180000, polling: 250 });
      const web = statsOf(log.lines);
      const native = nativeRun(options, 1);
      const w = web && web.levels[0], n = native && native.levels[0];
      console.log(`bot, seed ${options.seed}, in the browser (${((Date.now() - t0) / 1000).toFixed(1)} s): ${describe(w)}`);
      console.log(`bot, seed ${options.seed}, desktop headless:         ${describe(n)}`);
      check(w && n && w.won && n.won, 'the bot wins level 1 in the browser and on the desktop');
      check(w && n && JSON.stringify(w.look) === JSON.stringify(n.look), 'the final look is the same in the browser and on the desktop');
      check(log.errors.length === 0, 'no console errors during the bot run' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
      // The win's save is persisted by now (the payout ran on for seconds after it).
      await page.waitForFunction(() => (Module.pindrowPersisted || 0) > 0, null, { timeout: 10000 });
      await page.close();
    }

    // 4. Progress survives a reload in the middle of play: level 2 is being played when the page
    //    is reloaded; the game comes back at level 2.
    {
      const { page, log } = await openPage(botContext);
      await page.goto(`${url}?bot=1&seed=${options.seed}`);
      const start = await waitForLine(page, log, /^pindrow: starting at level/, 30000);
      await page.waitForTimeout(2500);
      const playing = await page.evaluate(() => Module._PindrowLevel());
      log.lines.length = 0;
      await page.reload();
      const again = await waitForLine(page, log, /^pindrow: starting at level/, 30000);
      const level = await page.evaluate(() => Module._PindrowLevel());
      console.log(`reload: "${start}" then level ${playing} in play, after the reload "${again}"`);
      check(level === 2, 'a completed level survives a reload in the middle of play');
      await page.close();
    }

    // 4b. Reloads at random moments of a long bot run without drawing, which wins a level and
    //     saves it every few tenths of a second: every reload finds the store readable and the
    //     level at least where the previous reload found it, and the levels won add up.
    {
      const reloadContext = await browser.newContext(phone);
      const { page, log } = await openPage(reloadContext);
      const warnings = [];
      page.on('console', (m) => { if (/^\[(warning|error)\]/.test(m.text())) warnings.push(m.text()); });
      const levels = [];
      await page.goto(`${url}?headless=1&bot=1&seed=${options.seed}`);
      for (let round = 0; round < 8; ++round) {
        log.lines.length = 0;
        if (round > 0) await page.reload();
        await waitForLine(page, log, /^pindrow: starting at level/, 30000);
        levels.push(await page.evaluate(() => Module._PindrowLevel()));
        await page.waitForTimeout(150 + Math.floor(Math.random() * 600));
      }
      const monotonic = levels.every((l, i) => i === 0 || l >= levels[i - 1]);
      console.log(`reloads in the middle of saves: the game came back at levels ${levels.join(', ')}`);
      check(monotonic && levels[levels.length - 1] > levels[0], 'reloads in the middle of saves never lose a saved level');
      check(warnings.length === 0, 'the store reads back without a warning after every reload' + (warnings.length ? ': ' + warnings.join(' | ') : ''));
      await reloadContext.close();
    }

    // 5. Frame logic: the bot's first three levels without drawing, in the browser and natively
    //    (three levels, so that the browser's first, unoptimised tier of compiled code weighs
    //    little in the mean).
    {
      const logicContext = await browser.newContext(phone);
      const { page, log } = await openPage(logicContext);
      await page.goto(`${url}?headless=1&bot=1&levels=3&stats=1&seed=${options.seed}`);
      await page.waitForFunction(() => window.Module && Module.finished, null, { timeout: 60000, polling: 100 });
      const web = statsOf(log.lines);
      const native = nativeRun(options, 3);
      const wm = web ? web.frame_us_mean : NaN, nm = native ? native.frame_us_mean : NaN;
      console.log(`budget: frame logic of levels 1-3 (bot, seed ${options.seed}, no drawing, ${web ? web.frames : 0} frames): browser ${wm.toFixed(0)} us, ` +
                  `desktop ${nm.toFixed(0)} us per frame (${(wm / nm).toFixed(2)}x; goal: within 2x of a release build)`);
      const verdicts = (stats) => (stats ? stats.levels.map((l) => (l.won ? 'won' : 'lost') + ' ' + JSON.stringify(l.look)).join(', ') : '');
      check(web && web.levels.length === 3 && verdicts(web) === verdicts(native),
            'without drawing, the browser plays levels 1-3 as the desktop does: ' + verdicts(web));
      await logicContext.close();
    }

    const gz = zlib.gzipSync(wasmBytes, { level: 9 }).length;
    console.log(`budget: pindrow.wasm ${(wasmBytes.length / 1048576).toFixed(2)} MiB, gzip ${(gz / 1048576).toFixed(2)} MiB ` +
                '(goal: under 3 MB, under 1.2 MB compressed)');
  } catch (e) {
    check(false, 'the web test ran to its end: ' + (e && e.stack ? e.stack : e));
  } finally {
    clearTimeout(stop);
    await browser.close().catch(() => {});
    server.close();
  }
  console.log(`web test: ${failures.length ? failures.length + ' check(s) failed' : 'all checks passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
