// The fin at full size, to cut and to print. Only here does the page ask
// for the unit the lengths were measured in (the computation stays
// unit-free). "Download the fin (SVG)" gives the fin of the record as last
// calculated, or opened, as an SVG whose width and height are the fin's in
// that unit, its own units that unit too; the print view, the only thing a
// printer gets, holds that template at 1:1, a scale bar to check that the
// printer did not scale it, and a strip as long as the body tube's
// circumference with a mark for each fin, to wrap around the tube and glue
// the fins square.
import {$, svgElement} from './dom.js';
import {offerDownload} from './files.js';
import {finGeometry, finLabels, finProblem, recordFin, recordValue} from './fin.js';
import {printFromButton} from './print.js';
import {WORDS} from './words.js';

// Millimetres in each unit the page offers.
const MM = {mm: 1, cm: 10, in: 25.4};
// What every A4 or Letter page holds inside margins of 10 mm (A4's width,
// Letter's height), less room for a part's caption.
const PRINTABLE_MM = {
  width: 190,
  height: 250
};
// The fin's files: no side under a tenth of a millimetre, which no printer
// or cutter makes; the SVG none over a metre, more than a sheet or a
// cutter's bed holds (the print view holds less).
const FILE_MM = {
  least: 0.1,
  most: 1000
};
// The scale bar: 10 cm, or 4 in with inches; its ticks, and its caption.
const SCALE_BARS = {
  metric: {unit: 'mm', length: 100, tick: 10, caption: '10 cm'},
  in: {unit: 'in', length: 4, tick: 0.5, caption: '4 in'},
};
// The colours: red only for the fin's outline, the line to cut along; green
// only for the scale bar.
const CUT = '#c00000';
const MARKS = '#1a4fa8';
const INK = '#16181c';
const BAR = '#0b7a3b';
// The marking guide's height, and the closest marks it draws.
const GUIDE_MM = {
  height: 15,
  spacing: 2
};
const SVG_FILE_TYPE = 'image/svg+xml';

// The unit the lengths are in, as chosen here ("mm", "cm", "in"), or null.
export function chosenUnit() {
  return document.querySelector('input[name="unit"]:checked')?.value ?? null;
}

// Rounded for a sentence, to a tenth or, below one, to two digits: the
// template itself keeps every digit.
const shown = value => String(value >= 0.1 ? Math.round(value * 10) / 10 : Number(value.toPrecision(2)));

// Text at (x, y) in a drawing's own units, y down.
function svgText(text, attributes) {
  const element = svgElement('text', {'font-family': 'DejaVu Sans, Verdana, sans-serif', ...attributes});
  element.textContent = text;
  return element;
}

// An SVG of `width` by `height` in `unit`, drawn in that unit from (left, 0).
function physicalSvg(width, height, unit, left = 0) {
  return svgElement(
      'svg', {width: `${width}${unit}`, height: `${height}${unit}`, viewBox: `${left} 0 ${width} ${height}`});
}

// The labels' letters: 3 mm where the fin has room, else smaller, down to
// the smallest a cutter's or a printer's line shows clearly.
const LABEL_MM = [3, 2, 1.5];
// How far a label keeps from the drawing's lines and edges.
const LABEL_CLEAR_MM = 0.5;
// A label's size in its letters' height: a little more than the advance of
// each character in DejaVu Sans (the drawing's font) and in Verdana (its
// first stand-in), and their ascent and descent. A character not listed
// takes the widest.
const ADVANCE = [
  [' .,:;Iijl', 0.32],
  ['-()frt', 0.43],
  ['0123456789abcdeghknopqsuvxyz', 0.64],
  ['ABCDEFGHKLNOPQRSTUVXYZ', 0.79],
  ['+#=', 0.84],
];
const WIDEST = 1.06;
const [ASCENT, DESCENT] = [1.01, 0.24];

function labelWidth(text, size) {
  const advance = c => ADVANCE.find(([characters]) => characters.includes(c))?.[1] ?? WIDEST;
  return 1.05 * size * Array.from(text).reduce((sum, c) => sum + advance(c), 0);
}

// The distance from the point p to the segment ab.
function pointToSegment([px, py], [[ax, ay], [bx, by]]) {
  const [dx, dy] = [bx - ax, by - ay];
  const length = dx * dx + dy * dy;
  const t = length > 0 ? Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / length)) : 0;
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether the segment ab crosses the box (Liang and Barsky's clipping).
function crosses({left, bottom, right, top}, [[ax, ay], [bx, by]]) {
  let [from, to] = [0, 1];
  const sides = [[-(bx - ax), ax - left], [bx - ax, right - ax], [-(by - ay), ay - bottom], [by - ay, top - ay]];
  for (const [p, q] of sides) {
    if (p === 0) {
      if (q < 0) return false;
    } else if (p < 0) {
      from = Math.max(from, q / p);
    } else {
      to = Math.min(to, q / p);
    }
  }
  return from <= to;
}

// The distance between the box and the segment.
function boxToSegment(box, segment) {
  if (crosses(box, segment)) return 0;
  const corners = [[box.left, box.bottom], [box.right, box.bottom], [box.right, box.top], [box.left, box.top]];
  const edges = corners.map((corner, i) => [corner, corners[(i + 1) % 4]]);
  return Math.min(...corners.map(corner => pointToSegment(corner, segment)),
      ...segment.flatMap(end => edges.map(edge => pointToSegment(end, edge))));
}

// Where each label stands, in the fin's own units, y up: its text, its
// letters' size and the left end of its baseline. Each as near its place
// as the drawing allows, whole inside the drawing's bounds and clear of
// every line (the red outline above all) and of the other labels; one that
// fits nowhere is left out. `places` gives each label's text and the point
// it belongs at; `lines` the drawing's segments.
function placeLabels(places, lines, bounds, mm) {
  const clear = LABEL_CLEAR_MM / mm;
  const placed = [];
  const apart = (a, b) =>
      a.right + clear <= b.left || b.right + clear <= a.left || a.top + clear <= b.bottom || b.top + clear <= a.bottom;
  const free = box =>
      lines.every(line => boxToSegment(box, line) >= clear) && placed.every(other => apart(box, other.box));
  for (const {text, at: [px, py]} of places) {
    for (const size of LABEL_MM.map(letters => letters / mm)) {
      const [width, height] = [labelWidth(text, size), (ASCENT + DESCENT) * size];
      const [left, right] = [bounds.left + clear, bounds.right - clear - width];
      const [bottom, top] = [bounds.bottom + clear, bounds.top - clear - height];
      if (left > right || bottom > top) continue;
      // Every place on a grid of the room left, nearest first.
      const steps = 24;
      const boxes = [];
      for (let i = 0; i <= steps; ++i) {
        for (let j = 0; j <= steps; ++j) {
          const [x, y] = [left + (right - left) * i / steps, bottom + (top - bottom) * j / steps];
          boxes.push({left: x, bottom: y, right: x + width, top: y + height});
        }
      }
      const away = box => Math.hypot((box.left + box.right) / 2 - px, (box.bottom + box.top) / 2 - py);
      const box = boxes.sort((a, b) => away(a) - away(b)).find(free);
      if (!box) continue;
      placed.push({text, size, box, x: box.left, y: box.bottom + DESCENT * size});
      break;
    }
  }
  return placed;
}

// The fin's size in `unit`, as numbers and as a sentence says it, or why no
// file of it can be made (`problem`): no fin that the screen draws (`none`
// says so), or one too small for a printer or a cutter. Each file has its
// own largest size.
function finSize(values, unit, names, none) {
  if (finProblem(values, names)) return {problem: none};
  const {box} = finGeometry(values);
  const [width, height] = [box.right - box.left, box.top - box.bottom];
  const size = `${shown(width)} × ${shown(height)} ${unit}`;
  if (Math.min(width, height) * MM[unit] < FILE_MM.least) return {problem: WORDS.finTooSmall(size, FILE_MM.least)};
  return {width, height, size};
}

// The fin's outline from Cr, Ct, S and Xt in `unit`, root chord at the
// bottom, leading edge to the left; the mid-chord line joins the chords'
// middles, and each length is written inside the drawing, clear of its
// lines. Made only for a fin of a size finSize gives.
function finTemplate(values, unit, labels) {
  const {outline, box} = finGeometry(values);
  const {cr, ct, s, xt} = values;
  const width = box.right - box.left;
  const svg = physicalSvg(width, s, unit, box.left);
  svg.setAttribute('class', 'fin-template');
  const at = ([x, y]) => `${x},${s - y}`;
  const line = 0.2 / MM[unit];
  const title = svgElement('title', {});
  title.textContent = WORDS.templateTitle(unit, labels, values);
  svg.append(title);
  svg.append(svgElement('polygon', {
    points: outline.map(at).join(' '),
    class: 'outline',
    fill: 'none',
    stroke: CUT,
    'stroke-width': line,
    'stroke-linejoin': 'round'
  }));
  const marks = {fill: 'none', stroke: MARKS, 'stroke-width': line};
  const midChord = [[cr / 2, 0], [xt + ct / 2, s]];
  svg.append(svgElement('polyline', {
    points: midChord.map(at).join(' '),
    class: 'mid-chord',
    ...marks,
    'stroke-dasharray': `${8 * line} ${5 * line}`
  }));
  const sweep = [[0, s], [xt, s]];
  svg.append(svgElement('polyline', {points: sweep.map(at).join(' '), class: 'sweep', ...marks}));
  // Each length beside what it measures: the root chord, the tip chord, the
  // span's middle, the sweep along the top.
  const places = [
    ['cr', [cr / 2, 0]],
    ['ct', [xt + ct / 2, s]],
    ['s', [(cr / 2 + xt + ct / 2) / 2, s / 2]],
    ['xt', [xt / 2, s]],
  ].map(([key, point]) => ({text: `${labels[key]} ${values[key]} ${unit}`, at: point}));
  const edges = outline.map((corner, i) => [corner, outline[(i + 1) % outline.length]]);
  const bounds = {left: box.left, right: box.right, bottom: 0, top: s};
  for (const {text, size, x, y} of placeLabels(places, [...edges, midChord, sweep], bounds, MM[unit])) {
    svg.append(svgText(text, {x, y: s - y, 'font-size': size, fill: MARKS, class: 'label'}));
  }
  return {svg, width, height: s};
}

// A scale bar of its own unit: 10 cm for lengths in mm or cm, 4 in for
// inches, with its ticks.
function scaleBar(unit) {
  const bar = unit === 'in' ? SCALE_BARS.in : SCALE_BARS.metric;
  const mm = MM[bar.unit];
  const height = 9 / mm;
  const svg = physicalSvg(bar.length, height, bar.unit);
  svg.setAttribute('class', 'scale-bar');
  svg.append(svgElement('rect', {x: 0, y: 0, width: bar.length, height: 2 / mm, fill: BAR, class: 'bar'}));
  for (let at = 0; at <= bar.length + 1e-9; at += bar.tick) {
    svg.append(svgElement('line', {x1: at, y1: 0, x2: at, y2: 4 / mm, stroke: INK, 'stroke-width': 0.2 / mm}));
  }
  svg.append(svgText(bar.caption, {x: bar.length / 2, y: 8 / mm, 'font-size': 3 / mm, 'text-anchor': 'middle'}));
  return {svg, caption: WORDS.scaleBar(bar.caption)};
}

// The strip to wrap around the tube: as long as its circumference, a mark
// every 360/N degrees, numbered from the strip's start.
function markingGuide(circumference, fins, unit) {
  const mm = MM[unit];
  const height = GUIDE_MM.height / mm;
  const svg = physicalSvg(circumference, height, unit);
  svg.setAttribute('class', 'marking-guide');
  const line = 0.2 / mm;
  svg.append(
      svgElement('rect', {x: 0, y: 0, width: circumference, height, fill: 'none', stroke: INK, 'stroke-width': line}));
  for (let k = 0; k <= fins; ++k) {
    const x = circumference * k / fins;
    svg.append(svgElement(
        'line', {x1: x, y1: 0, x2: x, y2: height * 0.6, stroke: INK, 'stroke-width': 2 * line, class: 'fin-mark'}));
    if (k < fins) {
      svg.append(svgText(String(k + 1), {x: x + 1 / mm, y: height * 0.9, 'font-size': 3.5 / mm}));
    }
  }
  return svg;
}

// What the print view holds for the record, in `unit`: its parts, each an
// SVG at full size with its caption, or a sentence where a part cannot be
// printed.
function printParts(program, unit) {
  const parts = [];
  const fits = (width, height) => width * MM[unit] <= PRINTABLE_MM.width && height * MM[unit] <= PRINTABLE_MM.height;
  const area = `${PRINTABLE_MM.width} × ${PRINTABLE_MM.height} mm`;
  const [values, labels] = [recordFin(program), finLabels(program)];
  const fin = finSize(values, unit, labels, WORDS.noFinToPrint);
  if (fin.problem) {
    parts.push({problem: fin.problem});
  } else if (!fits(fin.width, fin.height)) {
    parts.push({problem: WORDS.finTooLarge(fin.size, area)});
  } else {
    parts.push({svg: finTemplate(values, unit, labels).svg, caption: WORDS.finAtFullSize(fin.size)});
  }
  parts.push(scaleBar(unit));
  const radius = recordValue(program, 'Radius');
  const fins = recordValue(program, 'NumFins');
  const circumference = 2 * Math.PI * radius;
  if (!(radius > 0) || !Number.isFinite(circumference)) {
    parts.push({problem: WORDS.guideNeeds(program.label('Radius'))});
  } else if (!(fins > 0)) {
    parts.push({problem: WORDS.guideNeeds(program.label('NumFins'))});
  } else if (!fits(circumference, GUIDE_MM.height / MM[unit])) {
    const length = `${shown(circumference)} ${unit}`;
    parts.push({problem: WORDS.guideTooLong(program.label('Radius'), length, PRINTABLE_MM.width)});
  } else if (circumference * MM[unit] / fins < GUIDE_MM.spacing) {
    parts.push({problem: WORDS.guideTooClose(fins, GUIDE_MM.spacing)});
  } else {
    parts.push({
      svg: markingGuide(circumference, fins, unit),
      caption: WORDS.guide(`${shown(circumference)} ${unit}`, fins, shown(360 / fins))
    });
  }
  return parts;
}

// Fills the print view: without a unit, a sentence asking for one.
function fillPrintView(program) {
  const view = $('print-view');
  view.replaceChildren();
  const unit = chosenUnit();
  const parts = unit ? printParts(program, unit) : [{problem: WORDS.unitToPrint}];
  for (const {svg, caption, problem} of parts) {
    const figure = document.createElement('figure');
    const text = document.createElement('figcaption');
    text.textContent = problem ?? caption;
    figure.append(text);
    if (svg) figure.append(svg);
    view.append(figure);
  }
  return parts.filter(part => part.problem).map(part => part.problem);
}

// The template as an SVG file, with its own namespace.
function svgFile(svg) {
  return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(svg)}\n`;
}

// The template of the record in `program`; before it is made, `storeFin()`
// stores the fin the fields show, and `fileName()` is the name Save would
// give the file. Answers what makes the print view ready for the browser's
// own Print.
export function listenForFinTemplate(program, {storeFin, fileName}) {
  const say = text => {
    $('full-size-note').textContent = text;
  };
  $('download-fin').addEventListener('click', () => {
    const unit = chosenUnit();
    if (!unit) return say(WORDS.unitFirst);
    storeFin();
    const [values, labels] = [recordFin(program), finLabels(program)];
    const size = finSize(values, unit, labels, WORDS.noFinToDownload);
    if (size.problem) return say(size.problem);
    if (Math.max(size.width, size.height) * MM[unit] > FILE_MM.most) {
      return say(WORDS.finTooLargeToCut(size.size, FILE_MM.most / 1000));
    }
    const fin = finTemplate(values, unit, labels);
    const name = `${fileName().replace(/\.cpf$/i, '')}-fin.svg`;
    offerDownload(svgFile(fin.svg), SVG_FILE_TYPE, name);
    say(WORDS.downloaded(name, fin.svg.getAttribute('width'), fin.svg.getAttribute('height')));
  });
  $('print-fin').addEventListener('click', () => {
    if (!chosenUnit()) return say(WORDS.unitFirst);
    storeFin();
    say(fillPrintView(program).join(' '));
    printFromButton('fin');
  });
  fillPrintView(program);
  // The view made ready for the browser's own Print, where it prints the fin.
  return () => {
    storeFin();
    fillPrintView(program);
    return 'fin';
  };
}
