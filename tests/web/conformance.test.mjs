// The platform's own suite (tests/platform/, the sources Linux and Windows
// run) on the web platform: built as a program (conformance/), run once in
// a page in the demo's data folder, and every test must pass or be skipped
// where the browser cannot hold it.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {dist, launch, openPage, serve} from './support.mjs';

const root = new URL('../../', import.meta.url).pathname;
const built = process.env.QO_WEB_CONFORMANCE || join(root, 'build-web/tests/web/conformance');
let server, browser, page, problems, run, took;

// The tests the suite's sources define.
function definedTests() {
  const folder = join(root, 'tests/platform');
  const names = [];
  for (const file of readdirSync(folder).filter((f) => f.endsWith('_test.cpp'))) {
    for (const m of readFileSync(join(folder, file), 'utf8').matchAll(/^TEST(?:_F)?\((\w+), (\w+)\)/gm)) {
      names.push(`${m[1]}.${m[2]}`);
    }
  }
  return names.sort();
}

// gtest's lines for one test, from its start to its outcome.
function linesOf(name) {
  const start = run.lines.indexOf(`[ RUN      ] ${name}`);
  if (start < 0) return [];
  const end = run.lines.findIndex((l, i) => i > start && /^\[ {2}(FAILED|SKIPPED) {1,2}\]|^\[ {7}OK \]/.test(l));
  return run.lines.slice(start, end < 0 ? undefined : end + 1);
}

before(async () => {
  server = await serve(join(root, 'tests/web/conformance'), {
    'qo-platform-conformance.js': built, 'qo-platform-conformance.wasm': built, 'qo.data': dist, 'qo.data.json': dist,
  });
  browser = await launch();
  ({page, problems} = await openPage(browser));
  const started = Date.now();
  await page.goto(`${server.url}conformance.html`);
  await page.waitForFunction(() => window.conformance && window.conformance.ended, null, {timeout: 120000});
  took = Date.now() - started;
  run = await page.evaluate(() => window.conformance);
});

after(async () => {
  await browser.close();
  await server.close();
});

test('the suite runs to its end, every test of its sources once', () => {
  assert.equal(run.error, null, run.lines.join('\n'));
  assert.deepEqual(run.results.map((r) => r.name).sort(), definedTests());
});

test('every test passes, or is skipped where the browser cannot hold it', () => {
  const count = (outcome) => run.results.filter((r) => r.outcome === outcome).length;
  console.log(`${browser.name}: ${count('passed')} passed, ${count('skipped')} skipped, ${count('failed')} failed,` +
              ` ${took} ms in the page`);
  for (const r of run.results.filter((r) => r.outcome === 'skipped')) console.log(linesOf(r.name).join('\n'));
  const failed = run.results.filter((r) => r.outcome === 'failed');
  assert.deepEqual(failed.map((r) => r.name), [], failed.map((r) => linesOf(r.name).join('\n')).join('\n\n'));
  assert.equal(run.status, 0, run.lines.join('\n'));
});

test('the page reports no errors', () => {
  assert.deepEqual(problems, []);
});
