// The web edition's modules under node, through the page's own wrapper
// (web/program.mjs).
import {readFileSync} from 'node:fs';

import {instantiate, loadProgram, ModuleBuffer, Program} from '../../web/program.mjs';

export function bytes(text) {
  return Uint8Array.from(text, c => {
    const code = c.charCodeAt(0);
    if (code > 0xff) throw new RangeError(`character ${code} is no byte`);
    return code;
  });
}

export function latin1(bytes) {
  return Buffer.from(bytes).toString('latin1');
}

// The program as the checks call it: texts go in as bytes 0..255, each the
// character of the same code, so that any byte a file or a field may hold
// reaches the program as it is (the answers come out so already).
class ByteProgram extends Program {
  static bytesOf = bytes;
}

// The result text of a distance as the program words it.
export const shows = distance => `${distance} units from the tip of the nose.`;

const unsigned = digest => BigInt.asUintN(64, digest);

// The page's module: the program as the page runs it.
export function loadPageModule(path = process.env.SKARVEL_MODULE) {
  return loadProgram(readFileSync(path));
}

// The checks' module (tests/web/proof_exports.cpp): the program with texts
// as bytes 0..255, the same program with the page's texts (`page`), and the
// steps only the checks call, fields by name.
export async function loadChecks(path = process.env.SKARVEL_PROOF_MODULE) {
  const x = await instantiate(readFileSync(path));
  const program = new ByteProgram(x);
  const buffer = new ModuleBuffer(x);
  const take = length => latin1(buffer.take(length));
  // Program gives the fields in the module's own order, in which the checks'
  // exports take them by number.
  const index = name => {
    const i = program.fields().indexOf(name);
    if (i < 0) throw new RangeError(`no field ${name}`);
    return i;
  };
  return {
    program,
    page: new Program(x),
    bufferSize: () => buffer.size,
    reset: () => x.skarvel_reset(),
    cosine: value => x.skarvel_cosine(value),
    fieldValue: name => x.skarvel_field_value(index(name)),
    setField: (name, value) => x.skarvel_set_field(index(name), value),
    parseFieldText: text => x.skarvel_parse_field_text(buffer.put(bytes(text))),
    formatFieldText: value => take(x.skarvel_format_field_text(value)),
    formatCPResult: cp => take(x.skarvel_format_cp_result(cp)),
    formatStabilityMargin: (cp, radius, cg) =>
        take(x.skarvel_format_stability_margin(cp, radius, buffer.put(bytes(cg)))),
    // The digests of tests/exhaustive, as unsigned 64-bit numbers.
    cosineSampleDigest: () => unsigned(x.proof_cosine_sample_digest()),
    cosineSampleExpected: () => unsigned(x.proof_cosine_sample_expected()),
    textSampleDigest: () => unsigned(x.proof_text_sample_digest()),
    textSampleExpected: () => unsigned(x.proof_text_sample_expected()),
    cosineSliceDigest: (first, last) => unsigned(x.proof_cosine_slice_digest(first, last)),
    textSliceDigest: (first, last) => unsigned(x.proof_text_slice_digest(first, last)),
  };
}
