// The page's notes on what was read: each text of the shared reading table
// (tests/data/reading_cases.json) typed into its field, with real characters
// outside ASCII, gets the table's note beside its field, tied to it; a result
// that is no number says why; a link's characters outside ASCII show as the
// "?" the program reads, and the field names them. The notes change nothing
// the page computes or saves.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {openPage, pageForTests} from './browser.mjs';
import {lacks} from './engines.mjs';
import {loadPageModule} from './module.mjs';
import {
  calculate,
  example,
  fieldSelector,
  fieldTexts,
  linkFragment,
  open,
  PAGE_URL,
  programAnswer,
  result,
  save,
  SHOWN_AS_READ,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const CASES = JSON.parse(readFileSync(new URL('../data/reading_cases.json', import.meta.url), 'utf8'));
const session = pageForTests(PAGE_URL);

// The module the page embeds, run here: its names and note texts, and what
// the page must compute for the texts it shows (programAnswer).
const program = await loadPageModule();
const NAMES = program.fields();
const OUTSIDE_ASCII = program.text('note_outside_ascii');
const SEPARATOR = program.text('note_separator');
const resultOf = async texts => (await programAnswer(texts)).shows;

const codePoint = c => `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;

// The note of each entry at `selector` as the page ties it to the entry: the
// text of the note its aria-describedby names, after the entry's hints;
// whether it is shown (an empty one is not) and in the entry's own row; and
// the entry's aria-invalid.
function ties(page, selector) {
  return page.$$eval(selector, inputs => inputs.map(input => {
    const described = (input.getAttribute('aria-describedby') ?? '')
                          .split(' ')
                          .filter(Boolean)
                          .map(id => document.getElementById(id));
    const note = described.at(-1);
    const isNote = Boolean(note?.classList.contains('field-note'));
    return {
      note: isNote ? note.textContent : '(missing)',
      shown: isNote && note.checkVisibility() === (note.textContent !== ''),
      beside: isNote && note.parentElement === input.parentElement,
      invalid: input.getAttribute('aria-invalid'),
    };
  }));
}

// The nine fields' notes, and how many notes are shown in all.
async function notes(page) {
  const fields = await ties(page, '#fields input');
  const shown = await page.$$eval('.field-note', all => all.filter(note => note.checkVisibility()).length);
  return {fields, shown};
}

const cgNote = async page => (await ties(page, '#cg'))[0];

// What `notes` gives for a field with note `note` ('' for none); a field
// whose reading is whole but whose link lost characters is not invalid.
function tied(note, invalid = note !== '') {
  return {note, shown: true, beside: true, invalid: invalid ? 'true' : null};
}

// A text into the entry at `selector` as a user types it; a tab or a line end, which
// would move the focus or which a one-line field drops, is put there whole,
// and so is a text that the engine's driver cannot type.
async function enter(page, selector, text) {
  const typeable = !/[\t\r\n]/.test(text) && !(lacks('astralKeys') && /[\u{10000}-\u{10ffff}]/u.test(text));
  if (typeable) return page.fill(selector, text);
  return page.$eval(selector, (input, value) => {
    input.value = value;
    input.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

// A character above U+007F in the table stands for any character outside
// ASCII: typed as itself, as a zero-width space, and as one beyond 16 bits.
const STAND_INS = [null, '\u200b', '\u{1f680}'];

function typedCases(c) {
  if (!/[^\0-\x7f]/.test(c.text)) return [{text: c.text, note: c.note}];
  return STAND_INS.map(standIn => {
    const text = standIn ? c.text.replace(/[^\0-\x7f]/g, standIn) : c.text;
    // Where the number stops at such a character, the page names it.
    const stoppedAt = c.stop === 'character' ? Array.from(text)[c.at] : undefined;
    const named = stoppedAt && stoppedAt.codePointAt(0) >= 0x80;
    return {
      text,
      note: named ? c.note.replace(OUTSIDE_ASCII, [OUTSIDE_ASCII, codePoint(stoppedAt)].join(SEPARATOR)) : c.note
    };
  });
}

// Each field's expected note as the table's rows fill the one page: a
// field that no row has filled yet shows 0., which has none.
const expected = NAMES.map(() => tied(''));

for (const c of CASES.field_readings) {
  for (const typed of typedCases(c)) {
    test(`the note for ${JSON.stringify(typed.text)} in ${c.field}: ${c.what}`, async () => {
      const {page} = session;
      const i = NAMES.indexOf(c.field);
      await enter(page, fieldSelector(i), typed.text);
      const texts = await fieldTexts(page);
      // A one-line field keeps no line end.
      assert.equal(texts[i], typed.text.replace(/[\r\n]/g, ''));
      assert.equal(await calculate(page), await resultOf(texts));
      expected[i] = tied(typed.note);
      assert.deepEqual(await notes(page), {fields: expected, shown: expected.filter(e => e.note).length});
    });
  }
}

for (const c of CASES.length_readings) {
  for (const typed of typedCases(c)) {
    test(`the CG's note for ${JSON.stringify(typed.text)}: ${c.what}`, async () => {
      const {page} = session;
      await enter(page, '#cg', typed.text);
      const before = await fieldTexts(page);
      await calculate(page);
      assert.deepEqual(await cgNote(page), tied(typed.note));
      // The CG's note is its own: the nine keep theirs.
      assert.deepEqual(await fieldTexts(page), before);
      assert.deepEqual((await notes(page)).fields, expected);
    });
  }
}

test('Save notes the fields as Calculate does; a changed field and Open take the notes away', async () => {
  const {page} = await openPage(session.browser.context, PAGE_URL);
  const texts = [...TYPICAL];
  texts[0] = '2,5';
  texts[5] = '3.5';
  await typeFields(page, texts);
  assert.deepEqual((await notes(page)).shown, 0);
  const before = await save(page);
  const shown = await notes(page);
  assert.deepEqual([shown.fields[0], shown.fields[5], shown.shown], [tied('read as 2'), tied('read as 3'), 2]);
  // The notes themselves change nothing saved.
  assert.deepEqual((await save(page)).bytes, before.bytes);
  await page.fill(fieldSelector(0), '2.5');
  assert.deepEqual((await notes(page)).fields[0], tied(''));
  await open(page, 'typical.cpf', example('typical.cpf'));
  assert.deepEqual((await notes(page)).shown, 0);
  await page.close();
});

// What the result's live region announces at Calculate and at Save beside
// the result: how many fields were not read whole, and which.
// clang-format off
const ANNOUNCED = [
  {what: 'every text read whole', texts: {}, cg: '13.5', says: ''},
  {what: 'a comma in Cr', texts: {0: '2,5'}, cg: '13.5', says: '1 field not read whole: Cr.'},
  {what: 'two fields and the CG', texts: {0: '2,5', 5: '3.5'}, cg: 'abc',
    says: '3 fields not read whole: Cr, # of Fins and CG.'},
  {what: 'the dialog\'s own text of 1234567, of which ten characters count', texts: {7: '1.2346e+006'}, cg: '',
    says: '1 field not read whole: Zt.'},
];
// clang-format on

for (const row of ANNOUNCED) {
  test(`Calculate and Save announce the fields not read whole: ${row.what}`, async () => {
    const {page} = session;
    await typeFields(page, Object.assign([...TYPICAL], row.texts));
    await enter(page, '#cg', row.cg);
    const announced = () => page.$eval('#result-unread', line => ({
      says: line.textContent,
      announced: line.closest('[role="status"]')?.id,
    }));
    await calculate(page);
    assert.deepEqual(await announced(), {says: row.says, announced: 'result'});
    await page.fill(fieldSelector(1), '1.0');
    await save(page);
    assert.deepEqual(await announced(), {says: row.says, announced: 'result'});
  });
}

// Each rocket of the table whose fields can be typed, an infinity as a
// number beyond the reals (a not-a-number comes only from a file), and whose
// fin the page can draw: a span or sweep near the floats' limit makes a
// picture the browser refuses, which is the drawing's concern, not the notes'.
const typedNumber = value => ({inf: '1e39', '-inf': '-1e39'}[value] ?? String(value));
const typeable = c =>
    !Object.values(c.rocket).includes('nan') && Math.abs(c.rocket.S) < 1e30 && Math.abs(c.rocket.Xt) < 1e30;

for (const c of CASES.cp_causes.filter(typeable)) {
  test(`why the result is no number: ${c.what}`, async () => {
    const {page} = session;
    const texts = NAMES.map(name => typedNumber(c.rocket[name]));
    assert.equal(await calculate(page, texts), await resultOf(texts));
    const cause = await page.$eval('#result-cause', element => ({
      text: element.textContent,
      shown: element.checkVisibility(),
      announced: element.closest('[role="status"]') !== null,
    }));
    const text = CASES.cause_notes[c.cause];
    assert.deepEqual(cause, {text, shown: text !== '', announced: true});
  });
}

test('the cause goes with the result: at New and at Open', async () => {
  const {page} = session;
  await calculate(page, ['2.5', '1', '2', '20.6', '0', '3', '1.5', '15.5', '1.864']);
  assert.equal(await page.textContent('#result-cause'), CASES.cause_notes.zero_radius);
  await page.click('#new');
  await page.click('#yes');
  await page.waitForFunction(() => document.getElementById('result-text').textContent === '');
  assert.equal(await page.textContent('#result-cause'), '');
  await calculate(page);
  assert.equal(await page.textContent('#result-cause'), CASES.cause_notes.zero_chords);
  await open(page, 'typical.cpf', example('typical.cpf'));
  assert.equal(await page.textContent('#result-cause'), '');
});

// Links as a hostile sender would write them, after the typical rocket's
// nine texts or alone: what the field shows (each character outside ASCII
// as the "?" the program reads), the characters it names, and the
// reading's own note.
const TYPICAL_LINK = linkFragment(TYPICAL);
// clang-format off
const HOSTILE = [
  {what: 'a right-to-left override cannot show 5.51 as 15.5', fragment: 'Zt=%E2%80%AE5.51', alone: true, field: 'Zt',
    shows: '?5.51', replaced: 'U+202E', reading: 'read as 0: no number'},
  {what: 'the same among the typical rocket', fragment: 'Zt=%E2%80%AE5.51', field: 'Zt', shows: '?5.51',
    replaced: 'U+202E', reading: 'read as 0: no number'},
  {what: 'zero-width spaces inside 2.5', fragment: 'Cr=2%E2%80%8B.%E2%80%8B5', field: 'Cr', shows: '2?.?5',
    replaced: 'U+200B', reading: 'read as 2'},
  {what: 'twenty thousand zero-width spaces', fragment: `Cr=${'%E2%80%8B'.repeat(20000)}2.5`, field: 'Cr',
    shows: `${'?'.repeat(20000)}2.5`, replaced: 'U+200B', reading: 'read as 0: no number'},
  {what: 'a byte order mark, isolates, a joiner, a soft hyphen and a mark: four named',
    fragment: 'NoseCp=%EF%BB%BF%E2%81%A71%E2%80%8D.864%E2%81%A9%C2%AD%E2%80%8E', field: 'NoseCp', shows: '??1?.864???',
    replaced: 'U+FEFF, U+2067, U+200D, U+2069, …', reading: 'read as 0: no number'},
  {what: 'HTML in the fragment is text', fragment: 'Cr=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E', field: 'Cr',
    shows: '<img src=x onerror=alert(1)>', reading: 'read as 0: no number'},
  {what: 'a script in the fragment is text', fragment: 'Ct=%3Cscript%3Ealert(1)%3C%2Fscript%3E', field: 'Ct',
    shows: '<script>alert(1)</script>', reading: 'read as 0: no number'},
  {what: 'a character outside ASCII after the number', fragment: 'Zt=15%C3%A9', field: 'Zt', shows: '15?',
    replaced: 'U+00E9', reading: 'read as 15'},
  {what: 'a malformed escape: the field keeps its text', fragment: 'Radius=%E0%A4%A', field: 'Radius', shows: '0.488'},
  {what: 'a percent sign ending the text', fragment: 'Theta=5%', field: 'Theta', shows: '20.6'},
  {what: 'an escaped lone surrogate', fragment: 'Xt=%ED%A0%80', field: 'Xt', shows: '1.5'},
];
// clang-format on

for (const h of HOSTILE) {
  test(`a hostile link: ${h.what}`, async () => {
    const {page, problems} =
        await openPage(session.browser.context, `${PAGE_URL}#${h.alone ? '' : `${TYPICAL_LINK}&`}${h.fragment}`);
    const i = NAMES.indexOf(h.field);
    const texts = await fieldTexts(page);
    assert.equal(texts[i], h.shows);
    assert.ok(texts.every(text => /^[\0-\x7f]*$/.test(text)), JSON.stringify(texts));
    const replaced = h.replaced ? `${SHOWN_AS_READ}${h.replaced}` : '';
    const reading = h.reading ?? '';
    const note = tied([replaced, reading].filter(Boolean).join('; '), reading !== '');
    // The page calculates a link at once, and Calculate again keeps the note.
    assert.deepEqual((await notes(page)).fields[i], note);
    // What the fields show is what is computed, and what the link now carries.
    assert.equal(await calculate(page), await resultOf(texts));
    assert.deepEqual((await notes(page)).fields[i], note);
    const href = await page.getAttribute('#rocket-link', 'href');
    const carried = Object.fromEntries(href.slice(1).split('&').map(pair => pair.split('=').map(decodeURIComponent)));
    assert.deepEqual(NAMES.map(name => carried[name]), texts);
    // Nothing of the fragment became part of the page.
    assert.equal(
        await page.evaluate(() => document.querySelectorAll('main img:not(#fin-diagram), main script').length), 0);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// Invisible and look-alike characters, each in a link: before the CG's
// number (as in CG=%E3%85%A421.5, which once showed a clean 21.5 and judged
// a CG at the nose tip) and inside Cr's. Each field shows "?" where the
// character stood, names it, and the result and the margin are those of the
// texts shown.
// Fillers (Hangul's, its choseong and half-width ones, the Braille blank),
// blanks (zero-width, no-break, ideographic), a combining accent, digits
// that are not ASCII's (full-width, Arabic-Indic, a mathematical one beyond
// 16 bits), a Hebrew letter and a right-to-left mark.
const LOOK_ALIKES = [...'\u3164\u115f\uffa0\u2800\u200b\u00a0\u3000\u0301\uff11\u0661\u{1d7cf}\u05d0\u200f'];

test('a link\'s invisible and look-alike characters show as the ? the program reads', async () => {
  const {page, problems} = await openPage(session.browser.context, PAGE_URL);
  const checked = [];
  for (const character of LOOK_ALIKES) {
    const [escaped, code] = [encodeURIComponent(character), codePoint(character)];
    const hash =
        `#${linkFragment(['2', ...TYPICAL.slice(1)])}`.replace('Cr=2', `Cr=2${escaped}.5`) + `&CG=${escaped}21.5`;
    await page.evaluate(fragment => {
      location.hash = fragment;
    }, hash);
    await page.waitForFunction(c => document.getElementById('field-note-0').textContent.includes(c), code);
    const texts = await fieldTexts(page);
    const cg = await page.$eval('#cg', input => input.value);
    checked.push({
      code,
      cr: texts[0],
      notes: [(await notes(page)).fields[0], await cgNote(page)],
      result: (await result(page)).text,
      margin: await page.textContent('#margin-text'),
    });
    program.clear();
    NAMES.forEach((name, i) => program.storeField(name, texts[i]));
    assert.deepEqual(checked.at(-1), {
      code,
      cr: '2?.5',
      notes: [tied(`${SHOWN_AS_READ}${code}; read as 2`), tied(`${SHOWN_AS_READ}${code}; no number: nothing read`)],
      result: program.calculate(),
      margin: program.margin(cg),
    });
  }
  assert.equal(checked[0].margin, 'No stability margin: the CG holds no number.');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a link\'s CG shows as the program reads it, and its note says so', async () => {
  const {page, problems} = await openPage(session.browser.context, `${PAGE_URL}#${TYPICAL_LINK}&CG=5.31%E2%80%AEx`);
  assert.equal(await page.$eval('#cg', input => input.value), '5.31?x');
  assert.deepEqual(await cgNote(page), tied(`${SHOWN_AS_READ}U+202E; read as 5.31`));
  // The margin is the one for the CG the entry shows.
  const shown = await page.textContent('#margin-text');
  assert.match(shown, /^Stability margin: /);
  await page.fill('#cg', '5.31');
  await calculate(page);
  assert.deepEqual([await page.textContent('#margin-text'), await cgNote(page)], [shown, tied('')]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a fragment given later shows as the program reads it too', async () => {
  const {page} = await openPage(session.browser.context, PAGE_URL);
  await page.evaluate(() => {
    location.hash = '#S=%E2%80%AA2%E2%80%AC';
  });
  await page.waitForFunction(() => document.getElementById('field-2').value === '?2?');
  assert.deepEqual((await notes(page)).fields[2], tied(`${SHOWN_AS_READ}U+202A, U+202C; read as 0: no number`));
  // Typing into the field takes its note away.
  await page.fill(fieldSelector(2), '3');
  assert.deepEqual((await notes(page)).fields[2], tied(''));
  await page.close();
});
