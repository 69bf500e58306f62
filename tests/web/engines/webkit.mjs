// WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, a W3C WebDriver
// server this small client speaks to over HTTP on 127.0.0.1. It wants DISPLAY
// (a virtual screen, tools/web/virtual-desk.sh) and a sound server for its
// music (GStreamer's). Each page is a window of its own in one session: a
// tab behind another would be a hidden document, never full screen.
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {scriptedPage} from '../support.mjs';

const element = 'element-6066-11e4-a52e-4f735466cecf';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A process and all that descend from it, from /proc.
function family(root) {
  const parents = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const found = [root];
  for (let i = 0; i < found.length; i++) {
    for (const [pid, parent] of parents) if (parent === found[i]) found.push(pid);
  }
  return found;
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const {port} = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

export async function launch() {
  if (!process.env.DISPLAY) throw new Error('WebKit needs a screen: run the tests under tools/web/virtual-desk.sh');
  const folder = mkdtempSync(join(tmpdir(), 'qo-webkit-'));
  mkdirSync(join(folder, 'home'));
  const port = await freePort();
  let output = '';
  const driver = spawn(process.env.QO_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, HOME: join(folder, 'home'), XDG_CACHE_HOME: join(folder, 'home/cache'),
          XDG_DATA_HOME: join(folder, 'home/data'), XDG_CONFIG_HOME: join(folder, 'home/config')},
  });
  const keep = (chunk) => { output = (output + chunk).slice(-4000); };
  driver.stdout.on('data', keep);
  driver.stderr.on('data', keep);
  const ended = new Promise((done) => driver.on('exit', done));
  const stop = () => driver.kill();
  process.on('exit', stop);

  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method, headers: {'Content-Type': 'application/json'}, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const {value} = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }
  for (let tries = 0; ; tries++) {
    try {
      await call('GET', '/status');
      break;
    } catch (e) {
      if (tries > 100 || driver.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${e.message}\n${output}`);
      await sleep(100);
    }
  }
  const {sessionId} = await call('POST', '/session', {capabilities: {alwaysMatch: {
    'webkitgtk:browserOptions': {
      binary: process.env.QO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation', '--autoplay-policy=allow'],
    },
  }}}).catch((e) => { stop(); throw new Error(`${e.message}\n${output}`); });
  const session = `/session/${sessionId}`;
  const first = await call('GET', `${session}/window`);
  let current = first;
  const use = async (handle) => {
    if (current !== handle) await call('POST', `${session}/window`, {handle});
    current = handle;
  };
  const timeScale = 2;
  // A page's window is kept for the next page rather than closed: closing
  // one now and then ended the whole session (MiniBrowser went with it).
  const free = [first];
  return {
    name: 'webkit',
    timeScale,
    async openPage() {
      const handle = free.pop() || (await call('POST', `${session}/window/new`, {type: 'window'})).handle;
      await use(handle);
      await call('POST', `${session}/window/rect`, {width: 1024, height: 768}).catch(() => {});
      const on = async (method, path, body) => {
        await use(handle);
        return call(method, `${session}${path}`, body);
      };
      return scriptedPage({
        navigate: (url) => on('POST', '/url', {url}),
        run: (source, arg) => on('POST', '/execute/sync', {script: `return (${source})(arguments[0]);`, args: [arg ?? null]}),
        async click(selector) {
          const found = await on('POST', '/element', {using: 'css selector', value: selector});
          await on('POST', `/element/${found[element]}/click`, {});
        },
        async press(key) {
          await on('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions: [
            {type: 'keyDown', value: key}, {type: 'keyUp', value: key}]}]});
        },
        async close() {
          await on('POST', '/url', {url: 'about:blank'});
          free.push(handle);
        },
      }, timeScale);
    },
    async close() {
      // The browser's processes outlive the session a little, and write to its folder until they end.
      const processes = family(driver.pid);
      await call('DELETE', session).catch(() => {});
      stop();
      await ended;
      process.off('exit', stop);
      for (let waited = 0; waited < 15000 && processes.some(alive); waited += 100) {
        if (waited === 10000) processes.filter(alive).forEach((pid) => alive(pid) && process.kill(pid, 'SIGKILL'));
        await sleep(100);
      }
      rmSync(folder, {recursive: true, force: true});
    },
  };
}
