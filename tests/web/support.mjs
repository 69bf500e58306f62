// What the browser tests share: a static server on 127.0.0.1 for the built
// page (with the data file swapped for another package where a test asks),
// the browser QO_BROWSER names (chromium, the default, firefox or webkit;
// each in engines/), and a page that records every console error and
// uncaught exception. Every engine's page offers the part of Playwright's
// Page the tests use.
import {createServer} from 'node:http';
import {test as nodeTest} from 'node:test';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';

export const dist = resolve(process.env.QO_WEB_DIST || new URL('../../dist/qo-web', import.meta.url).pathname);
export const browserName = process.env.QO_BROWSER || 'chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.data': 'application/octet-stream',
};

// The first script of every page served: it keeps the page's console errors
// and uncaught exceptions in window.qoTestProblems until a test takes them.
const recorder = `(() => {
  const problems = [];
  Object.defineProperty(window, 'qoTestProblems', {value: problems});
  const text = (v) => (v instanceof Error ? v.message : String(v));
  const error = console.error;
  console.error = function (...args) {
    problems.push('console: ' + args.map(text).join(' '));
    return error.apply(this, args);
  };
  addEventListener('error', (e) => problems.push('exception: ' + (e.error ? text(e.error) : e.message)));
  addEventListener('unhandledrejection', (e) => problems.push('exception: ' + text(e.reason)));
})();`;

// Scripts to run in a page before its own, by the page's qo-test parameter.
const initScripts = new Map();
let pagesMade = 0;

function withScripts(html, key) {
  const scripts = [recorder, ...(initScripts.get(key) || [])].map((s) => `<script>${s}</script>`).join('');
  const head = /<head[^>]*>/i.exec(html);
  return head ? html.slice(0, head.index + head[0].length) + scripts + html.slice(head.index + head[0].length)
              : scripts + html;
}

// Serves `root` on 127.0.0.1 at a free port; `overrides` maps a file name
// (qo.data, qo.data.json) to the folder it is served from instead.
export async function serve(root = dist, overrides = {}) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://x');
    const path = normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, '');
    const name = path === '' ? 'index.html' : path;
    const folder = overrides[name] || root;
    const file = join(folder, name);
    try {
      if (!file.startsWith(folder) || !(await stat(file)).isFile()) throw new Error('not a file');
      let body = await readFile(file);
      if (extname(file) === '.html') body = Buffer.from(withScripts(body.toString('utf8'), url.searchParams.get('qo-test')));
      response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                               'Content-Length': body.length, 'Cache-Control': 'no-store'});
      response.end(body);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found');
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // Closing waits for no connection a browser keeps open (Chromium's may idle for minutes).
  const close = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  return {url, close};
}

// The browser QO_BROWSER names, started afresh; close() ends it and removes
// its profile, and restart() puts a fresh one in its place. Its `timeScale`
// stretches the tests' waits where it is slower.
const browsers = new Set();
export async function launch() {
  if (!['chromium', 'firefox', 'webkit'].includes(browserName)) throw new Error(`QO_BROWSER=${browserName}: no such engine`);
  const engine = await import(`./engines/${browserName}.mjs`);
  let running = await engine.launch();
  const browser = {
    name: running.name,
    timeScale: running.timeScale,
    openPage: () => running.openPage(),
    async close() {
      browsers.delete(browser);
      await running.close();
    },
    async restart() {
      await running.close();
      running = await engine.launch();
    },
  };
  browsers.add(browser);
  return browser;
}

// What an engine says when its browser has stopped answering for good:
// Firefox's page, now and then, on a busy machine (engines/firefox.mjs).
export const STOPPED_ANSWERING = 'stopped answering the page';

// A test whose pages are its own. Where the browser stops answering, it is
// started afresh and the test runs again, said aloud, twice at most; any
// other failure fails at once.
export function test(name, body) {
  nodeTest(name, async (t) => {
    for (let attempt = 1; ; attempt++) {
      try {
        return await body(t);
      } catch (error) {
        if (attempt === 3 || !String(error && error.message).includes(STOPPED_ANSWERING)) throw error;
        t.diagnostic(`${error.message}: the browser is started again, and the test run again`);
        for (const browser of browsers) await browser.restart();
      }
    }
  });
}

// A new page in `browser` whose console errors and uncaught exceptions are
// collected in `problems`.
export async function openPage(browser) {
  return browser.openPage();
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The tests' page for an engine driven by script. `tab` is the engine's:
// navigate(url), run(source, arg) (a function's source called with one
// argument in the page, its result as JSON), click(selector), press(key, as
// a WebDriver key value) and close(). Problems are taken from the page after
// every step and before it is left.
export function scriptedPage(tab, timeScale = 1) {
  const key = `${++pagesMade}`;
  const problems = [];
  initScripts.set(key, []);
  const take = async () => {
    problems.push(...((await tab.run('() => (window.qoTestProblems || []).splice(0)')) || []));
  };
  const step = async (done) => {
    const value = await done;
    await take();
    return value;
  };
  const run = (fn, arg) => step(tab.run(String(fn), arg));
  const onElement = async (selector, fn, arg) => {
    const found = await run(`([s, a]) => { const e = document.querySelector(s); return e ? {value: (${fn})(e, a)} : null; }`,
                            [selector, arg]);
    if (!found) throw new Error(`no element matches ${selector}`);
    return found.value;
  };
  const page = {
    async goto(url) {
      await take();
      const [path, hash = ''] = url.split('#');
      await step(tab.navigate(`${path}${path.includes('?') ? '&' : '?'}qo-test=${key}${hash && '#' + hash}`));
    },
    evaluate: run,
    async waitForFunction(fn, arg, {timeout = 30000} = {}) {
      const end = Date.now() + timeout * timeScale;
      for (;;) {
        const value = await run(fn, arg);
        if (value) return value;
        if (Date.now() > end) throw new Error(`waitForFunction: ${timeout * timeScale} ms passed waiting for ${fn}`);
        await sleep(50);
      }
    },
    waitForTimeout: sleep,
    click: (selector) => step(tab.click(selector)),
    keyboard: {press: (name) => step(tab.press(webDriverKey(name)))},
    textContent: (selector) => onElement(selector, (e) => e.textContent),
    getAttribute: (selector, name) => onElement(selector, (e, n) => e.getAttribute(n), name),
    isVisible: (selector) => run((s) => {
      const e = document.querySelector(s);
      const box = e && e.getBoundingClientRect();
      return !!e && box.width > 0 && box.height > 0 && getComputedStyle(e).visibility !== 'hidden';
    }, selector),
    $$eval: (selector, fn, arg) => run(`([s, a]) => (${fn})(Array.from(document.querySelectorAll(s)), a)`, [selector, arg]),
    async addInitScript(fn, arg) {
      initScripts.get(key).push(`(${fn})(${JSON.stringify(arg)});`);
    },
    title: () => run(() => document.title),
    async close() {
      await take();
      await tab.close();
      initScripts.delete(key);
    },
  };
  return {page, problems};
}

// Playwright's key names as WebDriver's key values.
const keyValues = {
  Enter: '\uE007', Escape: '\uE00C', Space: ' ', Tab: '\uE004', Backspace: '\uE003', Backquote: '`',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
export function webDriverKey(name) {
  const f = /^F([0-9]+)$/.exec(name);
  if (f) return String.fromCharCode(0xE031 + Number(f[1]) - 1);
  if (keyValues[name]) return keyValues[name];
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key value for ${name}`);
}

export function phase(page) {
  return page.evaluate(() => window.qo && window.qo.phase);
}

// Waits until window.qo.phase is one of `phases`; returns it.
export async function waitForPhase(page, phases, timeout = 60000) {
  await page.waitForFunction((wanted) => window.qo && wanted.includes(window.qo.phase), phases, {timeout});
  return phase(page);
}

export function temporaryFolder(prefix) {
  return mkdtempSync(join(tmpdir(), prefix));
}
