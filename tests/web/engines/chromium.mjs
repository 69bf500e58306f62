// Chromium as this machine runs it, through playwright-core: headless, as
// root without its sandbox, with nothing that reaches the network, a fresh
// profile, and sound allowed to start without a click. Its pages are
// Playwright's own, their problems heard from its events.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'qo-chromium-'));
  const args = [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  ];
  args.push('--autoplay-policy=no-user-gesture-required');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QO_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, viewport: {width: 1024, height: 768},
  });
  return {
    name: 'chromium',
    async openPage() {
      const page = await context.newPage();
      const problems = [];
      page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
      page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
      return {page, problems};
    },
    close: async () => {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}
