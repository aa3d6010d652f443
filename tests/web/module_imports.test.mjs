// The module runs in a page with nothing but WebAssembly: it imports nothing
// and exports what the page calls.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const bytes = readFileSync(process.env.SKARVEL_MODULE);
const module = new WebAssembly.Module(bytes);

test('imports nothing', () => {
  assert.deepEqual(WebAssembly.Module.imports(module), []);
});

test('exports the page interface', () => {
  const exported = new Map(WebAssembly.Module.exports(module).map((e) => [e.name, e.kind]));
  const functions = [
    '_initialize', 'skarvel_buffer', 'skarvel_buffer_size', 'skarvel_buffer_reserve', 'skarvel_reset', 'skarvel_new',
    'skarvel_store_field', 'skarvel_field_text', 'skarvel_calculate', 'skarvel_compute_cp',
    'skarvel_file_text', 'skarvel_read_file', 'skarvel_field_count', 'skarvel_field_label',
    'skarvel_field_name', 'skarvel_text', 'skarvel_cosine',
  ];
  for (const name of functions) assert.equal(exported.get(name), 'function', name);
  assert.equal(exported.get('memory'), 'memory');
});

test('instantiates without imports and starts from a zero record', () => {
  const { exports } = new WebAssembly.Instance(module, {});
  exports._initialize();
  assert.ok(exports.skarvel_buffer_size() >= 4096);
  assert.equal(exports.skarvel_field_count(), 9);
  const text = (length) => new TextDecoder().decode(new Uint8Array(exports.memory.buffer, exports.skarvel_buffer(), length));
  for (let i = 0; i < 9; ++i) assert.equal(text(exports.skarvel_field_text(i)), '0.');
  assert.equal(text(exports.skarvel_calculate()), '  nan units from the tip of the nose.');
});
