// The page's fields and Calculate, in Chromium from file://: typed texts are
// read as the dialog reads them, all nine are stored, and the result is the
// program's text under the program's caption, in a live region.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {pageForTests} from './browser.mjs';
import {shows} from './module.mjs';
import {
  calculate,
  FIELDS,
  fieldSelector,
  fieldTexts,
  LABELS,
  PAGE_URL,
  programTexts,
  result,
  save,
  typeFields,
  TYPICAL,
  TYPICAL_RESULT,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);

test('the fields carry the dialog\'s labels, in its order, from the module', async () => {
  const {page} = session;
  const labels = await page.$$eval('#fields label', all => all.map(l => [l.textContent, l.htmlFor]));
  assert.deepEqual(labels.map(([text]) => text), LABELS);
  assert.deepEqual(labels.map(([text]) => text), (await programTexts()).labels);
  assert.deepEqual(labels.map(([, target]) => target), LABELS.map((_, i) => `field-${i}`));
});

test('the buttons bear the program\'s menu and dialog words', async () => {
  const {page} = session;
  const words = await page.$$eval('button[data-text]', all => all.map(b => [b.id, b.textContent]));
  assert.deepEqual(Object.fromEntries(words), {
    new: 'New',
    open: 'Open',
    save: 'Save',
    help: 'Help',
    information: 'Information',
    calculate: 'Calculate',
    yes: 'Yes',
    no: 'No',
    ok: 'OK',
  });
});

test('the fields are plain text, as typed, whatever the browser\'s language', async () => {
  const {page} = session;
  const attributes = await page.$$eval('#fields input', all => all.map(input => ({
    type: input.getAttribute('type'),
    spellcheck: input.getAttribute('spellcheck'),
    autocapitalize: input.getAttribute('autocapitalize'),
    autocomplete: input.getAttribute('autocomplete'),
    inputmode: input.getAttribute('inputmode'),
  })));
  assert.equal(attributes.length, 9);
  for (const a of attributes) {
    assert.deepEqual(
        a, {type: 'text', spellcheck: 'false', autocapitalize: 'off', autocomplete: 'off', inputmode: null});
  }
});

test('the record starts all zero: nine fields show 0., Save gives nine zeros', async () => {
  const {page} = session;
  assert.deepEqual(await fieldTexts(page), Array(9).fill('0.'));
  const saved = await save(page);
  assert.equal(saved.name, 'rocket.cpf');
  assert.equal(
      saved.bytes.toString('latin1'), '0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0');
});

// The result texts of the case table that the native tests and the
// module's read, each rocket typed into the page's nine fields.
const CASES = JSON.parse(readFileSync(new URL('../data/cp_cases.json', import.meta.url), 'utf8'));

for (const row of CASES.result_texts) {
  test(`typed, from the case table: ${row.what}`, async () => {
    const {page} = session;
    const texts = FIELDS.map(name => String(row.rocket[name]));
    // A text the dialog would cut cannot stand for the table's value.
    for (const text of texts) assert.ok(text.length <= 10, text);
    assert.equal(await calculate(page, texts), shows(row.shows));
  });
}

// Typed cases of the dialog's reading: the texts typed into the nine
// fields, the result text, and what Save then writes, which shows what
// Calculate stored.
// clang-format off
const TYPED = [
  {what: 'the typical rocket', texts: TYPICAL, shows: TYPICAL_RESULT,
    file: '2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'the first ten characters, valid beginnings, infinities',
    texts: ['12345678901', '12.5abc', '1e39', '-1e39', '  7', '0.', '2d1', '-.5', '1,5'], shows: shows('  nan'),
    file: '1234567936.000000 12.500000 340282366920938460000000000000000000000.000000 ' +
        '-340282366920938460000000000000000000000.000000 7.000000 20.000000 -0.500000 1.000000 0'},
  {what: 'a fin count is cut toward zero', texts: ['2.5', '1', '2', '20.6', '0.488', '3.9', '1.5', '15.5', '1.864'],
    shows: TYPICAL_RESULT, file: '2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'a fin count wraps at 32 bits',
    texts: ['2.5', '1', '2', '20.6', '0.488', '9999999999', '1.5', '15.5', '1.864'], shows: shows('16.607'),
    file: '2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 1410065407'},
  {what: 'empty, "abc" and "." store 0', texts: ['', 'abc', '.', '', '', '', '', '', ''], shows: shows('  nan'),
    file: '0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0'},
];
// clang-format on

for (const row of TYPED) {
  test(`typed: ${row.what}`, async () => {
    const {page} = session;
    assert.equal(await calculate(page, row.texts), row.shows);
    assert.equal((await result(page)).caption, 'Cp of Rocket is...');
    // Calculate rewrites no field: each shows what was typed.
    const texts = await fieldTexts(page);
    row.texts.forEach((text, i) => assert.equal(texts[i], text));
    if (row.file) assert.equal((await save(page)).bytes.toString('latin1'), row.file);
  });
}

test('the caption comes from the module', async () => {
  const {page} = session;
  await calculate(page, TYPICAL);
  assert.equal((await result(page)).caption, (await programTexts()).text('cp_result_caption'));
});

test('Enter in any field calculates', async () => {
  const {page} = session;
  const empty = Array(9).fill('');
  for (let i = 0; i < 9; ++i) {
    assert.equal(await calculate(page, empty), shows('  nan'));
    await typeFields(page, TYPICAL);
    await page.press(fieldSelector(i), 'Enter');
    assert.equal((await result(page)).text, TYPICAL_RESULT, `Enter in ${LABELS[i]}`);
  }
});

test('the caption and the result are in one live region', async () => {
  const {page} = session;
  await calculate(page, TYPICAL);
  const live = await page.$eval('#result', box => ({
    role: box.getAttribute('role'),
    atomic: box.getAttribute('aria-atomic'),
    holds: ['#result-caption', '#result-text'].every(part => box.querySelector(part)),
  }));
  assert.deepEqual(live, {role: 'status', atomic: 'true', holds: true});
});

test('by keyboard alone: the dialog\'s tab order, Calculate first, and the focus always shows', async () => {
  const {page} = session;
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  const sources = Array(await page.$$eval('#sources a', links => links.length)).fill('a source');
  const order = [];
  for (let i = 0; i < 29 + sources.length; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const focused = document.activeElement;
      const style = getComputedStyle(focused);
      const shown = style.outlineStyle === 'solid' && parseFloat(style.outlineWidth) >= 2;
      const name = focused.closest('#sources') ? 'a source' : focused.id;
      return shown ? name : `${name} (focus not shown)`;
    }));
  }
  // After the dialog's own, the page's: the Nose Cp helper, the margin's
  // entries, the sources' links, the working, the unit (one stop for its
  // group), the fin at full size and the stability card.
  assert.ok(sources.length > 0);
  assert.deepEqual(order, [
    'new', 'open', 'save', 'help', 'information', 'calculate', ...LABELS.map((_, i) => `field-${i}`),
    'nose-helper-summary', 'cg', 'mass', 'place', 'target', ...sources, 'working-summary', 'unit-mm', 'download-fin',
    'print-fin', 'card-rocket', 'card-flyer', 'card-motor', 'print-card', 'rocket-link'
  ]);
});
