// Debian's chromium, headless, with a fresh profile each time, driven by
// playwright-core (which downloads no browser of its own).
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, beforeEach} from 'node:test';
import {chromium} from 'playwright-core';

export const CHROMIUM = process.env.SKARVEL_CHROMIUM || '/usr/bin/chromium';

// Nothing of the browser's own calls home: no updates, sync or QUIC probes.
const FLAGS = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

// A browser context on a fresh profile; `close()` ends the browser and
// removes the profile.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'skarvel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
    acceptDownloads: true,
    viewport: {width: 1280, height: 800},
    ...options,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

// Opens `url` in a new page and waits until the page has its module
// running and its fields filled.
export async function openPage(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', error => problems.push(String(error)));
  page.on('console', message => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return {page, problems};
}

// One browser for the tests of a file, and a page of `url` open in it: the
// same page for all of them, or a fresh one for each (`fresh`). Each page
// must end with no script error and no box of the browser's own (alert,
// confirm), which the page never shows.
export function pageForTests(url, {fresh = false} = {}) {
  const session = {};
  const check = async () => {
    if (!session.page) return;
    assert.deepEqual(session.problems, []);
    await session.page.close();
  };
  const start = async () => {
    await check();
    ({page: session.page, problems: session.problems} = await openPage(session.browser.context, url));
    session.page.on('dialog', dialog => {
      session.problems.push(`browser dialog: ${dialog.message()}`);
      dialog.dismiss();
    });
  };
  before(async () => {
    session.browser = await launch();
    if (!fresh) await start();
  });
  if (fresh) beforeEach(start);
  after(async () => {
    await check();
    await session.browser.close();
  });
  return session;
}
