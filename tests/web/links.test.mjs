// The link never throws and the page stays consistent, whatever a fragment
// or a field holds: the fields show texts, the result and Save are what the
// program makes of exactly those texts, and the page's own link gives them
// back. Every well-formed text goes through a link and back as the program
// reads it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openPage, pageForTests} from './browser.mjs';
import {
  asRead,
  example,
  fieldSelector,
  fieldTexts,
  goTo,
  open,
  PAGE_URL,
  programAnswer,
  result,
  save,
  setTexts,
  SHOWN_AS_READ,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);

const ZERO = Array(9).fill('0.');
const withTexts = texts => Object.assign([...ZERO], texts);
const MB = 1000 * 1000;

// A page opened on `fragment` in a tab of its own; closing it checks that it
// had no script error and showed no box of the browser's own.
async function linked(fragment) {
  const {page, problems} = await openPage(session.browser.context, `${PAGE_URL}${fragment}`);
  page.on('dialog', dialog => {
    problems.push(`browser dialog: ${dialog.message()}`);
    dialog.dismiss();
  });
  const close = page.close.bind(page);
  page.close = async () => {
    assert.deepEqual(problems, []);
    await close();
  };
  return page;
}

// Each field's note on the characters the link shows as "?" ('' for none),
// without the reading's note beside it.
const linkNotes = async page => (await page.$$eval('#fields .field-note', notes => notes.map(note => note.textContent)))
                                    .map(note => note.split('; ').find(part => part.startsWith(SHOWN_AS_READ)) ?? '');

// Hostile texts, each in a fragment or typed into the fields (as code units,
// so that a lone surrogate stays one): the texts the fields then show, and
// those that the page's own link carries on (a lone surrogate dropped).
// clang-format off
const HOSTILE = [
  {what: 'HTML and script in the texts', fragment: '#Cr=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E' +
      '&Ct=%3Cscript%3Ealert(2)%3C%2Fscript%3E&%3Cb%3E=1&Zt=%22%3E%3Csvg%20onload%3Dalert(3)%3E',
  shows: withTexts({0: '<img src=x onerror=alert(1)>', 1: '<script>alert(2)</script>', 7: '"><svg onload=alert(3)>'})},
  {what: 'HTML unescaped in the fragment', fragment: '#Cr=<b>2.5</b>&Ct=<i>1',
    shows: withTexts({0: '<b>2.5</b>', 1: '<i>1'})},
  {what: 'malformed escapes keep their fields\' texts',
    fragment: '#Cr=%&Ct=%zz&S=%E0%A4%A&Theta=2.5%&Radius=%ED%A0%80&Zt=15.5&NoseCp=%C0%AF',
    shows: withTexts({7: '15.5'})},
  // A link cannot show one rocket and compute another: its characters
  // outside ASCII show as the "?" the program reads, and each field that
  // has some names them.
  {what: 'invisible and direction-changing characters', fragment: '#Zt=%E2%80%AE5.51&Cr=2%E2%80%8B.5&Ct=%EF%BB%BF1' +
      '&S=2%E2%81%A6&Radius=%E2%80%8F0.5',
  shows: withTexts({0: '2?.5', 1: '?1', 2: '2?', 4: '?0.5', 7: '?5.51'}),
  notes: {0: 'U+200B', 1: 'U+FEFF', 2: 'U+2066', 4: 'U+200F', 7: 'U+202E'}},
  {what: 'a line break, which a field cannot hold', fragment: '#Cr=2%0A.5&Ct=1%0D%0A',
    shows: withTexts({0: '2.5', 1: '1'})},
  // Each text within what a field holds in every engine (WebKit's 524288
  // characters), the whole within the longest URL Firefox takes (1 MiB).
  {what: 'a 1 MB fragment of two texts', fragment: `#Cr=${'1'.repeat(MB / 2)}&Ct=${'2'.repeat(MB / 2)}`,
    shows: withTexts({0: '1'.repeat(MB / 2), 1: '2'.repeat(MB / 2)})},
  {what: 'a 1 MB fragment of separators', fragment: `#${'=&'.repeat(MB / 2)}Cr=2.5`, shows: withTexts({0: '2.5'})},
  {what: 'lone surrogates typed', typed: ['\ud800', 'a\udc00b', '2.5\ud83d', '\udfff\ud800', '🚀', '1', '2', '3', '4'],
    carries: ['', 'ab', '2.5', '', '?', '1', '2', '3', '4']},
];
// clang-format on

for (const row of HOSTILE) {
  test(`a hostile text never throws, and the page stays consistent: ${row.what}`, async () => {
    const page = await linked(row.fragment ?? '');
    const shows = row.shows ?? row.typed;
    if (row.typed) {
      await setTexts(page, row.typed);
    } else {
      assert.deepEqual(await fieldTexts(page), shows);
      assert.deepEqual(
          await linkNotes(page), ZERO.map((_, i) => (row.notes?.[i] ? `${SHOWN_AS_READ}${row.notes[i]}` : '')));
      // Nothing of the texts became part of the page.
      assert.equal(await page.evaluate(
                       () => document.querySelectorAll('img[src="x"], #fields svg, #fields script, b, i').length),
          0);
    }
    const answer = await programAnswer(shows);
    // A link that fills fields is calculated at once.
    if (row.fragment && shows.some(text => text !== '0.')) assert.equal((await result(page)).text, answer.shows);
    assert.equal((await save(page)).bytes.toString('latin1'), answer.file);
    assert.equal((await result(page)).text, answer.shows);
    // The page's own link gives the texts back.
    const again = await linked(await page.getAttribute('#rocket-link', 'href'));
    assert.deepEqual(await fieldTexts(again), row.carries ?? shows);
    await again.close();
    await page.close();
  });
}

// Well-formed texts, nine at a time: every one comes back from the link as
// the program reads it, each character outside ASCII as "?", which the
// field names.
// clang-format off
const WELL_FORMED = [
  ['%', '%25', '&', '=', '#', '+', '?', '/', ' '],
  ['a&b=c&d', '#Cr=9', '%E2%80%AE', '\\', '\'"', '\t7', '  ', '', '.'],
  ['π', '𝜋r²', '🚀🚀', 'é', 'e\u0301', '\u202e5.51', '\u200b', '\ufffd', '\u00a0'],
  ['中文', 'עברית', 'العربية', '1\u2028', '\u{10ffff}', '\u{1f468}\u200d\u{1f469}', 'x'.repeat(300), '0x1A', '1e39'],
];
// clang-format on

test('every well-formed text comes back from the link as the program reads it', async () => {
  const page = await linked('');
  for (const texts of WELL_FORMED) {
    await setTexts(page, texts);
    const again = await linked(await page.getAttribute('#rocket-link', 'href'));
    const expected = texts.map(asRead);
    assert.deepEqual(await fieldTexts(again), expected);
    assert.deepEqual((await linkNotes(again)).map(Boolean), texts.map((text, i) => text !== expected[i]));
    assert.equal((await result(again)).text, (await programAnswer(expected)).shows);
    await again.close();
  }
  await page.close();
});

// Back and Forward bring a link's rocket back: one whose texts differ from
// the fields' is no longer the file opened, so its name and Open's line go
// (Save names it rocket.cpf), as at New. The link followed right after Open,
// to bookmark the file, changes no field and keeps the name.
test('Back and Forward keep the file\'s name with its rocket', async () => {
  const page = await linked('');
  const status = () => page.textContent('#file-status');
  await typeFields(page, TYPICAL);
  assert.equal(await goTo(page, 'link'), true);
  await page.fill(fieldSelector(0), '3');
  assert.equal(await goTo(page, 'link'), true);
  await open(page, 'z.cpf', example('four-fins.cpf'));
  const file = await fieldTexts(page);
  assert.equal(await status(), 'Opened z.cpf: all 9 numbers read.');
  assert.equal(await goTo(page, 'back'), true);
  assert.deepEqual(await fieldTexts(page), TYPICAL);
  assert.equal(await status(), '');
  const typical = await programAnswer(TYPICAL);
  assert.deepEqual(
      await save(page).then(({name, bytes}) => [name, bytes.toString('latin1')]), ['rocket.cpf', typical.file]);
  assert.equal(await goTo(page, 'forward'), true);
  assert.deepEqual(await fieldTexts(page), Object.assign([...TYPICAL], {0: '3'}));
  assert.equal((await save(page)).name, 'rocket.cpf');
  // The file again, and its link followed at once.
  await open(page, 'z.cpf', example('four-fins.cpf'));
  assert.equal(await goTo(page, 'link'), true);
  assert.deepEqual(await fieldTexts(page), file);
  assert.equal(await status(), 'Opened z.cpf: all 9 numbers read.');
  assert.equal((await save(page)).name, 'z.cpf');
  await page.close();
});
