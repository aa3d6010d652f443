// The case tables of the native tests (tests/data) through the checks'
// module: the same texts and the same bits.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {Program} from '../../web/program.mjs';

import {bytes, latin1, loadChecks, shows} from './module.mjs';

const table = (name) => JSON.parse(readFileSync(new URL(`../data/${name}`, import.meta.url), 'utf8'));
const cp = table('cp_cases.json');
const fields = table('field_cases.json');
const param = table('param_cases.json');
const margin = table('margin_cases.json');
const nose = table('nose_cases.json');
const weights = table('nose_weight_cases.json');
const working = table('working_cases.json');

const checks = await loadChecks();
const {program, page} = checks;

// What the tables' entries stand for (tests/support/case_data.h).
const words = {
  inf: Infinity,
  '-inf': -Infinity,
  nan: NaN
};
function number(value) {
  if (typeof value === 'number') return value;
  if (value === '-nan') return -NaN;
  if (!(value in words)) throw new Error(`no number: ${value}`);
  return words[value];
}
const float = (value) => Math.fround(number(value));
function tableText(value) {
  if (typeof value === 'string') return value;
  return value.map((part) => (typeof part === 'string' ? part : part.repeat.repeat(part.times))).join('');
}
const tableBytes = (value) => bytes(tableText(value));

const FINS = 'NumFins';
// The reals in file order.
const FILE_REALS = ['Cr', 'Ct', 'S', 'Theta', 'Radius', 'Xt', 'Zt', 'NoseCp'];

function setRocket(rocket) {
  checks.reset();
  for (const [name, value] of Object.entries(rocket)) checks.setField(name, number(value));
}
const field = (name) => checks.fieldValue(name);

test('ComputeCP result texts', () => {
  for (const c of cp.result_texts) {
    setRocket(c.rocket);
    assert.equal(program.calculate(), shows(c.shows), c.what);
    // The page's CP is the number the result words.
    assert.equal(checks.formatCPResult(program.cp()), shows(c.shows), c.what);
  }
});

test('FormatCPResult, and a length with the result\'s decimals', () => {
  for (const c of cp.format_cp_result) {
    assert.equal(checks.formatCPResult(number(c.cp)), shows(c.shows));
    assert.equal(program.lengthText(number(c.cp)), c.shows.trim(), c.what);
  }
});

test('Cosine', () => {
  for (const c of cp.cosine) assert.ok(Object.is(checks.cosine(number(c.x)), number(c.cos)), c.what);
});

test('the margin line of each rocket, from the CP of its record', () => {
  for (const c of margin.rockets) {
    setRocket(c.rocket);
    assert.equal(program.margin(tableText(c.cg)), c.line, c.what);
  }
});

// The calibers a margin line prints.
const MARGIN_CALIBERS = /^Stability margin: (-?[0-9.]+) calibers/;

test('the margin\'s calibers of each rocket, as its line prints them', () => {
  for (const c of margin.rockets) {
    setRocket(c.rocket);
    const printed = MARGIN_CALIBERS.exec(c.line);
    assert.equal(program.marginCalibers(tableText(c.cg)), printed ? printed[1] : null, c.what);
  }
});

test('the value an entry of its own is read as', () => {
  for (const c of margin.cg_entries) {
    const read = program.ownValue(tableText(c.text));
    const stored = c.stored === null || c.stored === 'no number' ? null : float(c.stored);
    assert.ok(Object.is(read, stored), `${JSON.stringify(c.text)}: ${read}`);
  }
});

test('FormatStabilityMargin of given CPs', () => {
  for (const c of margin.cps) {
    assert.equal(checks.formatStabilityMargin(number(c.cp), number(c.radius), tableText(c.cg)), c.line, c.what);
  }
});

test('the published fin term\'s result and margin of each rocket', () => {
  for (const c of cp.published) {
    setRocket(c.rocket);
    assert.deepEqual(program.published(tableText(c.cg)), {cp: shows(c.shows), margin: c.margin}, c.what);
  }
});

// The margin a line prints, read back.
const printedMargin = line => Number(MARGIN_CALIBERS.exec(line)[1]);

test('the nose weight of each case, and what each line that adds a weight promises', () => {
  for (const c of weights.cases) {
    setRocket(c.rocket);
    const entries = ['cg', 'mass', 'place', 'target'].map(name => (name in c ? tableText(c[name]) : ''));
    const weight = program.noseWeight(...entries);
    assert.equal(weight.line, c.line, c.what);
    if (!weight.weight) {
      assert.deepEqual([weight.cg, weight.margin, weight.mass], ['', '', ''], c.what);
      continue;
    }
    const [cg, mass, place, entered] = entries.map(text => program.ownValue(text));
    const cpValue = program.cp();
    const caliber = 2 * field('Radius');
    // The target as printed: two decimals of the float, which is not below 0.
    const target = Number(Math.fround(entered ?? 1).toFixed(2));
    const targetCG = cpValue - target * caliber;
    const added = Number(weight.weight);
    assert.ok(added >= (mass * (cg - targetCG)) / (targetCG - place), `${c.what}: rounded up`);
    const newCG = (mass * cg + added * place) / (mass + added);
    assert.ok((cpValue - newCG) / caliber >= target, `${c.what}: the weight as printed reaches the target`);
    assert.ok(Number(weight.cg) <= newCG, `${c.what}: the new CG is printed toward the nose`);
    assert.ok(printedMargin(program.margin(weight.cg)) >= target, `${c.what}: the new CG fed back reaches the target`);
  }
});

test('the working of each rocket: the steps, their formulas and their values', () => {
  const {layout} = working;
  for (const c of working.rows) {
    setRocket(c.rocket);
    const expected = [
      ...layout.steps.map((row, i) => [false, ...row, c.steps[i]]),
      ...layout.published.map((row, i) => [true, ...row, c.published[i]]),
    ];
    const steps = program.working().map(s => [s.published, s.step, s.quantity, s.formula, s.precision, s.value]);
    assert.deepEqual(steps, expected, c.what);
  }
});

test('the Nose Cp helper\'s text of each shape and length', () => {
  for (const c of nose.fills) {
    assert.equal(program.noseCp(c.shape, tableText(c.length)), c.text, `${c.what}: ${JSON.stringify(c.length)}`);
  }
});

test('FormatFieldText', () => {
  for (const c of fields.display) {
    const value = 'float' in c ? float(c.float) : number(c.double);
    assert.equal(checks.formatFieldText(value), c.text);
  }
});

test('the dialog reads a typed text into a real field', () => {
  for (const c of fields.stored_real) {
    for (const name of FILE_REALS) {
      program.storeField(name, tableText(c.text));
      assert.ok(Object.is(field(name), float(c.stored)), `${JSON.stringify(c.text)} in ${name}: ${field(name)}`);
    }
  }
});

test('ParseFieldText', () => {
  for (const c of fields.parse) {
    const value = checks.parseFieldText(tableText(c.text));
    assert.ok(Object.is(value, number(c.value)), `${JSON.stringify(c.text)}: ${value}`);
  }
});

test('a double stored as a real', () => {
  for (const c of fields.real_from_double) {
    checks.setField('Cr', number(c.value));
    assert.ok(Object.is(field('Cr'), float(c.stored)), c.what);
  }
});

test('the dialog reads a typed text into the fin count', () => {
  for (const c of fields.stored_fin_count) {
    program.storeField(FINS, tableText(c.text));
    assert.equal(field(FINS), c.stored, c.text);
  }
  for (const c of fields.fin_count_from_double) {
    checks.setField(FINS, number(c.value));
    assert.equal(field(FINS), c.stored, c.what);
  }
});

test('ParamFileText, and reading it back', () => {
  for (const c of param.file_texts) {
    setRocket(c.rocket);
    const written = program.fileBytes();
    assert.equal(latin1(written), tableText(c.text), c.what);
    if (!c.back) continue;
    checks.reset();
    program.readFile(written);
    for (const name of program.fields()) {
      assert.ok(Object.is(field(name), number(c.back[name] ?? 0)), `${c.what}: ${name}`);
    }
  }
});

test('one real written and read back', () => {
  for (const c of param.written_then_read_back) {
    setRocket({Zt: c.Zt});
    const written = program.fileBytes();
    assert.equal(latin1(written.subarray(54, written.length - 11)), tableText(c.text), c.what);
    checks.setField('Zt', 99);
    program.readFile(written);
    assert.ok(Object.is(field('Zt'), float(c.back)), c.what);
  }
});

test('a file longer than the buffer is read whole, as Open reads it', () => {
  setRocket({Cr: 10, Ct: 5, NumFins: 3});
  const written = latin1(program.fileBytes());
  // White space of any length comes before a field; the values lie beyond
  // the buffer's first size.
  const size = checks.bufferSize();
  const long = written.replace(/ /g, ' '.repeat(size));
  checks.reset();
  assert.deepEqual(program.readFile(bytes(long)), program.fields());
  assert.equal(latin1(program.fileBytes()), written);
  // The room the file took is given back.
  assert.equal(checks.bufferSize(), size);
});

// Reading starts from reals -101 to -108 in file order and a fin count of
// -109; null in a table: the value is kept.
for (const [group, cases] of Object.entries(param.read)) {
  test(`ReadParamText: ${group}`, () => {
    for (const c of cases) {
      checks.reset();
      FILE_REALS.forEach((name, position) => checks.setField(name, -101 - position));
      checks.setField(FINS, -109);
      const stored = program.readFile(tableBytes(c.text));
      const given = new Set(
          [...FILE_REALS.filter((_, position) => c.reals[position] !== null), ...(c.fins === null ? [] : [FINS])]);
      assert.deepEqual(stored, program.fields().filter((name) => given.has(name)), `${c.what}: the fields stored`);
      FILE_REALS.forEach((name, position) => {
        const want = c.reals[position] === null ? -101 - position : float(c.reals[position]);
        assert.ok(
            Object.is(field(name), want), `${c.what}: position ${position + 1} holds ${field(name)}, want ${want}`);
      });
      assert.equal(field(FINS), c.fins === null ? -109 : c.fins, `${c.what}: the fin count`);
    }
  });
}

const reading = table('reading_cases.json');

test('the page\'s texts reach the program a byte a character, one outside ASCII as "?"', () => {
  assert.deepEqual(Program.bytesOf('2.5 \u00e9\u200b\u{1f680}\ud800x\x7f'), bytes('2.5 ????x\x7f'));
});

test('what the reading takes of a field\'s text, and the note beside it', () => {
  const outsideAscii = program.text('note_outside_ascii') + program.text('note_separator');
  for (const c of reading.field_readings) {
    const text = tableText(c.text);
    const where = `${JSON.stringify(text)} in ${c.field}`;
    const stop = c.stop === 'character' ? c.at : -1;
    checks.setField(c.field, -7);
    assert.deepEqual(program.readingNote(c.field, text), {note: c.note, stop, replaced: null}, where);
    // From the page, the note leaves out the reason the page gives itself,
    // naming the character where the number stopped.
    const at = stop >= 0 ? Array.from(text)[stop].codePointAt(0) : 0;
    const replaced = at >= 0x80 ? at : null;
    const pageNote = c.note.replace(outsideAscii, '');
    assert.deepEqual(page.readingNote(c.field, text), {note: pageNote, stop, replaced}, where);
    // Noting stores nothing; Calculate stores what the note says was read.
    assert.equal(field(c.field), -7, where);
    program.storeField(c.field, text);
    const stored = c.stored ?? c.read;
    assert.ok(
        Object.is(field(c.field), c.field === FINS ? number(stored) : float(stored)), `${where}: ${field(c.field)}`);
  }
});

test('why a result is no finite number', () => {
  for (const c of reading.cp_causes) {
    setRocket(c.rocket);
    assert.equal(program.causeNote(), reading.cause_notes[c.cause], c.what);
  }
});
