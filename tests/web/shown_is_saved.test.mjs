// What the page shows is what it saves: Save first stores each field whose
// text differs from what the page last showed of the record, as Calculate
// reads it, and shows the result for what it saved; a field not changed
// keeps the record's full value. A result made before a field changed says
// so until the next Calculate or Save.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {pageForTests} from './browser.mjs';
import {
  answerForFile,
  calculate,
  fieldSelector,
  open,
  PAGE_URL,
  result,
  save,
  STALE,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL, {fresh: true});

// What a user does, step by step.
const typed = texts => page => typeFields(page, Array.isArray(texts) ? texts : Object.assign(Array(9), texts));
const opened = (name, text) => page => open(page, name, text);
const cg = text => page => page.fill('#cg', text);
const CALCULATE = page => calculate(page);
const SAVE = page => save(page);
const NEW = async page => {
  await page.click('#new');
  await page.click('#yes');
  await page.waitForFunction(() => document.getElementById('field-0').value === '0.');
};
// A link opened in the same tab, as a bookmark is.
const linked = fragment => async page => {
  await page.evaluate(hash => {
    location.hash = hash;
  }, fragment);
  await page.waitForFunction(() => document.getElementById('result-text').textContent !== '');
};

// A file whose values the fields show with fewer digits than it holds.
const FULL = '3.141590 1.234568 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3';
const TYPICAL_FILE = '2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3';

// clang-format off
const SAVES = [
  {what: 'a typed rocket, saved without Calculate, gives its 75 bytes', steps: [typed(TYPICAL)], file: TYPICAL_FILE},
  {what: 'a field changed after Calculate is saved as it shows', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'})],
    file: '9.000000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'Open, then Save: the file\'s own bytes', steps: [opened('full.cpf', FULL)], file: FULL},
  {what: 'Open, Calculate, Save: the values as the fields show them', steps: [opened('full.cpf', FULL), CALCULATE],
    file: '3.141600 1.234600 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'Open, one field changed: the others keep their full values', steps: [opened('full.cpf', FULL), typed({2: '2.25'})],
    file: '3.141590 1.234568 2.250000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'a text changed and changed back is no change', steps: [opened('full.cpf', FULL), typed({0: '5'}), typed({0: '3.1416'})],
    file: FULL},
  {what: 'a text read only in part is saved as Calculate reads it', steps: [opened('full.cpf', FULL), typed({1: '2,5', 5: '4.9'})],
    file: '3.141590 2.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 4'},
  {what: 'a second Save stores nothing new', steps: [opened('full.cpf', FULL), typed({0: '2.5'}), SAVE],
    file: '2.500000 1.234568 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3'},
  {what: 'after New, the typed fin count', steps: [opened('full.cpf', FULL), NEW, typed({5: '4'})],
    file: '0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 4'},
  {what: 'a link\'s texts count as typed', steps: [opened('full.cpf', FULL), linked('#Cr=2.5&Ct=1.25&NumFins=4')],
    file: '2.500000 1.250000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 4'},
];
// clang-format on

for (const row of SAVES) {
  test(`Save: ${row.what}`, async () => {
    const {page} = session;
    for (const step of row.steps) await step(page);
    const {bytes} = await save(page);
    assert.equal(bytes.toString('latin1'), row.file);
    // Every value here has at most six decimals, so the file holds the
    // record exactly: the result shown is the one for what was saved.
    assert.deepEqual(await result(page), {caption: 'Cp of Rocket is...', text: await answerForFile(bytes)});
  });
}

// What the page says of its result and its drawing: out of date or not, to
// the eye (the notes shown, the result greyed) and to a screen reader (the
// result's note in its live region, the drawing's in its name).
async function staleness(page) {
  return page.evaluate(() => {
    const shows = id => {
      const element = document.getElementById(id);
      return element.textContent !== '' && getComputedStyle(element).display !== 'none' ? element.textContent : null;
    };
    const labelledBy = document.getElementById('fin-drawing').getAttribute('aria-labelledby').split(' ');
    return {
      result: shows('result-stale'),
      drawing: shows('fin-stale'),
      greyed: document.getElementById('result').classList.contains('stale'),
      read: document.getElementById('result-stale').closest('[role="status"]') === document.getElementById('result') &&
          labelledBy.includes('fin-stale'),
    };
  });
}

// clang-format off
const STALES = [
  {what: 'a field changed after Calculate', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'})], stale: true},
  {what: 'the drawing\'s field changed after Calculate', steps: [typed(TYPICAL), CALCULATE, typed({3: '30'})], stale: true},
  {what: 'the text changed back', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'}), typed({0: '2.5'})], stale: false},
  {what: 'Calculate again', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'}), CALCULATE], stale: false},
  {what: 'Save', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'}), SAVE], stale: false},
  {what: 'Save with no Calculate before', steps: [typed(TYPICAL), SAVE], stale: false},
  {what: 'a change after Save', steps: [typed(TYPICAL), SAVE, typed({0: '2'})], stale: true},
  // The drawing is the fin's: Cr, Ct, S, Theta and Xt.
  {what: 'a change to no field of the fin', steps: [typed(TYPICAL), SAVE, typed({8: '2'})], stale: 'result'},
  {what: 'the Radius changed', steps: [typed(TYPICAL), CALCULATE, typed({4: '1'})], stale: 'result'},
  {what: 'the CG changed after Calculate', steps: [typed(TYPICAL), CALCULATE, cg('13.5')], stale: 'result'},
  {what: 'Save after the CG changed: the margin shown is for it', steps: [typed(TYPICAL), CALCULATE, cg('13.5'), SAVE],
    stale: false},
  {what: 'a change with no result shown', steps: [typed({0: '9'})], stale: false},
  {what: 'Open after a change: its record has no result yet',
    steps: [typed(TYPICAL), CALCULATE, typed({0: '9'}), opened('full.cpf', FULL), typed({0: '2'})], stale: false},
  {what: 'New after a change', steps: [typed(TYPICAL), CALCULATE, typed({0: '9'}), NEW], stale: false},
];
// clang-format on

for (const row of STALES) {
  test(`out of date: ${row.what}`, async () => {
    const {page} = session;
    for (const step of row.steps) await step(page);
    assert.deepEqual(await staleness(page), {
      result: row.stale ? STALE : null,
      drawing: row.stale === true ? STALE : null,
      greyed: Boolean(row.stale),
      read: true
    });
  });
}

test('the result says it is out of date from the first keystroke that changes a field', async () => {
  const {page} = session;
  await calculate(page, TYPICAL);
  await page.click(fieldSelector(7));
  await page.keyboard.press('1');
  assert.equal((await staleness(page)).result, STALE);
});
