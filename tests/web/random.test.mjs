// What the page shows is what the program computes, checked at random: a
// seeded run of a user's and a hostile sender's steps (links built of
// ordinary and hostile pieces, typed texts, Open of random bytes, New,
// Save, Calculate, Back and Forward, the page's own link), after each of
// which the fields, the margin's entries and the Nose Cp helper's, the
// result, margin, nose weight and published figures' lines, the out-of-date
// notes, the rocket's marks, the file's name and the bytes Save gives are
// what a model of the page makes of the same texts and files, and nothing
// reaches the console.
//
// The model is the program itself, the module the page embeds, run here
// with a text rule of its own and the page's few rules written again
// (Calculate stores all nine, Save those changed, Open reads onto the
// record, New clears it, a link fills the entries it names, a nose shape
// only when the helper lists it, and carries the helper's nose once a
// length is given, the nose weight's line is there once one of its entries
// holds a text): it holds the
// page's one record from step to step, as skarvel-cp, which starts all zero
// at each run and carries values only in 6-decimal files and 10-character
// texts, could not. Wherever the record is a file read onto zero and texts
// stored after it, the native skarvel-cp checks the page as well
// (NativeCheck), from those texts and that file only.
//
// A run is bounded in steps and in time. SKARVEL_RANDOM_SEED picks another
// seed, SKARVEL_RANDOM_STEPS and SKARVEL_RANDOM_SECONDS a longer run. A
// failure prints its seed and the shortest run of steps found to show it,
// by leaving steps out.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {promisify} from 'node:util';

import {instantiate, Program} from '../../web/program.mjs';

import {launch, openPage} from './browser.mjs';
import {lacks} from './engines.mjs';
import {latin1} from './module.mjs';
import {
  asRead,
  ENTRIES as MARGIN_ENTRIES,
  FIELDS,
  goTo,
  open,
  optionOf,
  PAGE_URL,
  save,
  STALE
} from './page_driver.mjs';

const SEED = Number(process.env.SKARVEL_RANDOM_SEED ?? 26);
const STEPS = Number(process.env.SKARVEL_RANDOM_STEPS ?? 400);
const SECONDS = Number(process.env.SKARVEL_RANDOM_SECONDS ?? 60);
// How long the search for a shorter run may take.
const SHRINK_SECONDS = 180;

// The entries a link and typing fill: the nine, the margin's (the CG and
// the nose weight's) by their link names, and the helper's nose shape and
// length; the elements of those that are typed.
const NOSE = ['NoseShape', 'NoseLength'];
const OF_RESULT = [...FIELDS, ...Object.keys(MARGIN_ENTRIES)];
const ENTRIES = [...OF_RESULT, ...NOSE];
const OF_ROCKET = [...FIELDS, 'CG', ...NOSE];
const TYPED_INTO = {
  ...MARGIN_ENTRIES,
  NoseLength: '#nose-length'
};
const FIN = ['Cr', 'Ct', 'S', 'Theta', 'Xt'];

// A small generator of its own (mulberry32): the same steps for a seed in
// every engine.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = n => Math.floor(next() * n);
  return {below, pick: list => list[below(list.length)]};
}

// What a link's texts are made of: numbers, the texts the program reads
// otherwise, invisible and look-alike characters (escaped, as a link
// carries them), long and malformed escapes.
const ESCAPED =
    ['\u3164', '\u115f', '\u2800', '\u200b', '\u202e', '\ufeff', '\uff11', '\u0301', '\u05d0', '\u{1d7cf}', 'é'].map(
        encodeURIComponent);
// clang-format off
const LINK_PIECES = [
  '2.5', '1', '2', '20.6', '0.488', '3', '1.5', '15.5', '1.864', '13.5', '14', '100', '-1.5', '0', '1e39', '-1e39',
  '12345678901', 'cone', 'tangent%20ogive', 'parabolic%20(K\'%20%3D%201)', 'Von%20Karman', 'ogive',
  '1.2346e%2B006', '1.%23INF', '%207', '2%2C5', 'abc', 'nan', 'l3.5', '.', '+', '%20', '%0A', '%09',
  ...ESCAPED, '%', '%zz', '%E0%A4%A', '%ED%A0%80', '%C0%AF', '%E2%80%8B'.repeat(3000), '9'.repeat(4000),
];
const LINK_KEYS = [...ENTRIES, ...ENTRIES, 'cg', 'Unknown', ''];
// How many shapes the helper lists: a typed shape is the one at a number.
const SHAPES = 6;
// What a user types: numbers, and the texts that the program reads otherwise.
const TYPED = [
  '2.5', '1', '2', '20.6', '0.488', '3', '1.5', '15.5', '1.864', '13.5', '14', '100', '100 g', '0', '-0', '-2.5', '3.9',
  '0.0001234', '1e39', '1e-30', '3.4e38', '12345678901', '1.2346e+006', '-5.3922e+008', '1.#INF', '2,5', '13.5 mm',
  'abc', 'nan', 'l3.5', '', ' ', '  7', '2d1', '.', 'é5', '\u200b2.5', '2π', '1 000',
];
const FILE_NUMBERS = ['2.5', '1', '2', '20.6', '0.488', '1.5', '15.5', '1.864', '3', '1234567', '1e39', '-539220000',
  '1e-7', '0.1', '-3', 'x', '1.5e', '..', '+'];
const FILE_NAMES = ['rocket.cpf', 'z.cpf', 'Big one.cpf', 'a.CPF'];
// clang-format on

// The steps of a run, as data: each can be printed and replayed.
function makeSteps(seed, count) {
  const random = generator(seed);
  const steps = [];
  const kinds = [
    'link', 'link', 'link', 'type', 'type', 'type', 'type', 'calculate', 'calculate', 'save', 'save', 'open', 'open',
    'new', 'back', 'back', 'forward', 'ownLink'
  ];
  for (let i = 0; i < count; ++i) {
    const kind = random.pick(kinds);
    if (kind === 'link') {
      const pairs = [];
      for (let n = 1 + random.below(5); n > 0; --n) {
        const key = random.pick(LINK_KEYS);
        let text = '';
        for (let m = 1 + random.below(3); m > 0; --m) text += random.pick(LINK_PIECES);
        pairs.push(random.below(10) ? `${key}=${text}` : key);
      }
      // A name the page does not know: every link is another place in the history.
      steps.push({kind, fragment: `#${[...pairs, `step=${i}`].join('&')}`});
    } else if (kind === 'type') {
      const entry = random.below(ENTRIES.length);
      steps.push(ENTRIES[entry] === 'NoseShape' ? {kind, entry, shape: random.below(SHAPES)} :
                                                  {kind, entry, text: random.pick(TYPED)});
    } else if (kind === 'open') {
      steps.push({kind, name: random.pick(FILE_NAMES), bytes: randomFile(random)});
    } else {
      steps.push({kind});
    }
  }
  return steps;
}

// A file's bytes: numbers and separators, random bytes, or a file of numbers
// in UTF-16.
function randomFile(random) {
  const numbers = () => {
    const parts = [];
    for (let n = random.below(11); n > 0; --n)
      parts.push(random.pick(FILE_NUMBERS), random.pick([' ', '  ', '\r\n', '\t']));
    return Buffer.from(parts.join(''), 'latin1');
  };
  const kind = random.below(4);
  if (kind === 0) return [...Array.from({length: random.below(40)}, () => random.below(256))];
  if (kind === 1) return [...Buffer.from(numbers().toString('latin1'), 'utf16le')];
  return [...numbers()];
}

// The page as its rules say it behaves, on the program: the texts its
// entries show, the record, what it shows of the result, the file's name,
// and its history of fragments.
class Model {
  static async start() {
    return new Model(new TextProgram(await instantiate(readFileSync(process.env.SKARVEL_MODULE))));
  }

  constructor(program) {
    this.program = program;
    this.shapes = program.noseShapes().map(shape => shape.name);
    this.texts = Array(ENTRIES.length).fill('');
    this.texts[ENTRIES.indexOf('NoseShape')] = this.shapes[0];
    this.fill();
    this.forgetAnswer();
    this.fileName = null;
    this.history = [''];
    this.at = 0;
  }

  // The fields show the record; the margin's entries keep their texts.
  fill() {
    FIELDS.forEach((name, i) => {
      this.texts[i] = this.program.fieldText(name);
    });
    this.shown = [...this.texts];
  }

  forgetAnswer() {
    this.answer = {result: '', margin: '', weight: '', publishedCp: '', publishedMargin: '', publishedNote: false};
    this.marks = {cp: null, cg: null};
    this.answered = false;
  }

  showStored() {
    this.shown = [...this.texts];
    const [cg, mass, place, target] = this.texts.slice(FIELDS.length);
    const mark = this.program.text('published_mark');
    const result = this.program.calculate();
    const published = this.program.published(cg);
    const weighed = [mass, place, target].some(text => text !== '');
    this.answer = {
      result,
      margin: this.program.margin(cg),
      weight: weighed ? this.program.noseWeight(cg, mass, place, target).line : '',
      publishedCp: mark + published.cp,
      publishedMargin: mark + published.margin,
      publishedNote: true,
    };
    this.marks = {cp: this.program.cp(), cg: this.program.ownValue(cg)};
    this.answered = true;
  }

  calculate() {
    FIELDS.forEach((name, i) => this.program.storeField(name, this.texts[i]));
    this.showStored();
  }

  save() {
    FIELDS.forEach((name, i) => {
      if (this.texts[i] !== this.shown[i]) this.program.storeField(name, this.texts[i]);
    });
    this.showStored();
    return {name: this.fileName ?? 'rocket.cpf', bytes: latin1(this.program.fileBytes())};
  }

  open(name, bytes) {
    this.program.readFile(Uint8Array.from(bytes));
    this.fileName = name;
    this.fill();
    this.forgetAnswer();
  }

  clear() {
    this.program.clear();
    this.fill();
    this.forgetAnswer();
    this.fileName = null;
  }

  // A fragment the page has gone to, as the browser holds it.
  follow(hash) {
    let filled = false;
    let other = false;
    for (const [i, text] of linkFills(hash, this.shapes)) {
      const shows = asRead(text).replace(/[\r\n]/g, '');
      other ||= shows !== this.texts[i];
      this.texts[i] = shows;
      filled = true;
    }
    if (other) this.fileName = null;
    if (filled) this.calculate();
  }

  // Where Back, Forward and a link lead, or null where they cannot go.
  next(kind) {
    if (kind === 'back') return this.at > 0 ? this.at - 1 : null;
    if (kind === 'forward') return this.at + 1 < this.history.length ? this.at + 1 : null;
    return null;
  }

  push(hash) {
    this.history.splice(this.at + 1, Infinity, hash);
    this.at += 1;
  }

  // The link the page offers: the texts of the nine and the margin's
  // entries, each escaped, and the nose's two once a length is given.
  ownLink() {
    const given = this.texts[ENTRIES.indexOf('NoseLength')] !== '';
    const carried = ENTRIES.filter(name => given || !NOSE.includes(name));
    return `#${carried.map(name => `${name}=${encodeURIComponent(this.texts[ENTRIES.indexOf(name)])}`).join('&')}`;
  }

  // What the page should show now; the rocket's marks where `drawn` (the
  // page drew the rocket, which its CP's mark shows).
  expected(drawn) {
    const changed = names =>
        this.answered && names.some(name => this.texts[ENTRIES.indexOf(name)] !== this.shown[ENTRIES.indexOf(name)]);
    return {
      texts: [...this.texts],
      ...this.answer,
      stale: changed(OF_RESULT) ? STALE : '',
      finStale: changed(FIN) ? STALE : '',
      rocketStale: changed(OF_ROCKET) ? STALE : '',
      workingStale: changed(FIELDS) ? STALE : '',
      // Marks where the numbers say: the CP's, and the CG's for a CG that
      // is a finite number.
      marks: drawn ? {cp: this.marks.cp, cg: Number.isFinite(this.marks.cg) ? this.marks.cg : null} :
                     {cp: null, cg: null},
      file: this.fileName,
    };
  }
}

// The program with the rule of text to bytes written here again: a
// character outside ASCII is the "?" the program reads.
class TextProgram extends Program {
  static bytesOf(text) {
    return Uint8Array.from(asRead(text), c => c.charCodeAt(0));
  }
}

// A fragment's pairs of a name and a text, in order; a text that is no
// well-formed escape is none.
function fragmentPairs(hash) {
  return hash.replace(/^#/, '').split('&').filter(pair => pair.includes('=')).flatMap(pair => {
    const [name, ...text] = pair.split('=');
    try {
      return [[name, decodeURIComponent(text.join('='))]];
    } catch {
      return [];
    }
  });
}

// The entries a fragment fills, each by its place in ENTRIES with its
// text: a shape the helper does not list fills nothing.
function linkFills(hash, shapes) {
  return fragmentPairs(hash).flatMap(([name, text]) => {
    const i = ENTRIES.indexOf(name);
    return i < 0 || (name === 'NoseShape' && !shapes.includes(text)) ? [] : [[i, text]];
  });
}

// What the page shows, and where its history stands.
function shownBy(page) {
  return page.evaluate(() => {
    const text = id => document.getElementById(id).textContent;
    const status = text('file-status');
    const entries = ['nose-shape', 'nose-length'].map(id => document.getElementById(id));
    // Each mark's centre in the user's units.
    const svg = document.getElementById('rocket-drawing');
    const mark = name => {
      const ring = svg.querySelector(`.${name}-mark circle`);
      return ring ? Number(ring.getAttribute('cx')) * Number(svg.dataset.unit) : null;
    };
    return {
      texts: [...document.querySelectorAll('#fields input, #cg-row input'), ...entries].map(input => input.value),
      result: text('result-text'),
      margin: text('margin-text'),
      weight: text('weight-text'),
      publishedCp: text('published-cp'),
      publishedMargin: text('published-margin'),
      publishedNote: !document.getElementById('published-note').hidden,
      stale: text('result-stale'),
      finStale: text('fin-stale'),
      rocketStale: text('rocket-stale'),
      workingStale: text('working-stale'),
      marks: {cp: mark('cp'), cg: mark('cg')},
      status,
      hash: location.hash,
    };
  });
}

// Takes one step on the page and in the model; answers what the page then
// shows and what it should, and the file Save gave with the one it should.
async function takeStep(page, model, step) {
  let saved = null;
  switch (step.kind) {
    case 'link':
    case 'ownLink': {
      const hash = step.kind === 'link' ? step.fragment : model.ownLink();
      const before = model.history[model.at];
      if (step.kind === 'ownLink' && hash === before) break;
      assert.equal(await goTo(page, step.kind === 'link' ? hash : 'link'), true, 'the page did not take the fragment');
      const now = (await shownBy(page)).hash;
      model.push(now);
      model.follow(now);
      break;
    }
    case 'back':
    case 'forward': {
      const to = model.next(step.kind);
      if (to === null) break;
      assert.equal(await goTo(page, step.kind), true, `${step.kind} did not change the fragment`);
      model.at = to;
      model.follow(model.history[to]);
      break;
    }
    case 'type': {
      const name = ENTRIES[step.entry];
      if (NOSE.includes(name) && !(await page.$eval('#nose-helper', details => details.open))) {
        await page.click('#nose-helper-summary');
      }
      if (name === 'NoseShape') {
        const shape = model.shapes[step.shape];
        await page.selectOption('#nose-shape', shape);
        model.texts[step.entry] = shape;
        break;
      }
      await page.fill(TYPED_INTO[name] ?? `#field-${step.entry}`, step.text);
      model.texts[step.entry] = step.text;
      break;
    }
    case 'calculate':
      await page.click('#calculate');
      model.calculate();
      break;
    case 'save': {
      const file = await save(page);
      saved = {got: {name: file.name, bytes: file.bytes.toString('latin1')}, want: model.save()};
      break;
    }
    case 'open':
      await open(page, step.name, Buffer.from(step.bytes));
      model.open(step.name, step.bytes);
      break;
    case 'new':
      await page.click('#new');
      await page.click('#yes');
      // The box closes, and its answer comes a task later.
      await page.waitForFunction(() => !document.getElementById('question').open);
      await page.evaluate(() => new Promise(resolve => setTimeout(resolve, 0)));
      model.clear();
      break;
  }
  const {status, hash, ...shows} = await shownBy(page);
  const expected = model.expected(shows.marks.cp !== null);
  // The file's name: Open's line says it, and only while the rocket is the file's.
  const file = expected.file;
  const got = {
    ...shows,
    file: status === '' ? null :
        file !== null && status.startsWith(`Opened ${file}:`) ? file :
                                                                status
  };
  return {got, want: expected, saved};
}

// skarvel-cp, the native program, as a second check beside the model. It is
// given only the texts the page shows and the files it opens, and starts all
// zero at each run: it says what the page must show wherever the record is
// a file read onto zero with texts stored after it, as its FILE and --set.
// - Calculate stores all nine from their texts: the result's lines (the
//   CP, the margin, the nose weight's, the published figures') are
//   skarvel-cp's --cg, --mass, --at, --target and --published for the same
//   texts, each as the program's bytes.
// - Save stores the fields changed since the page last showed the record:
//   where the record is known so (at start, after a Calculate, after Open of
//   a file that gives all nine or onto the all-zero record), its lines are
//   skarvel-cp's, and its bytes those of --save.
// - Open reads the file's first numbers in its order and keeps the rest: the
//   fields show, of each, what --show shows of the file or what they showed
//   of the record before, where that is known; else only a file that gives
//   all nine says what they show.
// The fields keep their texts at Calculate, as typed: --show has nothing to
// say there.
const runProgram = promisify(execFile);
// The order of the nine in a .cpf (file/include/param_text.h).
const FILE_ORDER = ['Cr', 'Ct', 'S', 'Theta', 'Radius', 'Xt', 'Zt', 'NoseCp', 'NumFins'];
const ZERO = '0.';
// The nose weight's entries and skarvel-cp's options for them.
const WEIGHT = ['Mass', 'At', 'Target'].map(name => [name, optionOf(name)]);

// The native program from the environment, and a folder for its files; null
// where the build was told to go without it. Fails where it is missing.
function nativeProgram() {
  const program = process.env.SKARVEL_CP_PROGRAM;
  if (program === '') {
    console.log('skarvel-cp: not checked against, as SKARVEL_NATIVE_BUILD_DIR is empty');
    return null;
  }
  assert.ok(program !== undefined,
      'SKARVEL_CP_PROGRAM names no skarvel-cp: run this through ctest, or give it the native build\'s cli/skarvel-cp');
  assert.ok(existsSync(program), [
    `There is no skarvel-cp at ${program}: build the native program first,`,
    '  cmake --preset default && cmake --build --preset default -j 6',
    'or configure this build with -DSKARVEL_NATIVE_BUILD_DIR=<a native build> (empty: no check against skarvel-cp).',
  ].join('\n'));
  return {program, folder: mkdtempSync(join(tmpdir(), 'skarvel-random-'))};
}

// A long argument, shortened for a message.
const shortened = arg => (arg.length > 64 ? `${arg.slice(0, 48)}... (${arg.length} characters)` : arg);
const nine = texts => texts.slice(0, FIELDS.length);
const byName = texts => Object.fromEntries(FIELDS.map((name, i) => [name, texts[i]]));

// One run's check against skarvel-cp, step after step.
class NativeCheck {
  // `shapes`: the nose shapes the helper lists, which a link may name.
  constructor({program, folder}, shapes) {
    this.program = program;
    this.shapes = shapes;
    this.opened = join(folder, 'opened.cpf');
    this.source = join(folder, 'source.cpf');
    this.saved = join(folder, 'saved.cpf');
    // What is known of the record: a file read onto zero (or none) and the
    // texts stored after it by field ({file, texts}), what the fields showed
    // of it ({shows}), or nothing (null).
    this.record = {file: null, texts: {}};
    // The nine texts the page last showed the record with.
    this.shown = Array(FIELDS.length).fill(ZERO);
    // The fragment the page stands at.
    this.hash = '';
    // How many steps it checked, of each kind.
    this.checked = {results: 0, saves: 0, opens: 0};
  }

  async run(args) {
    return {args, out: (await runProgram(this.program, args, {encoding: 'latin1'})).stdout};
  }

  // skarvel-cp's arguments for the record {file, texts}, each text as the program's bytes.
  recordArgs({file, texts}) {
    if (file) writeFileSync(this.source, file);
    const settings = Object.entries(texts).flatMap(([name, text]) => ['--set', `${name}=${asRead(text)}`]);
    return [...(file ? [this.source] : []), ...settings];
  }

  // The nine texts of --show.
  async shows(args) {
    const ran = await this.run([...args, '--show']);
    return {...ran, texts: ran.out.split('\n').slice(0, FIELDS.length).map(line => line.slice(line.indexOf('\t') + 1))};
  }

  // What the fields show of the record known.
  async recordShows() {
    if (!this.record) return null;
    return this.record.shows ?? (await this.shows(this.recordArgs(this.record))).texts;
  }

  // Fails, with skarvel-cp's command, where it says otherwise than the page.
  static same(page, {args, out}, what, where = 'the page shows') {
    if (page === out) return;
    NativeCheck.differs(args, `gives ${what} ${JSON.stringify(out)}`, `${where} ${JSON.stringify(page)}`);
  }

  static differs(args, says, where) {
    assert.fail([
      `skarvel-cp ${args.map(arg => JSON.stringify(shortened(arg))).join(' ')}`, `  ${says}`, `  where ${where}`
    ].join('\n'));
  }

  // The page's lines of the result for the record known and the margin's
  // entries (the nose weight's line once one of its entries holds a text,
  // as skarvel-cp prints it once one is given); with `file`, the bytes Save
  // gave, which --save must give too.
  async checkLines(got, file) {
    const entry = name => got.texts[ENTRIES.indexOf(name)];
    const weighed = WEIGHT.some(([name]) => entry(name) !== '');
    const args = [...this.recordArgs(this.record), '--cg', asRead(entry('CG')), '--published'];
    if (weighed) args.push(...WEIGHT.flatMap(([name, option]) => [option, asRead(entry(name))]));
    if (file) args.push('--save', this.saved);
    ++this.checked[file ? 'saves' : 'results'];
    const ran = await this.run(args);
    // The page shows the closing sentence on the published figures, skarvel-cp's last line, as a paragraph of its own.
    const out = ran.out.slice(0, ran.out.lastIndexOf('\n', ran.out.length - 2) + 1);
    const lines = [got.result, got.margin, ...(weighed ? [got.weight] : []), got.publishedCp, got.publishedMargin];
    NativeCheck.same(`${lines.join('\n')}\n`, {args, out}, 'the lines');
    if (file) NativeCheck.same(file.bytes, {args, out: readFileSync(this.saved, 'latin1')}, 'the file', 'Save gives');
  }

  // The fields after Open of `bytes` (the page saying it read all nine, or
  // not: `whole`), where the record or the file says what they show; then
  // what is known of the record.
  async checkOpened(got, bytes, whole) {
    writeFileSync(this.opened, Buffer.from(bytes));
    const file = await this.shows([this.opened]);
    const before = await this.recordShows();
    // Past the last number other than zero, each further may have been read
    // as zero or not at all; a file that gives all nine leaves nothing.
    const read = 1 + FILE_ORDER.findLastIndex(name => file.texts[FIELDS.indexOf(name)] !== ZERO);
    const counts = whole || read === FILE_ORDER.length ? [FILE_ORDER.length] :
        before ? Array.from({length: 1 + FILE_ORDER.length - read}, (_, k) => read + k) :
                 [];
    if (!counts.length) return null;
    ++this.checked.opens;
    const shown = nine(got.texts);
    const after = count => FIELDS.map((name, i) => (FILE_ORDER.indexOf(name) < count ? file.texts[i] : before[i]));
    if (!counts.some(count => after(count).every((text, i) => text === shown[i]))) {
      const kept =
          counts[0] < FILE_ORDER.length ? `, the rest kept as the fields showed them: ${JSON.stringify(before)}` : '';
      NativeCheck.differs(file.args,
          `shows ${JSON.stringify(file.texts)} (the first ${counts.join(' or ')} in the file's order read)${kept}`,
          `the page shows ${JSON.stringify(shown)}`);
    }
    // All nine read, or read onto the all-zero record as skarvel-cp reads it.
    const zero = this.record?.file === null && Object.values(this.record.texts).every(text => text === '0');
    return counts.length === 1 || zero ? {file: Buffer.from(bytes), texts: {}} : {shows: shown};
  }

  // After `step`, which made the page show `got` (and Save give `saved`).
  async after(page, step, got, saved) {
    const stored = () => {
      this.record = {file: null, texts: byName(got.texts)};
      this.shown = nine(got.texts);
      return this.checkLines(got);
    };
    switch (step.kind) {
      case 'calculate': return stored();
      case 'link':
      case 'ownLink':
      case 'back':
      case 'forward': {
        // The page calculates at a fragment that names an entry.
        const hash = await page.evaluate(() => location.hash);
        const went = hash !== this.hash;
        this.hash = hash;
        if (went && linkFills(hash, this.shapes).length) return stored();
        return;
      }
      case 'save': {
        const changed = FIELDS.filter((_, i) => got.texts[i] !== this.shown[i]);
        this.shown = nine(got.texts);
        if (!this.record?.texts) {
          if (changed.length) this.record = null;
          return;
        }
        Object.assign(
            this.record.texts, Object.fromEntries(changed.map(name => [name, got.texts[FIELDS.indexOf(name)]])));
        return this.checkLines(got, saved.got);
      }
      case 'open': {
        const status = await page.evaluate(() => document.getElementById('file-status').textContent);
        const whole = status.startsWith(`Opened ${step.name}: all 9 numbers read.`);
        return this.filled(got, await this.checkOpened(got, step.bytes, whole));
      }
      case 'new': return this.filled(got, NativeCheck.cleared(this.record));
    }
  }

  // After Open and New, which show the record in the fields.
  filled(got, record) {
    this.record = record;
    this.shown = nine(got.texts);
  }

  // The record after New, which keeps the fin count and clears the rest.
  static cleared(record) {
    if (record?.shows) return {shows: record.shows.map((text, i) => (FIELDS[i] === 'NumFins' ? text : ZERO))};
    const zeros = Object.fromEntries(FIELDS.filter(name => name !== 'NumFins').map(name => [name, '0']));
    return record && {file: record.file, texts: {...record.texts, ...zeros}};
  }
}

// Takes the steps one after another on `page`, from the start, while time
// is left before `deadline`; answers how many it took, how many skarvel-cp
// checked, and where and how the page first differed from the model or from
// skarvel-cp (`native`, where given) or wrote to the console, or null.
async function takeSteps(page, problems, steps, {deadline = Infinity, native = null} = {}) {
  const model = await Model.start();
  const check = native && new NativeCheck(native, model.shapes);
  const answer = (taken, failure = null) => ({taken, checked: check?.checked, failure});
  for (const [i, step] of steps.entries()) {
    if (Date.now() > deadline) return answer(i);
    try {
      const {got, want, saved} = await takeStep(page, model, step);
      // Both checks, each saying what it found.
      const found = [];
      try {
        assert.deepEqual(got, want);
        if (saved) assert.deepEqual(saved.got, saved.want);
      } catch (error) {
        found.push(`The model: ${error.message}`);
      }
      try {
        await check?.after(page, step, got, saved);
      } catch (error) {
        found.push(`skarvel-cp: ${error.message}`);
      }
      assert.ok(!found.length, found.join('\n'));
      if (!lacks('console')) assert.deepEqual(problems, []);
    } catch (error) {
      return answer(i + 1, {at: i, message: error.message});
    }
  }
  return answer(steps.length);
}

// The steps on a fresh page.
async function run(context, steps, options) {
  const {page, problems} = await openPage(context, PAGE_URL);
  try {
    return await takeSteps(page, problems, steps, options);
  } finally {
    await page.close();
  }
}

// Leaves steps out, one at a time from the last but one, while the run
// still fails; answers the shortest run found.
async function shrink(context, steps, failure, native) {
  let shortest = steps.slice(0, failure.at + 1);
  let found = failure;
  const deadline = Date.now() + SHRINK_SECONDS * 1000;
  for (let changed = true; changed && Date.now() < deadline;) {
    changed = false;
    for (let i = shortest.length - 2; i >= 0 && Date.now() < deadline; --i) {
      const candidate = shortest.filter((_, j) => j !== i);
      const again = (await run(context, candidate, {native})).failure;
      if (again) {
        shortest = candidate.slice(0, again.at + 1);
        found = again;
        changed = true;
        i = Math.min(i, shortest.length - 1);
      }
    }
  }
  return {steps: shortest, failure: found};
}

const shownStep = step =>
    JSON.stringify(step.kind === 'open' ? {...step, bytes: Buffer.from(step.bytes).toString('hex')} : step);

// A failure's report, short enough to reach the test runner whole: node 20's
// runner, told to exit once the tests have ended (--test-force-exit), hangs
// on a report of some 64 KiB, and a link's texts alone may be longer. A
// character outside printable ASCII is written as its JSON escape, and a
// piece repeated ten times or more once, with its count: {3000 x %E2%80%8B}.
const REPORT_LIMIT = 16000;
function reported(lines) {
  const text = lines.join('\n')
                   .replace(/[^\n\x20-\x7e]/g, c => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`)
                   .replace(/(.{1,16}?)\1{9,}/g, (run, piece) => `{${run.length / piece.length} x ${piece}}`);
  return text.length > REPORT_LIMIT ? `${text.slice(0, REPORT_LIMIT)}... (${text.length - REPORT_LIMIT} more)` : text;
}

test(`seed ${SEED}: what the page shows is what the program computes, step after step`, async () => {
  const native = nativeProgram();
  const browser = await launch();
  try {
    const all = makeSteps(SEED, STEPS);
    const started = Date.now();
    const {taken, checked, failure} = await run(browser.context, all, {deadline: started + SECONDS * 1000, native});
    console.log(`seed ${SEED}: ${taken} of ${all.length} steps in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    if (checked) {
      console.log(`skarvel-cp checked ${checked.results} results, ${checked.saves} saves and ${checked.opens} opens`);
    }
    if (!failure) return;
    const shortest = await shrink(browser.context, all, failure, native);
    assert.fail(reported([
      `seed ${SEED} (SKARVEL_RANDOM_SEED=${SEED}): the page differs at step ${failure.at + 1}.`,
      `The shortest run found, ${shortest.steps.length} ${shortest.steps.length === 1 ? 'step' : 'steps'}:`,
      ...shortest.steps.map((step, i) => `  ${i + 1}. ${shownStep(step)}`),
      shortest.failure.message,
    ]));
  } finally {
    await browser.close();
    if (native) rmSync(native.folder, {recursive: true, force: true});
  }
});
