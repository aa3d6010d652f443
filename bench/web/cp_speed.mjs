// ComputeCP through the WebAssembly module against the same formula in
// plain JavaScript doubles with Math.cos, side by side in one run under
// node: the same rockets, the same number of calls, the median of rounds.
// Usage: node bench/web/cp_speed.mjs path/to/skarvel.wasm
import {readFileSync} from 'node:fs';
import {loadavg} from 'node:os';

const ROCKETS = 64;
const CALLS = 20000;
const ROUNDS = 9;

const {instance} = await WebAssembly.instantiate(readFileSync(process.argv[2]), {});
const x = instance.exports;
x._initialize();

// Rockets from a fixed seed, as the dialog's texts (three decimals), so that
// both sides start from the very same single-precision values.
let seed = 20261225;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const between = (low, high) => (low + (high - low) * random()).toFixed(3);
const rockets = Array.from({length: ROCKETS}, () => [
  between(1, 12), between(0, 8), between(0.5, 10), between(-60, 60), between(0.2, 3), String(3 + Math.floor(4 * random())),
  between(-2, 8), between(5, 100), between(0.5, 20),
]);

function store(texts) {
  texts.forEach((text, i) => {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(x.memory.buffer, x.skarvel_buffer(), bytes.length).set(bytes);
    x.skarvel_store_field(i, bytes.length);
  });
}

const f = Math.fround;
const record = ([cr, ct, s, theta, radius, fins, xt, zt, noseCp]) => ({
  Cr: f(cr), Ct: f(ct), S: f(s), Theta: f(theta), Radius: f(radius), NumFins: Number(fins), Xt: f(xt), Zt: f(zt),
  NoseCp: f(noseCp),
});

// The program's steps and rounding points, with the engine's own cosine.
function computeCP(r) {
  const a = f((2 * r.S) / (r.Cr + r.Ct));
  const n = ((r.NumFins * a) * ((r.Cr + r.Ct) / (2 * r.Radius))) * (r.S / r.Radius);
  const phi = (r.Theta * 3.1415927) / 180;
  const xx = a / Math.cos(phi);
  const d = Math.sqrt(xx * xx + 4) + 2;
  const k = f(r.Radius / (r.Radius + r.S) + 1);
  const cnf = f(f(n / d) * k);
  let xf = f((r.Xt / 3) * ((2 * r.Ct + r.Cr) / (r.Cr + r.Ct)) + r.Zt);
  xf = f(((r.Cr + r.Ct) - (r.Cr * r.Ct) / (r.Cr + r.Ct)) / 6 + xf);
  return (2 * r.NoseCp + cnf * xf) / (2 + cnf);
}

// Nanoseconds a call, over every rocket; `sum` keeps the calls from being
// dropped.
let sum = 0;
function timeModule() {
  let total = 0n;
  for (const texts of rockets) {
    store(texts);
    const start = process.hrtime.bigint();
    for (let i = 0; i < CALLS; ++i) sum += x.skarvel_compute_cp();
    total += process.hrtime.bigint() - start;
  }
  return Number(total) / (ROCKETS * CALLS);
}
function timeScript() {
  let total = 0n;
  for (const r of rockets.map(record)) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < CALLS; ++i) sum += computeCP(r);
    total += process.hrtime.bigint() - start;
  }
  return Number(total) / (ROCKETS * CALLS);
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
const module = [];
const script = [];
for (let round = 0; round <= ROUNDS; ++round) {
  const m = timeModule();
  const s = timeScript();
  // The first round warms both up.
  if (round > 0) module.push(m), script.push(s);
}

let differ = 0;
for (const texts of rockets) {
  store(texts);
  if (!Object.is(x.skarvel_compute_cp(), computeCP(record(texts)))) ++differ;
}

const m = median(module);
const s = median(script);
console.log(`node ${process.version}, ${ROCKETS} rockets x ${CALLS} calls, median of ${ROUNDS} rounds ` +
  `(load average ${loadavg()[0].toFixed(1)})`);
console.log(`ComputeCP through the module:      ${m.toFixed(1)} ns a call`);
console.log(`the same formula in JS, Math.cos:  ${s.toFixed(1)} ns a call`);
console.log(`module / JS: ${(m / s).toFixed(2)} (target at most 2)`);
console.log(`results that differ in any bit: ${differ} of ${ROCKETS}; checksum ${sum}`);
