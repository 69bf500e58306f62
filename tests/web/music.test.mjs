// The music against the demo's running time on every run of one page: the
// first, one after Escape, and one after a run that ended by itself at 268
// s; and runs that begin at a moment (?t=), whose first frame is the demo's
// frame there. The music's position is its own: the context's current time
// less the time it was started at, plus the offset it was started from.
import {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {rmSync} from 'node:fs';
import {launch, openPage, serve, temporaryFolder, waitForPhase, test} from './support.mjs';
import {psnr, referenceFrame, savePicture} from './pictures.mjs';

const MAX_GAP_S = 0.1;
const FRAME_MS = 32;
let server, browser, work;

before(async () => {
  server = await serve();
  browser = await launch();
  work = temporaryFolder('qo-music-');
});

after(async () => {
  await browser.close();
  await server.close();
  rmSync(work, {recursive: true, force: true});
});

// Starts a run from the start screen; resolves with the page's time of the click.
async function clickToPlay(page) {
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message'], 120000), 'ready');
  const clickedAt = await page.evaluate(() => performance.now());
  await page.click('#play');
  return clickedAt;
}

// Until the audio clock moves: WebKit's stands still for a second or so
// after its output starts here, and everything it plays with it.
async function musicMoving(page) {
  let before = null;
  for (let waited = 0; waited < 10000; waited += 200) {
    const clocks = await page.evaluate(() => window.qo.clocks());
    if (before && clocks && clocks.audio > before.audio) return;
    before = clocks;
    await page.waitForTimeout(200);
  }
}

// The music's position less the demo's running time, sampled while it
// plays; also the demo's running time against the page's own clock since
// the first frame, less `beginAt` seconds (which a wrong zero would show).
// An audio clock that stalls for a moment under load (WebKit's) puts the
// music off until the page mends it, so the last samples decide and the
// worst is told.
async function gaps(t, page, beginAt, samples = 4) {
  await page.waitForFunction(() => window.qo.clocks() !== null, null, {timeout: 60000});
  await musicMoving(page);
  await page.waitForTimeout(300);  // for the page to mend what a stall put off
  const seen = [];
  for (let i = 0; i < samples; i++) {
    await page.waitForTimeout(400);
    const s = await page.evaluate(() => ({clocks: qo.clocks(), now: performance.now(), first: qo.firstFrameTime}));
    if (!s.clocks) break;  // the run has ended
    seen.push({music: s.clocks.audio - s.clocks.demo, zero: s.clocks.demo - (s.now - s.first) / 1000 - beginAt});
  }
  assert.ok(seen.length >= 2, 'the music played');
  const worst = Math.max(...seen.map((s) => Math.abs(s.music)));
  t.diagnostic(`worst of ${seen.length} samples: ${(worst * 1000).toFixed(1)} ms`);
  const last = seen.slice(-2);
  return {
    music: Math.max(...last.map((s) => Math.abs(s.music))),
    zero: Math.max(...last.map((s) => Math.abs(s.zero))),
  };
}

function expectInStep(t, what, gap) {
  t.diagnostic(`${what}: music ${(gap.music * 1000).toFixed(1)} ms off the demo's clock`);
  assert.ok(gap.music <= MAX_GAP_S, `${what}: the music was ${gap.music * 1000} ms off`);
  // The first frame shows the running time it began at, a frame's drawing and a paint later.
  assert.ok(gap.zero <= 0.5, `${what}: the demo's clock was ${gap.zero * 1000} ms off the first frame's`);
}

// Counts the page's readings of its output's latency (the output timestamp reads it too).
function countLatencyReadings() {
  window.qoLatencyReadings = 0;
  const context = AudioContext.prototype;
  const latency = Object.getOwnPropertyDescriptor(context, 'outputLatency');
  if (latency) {
    Object.defineProperty(context, 'outputLatency', {...latency, get() {
      window.qoLatencyReadings++;
      return latency.get.call(this);
    }});
  }
  const stamp = context.getOutputTimestamp;
  if (stamp) {
    context.getOutputTimestamp = function () {
      window.qoLatencyReadings++;
      return stamp.call(this);
    };
  }
}

test('the music keeps in step on a first run and on a second after Escape', async (t) => {
  const {page, problems} = await openPage(browser);
  await page.addInitScript(countLatencyReadings);
  await page.goto(server.url);
  for (const run of ['first run', 'second run']) {
    await clickToPlay(page);
    expectInStep(t, run, await gaps(t, page, 0));
    await page.keyboard.press('Escape');
    assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
    assert.equal(await page.evaluate(() => window.qo.clocks()), null, 'the music stopped with the run');
  }
  // Firefox's page may wait for good on such a reading (platform/web/browser.js).
  const readings = await page.evaluate(() => window.qoLatencyReadings);
  if (browser.name === 'firefox') assert.equal(readings, 0, 'Firefox was asked its output latency');
  else assert.ok(readings > 0, 'the output latency was never read');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a run after one that ended at 268 s has its music in step', async (t) => {
  const {page, problems} = await openPage(browser);
  await page.goto(`${server.url}index.html?t=265`);
  await clickToPlay(page);
  expectInStep(t, 'a run from 265 s', await gaps(t, page, 265, 3));
  // It ends by itself, at the end of the running time.
  await page.waitForFunction(() => window.qo.phase !== 'playing', null, {timeout: 60000});
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
  assert.equal(await page.evaluate(() => window.qo.exitStatus), 0);
  await clickToPlay(page);
  expectInStep(t, 'the run after it', await gaps(t, page, 265, 3));
  await page.keyboard.press('Escape');
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
  assert.deepEqual(problems, []);
  await page.close();
});

// The first frame of a run begun at `seconds` is the demo's frame there:
// as many frames made before it as 32-ms frames fit, and its picture
// qo-screenshot's of the frame on the canvas.
async function expectMoment(t, query, seconds, byClick) {
  const {page, problems} = await openPage(browser);
  await page.goto(`${server.url}index.html?${query}`);
  const started = byClick ? await clickToPlay(page) : null;
  await page.waitForFunction(() => window.qo.frames > 0, null, {timeout: 60000});
  const shown = await page.evaluate(() => ({
    frames: qo.frames, first: qo.firstFrameTime, now: performance.now(),
    url: document.getElementById('qo').toDataURL('image/png'),
  }));
  if (byClick) t.diagnostic(`click to first frame at t=${seconds}: ${(shown.first - started).toFixed(0)} ms`);
  const made = Math.floor((seconds * 1000) / FRAME_MS);
  const sinceFirst = Math.floor((shown.now - shown.first) / FRAME_MS) + 1;
  assert.ok(shown.frames > made && shown.frames <= made + 1 + sinceFirst,
            `frame ${shown.frames - 1} shown ${(shown.now - shown.first).toFixed(0)} ms after the first, at ${seconds} s`);
  // Heard while the run lasts, before the reference is rendered.
  expectInStep(t, `from ${seconds} s`, await gaps(t, page, seconds, 3));
  const drawn = join(work, `moment-${seconds}.png`);
  savePicture(shown.url, drawn);
  const reference = referenceFrame(shown.frames - 1, join(work, `reference-${shown.frames - 1}.png`));
  const db = psnr(drawn, reference);
  t.diagnostic(`frame ${shown.frames - 1}: PSNR ${db.toFixed(1)} dB`);
  assert.ok(db >= 40, `PSNR ${db} dB of qo-screenshot's frame ${shown.frames - 1}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message'], 60000), 'ready');
  assert.deepEqual(problems, []);
  await page.close();
}

test('?t= starts a click\'s run at a moment in the full scene', async (t) => {
  await expectMoment(t, 't=120', 120, true);
});

test('?autoplay&t= starts at once at a moment in the fade-out', async (t) => {
  await expectMoment(t, 'autoplay&t=262', 262, false);
});

test('a moment outside the run is refused in one sentence', async () => {
  const {page, problems} = await openPage(browser);
  for (const t of ['268.5', '-1', 'soon']) {
    await page.goto(`${server.url}index.html?t=${t}`);
    assert.equal(await waitForPhase(page, ['failed', 'ready', 'still']), 'failed', `t=${t}`);
    assert.equal(await page.textContent('#status'), 'There is no such moment: the demo runs from 0 to 268 seconds.');
  }
  assert.deepEqual(problems, []);
  await page.close();
});
