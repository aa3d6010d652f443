// The page from disk and from a static host on 127.0.0.1: it computes and
// saves the same either way, asks for nothing beyond its own origin (from
// disk, nothing but itself), works offline once hosted, axe-core finds no
// accessibility violation in any of its states, and its layout is whole,
// wide and at a phone's 360 px.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launch, openPage} from './browser.mjs';
import {lacks, needs} from './engines.mjs';
import {
  calculate,
  drop,
  example,
  layoutFaults,
  linkFragment,
  open,
  PAGE_URL,
  save,
  SITE,
  typeCardNames,
  typeEntries,
  typeFields,
  TYPICAL,
  TYPICAL_RESULT,
} from './page_driver.mjs';
import {serve} from './static_server.mjs';

let host;
before(async () => {
  host = await serve(SITE);
});
after(async () => {
  await host.close();
});

// Every request the browser makes for the page, its worker included.
function logRequests(context) {
  const urls = [];
  context.on('request', request => urls.push(request.url()));
  return urls;
}

async function typicalRocket(page) {
  await open(page, 'typical.cpf', example('typical.cpf'));
  assert.equal(await calculate(page), TYPICAL_RESULT);
  const saved = await save(page);
  assert.equal(saved.bytes.length, 75);
  assert.equal(saved.bytes.toString('latin1'), example('typical.cpf').toString('latin1'));
}

test('from disk: computes and saves, and the only request is the page itself', needs('fileRequests'), async () => {
  const browser = await launch({serviceWorkers: 'block'});
  const urls = logRequests(browser.context);
  const {page, problems} = await openPage(browser.context, PAGE_URL);
  await typicalRocket(page);
  assert.deepEqual(urls.filter(url => !url.startsWith('data:') && !url.startsWith('blob:')), [PAGE_URL]);
  // The manifest and the worker are for hosted pages only.
  assert.equal(await page.$('link[rel="manifest"]'), null);
  assert.deepEqual(problems, []);
  await browser.close();
});

test('the page\'s policy refuses any other origin, its own host included', async () => {
  const browser = await launch();
  const {page} = await openPage(browser.context, PAGE_URL);
  const before = host.log.length;
  const refused = await page.evaluate(async url => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', event => violations.push(event.effectiveDirective));
    const fetched = await fetch(url).then(() => 'fetched', () => 'refused');
    const image = await new Promise(resolve => {
      const img = new Image();
      img.onload = () => resolve('loaded');
      img.onerror = () => resolve('refused');
      img.src = `${url}icons/skarvel-192.png`;
    });
    await new Promise(resolve => setTimeout(resolve, 100));
    return {fetched, image, violations: violations.sort()};
  }, `${host.origin}/`);
  assert.deepEqual(refused, {fetched: 'refused', image: 'refused', violations: ['connect-src', 'img-src']});
  assert.equal(host.log.length, before);
  await browser.close();
});

test('hosted on 127.0.0.1: computes and saves, only its own files asked for, and offline once installed',
    needs('requests', 'worker'), async () => {
      // A host of its own, which this test may stop.
      const host = await serve(SITE);
      const browser = await launch();
      const urls = logRequests(browser.context);
      const {page, problems} = await openPage(browser.context, `${host.origin}/`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await typicalRocket(page);
      // The page, its worker, the manifest and the icons it names.
      const {icons} = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
      const own =
          new Set(['/', '/index.html', '/manifest.webmanifest', '/sw.js', ...icons.map(icon => `/${icon.src}`)]);
      for (const url of urls.filter(u => !u.startsWith('data:') && !u.startsWith('blob:'))) {
        assert.equal(new URL(url).origin, host.origin, url);
        assert.ok(own.has(new URL(url).pathname), url);
      }
      for (const path of host.log) assert.ok(own.has(path), path);
      assert.ok(host.log.includes('/sw.js') && host.log.includes('/manifest.webmanifest'), host.log.join(' '));

      // With the host gone the page comes from the worker's cache.
      await page.evaluate(() => new Promise(resolve => {
        if (navigator.serviceWorker.controller) resolve();
        else navigator.serviceWorker.addEventListener('controllerchange', resolve);
      }));
      const asked = host.log.length;
      // Where the driver's offline switch would miss the worker's own fetches,
      // the host itself goes.
      if (lacks('offline')) await host.close();
      else await browser.context.setOffline(true);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await typicalRocket(page);
      assert.equal(host.log.length, asked);
      assert.deepEqual(problems, []);
      await browser.close();
      await host.close();
    });

// axe-core in the page; the test lets the page run it, its policy aside.
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function violations(page, state) {
  const found = await page.evaluate(() => window.axe.run(document).then(r => r.violations));
  return found.map(v => `${state}: ${v.id} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`);
}

// axe's own source, run in the page as the driver's script: a script tag
// would be refused by the page's policy in Firefox.
const AXE_SOURCE = `(() => { ${readFileSync(AXE, 'utf8')} })()`;

// Texts that each get a note on what was read, and a result that is no number.
const NOTED = {
  texts: ['2,5', 'abc', '2', '30', '0', '3.5', '1.5', '15\u200b5', '1234567890123'],
  entries: {CG: '13,5 cm', Mass: '100 g', At: 'x2', Target: '1.5 cal'},
};
// The nose weight's entries filled: its line, and the published figures.
const WEIGHED = {
  CG: '14',
  Mass: '100',
  At: '2',
  Target: '1.5'
};

// The stability card's names.
const CARD_NAMES = {
  rocket: 'Kestrel II',
  flyer: 'Ada Fenwick',
  motor: 'C6-5'
};

// WebKit's window is never narrower than 447 px, so its narrow run is that.
const VIEWPORTS = [{width: 1280, height: 800}, lacks('phone') ? {width: 447, height: 740} : {width: 360, height: 740}];

test('axe-core finds no violation, wide and narrow, in every state of the page, and nothing is wider than the screen',
    async () => {
      const browser = await launch({bypassCSP: true});
      const found = [];
      for (const viewport of VIEWPORTS) {
        const {page} = await openPage(browser.context, PAGE_URL);
        await page.setViewportSize(viewport);
        await page.evaluate(AXE_SOURCE);
        const at = what => `${viewport.width} px, ${what}`;
        // Nothing wider than the screen, no command cramped.
        const layout = async what =>
            found.push(...(await page.evaluate(layoutFaults)).map(fault => at(`${what}: ${fault}`)));
        found.push(...await violations(page, at('at start')));
        await typeFields(page, ['2.5', '1', '2', '30', '0.488', '3', '1.5', '15.5', '1.864']);
        await page.fill('#cg', '13.5');
        await calculate(page);
        found.push(...await violations(page, at('a result and its margin, the fin and its note')));
        await page.click('#working-summary');
        found.push(...await violations(page, at('the rocket drawn, and the working open')));
        await layout('the rocket drawn, and the working open');
        await typeEntries(page, WEIGHED);
        await calculate(page);
        found.push(
            ...await violations(page, at('the nose weight\'s entries filled, its line and the published figures')));
        await layout('the nose weight');
        await page.evaluate(() => {
          window.print = () => {};
        });
        await typeCardNames(page, CARD_NAMES);
        await page.click('#print-card');
        found.push(...await violations(page, at('the stability card\'s entries filled, and its note')));
        await layout('the stability card\'s entries');
        await page.click('#nose-helper-summary');
        await page.click('#nose-fill');
        found.push(...await violations(page, at('the Nose Cp helper open, with its note')));
        await page.check('#unit-mm');
        await page.click('#print-fin');
        found.push(...await violations(page, at('the unit chosen, and what cannot be printed')));
        await layout('the helper open');
        await page.fill('#field-0', '3');
        found.push(...await violations(page, at('the result, its margin and the fin out of date')));
        await layout('a result');
        await typeFields(page, NOTED.texts);
        await typeEntries(page, NOTED.entries);
        await calculate(page);
        found.push(...await violations(
            page, at('notes on what was read, the margin\'s entries\' too, and why the result is no number')));
        await layout('notes');
        await page.click('#new');
        found.push(...await violations(page, at('the New question')));
        await page.click('#no');
        await page.click('#help');
        found.push(...await violations(page, at('Help')));
        await page.click('#ok');
        await drop(page, {name: 'rockets', fails: 'NotFoundError'});
        await page.waitForFunction(() => document.getElementById('message').open);
        found.push(...await violations(page, at('Open\'s box: the file cannot be read')));
        await page.click('#ok');
        await open(page, 'five.cpf', '3 1.75 2.25 30 0.49');
        found.push(...await violations(page, at('what Open read')));
        await page.close();
      }
      assert.deepEqual(found, []);
      await browser.close();
    });

// A phone's 360 px in a frame of that width, on the page's own origin, for
// every engine (WebKit's window is no narrower than 447 px): the page, opened
// from a link that calculates at once, is whole there with a result and its
// margin, with the nose weight's line and the published figures, and with
// notes on what was read, the working closed and open.
const PHONE_FRAME =
    `<!doctype html><html><head><meta charset="utf-8"><title>phone</title><link rel="icon" href="data:,"></head>
<body style="margin:0"><iframe id="phone" title="the page at 360 px" style="width:360px;height:740px;border:0"></iframe>
<script>document.getElementById('phone').src = 'index.html' + location.hash;</script></body></html>`;

test('at 360 px in a frame, the page is whole: nothing wider, every command\'s word clear', async () => {
  const framed = await serve(SITE, {extra: {'/phone.html': PHONE_FRAME}});
  const browser = await launch({serviceWorkers: 'block'});
  const {page, problems} = await openPage(browser.context, `${framed.origin}/phone.html`, {ready: '#phone'});
  const links = {
    'a result and its margin': linkFragment(TYPICAL, {CG: '13.5'}),
    'the nose weight and the published figures': linkFragment(TYPICAL, WEIGHED),
    'notes on what was read': linkFragment(NOTED.texts, NOTED.entries),
  };
  const found = [];
  for (const [i, [what, fragment]] of Object.entries(links).entries()) {
    // A query of its own for each: a change of the fragment alone would not
    // load the frame again.
    await page.goto(`${framed.origin}/phone.html?${i}#${fragment}`);
    await page.waitForFunction(() => {
      const framedPage = document.getElementById('phone').contentDocument;
      return framedPage?.documentElement.dataset.ready === 'true' &&
          framedPage.getElementById('result-text').textContent !== '';
    });
    const faults = await page.evaluate(`(${layoutFaults})(document.getElementById('phone').contentWindow)`);
    found.push(...faults.map(fault => `${what}: ${fault}`));
    // The rocket drawn beside the fin, and the working open under it.
    await page.evaluate(() => {
      document.getElementById('phone').contentDocument.getElementById('working').open = true;
    });
    const open = await page.evaluate(`(${layoutFaults})(document.getElementById('phone').contentWindow)`);
    found.push(...open.map(fault => `${what}, the working open: ${fault}`));
  }
  assert.deepEqual(found, []);
  assert.deepEqual(problems, []);
  await browser.close();
  await framed.close();
});
