// The nose weight on the page: the rocket's mass, the weight's place and the
// target margin beside the CG, each labelled with its hint and read as the
// CG is, with the same notes; at Calculate the line the module gives for the
// shared table's cases (tests/data/nose_weight_cases.json), the same bytes
// as skarvel-cp's, in the result's live region; a change to any of them
// marks the result out of date; the link carries them, the .cpf never.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {openPage, pageForTests} from './browser.mjs';
import {loadPageModule} from './module.mjs';
import {
  calculate,
  ENTRIES,
  example,
  FIELDS,
  linkFragment,
  PAGE_URL,
  save,
  STALE,
  typeEntries,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);
const CASES = JSON.parse(readFileSync(new URL('../data/nose_weight_cases.json', import.meta.url), 'utf8')).cases;
const program = await loadPageModule();
const UNITS = 'All lengths are in any one unit of your choice; the answers are in the same unit.';

// The table's entries by the page's link names; an entry it leaves out is blank.
const TABLE_NAMES = {
  CG: 'cg',
  Mass: 'mass',
  At: 'place',
  Target: 'target'
};
const entriesOf = row => Object.fromEntries(Object.entries(TABLE_NAMES).map(([name, key]) => [name, row[key] ?? '']));

// A representative selection of the rows the page can repeat (no entry
// built of parts, each field's number within ten characters, and a text in
// one of the nose weight's entries at least, for which alone the page shows
// the line): the first of each kind of line (its words with the numbers left
// out) for each rocket, and every row with an entry that is not read whole,
// whose notes the page shows.
const kind = line => line.replace(/-?[0-9][0-9.]*/g, '#');
const typeable = row => Object.values(entriesOf(row)).every(text => typeof text === 'string') &&
    Object.values(row.rocket).every(value => String(value).length <= 10) &&
    ['Mass', 'At', 'Target'].some(name => entriesOf(row)[name] !== '');
const noted = row => Object.values(entriesOf(row)).some(text => program.lengthNote(text).note !== '');
const kinds = new Set();
const SELECTED = CASES.filter(typeable).filter(row => {
  const key = `${kind(row.line)} ${JSON.stringify(row.rocket)}`;
  const first = !kinds.has(key);
  kinds.add(key);
  return first || noted(row);
});

test('the selection takes every kind of line the table has, and the rows with notes', () => {
  assert.deepEqual(new Set(SELECTED.map(row => kind(row.line))), new Set(CASES.map(row => kind(row.line))));
  assert.ok(SELECTED.some(noted));
});

// Each entry's note as the page ties it to the entry: the last that
// describes it.
function notes(page) {
  return page.$$eval('#cg-row input', inputs => inputs.map(input => {
    const ids = input.getAttribute('aria-describedby').split(' ');
    return document.getElementById(ids.at(-1)).textContent;
  }));
}

for (const row of SELECTED) {
  test(`the nose weight, typed: ${row.what}`, async () => {
    const {page} = session;
    await typeFields(page, FIELDS.map(name => (name in row.rocket ? String(row.rocket[name]) : '')));
    const entries = entriesOf(row);
    await typeEntries(page, entries);
    await calculate(page);
    const line = await page.$eval('#weight-text', element => ({
      text: element.textContent,
      live: element.closest('[role="status"]')?.id,
    }));
    assert.deepEqual(line, {text: row.line, live: 'result'});
    // Each entry noted as the CG is.
    assert.deepEqual(await notes(page), Object.values(entries).map(text => program.lengthNote(text).note));
  });
}

test('each entry is labelled, in the nose weight\'s group, with its hint; the place is told its unit', async () => {
  const {page} = session;
  const entries = await page.$$eval('#nose-weight input', inputs => inputs.map(input => ({
    label: input.labels[0].textContent,
    group: input.closest('fieldset').querySelector('legend').textContent,
    name: input.name,
    type: input.type,
    described: input.getAttribute('aria-describedby')
                   .split(' ')
                   .slice(0, -1)
                   .map(id => document.getElementById(id).textContent),
  })));
  const group = 'Nose weight for a target margin';
  assert.deepEqual(entries, [
    {
      label: 'Mass',
      group,
      name: 'Mass',
      type: 'text',
      described: ['the rocket\'s mass with the motor in, in any unit: the weight to add is in the same'],
    },
    {
      label: 'Place',
      group,
      name: 'At',
      type: 'text',
      described: ['where the weight would sit, from the nose tip', UNITS],
    },
    {
      label: 'Target',
      group,
      name: 'Target',
      type: 'text',
      described: ['the margin the weight is to bring, in calibers: blank is 1.00'],
    },
  ]);
});

// Which entries hold a text: the line is there once any of the nose
// weight's does, as skarvel-cp's once any of its options is given.
// clang-format off
const GIVEN = [
  {what: 'none', entries: {Mass: '', At: '', Target: ''}, line: ''},
  {what: 'a blank target alone', entries: {Mass: '', At: '', Target: ' '}, line: 'No nose weight: no mass given.'},
  {what: 'the place alone', entries: {Mass: '', At: '2', Target: ''}, line: 'No nose weight: no mass given.'},
  {what: 'the mass alone', entries: {Mass: '100', At: '', Target: ''}, line: 'No nose weight: no place for it given.'},
];
// clang-format on

for (const row of GIVEN) {
  test(`the nose weight's line, with ${row.what} of its entries given`, async () => {
    const {page} = session;
    await typeFields(page, TYPICAL);
    await typeEntries(page, {CG: '14', ...row.entries});
    await calculate(page);
    assert.equal(await page.textContent('#weight-text'), row.line);
  });
}

test('a change to any of the entries marks the result out of date, and not the fin', async () => {
  const {page} = session;
  await typeFields(page, TYPICAL);
  const stale = () => Promise.all(['#result-stale', '#fin-stale'].map(note => page.textContent(note)));
  for (const selector of Object.values(ENTRIES)) {
    await typeEntries(page, {CG: '14', Mass: '100', At: '2', Target: '1.5'});
    await calculate(page);
    assert.deepEqual(await stale(), ['', '']);
    await page.fill(selector, '3');
    assert.deepEqual(await stale(), [STALE, ''], selector);
  }
});

test('the link carries the entries beside CG=, a link fills them and calculates, the .cpf never holds them',
    async () => {
      const {page} = session;
      await typeFields(page, TYPICAL);
      const entries = {CG: '14', Mass: '100 g', At: '2', Target: '1.5'};
      await typeEntries(page, entries);
      const href = await page.getAttribute('#rocket-link', 'href');
      assert.equal(href, `#${linkFragment(TYPICAL, entries)}`);
      assert.match(href, /&CG=14&Mass=100%20g&At=2&Target=1\.5$/);
      const {page: linked, problems} = await openPage(session.browser.context, `${PAGE_URL}${href}`);
      assert.deepEqual(
          await linked.$$eval('#cg-row input', inputs => inputs.map(input => input.value)), Object.values(entries));
      assert.equal(await linked.textContent('#weight-text'),
          'Nose weight: add 6.33 at 2.000 from the nose tip: the CG moves to 13.285 and the margin to 1.50 ' +
              'calibers; the mass becomes 106.33. Balance the rocket again with the weight in: the CG is where it ' +
              'balances.');
      assert.deepEqual(await notes(linked), ['', 'read as 100', '', '']);
      assert.equal((await save(linked)).bytes.toString('latin1'), example('typical.cpf').toString('latin1'));
      assert.deepEqual(problems, []);
      await linked.close();
    });

test('Enter in an entry calculates', async () => {
  const {page} = session;
  await typeFields(page, TYPICAL);
  await typeEntries(page, {CG: '14', Mass: '100', At: '2', Target: ''});
  await calculate(page);
  await page.fill('#target', '2');
  await page.press('#target', 'Enter');
  await page.waitForFunction(() => document.getElementById('weight-text').textContent.includes('11.2'));
  assert.equal(await page.textContent('#result-stale'), '');
});
