// The whole rocket seen from the side, to scale, with its CP and CG marked:
// the values it is drawn from (recordRocket), the drawing made of them
// (rocketDrawing, which shows it nowhere, so that anything that prints the
// rocket can make its own), and the page's (showRocket).
//
// It is drawn in the user's units, the nose tip at 0 and the axis along x,
// so that a mark stands at its number itself: the CP's circle is centred at
// the CP. (Only a rocket of a size that browsers cannot draw is drawn in a
// power of two of them, which the drawing names.) The nose is the Nose Cp
// helper's shape and length when its length is given, else an outline of
// the length that Nose Cp gives by the ogive rule; the body tube, of the
// stored Radius, runs on to the fins' rear end; the fins stand at Zt, in
// their planform as "Your fin, to scale" draws it, one above and one below
// the tube for two fins or more (the others stand behind them, or toward
// the eye), one above for a single fin.
import {$, showDrawing, svgElement} from './dom.js';
import {finGeometry, finLabels, finProblem, MAX_RATIO, recordFin, recordValue} from './fin.js';
import {WORDS} from './words.js';

// The shape the outline takes when the helper gives no length: the one
// whose share of the length the program's Help text gives.
const OGIVE = 'tangent ogive';

// Each nose shape's radius at the share `t` of its length from the tip, for
// a nose of length `length` and base radius `radius`.
const NOSE_OUTLINES = {
  'cone': t => t,
  // An arc of the radius that meets the tube's side tangentially.
  'tangent ogive': (t, length, radius) => {
    const arc = (radius * radius + length * length) / (2 * radius);
    return (Math.sqrt(Math.max(0, arc * arc - (length * (1 - t)) ** 2)) + radius - arc) / radius;
  },
  'ellipsoid': t => Math.sqrt(1 - (1 - t) ** 2),
  'parabolic (K\' = 1)': t => 2 * t - t * t,
  '1/2 power': t => Math.sqrt(t),
  'Von Karman': t => {
    const angle = Math.acos(1 - 2 * t);
    return Math.sqrt((angle - Math.sin(2 * angle) / 2) / Math.PI);
  },
};

// Points along a nose's outline, tip to base.
const NOSE_POINTS = 48;

// The labels of the fields the rocket is drawn from, by its own names.
export function rocketLabels(program) {
  const label = name => program.label(name);
  return {
    ...finLabels(program),
    radius: label('Radius'),
    fins: label('NumFins'),
    zt: label('Zt'),
    noseCp: label('NoseCp')
  };
}

// The rocket of the record as the fields show it, with the CP of the record
// as it stands, the CG entry `cg` and the helper's nose shape and length
// entry (`shape`, `length`) as the program reads them.
export function recordRocket(program, {cg, shape, length}) {
  const field = name => recordValue(program, name);
  const noseCp = field('NoseCp');
  const given = program.ownValue(length);
  const ogive = program.noseShapes().find(nose => nose.name === OGIVE);
  const nose = given !== null && given > 0 && Number.isFinite(given) ?
      {shape, length: given, from: 'helper'} :
      {shape: OGIVE, length: noseCp / ogive.factor, from: 'noseCp', share: ogive.share};
  return {
    ...recordFin(program),
    radius: field('Radius'),
    fins: field('NumFins'),
    zt: field('Zt'),
    noseCp,
    nose,
    cp: program.cp(),
    cg: program.ownValue(cg),
    margin: program.marginCalibers(cg),
    // The stored lengths the text names, as the fields show them.
    texts: {radius: program.fieldText('Radius'), zt: program.fieldText('Zt')},
  };
}

// Where the rocket's parts stand along the axis: the nose's length (0 for
// none), the fins' rear end, and the body from its front to its rear; its
// half width; and whether the fins are drawn (null), or why not.
function rocketShape(rocket, names) {
  const {cr, ct, xt, zt, s, fins} = rocket;
  const nose = rocket.nose.length > 0 ? rocket.nose.length : 0;
  const rear = zt + Math.max(cr, xt + ct);
  const finsWhy = fins < 1 ? WORDS.rocketNoFins(names.fins, fins) : finProblem(rocket, names);
  const front = finsWhy ? 0 : Math.min(0, zt + Math.min(0, xt));
  const half = rocket.radius + (finsWhy ? 0 : s);
  return {nose, rear, front, back: Math.max(nose, rear), half, finsWhy};
}

// Browsers draw an SVG whose numbers run from about a hundredth to some tens
// of thousands, and beyond that leave out or misplace its parts. A rocket
// whose size lies outside is drawn in a power of two of the user's units,
// which changes no digit of its numbers' binary values, only their
// exponent; this is the unit, in the user's units.
const DRAWN_SIZES = {
  least: 2 ** -6,
  most: 2 ** 16
};

function drawingUnit(size) {
  if (size >= DRAWN_SIZES.least && size <= DRAWN_SIZES.most) return 1;
  return 2 ** (Math.floor(Math.log2(size)) - 8);
}

// The rocket's lengths in the drawing's unit.
function inUnit(rocket, unit) {
  const drawn = {...rocket, nose: {...rocket.nose, length: rocket.nose.length / unit}};
  for (const key of ['cr', 'ct', 's', 'xt', 'zt', 'radius', 'noseCp', 'cp']) drawn[key] = rocket[key] / unit;
  if (rocket.cg !== null) drawn.cg = rocket.cg / unit;
  return drawn;
}

// The drawing's extent: the rocket's and its marks' from front to back, and
// the rocket's half width.
function extent(rocket, names) {
  const shape = rocketShape(rocket, names);
  const marks = marksOf(rocket);
  const left = Math.min(shape.front, ...marks.map(mark => mark.at));
  const right = Math.max(shape.back, ...marks.map(mark => mark.at));
  return {shape, marks, left, right, size: Math.max(right - left, 2 * shape.half)};
}

// Why the rocket cannot be drawn to scale, or null when it can.
function rocketProblem(rocket, names) {
  if (!Number.isFinite(rocket.cp)) return WORDS.rocketNoCP;
  const notFinite = ['radius', 'zt', 'cr', 'ct', 'xt'].find(key => !Number.isFinite(rocket[key]));
  if (notFinite) return WORDS.rocketNotFinite(names[notFinite]);
  if (!Number.isFinite(rocket.nose.length)) return WORDS.rocketNotFinite(names.noseCp);
  if (!(rocket.radius > 0)) return WORDS.rocketNoRadius(names.radius);
  const {front, back, half} = rocketShape(rocket, names);
  const [length, width] = [back - front, 2 * half];
  if (Math.max(length, width) > MAX_RATIO * Math.min(length, width)) return WORDS.rocketFarApart(MAX_RATIO);
  // A mark far off the rocket would leave the rocket a speck.
  const far = marksOf(rocket).filter(mark => Math.max(back, mark.at) - Math.min(front, mark.at) > MAX_RATIO * width);
  if (far.length) return WORDS.rocketMarkFar(far.map(mark => mark.name), MAX_RATIO);
  return null;
}

// The marks drawn: the CP, and the CG where it is a finite number.
function marksOf({cp, cg}) {
  const marks = [{name: 'CP', at: cp}];
  if (cg !== null && Number.isFinite(cg)) marks.push({name: 'CG', at: cg});
  return marks;
}

// Lines keep their width on the screen whatever the drawing's scale.
const LINE = {
  'vector-effect': 'non-scaling-stroke'
};

// Points as SVG's y axis, pointing down, takes them.
const points = list => list.map(([x, y]) => `${x},${- y}`).join(' ');

// The nose's outline, tip to base above the axis and back below it.
function noseOutline({shape, length}, radius) {
  const outline = NOSE_OUTLINES[shape];
  const top = Array.from({length: NOSE_POINTS + 1}, (_, i) => {
    const t = i / NOSE_POINTS;
    return [t * length, radius * outline(t, length, radius)];
  });
  return [...top, ...top.slice(0, -1).reverse().map(([x, y]) => [x, -y])];
}

// The CP's mark, a circle with a cross, or the CG's, a quartered circle, at
// `at` on the axis, of radius `r`, with its name and place as its tooltip.
function markElement({name, at}, r, placeText) {
  const group = svgElement('g', {class: `mark ${name.toLowerCase()}-mark`});
  const title = svgElement('title', {});
  title.textContent = WORDS.markTitle(name, placeText);
  group.append(title, svgElement('circle', {cx: at, cy: 0, r, class: 'mark-ring', ...LINE}));
  if (name === 'CP') {
    group.append(svgElement('polyline', {points: points([[at - r, 0], [at + r, 0]]), class: 'mark-line', ...LINE}),
        svgElement('polyline', {points: points([[at, -r], [at, r]]), class: 'mark-line', ...LINE}));
  } else {
    // Two opposite quarters filled: above and behind, below and ahead.
    const quarter = (x, y, toX, toY) => `M${at},0 L${x},${y} A${r},${r} 0 0 1 ${toX},${toY} Z`;
    group.append(
        svgElement('path', {d: `${quarter(at, -r, at + r, 0)} ${quarter(at, r, at - r, 0)}`, class: 'mark-fill'}));
  }
  return group;
}

function textElement(text, x, y, size, anchor) {
  const element = svgElement('text', {x, y: -y, 'font-size': size, 'text-anchor': anchor, class: 'label'});
  element.textContent = text;
  return element;
}

// The rocket of `rocket` (recordRocket) to scale: `svg`, an SVG element of
// its own, and `text`, what it shows; or no `svg` and `text` saying why it
// cannot be drawn. `names` are rocketLabels, `lengthText` the program's.
export function rocketDrawing(rocket, names, lengthText) {
  const problem = rocketProblem(rocket, names);
  if (problem) return {svg: null, text: problem};
  const unit = drawingUnit(extent(rocket, names).size);
  const drawn = inUnit(rocket, unit);
  const {radius, zt} = drawn;
  const {shape, marks, left, right, size} = extent(drawn, names);
  // The drawing's own sizes, from its larger extent.
  const step = size / 60;
  const [ring, font, gap] = [1.6 * step, 2.2 * step, step];
  const reach = Math.max(shape.half, ring);
  const labelLevel = reach + gap;
  const dimensionLevel = -(reach + 2 * gap);
  const top = labelLevel + font;
  const bottom = marks.length > 1 ? dimensionLevel - gap - font - gap : -(reach + gap);
  const pad = 2 * font;
  const svg = svgElement('svg', {
    class: 'rocket-drawing',
    'data-unit': unit,
    viewBox: [left - pad, -top, right - left + 2 * pad, top - bottom].join(' '),
  });

  if (!shape.finsWhy) {
    const fin = finGeometry(drawn);
    const at = sign => fin.outline.map(([x, y]) => [zt + x, sign * (radius + y)]);
    const sides = drawn.fins >= 2 ? [1, -1] : [1];
    for (const sign of sides) svg.append(svgElement('polygon', {points: points(at(sign)), class: 'fin', ...LINE}));
  }
  if (shape.rear > shape.nose) {
    svg.append(svgElement('polygon', {
      points: points([[shape.nose, radius], [shape.rear, radius], [shape.rear, -radius], [shape.nose, -radius]]),
      class: 'tube',
      ...LINE
    }));
  }
  if (shape.nose > 0) {
    svg.append(svgElement('polygon', {points: points(noseOutline(drawn.nose, radius)), class: 'nose', ...LINE}));
  }
  svg.append(svgElement('polyline', {points: points([[left, 0], [right, 0]]), class: 'axis', ...LINE}));

  // Each mark with a line up to its name; the margin between the two below.
  const [cp, cg] = marks;
  for (const mark of marks) {
    svg.append(svgElement('polyline',
        {points: points([[mark.at, labelLevel], [mark.at, cg ? dimensionLevel : 0]]), class: 'guide', ...LINE}));
    // Two names side by side stand apart, the one further back to the right.
    const other = marks.find(m => m !== mark);
    const anchor = !other ? 'middle' : mark.at > other.at || (mark.at === other.at && mark === cp) ? 'start' : 'end';
    const x = anchor === 'start' ? mark.at + gap / 2 : anchor === 'end' ? mark.at - gap / 2 : mark.at;
    svg.append(textElement(mark.name, x, labelLevel + gap / 2, font, anchor));
  }
  // The CP's last, its cross over a CG's mark at the same place.
  for (const mark of [...marks].reverse()) svg.append(markElement(mark, ring, lengthText(mark.at * unit)));
  if (cg && rocket.margin !== null) {
    svg.append(svgElement(
        'polyline', {points: points([[cg.at, dimensionLevel], [cp.at, dimensionLevel]]), class: 'dimension', ...LINE}));
    svg.append(textElement(
        WORDS.calibers(rocket.margin), (cp.at + cg.at) / 2, dimensionLevel - gap - font * 0.8, font, 'middle'));
  }
  return {svg, text: rocketText(rocket, names, lengthText)};
}

// What the drawing shows, in words.
function rocketText(rocket, names, lengthText) {
  const {nose, texts} = rocket;
  const shape = rocketShape(rocket, names);
  const says = [];
  if (shape.nose === 0) says.push(WORDS.rocketNoNose(names.noseCp));
  else if (nose.from === 'helper') says.push(WORDS.rocketNose(nose.shape, lengthText(nose.length)));
  else says.push(WORDS.rocketNoseFromNoseCp(lengthText(nose.length), names.noseCp, nose.share));
  says.push(shape.rear > shape.nose ? WORDS.rocketTube(names.radius, texts.radius, lengthText(shape.rear)) :
                                      WORDS.rocketNoTube(lengthText(shape.rear)));
  if (shape.finsWhy) says.push(rocket.fins < 1 ? shape.finsWhy : WORDS.rocketFinsNotDrawn(rocket.fins, shape.finsWhy));
  else says.push(WORDS.rocketFins(rocket.fins, names.zt, texts.zt));
  if (!shape.finsWhy && shape.nose > rocket.zt) says.push(WORDS.rocketNoseOverFins(names.zt));
  const [cp, cg] = marksOf(rocket);
  says.push(WORDS.rocketCP(lengthText(cp.at)));
  if (cg) says.push(WORDS.rocketCG(lengthText(cg.at), rocket.margin));
  else says.push(rocket.cg === null ? WORDS.rocketNoCG : WORDS.rocketCGNotFinite);
  for (const mark of [cp, cg].filter(Boolean)) {
    if (mark.at < shape.front) says.push(WORDS.markAhead(mark.name));
    else if (mark.at > shape.back) says.push(WORDS.markBehind(mark.name));
  }
  return says.join(' ');
}

// The page's drawing of `rocket` (null before a result).
export function showRocket(rocket, names, lengthText) {
  const drawn = rocket ? rocketDrawing(rocket, names, lengthText) : {svg: null, text: WORDS.calculateToDrawRocket};
  showDrawing($('rocket-drawing'), drawn.svg, '0 0 100 20');
  $('rocket-drawing-text').textContent = drawn.text;
}
