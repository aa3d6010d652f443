// The case tables of the native tests (tests/data) through the module: the
// same texts and the same bits.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { load } from './module.mjs';

const table = (name) => JSON.parse(readFileSync(new URL(`../data/${name}`, import.meta.url), 'utf8'));
const cp = table('cp_cases.json');
const fields = table('field_cases.json');
const param = table('param_cases.json');

const { exports: m, put, text } = load(process.env.SKARVEL_MODULE);

// What the tables' entries stand for (tests/support/case_data.h).
const words = { inf: Infinity, '-inf': -Infinity, nan: NaN };
function number(value) {
  if (typeof value === 'number') return value;
  if (value === '-nan') return -NaN;
  if (!(value in words)) throw new Error(`no number: ${value}`);
  return words[value];
}
const float = (value) => Math.fround(number(value));
function bytes(value) {
  if (typeof value === 'string') return value;
  return value.map((part) => (typeof part === 'string' ? part : part.repeat.repeat(part.times))).join('');
}

const names = Array.from({ length: m.skarvel_field_count() }, (_, i) => text(m.skarvel_field_name(i)));
const index = (name) => {
  const i = names.indexOf(name);
  if (i < 0) throw new Error(`no field ${name}`);
  return i;
};
const FINS = index('NumFins');
// The reals in file order: Cr Ct S Theta Radius Xt Zt NoseCp.
const FILE_REALS = ['Cr', 'Ct', 'S', 'Theta', 'Radius', 'Xt', 'Zt', 'NoseCp'].map(index);

function setRocket(rocket) {
  m.skarvel_reset();
  for (const [name, value] of Object.entries(rocket)) m.skarvel_set_field(index(name), number(value));
}
const field = (i) => m.skarvel_field_value(i);
const shows = (number) => `${number} units from the tip of the nose.`;

test('ComputeCP result texts', () => {
  for (const c of cp.result_texts) {
    setRocket(c.rocket);
    assert.equal(text(m.skarvel_calculate()), shows(c.shows), c.what);
  }
});

test('FormatCPResult', () => {
  for (const c of cp.format_cp_result) assert.equal(text(m.skarvel_format_cp_result(number(c.cp))), shows(c.shows));
});

test('Cosine', () => {
  for (const c of cp.cosine) assert.ok(Object.is(m.skarvel_cosine(number(c.x)), number(c.cos)), c.what);
});

test('FormatFieldText', () => {
  for (const c of fields.display) {
    const value = 'float' in c ? float(c.float) : number(c.double);
    assert.equal(text(m.skarvel_format_field_text(value)), c.text);
  }
});

test('the dialog reads a typed text into a real field', () => {
  for (const c of fields.stored_real) {
    for (const i of FILE_REALS) {
      m.skarvel_store_field(i, put(bytes(c.text)));
      assert.ok(Object.is(field(i), float(c.stored)), `${JSON.stringify(c.text)} in ${names[i]}: ${field(i)}`);
    }
  }
});

test('ParseFieldText', () => {
  for (const c of fields.parse) {
    const value = m.skarvel_parse_field_text(put(bytes(c.text)));
    assert.ok(Object.is(value, number(c.value)), `${JSON.stringify(c.text)}: ${value}`);
  }
});

test('a double stored as a real', () => {
  for (const c of fields.real_from_double) {
    m.skarvel_set_field(0, number(c.value));
    assert.ok(Object.is(field(0), float(c.stored)), c.what);
  }
});

test('the dialog reads a typed text into the fin count', () => {
  for (const c of fields.stored_fin_count) {
    m.skarvel_store_field(FINS, put(bytes(c.text)));
    assert.equal(field(FINS), c.stored, c.text);
  }
  for (const c of fields.fin_count_from_double) {
    m.skarvel_set_field(FINS, number(c.value));
    assert.equal(field(FINS), c.stored, c.what);
  }
});

test('ParamFileText, and reading it back', () => {
  for (const c of param.file_texts) {
    setRocket(c.rocket);
    const written = text(m.skarvel_file_text());
    assert.equal(written, bytes(c.text), c.what);
    if (!c.back) continue;
    m.skarvel_reset();
    m.skarvel_read_file(put(written));
    names.forEach((name, i) => assert.ok(Object.is(field(i), number(c.back[name] ?? 0)), `${c.what}: ${name}`));
  }
});

test('one real written and read back', () => {
  const zt = index('Zt');
  for (const c of param.written_then_read_back) {
    setRocket({ Zt: c.Zt });
    const written = text(m.skarvel_file_text());
    assert.equal(written.slice(54, written.length - 11), bytes(c.text), c.what);
    m.skarvel_set_field(zt, 99);
    m.skarvel_read_file(put(written));
    assert.ok(Object.is(field(zt), float(c.back)), c.what);
  }
});

test('a file longer than the buffer is read whole, as Open reads it', () => {
  setRocket({ Cr: 10, Ct: 5, NumFins: 3 });
  const written = text(m.skarvel_file_text());
  const size = m.skarvel_buffer_size();
  // White space of any length comes before a field; the values lie beyond
  // the buffer's first size.
  const long = written.replace(/ /g, ' '.repeat(size));
  m.skarvel_reset();
  m.skarvel_read_file(put(long));
  assert.equal(text(m.skarvel_file_text()), written);
});

// Reading starts from reals -101 to -108 in file order and a fin count of
// -109; null in a table: the value is kept.
for (const [group, cases] of Object.entries(param.read)) {
  test(`ReadParamText: ${group}`, () => {
    for (const c of cases) {
      m.skarvel_reset();
      FILE_REALS.forEach((i, position) => m.skarvel_set_field(i, -101 - position));
      m.skarvel_set_field(FINS, -109);
      m.skarvel_read_file(put(bytes(c.text)));
      FILE_REALS.forEach((i, position) => {
        const want = c.reals[position] === null ? -101 - position : float(c.reals[position]);
        assert.ok(Object.is(field(i), want), `${c.what}: position ${position + 1} holds ${field(i)}, want ${want}`);
      });
      assert.equal(field(FINS), c.fins === null ? -109 : c.fins, `${c.what}: the fin count`);
    }
  });
}
