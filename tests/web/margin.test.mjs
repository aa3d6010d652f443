// The stability margin on the page: a CG beside the nine fields, carried in
// the link but never in the .cpf, and at Calculate the margin's line in the
// result's live region, the same bytes as skarvel-cp --cg prints; beside it
// the published fin term's figures, as --published prints them, and the
// nose weight's line, as --mass, --at and --target give it.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {openPage, pageForTests} from './browser.mjs';
import {bytes} from './module.mjs';
import {
  calculate,
  ENTRIES,
  FIELDS,
  open,
  optionOf,
  PAGE_URL,
  result,
  save,
  typeEntries,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);
const table = name => JSON.parse(readFileSync(new URL(`../data/${name}`, import.meta.url), 'utf8'));

const margin = page => page.textContent('#margin-text');

// The lines the result's live region holds beside the result, in
// skarvel-cp's order, and the note on the published figures under it.
function shown(page) {
  return page.$eval('#result', box => ({
    lines: ['margin-text', 'weight-text', 'published-cp', 'published-margin'].map(
        id => ({text: document.getElementById(id).textContent, live: box.contains(document.getElementById(id))})),
    note: document.getElementById('published-note').checkVisibility() ?
        document.getElementById('published-note').textContent :
        null,
  }));
}

// What the page shows after Calculate, as skarvel-cp prints it: the result
// and the margin, the nose weight's line where `weighed`, and the published
// figures and their note where `published` (the page shows them always).
async function shownLines(page, {weighed, published}) {
  const {lines: [margin, weight, cp, figures], note} = await shown(page);
  const lines = [(await result(page)).text, margin.text];
  if (weighed) lines.push(weight.text);
  if (published) lines.push(cp.text, figures.text, note);
  return lines.map(line => `${line}\n`).join('');
}

// skarvel-cp's runs with --cg and at most one FILE, and beside them only
// --published and the nose weight's options: the page opens the same file
// on its all-zero record (the fields then show the file's values as they
// are), takes the same entries and calculates.
const CLI = table('skarvel_cp_cases.json');
const ENTRY_OPTIONS = Object.fromEntries(Object.keys(ENTRIES).map(name => [optionOf(name), name]));

// A run as the page repeats it, or null where it cannot.
function pageRun(run) {
  const entries = {};
  const files = [];
  let published = false;
  for (let i = 0; i < run.args.length; ++i) {
    const arg = run.args[i];
    if (arg in ENTRY_OPTIONS) entries[ENTRY_OPTIONS[arg]] = run.args[++i];
    else if (arg === '--published') published = true;
    else if (arg in CLI.files) files.push(arg);
    else return null;
  }
  if (run.status !== 0 || !('CG' in entries) || files.length > 1) return null;
  return {entries, file: files[0], published, weighed: ['Mass', 'At', 'Target'].some(name => name in entries)};
}
const cgRuns = CLI.runs.map(run => ({run, page: pageRun(run)})).filter(({page}) => page);

test('the skarvel-cp runs the page repeats are there', () => {
  const args = cgRuns.map(({run}) => run.args.join(' '));
  for (const repeated of ['--cg 13.5 typical.cpf', '--cg 13.5 --published typical.cpf',
           '--cg 14 --mass 100 --at 2 typical.cpf', '--published --cg 14 --mass 100 --at 2 typical.cpf']) {
    assert.ok(args.includes(repeated), repeated);
  }
});

for (const {run, page: {entries, file, published, weighed}} of cgRuns) {
  test(`as skarvel-cp ${run.args.join(' ')} prints it`, async () => {
    const {page, problems} = await openPage(session.browser.context, PAGE_URL);
    if (file) await open(page, file, bytes(CLI.files[file]));
    await typeEntries(page, entries);
    await calculate(page);
    assert.equal(await shownLines(page, {weighed, published}), run.out);
    // The nose weight's line only once any of its entries holds a text.
    if (!weighed) assert.equal((await shown(page)).lines[1].text, '');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// The rockets of the published figures' case table, typed, with their CG.
for (const row of table('cp_cases.json').published) {
  test(`typed, the published fin term's figures: ${row.what}`, async () => {
    const {page} = session;
    await typeFields(page, FIELDS.map(name => (name in row.rocket ? String(row.rocket[name]) : '')));
    await typeEntries(page, {CG: row.cg, Mass: '', At: '', Target: ''});
    await calculate(page);
    const mark = 'Published fin term: ';
    const {lines: [, , cp, figures], note} = await shown(page);
    assert.deepEqual(
        [cp.text, figures.text], [`${mark}${row.shows} units from the tip of the nose.`, mark + row.margin]);
    assert.match(note, /^The figures marked "Published fin term" take Barrowman's published 1 \+ sqrt\(1 \+ x\^2\)/);
  });
}

// The rockets of the margin's case table, typed into the nine fields, with
// the CG typed beside them.
for (const row of table('margin_cases.json').rockets) {
  test(`typed, from the margin's case table: ${row.what}`, async () => {
    const {page} = session;
    const texts = FIELDS.map(name => (name in row.rocket ? String(row.rocket[name]) : ''));
    for (const text of texts) assert.ok(text.length <= 10, text);
    await typeFields(page, texts);
    await page.fill('#cg', row.cg);
    await calculate(page);
    assert.equal(await margin(page), row.line);
  });
}

test('the margin, the nose weight and the published figures are in the result\'s live region, and go with the result',
    async () => {
      const {page} = session;
      await typeFields(page, TYPICAL);
      await typeEntries(page, {CG: '14', Mass: '100', At: '2', Target: ''});
      await calculate(page);
      const answered = await shown(page);
      assert.ok(answered.lines.every(line => line.text !== '' && line.live), JSON.stringify(answered));
      assert.equal(await page.getAttribute('#result', 'aria-atomic'), 'true');
      // The note says which figures are which; it is no answer, and stays out
      // of what is announced at each Calculate.
      assert.equal(await page.$eval('#published-note', note => note.closest('[role="status"]')), null);
      assert.notEqual(answered.note, null);
      const gone = {lines: answered.lines.map(() => ({text: '', live: true})), note: null};
      // A new record has no result, and none of the lines.
      await page.click('#new');
      await page.click('#yes');
      await page.waitForFunction(() => document.getElementById('result-text').textContent === '');
      assert.deepEqual([(await result(page)).text, await shown(page)], ['', gone]);
      await calculate(page, TYPICAL);
      assert.deepEqual(await shown(page), answered);
      await open(page, 'typical.cpf', bytes(CLI.files['typical.cpf']));
      assert.deepEqual([(await result(page)).text, await shown(page)], ['', gone]);
    });

test('the CG is labelled, says what it is, and beside it what the margin is cautious about', async () => {
  const {page} = session;
  const cg = await page.$eval('#cg', input => ({
    label: input.labels[0].textContent,
    type: input.type,
    described: input.getAttribute('aria-describedby').split(' ').map(id => document.getElementById(id).textContent),
  }));
  assert.equal(cg.label, 'CG');
  assert.equal(cg.type, 'text');
  assert.match(cg.described[0], /balance point with the motor in, from the nose tip/);
  assert.ok(cg.described.some(text => /all lengths are in any one unit/i.test(text)));
  assert.ok(cg.described.some(
      text =>
          /2 \+ sqrt\(4 \+ x\^2\).*published form.*1 \+ sqrt\(1 \+ x\^2\).*cautious against too little/s.test(text)));
});

// Every address a text of the user's guide cites.
const cited = path =>
    new Set(readFileSync(new URL(`../../${path}`, import.meta.url), 'utf8').match(/https?:\/\/[^\s)`]+[^\s).,;`]/g));

test('the page\'s words on rockets stand on the sources the method cites, each a link to its address', async () => {
  const {page} = session;
  const sources = await page.$$eval('#sources li', items => items.map(item => ({
    backs: item.firstChild.textContent,
    links: [...item.querySelectorAll('a')].map(link => ({address: link.getAttribute('href'), title: link.textContent})),
  })));
  assert.equal(await page.textContent('#sources h2'), 'Sources');
  for (const {backs, links} of sources) {
    assert.match(backs, /^\S.*: $/);
    assert.ok(links.length > 0 && links.every(link => link.title !== ''), backs);
  }
  const addresses = sources.flatMap(source => source.links.map(link => link.address));
  assert.deepEqual(new Set(addresses), cited('docs/method.md'));
  assert.equal(addresses.length, new Set(addresses).size);
});

test('Enter in the CG calculates', async () => {
  const {page} = session;
  await typeFields(page, TYPICAL);
  await page.fill('#cg', '15.5');
  await page.press('#cg', 'Enter');
  await page.waitForFunction(() => document.getElementById('margin-text').textContent.includes('-0.77'));
  assert.equal(await margin(page),
      'Stability margin: -0.77 calibers (the CP is 0.750 ahead of the CG): unstable; weight in the nose or larger ' +
          'fins raise it.');
});

test('the link carries the CG as CG=, a link fills it, and the .cpf never holds it', async () => {
  const {page} = session;
  await typeFields(page, TYPICAL);
  await typeEntries(page, {CG: '13.5 cm', Mass: '', At: '', Target: ''});
  const href = await page.getAttribute('#rocket-link', 'href');
  assert.match(href, /&CG=13\.5%20cm&/);
  const linked = await session.browser.context.newPage();
  await linked.goto(`${PAGE_URL}${href}`);
  await linked.waitForSelector('html[data-ready="true"]');
  assert.equal(await linked.$eval('#cg', input => input.value), '13.5 cm');
  await calculate(linked);
  assert.equal(await margin(linked), 'Stability margin: 1.28 calibers (the CP is 1.250 behind the CG): stable.');
  assert.equal((await save(linked)).bytes.toString('latin1'), CLI.files['typical.cpf']);
  await linked.close();
});
