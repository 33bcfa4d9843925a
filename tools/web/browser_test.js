// The web page in a real browser: Debian's chromium, headless, driven over the DevTools protocol
// against the page served locally by tools/web/serve.py.
//
//   node tools/web/browser_test.js [--site build-web/site] [--game build/game] [--shots DIR]
//
// Checks: the title appears; keys start a game; a golden replay watched in the page reaches a
// fixed frame whose canvas is the desktop's --shot of that frame, byte for byte; an option
// changed survives a reload; a replay recorded in the page is downloaded and verifies on the
// desktop. --shots DIR also saves PNG screenshots (title, a game, the densest card) and prints
// the figures the README quotes (time to title, frames per second, memory).
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
function opt(name, dflt) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : dflt;
}
const SITE = path.resolve(opt('--site', path.join(ROOT, 'build-web', 'site')));
const GAME = path.resolve(opt('--game', path.join(ROOT, 'build', 'game')));
const SHOTS = opt('--shots', null);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// The golden replay whose frame is compared, and the frame (a --shot iteration).
const GOLDEN = path.join(ROOT, 'tests', 'golden', 'stage1.rpy');
const GOLDEN_FRAME = 1500;
// The densest card (the most bullets at once): stage 2's Echo Sign on Lunatic.
const DENSE_CARD = process.env.TIDEGATE_DENSE_CARD || '0,3,7';

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log((ok ? 'PASS ' : 'FAIL ') + name + (detail ? ' — ' + detail : ''));
}

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', [path.join(__dirname, 'serve.py'), SITE, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    p.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({ proc: p, url: m[0] });
    });
    p.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

async function launch(profile) {
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: false,  // the flag below, as given: chromium's own headless mode
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile],
    defaultViewport: { width: 700, height: 900 },
  });
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  return { browser, page };
}

const phase = (page) => page.evaluate(() => (window.Module && Module._tg_phase && Module.calledRun) ? Module._tg_phase() : -1);
const iteration = (page) => page.evaluate(() => (window.Module && Module.calledRun) ? Number(Module._tg_iteration()) : -1);

async function waitFor(page, what, test, timeoutMs) {
  const t0 = Date.now();
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() - t0 > timeoutMs) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until the game has run n more frames.
async function frames(page, n) {
  const start = await iteration(page);
  await waitFor(page, n + ' frames', async () => (await iteration(page)) >= start + n, 60000);
}

// A key held for a few frames, then a few frames with it let go (menus act on the press).
async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.keyboard.down(key);
    await frames(page, 4);
    await page.keyboard.up(key);
    await frames(page, 16);
  }
}

// Loads the page and waits for the title (or, for a run started from the address, its first
// frames); returns the milliseconds from navigation to then.
async function openTitle(page, url) {
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  if (url.includes('args='))
    await waitFor(page, 'the game', async () => (await iteration(page)) > 2, 120000);
  else
    await waitFor(page, 'the title', async () => (await phase(page)) === 10, 120000);
  return Date.now() - t0;
}

// 24- or 32-bit BMP (bottom-up unless its height is negative) as RGB rows top-down.
function bmpRgb(file) {
  const b = fs.readFileSync(file);
  const off = b.readUInt32LE(10), w = b.readInt32LE(18), hs = b.readInt32LE(22), bpp = b.readUInt16LE(28);
  const h = Math.abs(hs), step = bpp / 8, stride = Math.ceil(w * step / 4) * 4;
  const out = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y++) {
    const row = off + (hs > 0 ? h - 1 - y : y) * stride;
    for (let x = 0; x < w; x++) {
      out[(y * w + x) * 3] = b[row + x * step + 2];
      out[(y * w + x) * 3 + 1] = b[row + x * step + 1];
      out[(y * w + x) * 3 + 2] = b[row + x * step];
    }
  }
  return { w, h, rgb: out };
}

async function canvasRgb(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    let px;
    const gl = c.getContext('webgl');
    if (gl) {
      px = new Uint8Array(640 * 480 * 4);
      gl.readPixels(0, 0, 640, 480, gl.RGBA, gl.UNSIGNED_BYTE, px);
      const flipped = new Uint8Array(px.length);
      for (let y = 0; y < 480; y++) flipped.set(px.subarray((479 - y) * 2560, (480 - y) * 2560), y * 2560);
      px = flipped;
    } else {
      px = c.getContext('2d').getImageData(0, 0, 640, 480).data;
    }
    let s = '';
    for (let i = 0; i < px.length; i += 4) s += String.fromCharCode(px[i], px[i + 1], px[i + 2]);
    return btoa(s);
  });
  return Buffer.from(data, 'base64');
}

function desktop(argv, cwd) {
  return execFileSync(path.join(GAME, 'tidegate'), argv, {
    cwd: cwd || GAME, encoding: 'utf8',
    env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }),
  });
}

async function screenshot(page, name) {
  if (!SHOTS) return;
  fs.mkdirSync(SHOTS, { recursive: true });
  const el = await page.$('#canvas');
  await el.screenshot({ path: path.join(SHOTS, name + '.png') });
}

async function shotIfDebug(page, name) {
  if (process.env.TIDEGATE_BROWSER_DEBUG) await screenshot(page, name);
}

// Frames per second the page keeps for a few seconds, and the mean cost of a step.
async function fps(page, seconds) {
  const a = await iteration(page), t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const b = await iteration(page), t1 = Date.now();
  return (b - a) * 1000 / (t1 - t0);
}

async function main() {
  if (!fs.existsSync(CHROMIUM)) {
    console.log('browser test skipped: no chromium at ' + CHROMIUM + ' (tools/setup.sh web installs it)');
    return 0;
  }
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'tidegate-browser-'));
  const downloads = path.join(tmp, 'downloads');
  fs.mkdirSync(downloads);
  const server = await serve();
  const { browser, page } = await launch(path.join(tmp, 'profile'));
  try {
    // The title appears.
    const toTitle = await openTitle(page, server.url);
    check('the title appears', true, (toTitle / 1000).toFixed(2) + ' s from page load');
    await frames(page, 60);
    await screenshot(page, 'title');

    // The first key starts the sound: the title music comes out of the kit's mix.
    await press(page, 'ArrowDown');
    await press(page, 'ArrowUp');
    const heard = await waitFor(page, 'the title music', () => page.evaluate(() => window.tgAudioPeak > 0.01 ? window.tgAudioPeak : 0), 30000).catch(() => 0);
    check('the first key starts the sound and the title music plays', heard > 0,
      'loudest sample of the last buffer ' + (heard || 0).toFixed(3));

    // Keys start a game: Start, then the difficulty and the heroine chosen with Z.
    for (let i = 0; i < 6 && (await phase(page)) !== 50; i++) await press(page, 'z');
    const inGame = (await phase(page)) === 50;
    check('keys start a game', inGame, 'phase ' + (await phase(page)));
    if (inGame) {
      await frames(page, 240);
      await screenshot(page, 'game');
      if (SHOTS) console.log('figure: stage 1 frames per second ' + (await fps(page, 5)).toFixed(1));
    }

    // A golden replay watched in the page: the canvas at a fixed frame is the desktop's shot.
    const shot = path.join(tmp, 'desktop.bmp');
    desktop(['--headless', '--replay', GOLDEN, '--frames', String(GOLDEN_FRAME + 1),
      '--shot', GOLDEN_FRAME + ':' + shot]);
    // The kit's virtual clock, as the desktop's headless shot has: the frames-per-second figure
    // in the corner then reads the same.
    await page.goto(server.url + '?virtualclock=1&stopat=' + (GOLDEN_FRAME + 1), { waitUntil: 'load' });
    await waitFor(page, 'the page', async () => (await phase(page)) >= 0, 120000);
    const input = await page.$('#load-replay');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), input.uploadFile(GOLDEN)]);
    await waitFor(page, 'frame ' + GOLDEN_FRAME, async () => (await iteration(page)) === GOLDEN_FRAME + 1, 240000);
    const want = bmpRgb(shot), got = await canvasRgb(page);
    let differ = 0;
    for (let i = 0; i < got.length; i += 3)
      if (got[i] !== want.rgb[i] || got[i + 1] !== want.rgb[i + 1] || got[i + 2] !== want.rgb[i + 2]) differ++;
    check('a golden replay in the page shows the desktop\'s frame ' + GOLDEN_FRAME + ' byte for byte',
      differ === 0 && got.length === want.rgb.length, differ + ' of 307200 pixels differ');
    if (differ && SHOTS) fs.writeFileSync(path.join(SHOTS, 'golden-canvas.rgb'), got);

    // An option changed survives a reload: Options (the eighth entry), one more life, Save.
    await openTitle(page, server.url);
    await frames(page, 60);
    await press(page, 'ArrowDown', 7);
    await press(page, 'z');
    await frames(page, 60);
    await shotIfDebug(page, 'options-1');
    await press(page, 'ArrowRight');
    await press(page, 'ArrowDown', 5);
    await shotIfDebug(page, 'options-2');
    await press(page, 'z');
    await waitFor(page, 'the title again', async () => (await phase(page)) === 10, 20000);
    await new Promise((r) => setTimeout(r, 1000));  // the storage sync after the save
    const lifeOf = () => page.evaluate(() => {
      try { return new DataView(FS.readFile('/save/config.dat').buffer).getInt32(8, true); } catch (e) { return -1; }
    });
    const before = await lifeOf();
    await openTitle(page, server.url);
    const after = await lifeOf();
    check('an option changed survives a reload', before === 4 && after === 4,
      'lives ' + before + ' before the reload, ' + after + ' after');

    // A replay recorded in the page (the autopilot plays 900 frames) is downloaded and verifies
    // on the desktop.
    await page.goto(server.url + '?args=' + encodeURIComponent('--start 0,1,0 --bot --frames 900 --record ./replay/ozra_01.rpy'),
      { waitUntil: 'load' });
    await waitFor(page, 'the recorded game to end', () => page.evaluate(() => window.tgEndedStatus !== undefined), 240000);
    await new Promise((r) => setTimeout(r, 1000));
    await openTitle(page, server.url);
    const button = await page.$('button[data-replay="ozra_01.rpy"]');
    let said = 'no download button for it';
    if (button) {
      // The bytes the Download button hands to the browser (headless chromium here saves no
      // download to disk, whatever the DevTools protocol asks, so the blob is read in the page).
      await page.evaluate(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = function (blob) { window.tgLastDownload = blob; return make.call(URL, blob); };
      });
      await page.evaluate(() => document.querySelector('button[data-replay="ozra_01.rpy"]').click());
      const b64 = await waitFor(page, 'the download', () => page.evaluate(async () => {
        if (!window.tgLastDownload) return null;
        const bytes = new Uint8Array(await window.tgLastDownload.arrayBuffer());
        let s = '';
        for (const c of bytes) s += String.fromCharCode(c);
        return btoa(s);
      }), 20000);
      const file = path.join(downloads, 'ozra_01.rpy');
      fs.writeFileSync(file, Buffer.from(b64, 'base64'));
      try {
        said = desktop(['--verify', file]).trim();
      } catch (e) {
        said = String(e.stdout || e.message).trim();
      }
    }
    check('a replay saved in the page downloads and verifies on the desktop', /^ok \d+ frames$/.test(said), said);

    if (SHOTS) {
      // The densest card, for the screenshot and the figures.
      const t = await openTitle(page, server.url + '?args=' + encodeURIComponent('--spell ' + DENSE_CARD + ' --bot'));
      console.log('figure: page load to title ' + (t / 1000).toFixed(2) + ' s');
      await frames(page, 900);
      await screenshot(page, 'densest-card');
      console.log('figure: densest card frames per second ' + (await fps(page, 5)).toFixed(1));
      const mem = await page.evaluate(() => ({
        wasm: Module.HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0,
        blit: window.tgBlitStats.ms / Math.max(1, window.tgBlitStats.frames),
      }));
      console.log('figure: wasm memory ' + (mem.wasm / 1048576).toFixed(1) + ' MB, JS heap ' +
        (mem.js / 1048576).toFixed(1) + ' MB, ' + mem.blit.toFixed(3) + ' ms per frame put on the canvas');
    }
  } catch (e) {
    check('the browser test ran to its end', false, e.message);
  } finally {
    await browser.close();
    server.proc.kill();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log('browser test: ' + (results.length - failed) + ' passed, ' + failed + ' failed');
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => { console.error(e); process.exit(1); });
