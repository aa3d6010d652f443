// The engine under test (engines.mjs), headless or on the test run's own
// display, with a fresh profile each time.
import assert from 'node:assert/strict';
import {after, before, beforeEach} from 'node:test';

import {launch} from './engines.mjs';

export {launch};

// Opens `url` in a new page and waits until the page has its module
// running and its fields filled (or, for a page of a test's own, until
// `ready` matches).
export async function openPage(context, url, {ready = 'html[data-ready="true"]'} = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', error => problems.push(String(error)));
  page.on('console', message => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url);
  await page.waitForSelector(ready);
  return {page, problems};
}

// One browser for the tests of a file, and a page of `url` open in it: the
// same page for all of them, or a fresh one for each (`fresh`). Each page
// must end with no script error and no box of the browser's own (alert,
// confirm), which the page never shows. `options` are the browser's (launch).
export function pageForTests(url, {fresh = false, options = {}} = {}) {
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
    session.browser = await launch(options);
    if (!fresh) await start();
  });
  if (fresh) beforeEach(start);
  // The browser goes even when the check fails, or the run would wait on it.
  after(async () => {
    try {
      await check();
    } finally {
      await session.browser.close();
    }
  });
  return session;
}
