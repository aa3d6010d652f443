// The fixed samples' digests inside the module equal the native build's
// (kCosineSampleDigest and kTextSampleDigest, which the native references
// check against MPFR and GMP).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { load } from './module.mjs';

const { exports } = load(process.env.SKARVEL_PROOF_MODULE);
const unsigned = (digest) => BigInt.asUintN(64, digest).toString(16);

test('cosine sample digest', () => {
  assert.equal(unsigned(exports.proof_cosine_sample_digest()), unsigned(exports.proof_cosine_sample_expected()));
});

test('number text sample digest', () => {
  assert.equal(unsigned(exports.proof_text_sample_digest()), unsigned(exports.proof_text_sample_expected()));
});
