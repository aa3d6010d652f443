// The user's fin: its geometry from the record's lengths, and its drawing to
// scale beside the result.
import {$, showDrawing, svgElement} from './dom.js';
import {WORDS} from './words.js';

// The fields the fin is drawn from, by the fin's own names and the
// program's.
const FIN = {
  cr: 'Cr',
  ct: 'Ct',
  s: 'S',
  theta: 'Theta',
  xt: 'Xt'
};

export const FIN_FIELDS = Object.values(FIN);

// A drawing shows two of its sizes (the fin's span and its length along the
// body, the rocket's length and its width) only while they are within this
// ratio of each other: beyond it the smaller would be thinner than a line.
export const MAX_RATIO = 1000;

// The labels of the fields the fin is drawn from, by the fin's own names.
export function finLabels(program) {
  return Object.fromEntries(Object.entries(FIN).map(([key, name]) => [key, program.label(name)]));
}

// The record's value of the field `name`, as the field shows it, for the
// drawings only; a text such as 1.#INF is no number, and nothing is drawn.
export function recordValue(program, name) {
  return Number(program.fieldText(name));
}

// The record's values as the fields show them, by the fin's own names.
export function recordFin(program) {
  return Object.fromEntries(Object.entries(FIN).map(([key, name]) => [key, recordValue(program, name)]));
}

// Whether the lengths make a fin: a span, and chords none below zero and not
// both zero.
function isFin({cr, ct, s}) {
  return s > 0 && cr >= 0 && ct >= 0 && cr + ct > 0;
}

// Why the fin cannot be drawn to scale, or null when it can: lengths that
// are no finite numbers, no fin at all, or lengths too far apart to show.
// What the screen cannot draw is made into no file either.
export function finProblem(values, names) {
  const notFinite = Object.keys(FIN).find(key => !Number.isFinite(values[key]));
  if (notFinite) return WORDS.notFinite(names[notFinite]);
  if (!isFin(values)) return WORDS.noFin(names);
  const {cr, ct, s, xt} = values;
  const length = Math.max(cr, xt + ct) - Math.min(0, xt);
  if (Math.max(length, s) > MAX_RATIO * Math.min(length, s)) return WORDS.farApart(names, MAX_RATIO);
  return null;
}

// The user's fin: the root chord Cr along the body, the tip chord Ct at
// span S, its front end Xt behind the front of the root chord; the
// perpendicular on the root chord's middle, and from its foot the mid-chord
// line at Theta. In the fin's own units, the y axis pointing up; null
// without a fin.
export function finGeometry({cr, ct, s, theta, xt}) {
  if (![cr, ct, s, theta, xt].every(Number.isFinite) || !isFin({cr, ct, s})) return null;
  const outline = [[0, 0], [cr, 0], [xt + ct, s], [xt, s]];
  const foot = [cr / 2, 0];
  const drawnTheta = Math.atan2(xt + ct / 2 - cr / 2, s) * 180 / Math.PI;
  const xs = outline.map(p => p[0]);
  const box = {left: Math.min(...xs), right: Math.max(...xs), bottom: 0, top: s};
  const size = Math.max(box.right - box.left, s);
  // The line at Theta, as long as the fin's own mid-chord line would be at
  // that angle, cut where it leaves the picture's neighbourhood.
  const phi = theta * Math.PI / 180;
  const length = Math.min(s / Math.abs(Math.cos(phi)), 2 * size);
  const end = [foot[0] + length * Math.sin(phi), length * Math.cos(phi)];
  return {outline, foot, end, drawnTheta, box, size, theta};
}

// The two angles' difference in degrees, from 0 to 180.
function angleApart(a, b) {
  const d = Math.abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

// The fin of `values` (finGeometry's) to scale: `svg`, an SVG element of
// its own, `text`, what it shows, and `note`, the angle of the fin drawn
// where it and Theta disagree (else empty); or no `svg` and `text` saying
// why it cannot be drawn. `names` are finLabels. It shows it nowhere, so
// that anything that shows the fin makes its own.
export function finDrawing(values, names) {
  const problem = finProblem(values, names);
  if (problem) return {svg: null, text: problem, note: ''};
  // Drawn over the fin's size, so that the drawing's numbers stay near 1
  // whatever the lengths.
  const fin = finGeometry(values);
  const scaled = ([x, y]) => [x / fin.size, y / fin.size];
  const [outline, foot, end] = [fin.outline.map(scaled), scaled(fin.foot), scaled(fin.end)];
  const {drawnTheta} = fin;
  const tipLevel = fin.box.top / fin.size;
  const margin = 0.08;
  // SVG's y axis points down: y becomes top - y.
  const xs = [...outline, foot, end].map(p => p[0]);
  const left = Math.min(...xs) - margin;
  const right = Math.max(...xs) + margin;
  const top = Math.max(tipLevel, end[1]) + margin;
  const bottom = Math.min(0, end[1]) - margin;
  const svg = svgElement('svg', {class: 'fin-drawing', viewBox: `${left} 0 ${right - left} ${top - bottom}`});
  const at = ([x, y]) => `${x},${top - y}`;
  const stroke = 1 / 120;
  svg.append(svgElement('polygon', {points: outline.map(at).join(' '), class: 'fin', 'stroke-width': 2 * stroke}));
  const perpendicular = [foot, [foot[0], tipLevel]];
  svg.append(svgElement('polyline', {
    points: perpendicular.map(at).join(' '),
    class: 'perpendicular',
    'stroke-width': stroke,
    'stroke-dasharray': `${4 * stroke} ${3 * stroke}`
  }));
  svg.append(svgElement(
      'polyline', {points: [foot, end].map(at).join(' '), class: 'mid-chord', 'stroke-width': 1.5 * stroke}));
  const apart = angleApart(values.theta, drawnTheta) > 0.5;
  const note = apart ? WORDS.drawnTheta(names, (Math.round(drawnTheta * 10) / 10).toFixed(1)) : '';
  return {svg, text: WORDS.drawn(names, values), note};
}

// The page's drawing of the fin of `values` (null before a result).
export function drawFin(values, names) {
  const drawn = values ? finDrawing(values, names) : {svg: null, text: WORDS.calculateToDraw, note: ''};
  showDrawing($('fin-drawing'), drawn.svg, '0 0 100 60');
  $('fin-drawing-text').textContent = drawn.text;
  $('fin-note').textContent = drawn.note;
}
