// Debian's Firefox ESR through puppeteer-core over WebDriver BiDi, with a
// screen: headless, it has no WebGL here. It wants DISPLAY (a virtual screen,
// tools/web/virtual-desk.sh) and, for its AudioContext to start, a sound
// server (PULSE_SERVER). A fresh profile with nothing that reaches the
// network, sound allowed to start without a click.
import {mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {STOPPED_ANSWERING, scriptedPage} from '../support.mjs';

const prefs = {
  'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0,
  'full-screen-api.warning.timeout': 0, 'full-screen-api.transition-duration.enter': '0 0',
  'full-screen-api.transition-duration.leave': '0 0',
  'app.update.auto': false, 'app.update.enabled': false, 'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false, 'toolkit.telemetry.server': '', 'datareporting.healthreport.uploadEnabled': false,
  'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true, 'network.prefetch-next': false, 'browser.region.network.url': '',
  'extensions.getAddons.cache.enabled': false, 'browser.safebrowsing.update.enabled': false,
};

// Firefox's page now and then stops answering for good on this busy
// machine: its audio threads and its main thread wait on each other as a
// sound output starts (seen in a debugger). Said plainly, and soon, so that
// the test can be run again on a fresh browser (support.mjs).
async function answered(step, what) {
  let timer;
  const silence = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`Firefox ${STOPPED_ANSWERING} (90 s on ${String(what).slice(0, 80)})`)), 90000);
  });
  step.catch(() => {});  // its own timeout comes later, unheard
  try {
    return await Promise.race([step, silence]);
  } finally {
    clearTimeout(timer);
  }
}

export async function launch() {
  if (!process.env.DISPLAY) throw new Error('Firefox needs a screen: run the tests under tools/web/virtual-desk.sh');
  const profile = mkdtempSync(join(tmpdir(), 'qo-firefox-'));
  const home = join(profile, 'home');
  mkdirSync(home);
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: process.env.QO_FIREFOX || '/usr/bin/firefox-esr',
    headless: false, userDataDir: join(profile, 'profile'), extraPrefsFirefox: prefs,
    defaultViewport: {width: 1024, height: 768}, args: ['--width=1100', '--height=900'],
    env: {...process.env, HOME: home, XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config')},
  });
  const timeScale = 2;
  return {
    name: 'firefox',
    timeScale,
    async openPage() {
      const tab = await answered(browser.newPage(), 'a new page');
      tab.setDefaultTimeout(60000 * timeScale);
      return scriptedPage({
        navigate: (url) => answered(tab.goto(url), `going to ${url}`),
        // Puppeteer's evaluate also gives the page a user activation.
        run: (source, arg) => answered(tab.evaluate(`(${source})(${JSON.stringify(arg)})`), source),
        click: (selector) => answered(tab.click(selector), `a click on ${selector}`),
        press: (key) => answered(tab.keyboard.press(key), 'a key'),
        close: () => answered(tab.close(), 'closing the page'),
      }, timeScale);
    },
    // A browser that no longer answers is ended by a signal.
    async close() {
      let timer;
      const late = new Promise((done) => { timer = setTimeout(done, 20000); });
      await Promise.race([browser.close().catch(() => {}), late]);
      clearTimeout(timer);
      const firefox = browser.process();
      if (firefox && firefox.exitCode === null && firefox.signalCode === null) {
        firefox.kill('SIGKILL');
        await new Promise((done) => firefox.once('exit', done));
      }
      rmSync(profile, {recursive: true, force: true});
    },
  };
}
