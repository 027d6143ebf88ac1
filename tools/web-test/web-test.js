// Plays the browser build in Debian's headless chromium over the DevTools protocol, in an
// 844x390 phone viewport with touch: the page loads to the menu with no console error, touches
// go Play -> showroom -> map -> level 1, the autopilot (?autopilot) drives level 1 to its end
// (with the page's clock at RAILRUN_WEB_TEST_CLOCK_RATE times real time, 4 unless set),
// a reload keeps the coins, stars and unlocked level, and a maker's server that never answers
// stalls no frame. Screenshots of the menu, the HUD and the level-complete popup are saved and
// checked to show the scene. Prints the figures it measured.
// With the maker's server program named, it also checks that the page may read its answers
// (cross-origin) and that an answer over its cap is refused as on the desktop.
//   node web-test.js SITE_DIR OUT_DIR [MAKER_SERVER]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const CDP = require('chrome-remote-interface');
const { serve } = require('./serve');

const [siteDir, outDir, makerServer] = process.argv.slice(2);
const WIDTH = 844, HEIGHT = 390;
const DRIVE_CLOCK_RATE = Number(process.env.RAILRUN_WEB_TEST_CLOCK_RATE || 4);
let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  ok ? passes++ : failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The longest gap between animation frames and the time of the menu's first frame, kept by the page.
// The page's clock, which the game reads its frame times from, can be made to run faster than
// real time (for the drive, so that the test stays short on a slow machine).
const watcher = `
  (function () {
    const realNow = performance.now.bind(performance);
    let base = 0, from = 0, rate = 1;
    performance.now = () => base + (realNow() - from) * rate;
    window.__railrunClockRate = (r) => { base = performance.now(); from = realNow(); rate = r; };
  })();
  window.__railrun = { frames: 0, longest: 0, menuAt: 0, last: 0, measuring: false };
  (function tick(t) {
    const w = window.__railrun;
    if (w.measuring && w.last) w.longest = Math.max(w.longest, t - w.last);
    w.last = t;
    w.frames++;
    if (!w.menuAt && window.Module && Module.calledRun &&
        Module.ccall('railrun_scene', 'string', [], []) === 'MenuScene') w.menuAt = performance.now();
    requestAnimationFrame(tick);
  })(0);`;

function startChromium(profile) {
  const args = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio',
    '--autoplay-policy=user-gesture-required', `--window-size=${WIDTH},${HEIGHT}`, 'about:blank'];
  // Its own process group, so that the browser's helper processes stop with it.
  const chromium = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
    chromium.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({ chromium, port: Number(m[1]) });
      }
    });
    chromium.on('exit', () => reject(new Error('chromium stopped:\n' + text)));
  });
}

// Decodes a PNG screenshot (8-bit RGB or RGBA, not interlaced) and counts its distinct colours.
function distinctColours(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += channels)
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return colours.size;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const site = await serve(siteDir);
  const siteUrl = `http://127.0.0.1:${site.address().port}/index.html`;
  // A maker's server that takes every connection and never answers.
  let asked = 0;
  const silent = net.createServer((socket) => { asked++; socket.on('error', () => {}); });
  await new Promise((r) => silent.listen(0, '127.0.0.1', r));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'railrun-web-'));
  const { chromium, port } = await startChromium(profile);
  let client;
  try {
    client = await CDP({ host: '127.0.0.1', port });
    const { Page, Runtime, Emulation, Input, Network, Log } = client;
    // The browser's console errors fail the test; the game's own log (on the console as plain
    // lines) is listed when it has errors, since the game logs some traces at that level.
    const errors = [], gameErrors = [], lines = [];
    Runtime.consoleAPICalled(({ type, args }) => {
      const text = args.map((a) => a.value !== undefined ? a.value : a.description).join(' ');
      lines.push(text);
      if (type === 'error' || type === 'assert') errors.push(text);
      else if (text.startsWith('Error: ')) gameErrors.push(text);
      if (process.env.RAILRUN_WEB_TEST_LOG) console.log(`  [page] ${text}`);
    });
    Log.entryAdded(({ entry }) => { if (entry.level === 'error') errors.push(`${entry.text} ${entry.url || ''}`); });
    Runtime.exceptionThrown(({ exceptionDetails }) =>
      errors.push(exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text));
    let transferred = 0;
    Network.loadingFinished(({ encodedDataLength }) => { transferred += encodedDataLength; });
    await Promise.all([Page.enable(), Runtime.enable(), Network.enable(), Log.enable()]);
    await Emulation.setDeviceMetricsOverride({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: true,
                                               screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
    await Page.addScriptToEvaluateOnNewDocument({ source: watcher });

    const evaluate = async (expression) => {
      const { result, exceptionDetails } = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
      if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
      return result.value;
    };
    const scene = () => evaluate(`window.Module && Module.calledRun ? Module.ccall('railrun_scene', 'string', [], []) : ''`);
    const setting = (key) => evaluate(`Module.ccall('railrun_setting', 'number', ['string'], [${JSON.stringify(key)}])`);
    const waitFor = async (what, test, seconds, quiet = false) => {
      const until = Date.now() + seconds * 1000;
      while (Date.now() < until) {
        if (await test()) return true;
        await sleep(100);
      }
      if (!quiet) console.log(`  (gave up waiting for ${what} after ${seconds} s; scene ${await scene()})`);
      return false;
    };
    const screenshot = async (name) => {
      const { data } = await Page.captureScreenshot({ format: 'png' });
      const png = Buffer.from(data, 'base64');
      fs.writeFileSync(path.join(outDir, `${name}.png`), png);
      const colours = distinctColours(png);
      check(colours >= 64, `screenshot ${name}.png shows the scene (${colours} distinct colours)`);
    };
    // A finger's tap on the named button, where the game says it is.
    const tap = async (name) => {
      const found = await waitFor(`'${name}' on screen`, async () =>
        (await evaluate(`Module.ccall('railrun_screen_point', 'string', ['string'], [${JSON.stringify(name)}])`)) !== '', 15);
      if (!found) return false;
      const [fx, fy] = (await evaluate(`Module.ccall('railrun_screen_point', 'string', ['string'], [${JSON.stringify(name)}])`))
        .split(' ').map(Number);
      const point = { x: fx * WIDTH, y: fy * HEIGHT, id: 1, radiusX: 4, radiusY: 4, force: 1 };
      await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [point] });
      await sleep(120);
      await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
      return true;
    };

    // Load to the menu.
    const started = Date.now();
    await Page.navigate({ url: `${siteUrl}?autopilot&nofullscreen` });
    const atMenu = await waitFor('the menu', async () => (await scene()) === 'MenuScene', 60);
    check(atMenu, 'the page loads to "MenuScene"');
    if (!atMenu) throw new Error('no menu');
    const menuMs = await evaluate('Math.round(window.__railrun.menuAt)');
    console.log(`  figure: page load to the menu's first frame ${menuMs} ms (navigation ${Date.now() - started} ms)`);
    console.log(`  figure: site transferred ${(transferred / 1048576).toFixed(1)} MB uncompressed over loopback`);
    await sleep(2500);  // the menu's page plays in before it takes buttons
    await screenshot('menu');

    // Play -> showroom -> map -> level 1, by touch. A screen takes its buttons once it has
    // played in, so a tap that changed nothing is made again.
    const tapInto = async (name, next, what) => {
      let arrived = false;
      for (let attempt = 0; attempt < 8 && !arrived; attempt++) {
        if (!(await tap(name))) break;
        arrived = await waitFor(next, async () => (await scene()) === next, 4, true);
      }
      if (!arrived) arrived = await waitFor(next, async () => (await scene()) === next, 30);
      check(arrived, what);
      if (!arrived) throw new Error(`no ${next}`);
    };
    await tapInto('Play', 'TrainSelection', 'a tap on Play in the menu opens the showroom');
    await tapInto('Play', 'LevelSelection', 'a tap on Play in the showroom opens the map');
    await tapInto('Play', 'DesertTheme_Oil', "a tap on Play in level 1's details starts level 1");
    await sleep(4000);
    await screenshot('hud');
    const driveStarted = Date.now();
    await evaluate(`window.__railrunClockRate(${DRIVE_CLOCK_RATE})`);
    const completed = await waitFor('level 1 completed', async () => (await setting('TotalStarsGainedInAllLevels')) > 0, 600);
    await evaluate('window.__railrunClockRate(1)');
    console.log(`  figure: level 1 driven in ${((Date.now() - driveStarted) / 1000).toFixed(0)} s with the page's clock at ${DRIVE_CLOCK_RATE}x`);
    check(completed, 'level 1 is completed (the autopilot driving)');
    await sleep(4000);
    await screenshot('level-complete');
    const saved = { coins: await setting('CoinsAvalaibleInGame'), stars: await setting('TotalStarsGainedInAllLevels'),
                    unlocked: await setting('TotalLevelsToUnlock') };
    console.log(`  saved: ${JSON.stringify(saved)}`);

    // Reload, now with a maker's server that never answers.
    await sleep(1000);
    await Page.navigate({ url: `${siteUrl}?nofullscreen&server=http://127.0.0.1:${silent.address().port}` });
    await waitFor('the page again', async () => (await scene()) !== '', 60);
    await evaluate('window.__railrun.measuring = true');
    const again = await waitFor('the menu again', async () => (await scene()) === 'MenuScene', 60);
    const kept = { coins: await setting('CoinsAvalaibleInGame'), stars: await setting('TotalStarsGainedInAllLevels'),
                   unlocked: await setting('TotalLevelsToUnlock') };
    check(again && JSON.stringify(kept) === JSON.stringify(saved), `a reload keeps coins, stars and the unlocked level (${JSON.stringify(kept)})`);
    await sleep(3000);
    const longest = await evaluate('Math.round(window.__railrun.longest)');
    console.log(`  figure: longest frame with a silent maker's server ${longest} ms`);
    // A request waited on in the frame would hold it for its whole time-out (seconds).
    check(asked > 0 && longest < 1000, `a maker's server that never answers (asked ${asked} times) stalls no frame`);
    const memory = await evaluate('Math.round((Module.HEAPU8.length + performance.memory.usedJSHeapSize) / 1048576)');
    console.log(`  figure: WebAssembly memory + JS heap ${memory} MB`);
    if (makerServer) {
      // The maker's server answering every request with 3 MB: the page reads the answer (the
      // server allows other origins) and refuses it past the 1 MB cap of a document.
      const root = fs.mkdtempSync(path.join(os.tmpdir(), 'railrun-maker-'));
      const maker = spawn(makerServer, ['--root', root, '--huge', '3', '--lifetime', '60'], { stdio: ['ignore', 'pipe', 'ignore'] });
      const address = await new Promise((resolve) => {
        let text = '';
        maker.stdout.on('data', (d) => {
          text += d;
          const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(text);
          if (m) resolve(m[1]);
        });
        setTimeout(() => resolve(''), 10000);
      });
      try {
        lines.length = 0;
        await Page.navigate({ url: `${siteUrl}?nofullscreen&server=${address}` });
        const refused = await waitFor('the oversized answer refused', async () =>
          lines.some((l) => l.includes('(the answer is larger than 1048576 bytes)')), 30);
        check(address && refused, "the maker's server's oversized answer is read across origins and refused past its cap");
      } finally {
        maker.kill();
        fs.rmSync(root, { recursive: true, force: true });
      }
    }
    check(!errors.length, `no console error${errors.length ? ':\n    ' + errors.join('\n    ') : ''}`);
    if (gameErrors.length) console.log(`  the game's log has these errors:\n    ${gameErrors.join('\n    ')}`);
  } finally {
    if (client) await client.close();
    const stopped = new Promise((resolve) => chromium.once('exit', resolve));
    process.kill(-chromium.pid, 'SIGTERM');
    await Promise.race([stopped, sleep(10000)]);
    try {
      process.kill(-chromium.pid, 'SIGKILL');
    } catch (gone) {
      // every process of the group has stopped
    }
    silent.close();
    site.close();
    await sleep(300);
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

main().catch((error) => {
  console.log(`FAIL ${error.message}`);
  failures++;
}).finally(() => {
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
});
