// A WebGL context the browser takes away: during a run the run ends as
// Escape ends it, the start screen says what happened, and the next click
// plays on a new context; on the start screen the still is drawn again.
import {after, before} from 'node:test';
import assert from 'node:assert/strict';
import {launch, openPage, serve, waitForPhase, test} from './support.mjs';

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser.close();
  await server.close();
});

// What the browser does to a context it takes away, asked for by the page.
function loseCanvasContext(page) {
  return page.evaluate(() => {
    const gl = document.getElementById('qo').getContext('webgl');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
}

test('a context lost during a run ends it, says so, and the next click plays again', async () => {
  const {page, problems} = await openPage(browser);
  await page.goto(server.url);
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message'], 120000), 'ready');
  await page.click('#play');
  await page.waitForFunction(() => window.qo.frames > 5 && window.qo.clocks() !== null, null, {timeout: 60000});
  await loseCanvasContext(page);
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
  assert.equal(await page.evaluate(() => window.qo.exitStatus), 0);
  assert.equal(await page.evaluate(() => window.qo.clocks()), null, 'the music stopped with the run');
  assert.equal(await page.textContent('#status'),
               'The browser took the picture away (its WebGL context was lost), so the demo stopped.');

  await page.click('#play');
  const runs = await page.evaluate(() => window.qo.runs);
  await page.waitForFunction(() => window.qo.phase === 'playing' && window.qo.frames > 5, null, {timeout: 60000});
  await page.keyboard.press('Escape');
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
  assert.equal(await page.evaluate(() => window.qo.runs), runs + 1);
  assert.equal(await page.textContent('#status'), '', 'that run ended as runs do');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a context lost on the start screen has its still drawn again', async () => {
  const {page, problems} = await openPage(browser);
  await page.goto(server.url);
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message'], 120000), 'ready');
  const runs = await page.evaluate(() => window.qo.runs);
  await loseCanvasContext(page);
  await page.waitForFunction((n) => window.qo.runs > n && window.qo.phase === 'ready', runs, {timeout: 120000});
  assert.equal(await page.getAttribute('#qo', 'data-frame'), '3200');
  assert.ok(await page.evaluate(() => !document.getElementById('qo').getContext('webgl').isContextLost()));
  await page.click('#play');
  await page.waitForFunction(() => window.qo.phase === 'playing' && window.qo.frames > 5, null, {timeout: 60000});
  await page.keyboard.press('Escape');
  assert.equal(await waitForPhase(page, ['ready', 'failed', 'message']), 'ready');
  assert.deepEqual(problems, []);
  await page.close();
});
