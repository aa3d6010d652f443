// The stability card: what it holds for the record as the fields show it,
// the names typed for it (which neither the link nor the file carries),
// what the browser's own Print gives before and after a result, the card
// laid out whole in every engine, a sentence where it would not fit one
// page, and Chromium's print of it on A4 and Letter, read back with
// poppler-utils' pdfinfo and pdftotext.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {pageForTests} from './browser.mjs';
import {download, needs} from './engines.mjs';
import {loadPageModule} from './module.mjs';
import {
  calculate,
  example,
  fieldSelector,
  LABELS,
  layoutFaults,
  open,
  PAGE_URL,
  stubPrint,
  typeCardNames,
  typeEntries,
  typeFields,
  TYPICAL,
  TYPICAL_RESULT,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL, {fresh: true});

const NAMES = {
  rocket: 'Kestrel II',
  flyer: 'Ada Fenwick',
  motor: 'C6-5'
};
// The first example with a CG of 13.5, a mass of 100 and the weight's place 2.
const WEIGHED = {
  CG: '13.5',
  Mass: '100',
  At: '2'
};
// A name too long for one page, whatever the unit and the paper.
const TOO_LONG = 'Kestrel'.repeat(600);
const MOST_MM = 257;

// The browser's own Print, as it tells the page before and after.
function browserPrint(page, event) {
  return page.evaluate(name => window.dispatchEvent(new Event(name)), event);
}

// What the card holds, and which view the page prints; the rocket's marks
// at the result's three decimals.
function card(page) {
  return page.evaluate(() => {
    const card = document.getElementById('card');
    const svg = card.querySelector('svg.rocket-drawing');
    const mark = name => {
      const ring = svg?.querySelector(`.${name}-mark circle`);
      return ring ? (Number(ring.getAttribute('cx')) * Number(svg.dataset.unit)).toFixed(3) : null;
    };
    const all = selector => [...card.querySelectorAll(selector)].map(element => element.textContent);
    return {
      printed: document.documentElement.dataset.print,
      who: [...card.querySelectorAll('.card-who div')].map(
          item => [item.querySelector('dt').textContent,
              item.querySelector('.card-blank') ? '(a line)' : item.querySelector('dd').textContent]),
      fields: [...card.querySelectorAll('.card-fields tr')].map(row => [...row.cells].map(cell => cell.textContent)),
      figures: all('.card-figures p'),
      margin: card.querySelector('.card-margin')?.textContent ?? null,
      notes: all('.card-note'),
      method: card.querySelector('.card-method')?.textContent ?? null,
      problem: card.querySelector('.card-problem')?.textContent ?? null,
      marks: {cp: mark('cp'), cg: mark('cg')},
      fin: card.querySelector('svg.fin-drawing polygon.fin') !== null,
      note: document.getElementById('card-note').textContent,
    };
  });
}

// The card printed from its button (print() stubbed): what it holds, and
// how many times print() was called.
async function printCard(page) {
  await stubPrint(page);
  await page.click('#print-card');
  return {...await card(page), calls: await page.evaluate(() => window.printed)};
}

// The record of the first example opened, with `texts` typed over it, as the
// program shows it: its nine field texts and hints, and its result.
async function programFor(texts = []) {
  const program = await loadPageModule();
  program.readFile(example('typical.cpf'));
  texts.forEach((text, i) => text !== undefined && program.storeField(program.fields()[i], text));
  const fields = program.fields().map(name => [program.label(name), program.fieldText(name), program.hint(name)]);
  return {fields, result: `${program.text('cp_result_caption')} ${program.calculate()}`, program};
}

async function typicalOpened(page) {
  await open(page, 'typical.cpf', example('typical.cpf'));
  await typeEntries(page, WEIGHED);
}

const TYPICAL_FIGURES = [
  `Cp of Rocket is... ${TYPICAL_RESULT}`,
  'CG: 13.500 from the nose tip.',
  'Lift-off mass: 100',
  'Stability margin: 1.28 calibers (the CP is 1.250 behind the CG): stable.',
  'No nose weight needed: the margin, 1.28 calibers, already reaches the target of 1.00.',
  'Published fin term: 15.445 units from the tip of the nose.',
  'Published fin term: Stability margin: 1.99 calibers (the CP is 1.945 behind the CG).',
];
const METHOD = 'Method: The CP here takes the fin term 2 + sqrt(4 + x^2) where Barrowman\'s published form takes ' +
    '1 + sqrt(1 + x^2); stable from one caliber.';

test('the card holds the names, the nine as the dialog shows them, the figures, both drawings and the method',
    async () => {
      const {page} = session;
      await typicalOpened(page);
      await typeCardNames(page, NAMES);
      await page.check('#unit-in');
      const shown = await printCard(page);
      assert.equal(shown.calls, 1);
      assert.equal(shown.printed, 'card');
      const date = await page.evaluate(() => {
        const now = new Date();
        return [now.getFullYear(), now.getMonth() + 1, now.getDate()].map(n => String(n).padStart(2, '0')).join('-');
      });
      assert.deepEqual(shown.who, [
        ['Rocket', 'Kestrel II'], ['Flyer', 'Ada Fenwick'], ['Motor', 'C6-5'], ['Date', date],
        ['Unit of lengths', 'in'], ['Skarvel version', process.env.SKARVEL_VERSION]
      ]);
      assert.deepEqual(shown.fields, (await programFor()).fields);
      assert.deepEqual(shown.fields.map(([label]) => label), LABELS);
      assert.deepEqual(shown.figures, TYPICAL_FIGURES);
      assert.equal(shown.margin, TYPICAL_FIGURES[3]);
      assert.equal(shown.method, METHOD);
      // The drawings: the rocket's marks where their numbers say, its text
      // under it; the fin.
      assert.deepEqual(shown.marks, {cp: '14.750', cg: '13.500'});
      assert.equal(shown.notes.length, 1);
      assert.match(shown.notes[0], /The CP's mark, a circle with a cross, at 14\.750 from the nose tip\./);
      assert.ok(shown.fin);
      assert.equal(shown.note, '');
    });

// clang-format off
const CARDS = [
  {what: 'no CG: no CG line, the margin\'s says why; no mass, no nose weight', entries: {CG: ''},
    figures: [`Cp of Rocket is... ${TYPICAL_RESULT}`, 'No stability margin: no CG given.',
      'Published fin term: 15.445 units from the tip of the nose.', 'Published fin term: No stability margin: no CG given.'],
    marks: {cp: '14.750', cg: null}},
  {what: 'a CG and a mass read as the program reads them, the mass with its note', entries: {CG: '13,5 cm', Mass: '100 g'},
    figures: [`Cp of Rocket is... ${TYPICAL_RESULT}`, 'CG: 13.000 from the nose tip.', 'Lift-off mass: 100 g (read as 100)',
      'Stability margin: 1.79 calibers (the CP is 1.750 behind the CG): stable.',
      'No nose weight: no place for it given.', 'Published fin term: 15.445 units from the tip of the nose.',
      'Published fin term: Stability margin: 2.51 calibers (the CP is 2.445 behind the CG).'],
    marks: {cp: '14.750', cg: '13.000'}},
  {what: 'a CP that is no number: why, and no rocket drawn', texts: {4: '0'}, entries: {CG: '13.5'},
    figures: [/^Cp of Rocket is\.\.\. /, /^Radius is 0/, 'CG: 13.500 from the nose tip.',
      'No stability margin: it needs a finite Radius above 0.', /^Published fin term: /, /^Published fin term: No stability margin/],
    marks: {cp: null, cg: null}, drawn: ['No rocket to draw: the CP is not a finite number.']},
];
// clang-format on

for (const row of CARDS) {
  test(`the card: ${row.what}`, async () => {
    const {page} = session;
    await calculate(page, TYPICAL);
    const texts = [...TYPICAL];
    for (const [i, text] of Object.entries(row.texts ?? {})) texts[i] = text;
    await typeFields(page, texts);
    await typeEntries(page, row.entries);
    const shown = await printCard(page);
    assert.equal(shown.figures.length, row.figures.length, shown.figures.join('\n'));
    row.figures.forEach((want, i) => {
      if (want instanceof RegExp) assert.match(shown.figures[i], want);
      else assert.equal(shown.figures[i], want);
    });
    assert.deepEqual(shown.marks, row.marks);
    if (row.drawn) assert.deepEqual(shown.notes, row.drawn);
    assert.equal(shown.method, METHOD);
  });
}

test('the card is of what the fields show: a field changed since Calculate is stored first, and the result follows',
    async () => {
      const {page} = session;
      await calculate(page, TYPICAL);
      await page.fill(fieldSelector(0), '3');
      await page.fill('#cg', '14');
      const shown = await printCard(page);
      const {fields, result} = await programFor(['3', ...TYPICAL.slice(1)]);
      assert.deepEqual(shown.fields, fields);
      assert.equal(shown.figures[0], result);
      assert.equal(shown.figures[1], 'CG: 14.000 from the nose tip.');
      assert.notEqual(result, `Cp of Rocket is... ${TYPICAL_RESULT}`);
      // The page shows the same result, no longer out of date.
      assert.equal(`${await page.textContent('#result-caption')} ${await page.textContent('#result-text')}`, result);
      assert.equal(await page.textContent('#result-stale'), '');
    });

test(
    'the rocket\'s name: the one typed, else the file opened\'s, else a line; no unit chosen says units, and the page says so',
    async () => {
      const {page} = session;
      const rocket = async () => (await printCard(page)).who[0][1];
      await open(page, 'typical.cpf', example('typical.cpf'));
      assert.equal(await rocket(), 'typical');
      await typeCardNames(page, {rocket: '  Kestrel II '});
      assert.equal(await rocket(), 'Kestrel II');
      await typeCardNames(page, {rocket: ''});
      await page.click('#new');
      await page.click('#yes');
      let shown = await printCard(page);
      assert.deepEqual(shown.who.slice(0, 3), [['Rocket', '(a line)'], ['Flyer', '(a line)'], ['Motor', '(a line)']]);
      assert.deepEqual(shown.who[4], ['Unit of lengths', 'units (none chosen)']);
      assert.equal(shown.note,
          'No unit chosen: the card gives the lengths in units. Choose mm, cm or in under “Your fin at full size” to name it.');
      await page.check('#unit-cm');
      shown = await printCard(page);
      assert.deepEqual(shown.who[4], ['Unit of lengths', 'cm']);
      assert.equal(shown.note, '');
    });

test('the names are the card\'s alone: the link and the saved file stay as they were', async () => {
  const {page} = session;
  await typicalOpened(page);
  const link = await page.getAttribute('#rocket-link', 'href');
  await typeCardNames(page, NAMES);
  assert.equal(await page.getAttribute('#rocket-link', 'href'), link);
  assert.equal(await page.textContent('#result-stale'), '');
  const saved = await download(page, () => page.click('#save'));
  assert.equal(saved.bytes.toString('latin1'), example('typical.cpf').toString('latin1'));
});

test('the browser\'s own Print: the fin before a result, the card once there is one, the fin from its own button',
    async () => {
      const {page} = session;
      await stubPrint(page);
      const printed = async () => {
        await browserPrint(page, 'beforeprint');
        const shown = await card(page);
        await browserPrint(page, 'afterprint');
        return shown;
      };
      let shown = await printed();
      assert.equal(shown.printed, 'fin');
      assert.deepEqual(shown.figures, []);
      await typicalOpened(page);
      await calculate(page);
      shown = await printed();
      assert.equal(shown.printed, 'card');
      assert.deepEqual(shown.figures, TYPICAL_FIGURES);
      // The fin's button prints the fin, a result or not, until its print ends.
      await page.check('#unit-in');
      await page.click('#print-fin');
      await browserPrint(page, 'beforeprint');
      assert.equal((await card(page)).printed, 'fin');
      await browserPrint(page, 'afterprint');
      assert.equal((await printed()).printed, 'card');
    });

test('a card longer than one page is not printed: a sentence says so, on the page and on the paper', async () => {
  const {page} = session;
  await calculate(page, TYPICAL);
  await typeCardNames(page, {flyer: TOO_LONG});
  const shown = await printCard(page);
  assert.equal(shown.calls, 0);
  assert.match(shown.problem,
      new RegExp(
          `^The stability card would be \\d+ mm long, more than the ${MOST_MM} mm an A4 or Letter page prints: ` +
          'it is not printed\\. Shorter names for the rocket, the flyer or the motor make it fit\\.$'));
  assert.deepEqual(shown.figures, []);
  assert.match(shown.note, /^The stability card would be/);
});

// ------------------------------------------------------------ as printed

// The card laid out as the page prints it, shown alone: what is wrong with
// it. It must be no longer than the page holds, each of its parts within
// its width, each drawing of some size, and the method one line.
function cardFaults(most) {
  for (const child of document.body.children) child.style.display = child.id === 'card' ? 'block' : 'none';
  Object.assign(document.body.style, {display: 'block', margin: '0', padding: '0', maxWidth: 'none'});
  const mm = 96 / 25.4;
  const card = document.getElementById('card');
  const box = card.getBoundingClientRect();
  const faults = [];
  if (box.height > most * mm) faults.push(`${(box.height / mm).toFixed(1)} mm long`);
  for (const part of card.querySelectorAll('*')) {
    const {left, right} = part.getBoundingClientRect();
    const name = `${part.tagName} ${part.getAttribute('class') ?? ''}`;
    if (left < box.left - 0.5 || right > box.right + 0.5) faults.push(`${name} beyond the card's width`);
    if (part instanceof HTMLElement && part.scrollWidth > part.clientWidth + 1 && part.clientWidth > 0) {
      faults.push(`${name} overflows`);
    }
  }
  for (const svg of card.querySelectorAll('svg')) {
    if (svg.getBoundingClientRect().height < 10 * mm) faults.push(`${svg.getAttribute('class')} under 10 mm high`);
  }
  // The method's line: each piece of its text on the first's line.
  const range = document.createRange();
  range.selectNodeContents(card.querySelector('.card-method'));
  const pieces = [...range.getClientRects()];
  if (pieces.some(piece => piece.top >= pieces[0].bottom)) faults.push('the method on more than one line');
  return faults;
}

// clang-format off
const LAID_OUT = [
  {what: 'the first example, named', texts: TYPICAL, entries: WEIGHED, names: NAMES, unit: 'mm'},
  {what: 'the longest lines: unstable, and a large nose weight', texts: TYPICAL,
    entries: {CG: '16', Mass: '100', At: '2', Target: '2'}, names: NAMES, unit: 'in'},
  {what: 'long names, wrapped in their places', texts: TYPICAL, entries: WEIGHED, unit: 'cm',
    names: {rocket: 'Kestrel '.repeat(12), flyer: 'Ada Fenwick of the Northern Rocketry Club '.repeat(2),
      motor: 'C6-5'.repeat(30)}},
  {what: 'a CP that is no number, and no fin to draw', texts: ['2.5', '1', '0', '20.6', '0', '3', '1.5', '15.5', '1.864'],
    entries: {CG: '13.5'}, names: {}},
];
// clang-format on

for (const row of LAID_OUT) {
  test(`the card laid out as printed is whole: ${row.what}`, async () => {
    const {page} = session;
    await calculate(page, row.texts);
    await typeEntries(page, row.entries);
    await typeCardNames(page, row.names);
    await page.check(`#unit-${row.unit ?? 'in'}`);
    const shown = await printCard(page);
    assert.equal(shown.problem, null);
    assert.deepEqual(await page.evaluate(cardFaults, MOST_MM), []);
    assert.deepEqual(await page.evaluate(layoutFaults), []);
  });
}

// ------------------------------------------------------------ the PDF

// What poppler reads of `pdf`: its pages, its paper, and its text, as
// lines and as one line.
function readPdf(pdf) {
  const folder = mkdtempSync(join(tmpdir(), 'skarvel-card-'));
  try {
    const file = join(folder, 'card.pdf');
    writeFileSync(file, pdf);
    const info = spawnSync('pdfinfo', [file], {encoding: 'utf8'});
    assert.equal(info.status, 0, info.stderr);
    const text = spawnSync('pdftotext', [file, '-'], {encoding: 'utf8'});
    assert.equal(text.status, 0, text.stderr);
    const size = /^Page size:\s+([\d.]+) x ([\d.]+) pts(?: \((\w+)\))?/m.exec(info.stdout);
    return {
      pages: Number(/^Pages:\s+(\d+)/m.exec(info.stdout)[1]),
      size: [Number(size[1]), Number(size[2])],
      paper: size[3],
      lines: text.stdout.split('\n'),
      text: text.stdout.replace(/\s+/g, ' '),
    };
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// Each paper in points, as Chromium gives it (A4 to its hundredth of an inch).
const PAPERS = {
  A4: {size: [595.92, 842.88], paper: 'A4'},
  Letter: {size: [612, 792], paper: 'letter'}
};

for (const format of Object.keys(PAPERS)) {
  test(`Chromium prints the card of the first example on one ${format} page, every text on it`, needs('pdf'),
      async () => {
        const {page} = session;
        await page.clock.setFixedTime(new Date(2025, 5, 14, 10, 30));
        await typicalOpened(page);
        await typeCardNames(page, NAMES);
        await page.check('#unit-in');
        await printCard(page);
        const printed = readPdf(await page.pdf({format}));
        assert.equal(printed.pages, 1);
        assert.equal(printed.paper, PAPERS[format].paper);
        printed.size.forEach((points, i) => assert.ok(Math.abs(points - PAPERS[format].size[i]) < 0.5, `${points}`));
        const {fields} = await programFor();
        const texts = [
          'Stability card',
          'Rocket Kestrel II',
          'Flyer Ada Fenwick',
          'Motor C6-5',
          'Date 2025-06-14',
          'Unit of lengths in',
          `Skarvel version ${process.env.SKARVEL_VERSION}`,
          ...fields.map(row => row.join(' ')),
          ...TYPICAL_FIGURES,
          'The rocket, to scale',
          'CG CP 1.28 calibers',
          'The CP\'s mark, a circle with a cross, at 14.750 from the nose tip.',
          'The fin, to scale',
        ];
        for (const text of texts) assert.ok(printed.text.includes(text), `${text}\nnot in\n${printed.text}`);
        // The method on a line of its own, whole.
        assert.ok(printed.lines.includes(METHOD), printed.lines.join('\n'));
      });
}

test('Chromium: the browser\'s own Print gives the fin before a result, the card after', needs('pdf'), async () => {
  const {page} = session;
  let printed = readPdf(await page.pdf({format: 'A4'}));
  assert.match(printed.text, /Choose the unit of your lengths to print the fin\./);
  assert.ok(!printed.text.includes('Stability card'));
  await calculate(page, TYPICAL);
  printed = readPdf(await page.pdf({format: 'Letter'}));
  assert.equal(printed.pages, 1);
  assert.ok(printed.text.includes(TYPICAL_FIGURES[0]), printed.text);
  assert.ok(!printed.text.includes('Scale bar'));
});

for (const format of Object.keys(PAPERS)) {
  test(`Chromium prints a sentence for a card too long for one ${format} page`, needs('pdf'), async () => {
    const {page} = session;
    await calculate(page, TYPICAL);
    await typeCardNames(page, {rocket: TOO_LONG});
    const printed = readPdf(await page.pdf({format}));
    assert.equal(printed.pages, 1);
    assert.match(printed.text, /The stability card would be \d+ mm long/);
    assert.ok(!printed.text.includes('Stability margin'));
  });
}
