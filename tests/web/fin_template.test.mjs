// The fin at full size: the downloaded SVG has the fin's own size in the
// unit chosen, the print view holds the template, a scale bar and the
// fin-marking guide, says what is too large for a page, and Chromium's
// print of it puts the outline at its size in points (read back from the
// PDF with poppler-utils).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {openPage, pageForTests} from './browser.mjs';
import {download, needs} from './engines.mjs';
import {
  calculate,
  example,
  fieldSelector,
  open,
  PAGE_URL,
  result,
  stubPrint,
  typeFields,
  TYPICAL,
} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);
const MM = {mm: 1, cm: 10, in: 25.4};
const POINTS_PER_MM = 72 / 25.4;
// The outline's line, 0.2 mm wide, and the scale bar of each unit.
const LINE_MM = 0.2;
const BAR_MM = {mm: 100, cm: 100, in: 101.6};

// The typical rocket with the fin's lengths and other fields replaced.
function rocket({cr, ct, s, xt, ...others}) {
  const texts = [...TYPICAL];
  [texts[0], texts[1], texts[2], texts[6]] = [cr, ct, s, xt].map(String);
  for (const [i, text] of Object.entries(others)) texts[Number(i)] = String(text);
  return texts;
}
const RADIUS = 2;
const FINS = 5;

const near = (a, b, tolerance, what) => assert.ok(Math.abs(a - b) <= tolerance, `${what}: ${a}, not ${b}`);
const attribute = (tag, name) => new RegExp(`\\b${name}="([^"]*)"`).exec(tag)?.[1];
const points = text => text.trim().split(/\s+/).map(pair => pair.split(',').map(Number));

async function chooseUnit(page, unit) {
  await page.check(`#unit-${unit}`);
}

async function downloadFin(page) {
  const file = await download(page, () => page.click('#download-fin'));
  return {name: file.name, text: file.bytes.toString('utf8')};
}

// Cr, Ct, S and Xt, the unit, and the SVG's size and view box.
// clang-format off
const TEMPLATES = [
  {what: 'the example fin in inches', fin: {cr: 2.5, ct: 1, s: 2, xt: 1.5}, unit: 'in', size: ['2.5in', '2in'],
    viewBox: '0 0 2.5 2'},
  {what: 'the example fin in millimetres', fin: {cr: 2.5, ct: 1, s: 2, xt: 1.5}, unit: 'mm', size: ['2.5mm', '2mm'],
    viewBox: '0 0 2.5 2'},
  {what: 'the example fin in centimetres', fin: {cr: 2.5, ct: 1, s: 2, xt: 1.5}, unit: 'cm', size: ['2.5cm', '2cm'],
    viewBox: '0 0 2.5 2'},
  {what: 'swept forward: the tip ahead of the root', fin: {cr: 4, ct: 2, s: 3, xt: -0.5}, unit: 'cm',
    size: ['4.5cm', '3cm'], viewBox: '-0.5 0 4.5 3'},
  {what: 'a delta fin', fin: {cr: 3, ct: 0, s: 2, xt: 0.75}, unit: 'in', size: ['3in', '2in'], viewBox: '0 0 3 2'},
  {what: 'the tip beyond the root', fin: {cr: 2, ct: 1.5, s: 2.5, xt: 1.25}, unit: 'mm', size: ['2.75mm', '2.5mm'],
    viewBox: '0 0 2.75 2.5'},
];
// clang-format on

for (const row of TEMPLATES) {
  test(`the downloaded SVG is the fin at its size: ${row.what}`, async () => {
    const {page} = session;
    await calculate(page, rocket(row.fin));
    await chooseUnit(page, row.unit);
    const {name, text} = await downloadFin(page);
    assert.equal(name, 'rocket-fin.svg');
    assert.match(
        text, /^<\?xml version="1\.0" encoding="UTF-8"\?>\n<svg [^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
    const svg = /<svg\b[^>]*>/.exec(text)[0];
    assert.deepEqual(
        [attribute(svg, 'width'), attribute(svg, 'height'), attribute(svg, 'viewBox')], [...row.size, row.viewBox]);
    // The drawing's own units are the unit: the outline in them, y turned up again.
    const {cr, ct, s, xt} = row.fin;
    const up = ([x, y]) => [x, s - y];
    const tag = kind => [...text.matchAll(new RegExp(`<${kind}\\b[^>]*>`, 'g'))].map(m => m[0]);
    const outline = tag('polygon').find(t => attribute(t, 'class') === 'outline');
    const midChord = tag('polyline').find(t => attribute(t, 'class') === 'mid-chord');
    const want = {outline: [[0, 0], [cr, 0], [xt + ct, s], [xt, s]], midChord: [[cr / 2, 0], [xt + ct / 2, s]]};
    for (const [what, got] of [['outline', outline], ['midChord', midChord]]) {
      points(attribute(got, 'points')).map(up).forEach((corner, i) => {
        near(corner[0], want[what][i][0], 1e-12, `${what} ${i} x`);
        near(corner[1], want[what][i][1], 1e-12, `${what} ${i} y`);
      });
    }
    assert.match(
        await page.textContent('#full-size-note'), new RegExp(`rocket-fin\\.svg: the fin, ${row.size.join(' × ')}`));
  });
}

test('the template is the record\'s fin: an opened file\'s, named after it', async () => {
  const {page} = session;
  await open(page, 'delta-fins.cpf', example('delta-fins.cpf'));
  await chooseUnit(page, 'in');
  const {name, text} = await downloadFin(page);
  assert.equal(name, 'delta-fins-fin.svg');
  const svg = /<svg\b[^>]*>/.exec(text)[0];
  assert.deepEqual([attribute(svg, 'width'), attribute(svg, 'height')], ['2.5in', '2in']);
});

// What is typed since Calculate is the fin that goes to full size, stored
// as Save would store it, and the result and the drawing follow it.
test('a fin typed since Calculate is the one downloaded and printed', async () => {
  const {page} = session;
  await calculate(page, rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5}));
  await chooseUnit(page, 'in');
  const typed = rocket({cr: 4, ct: 1, s: 3, xt: 1.5});
  await typeFields(page, typed);
  const svg = /<svg\b[^>]*>/.exec((await downloadFin(page)).text)[0];
  assert.deepEqual([attribute(svg, 'width'), attribute(svg, 'height')], ['4in', '3in']);
  // Not out of date: the result and the drawing are those of the fin downloaded.
  const shown = (await result(page)).text;
  assert.equal(await page.textContent('#result-stale'), '');
  assert.match(await page.textContent('#fin-drawing-text'), /^Cr 4, Ct 1, S 3, Xt 1\.5;/);
  assert.equal(await calculate(page), shown);
  // And so for the print view.
  await page.fill(fieldSelector(0), '3');
  const view = await printView(page);
  assert.deepEqual(view.parts[0].drawing, ['fin-template', '3in', '3in']);
  assert.equal(await page.textContent('#result-stale'), '');
});

test('without a unit, or without a fin, the page says so', async () => {
  const {page, problems} = await openPage(session.browser.context, PAGE_URL);
  await calculate(page, rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5}));
  await stubPrint(page);
  for (const button of ['#download-fin', '#print-fin']) {
    await page.click(button);
    assert.equal(await page.textContent('#full-size-note'), 'Choose the unit of your lengths first.');
  }
  assert.equal(await page.evaluate(() => window.printed ?? 0), 0);
  await calculate(page, rocket({cr: 2.5, ct: 1, s: 0, xt: 1.5}));
  await chooseUnit(page, 'mm');
  await page.click('#download-fin');
  assert.match(await page.textContent('#full-size-note'), /^No fin to download: /);
  assert.deepEqual(problems, []);
  await page.close();
});

// The template's labels, each a length beside what it measures: every one
// given stands whole inside the drawing and crosses no line of the outline
// (the one to cut along); where there is no room, it is left out. Boxes
// as the browser lays the text out, in the drawing's own units.
async function labelBoxes(page, text) {
  return page.evaluate(file => {
    const svg = new DOMParser().parseFromString(file, 'image/svg+xml').documentElement;
    const holder = document.createElement('div');
    holder.append(document.importNode(svg, true));
    document.body.append(holder);
    const shown = holder.querySelector('svg');
    const labels = [...shown.querySelectorAll('text.label')].map(label => {
      const {x, y, width, height} = label.getBBox();
      return {text: label.textContent, box: {left: x, top: y, right: x + width, bottom: y + height}};
    });
    holder.remove();
    return labels;
  }, text);
}

// Whether the segment ab crosses the box, in the SVG's y-down units.
function crosses({left, top, right, bottom}, [[ax, ay], [bx, by]]) {
  let [from, to] = [0, 1];
  for (const [p, q] of [[ax - bx, ax - left], [bx - ax, right - ax], [ay - by, ay - top], [by - ay, bottom - ay]]) {
    if (p === 0 && q < 0) return false;
    if (p < 0) from = Math.max(from, q / p);
    if (p > 0) to = Math.min(to, q / p);
  }
  return from <= to;
}

// clang-format off
const LABELLED = [
  {what: 'the example fin in inches', fin: {cr: 2.5, ct: 1, s: 2, xt: 1.5}, unit: 'in',
    labels: ['Cr 2.5 in', 'Ct 1 in', 'S 2 in', 'Xt 1.5 in']},
  {what: 'swept forward: Xt and its sign whole', fin: {cr: 4, ct: 2, s: 3, xt: -0.5}, unit: 'cm',
    labels: ['Cr 4 cm', 'Ct 2 cm', 'S 3 cm', 'Xt -0.5 cm']},
  {what: 'no sweep: Xt 0 whole', fin: {cr: 80, ct: 40, s: 60, xt: 0}, unit: 'mm',
    labels: ['Cr 80 mm', 'Ct 40 mm', 'S 60 mm', 'Xt 0 mm']},
  {what: 'a tip chord of 10 mm beside the cut line, not across it', fin: {cr: 190, ct: 10, s: 250, xt: 0}, unit: 'mm',
    labels: ['Cr 190 mm', 'Ct 10 mm', 'S 250 mm', 'Xt 0 mm']},
  {what: 'a delta fin', fin: {cr: 3, ct: 0, s: 2, xt: 0.75}, unit: 'in', labels: ['Cr 3 in', 'Ct 0 in', 'S 2 in', 'Xt 0.75 in']},
  {what: 'the tip beyond the root', fin: {cr: 2, ct: 1.5, s: 2.5, xt: 1.25}, unit: 'in',
    labels: ['Cr 2 in', 'Ct 1.5 in', 'S 2.5 in', 'Xt 1.25 in']},
  {what: 'a fin too small for any label', fin: {cr: 2.5, ct: 1, s: 2, xt: 1.5}, unit: 'mm', labels: []},
];
// clang-format on

for (const row of LABELLED) {
  test(`the template's labels stand inside it, clear of the cut line: ${row.what}`, async () => {
    const {page} = session;
    await calculate(page, rocket(row.fin));
    await chooseUnit(page, row.unit);
    const {text} = await downloadFin(page);
    const svg = /<svg\b[^>]*>/.exec(text)[0];
    const [left, top, width, height] = attribute(svg, 'viewBox').split(' ').map(Number);
    const outline = points(attribute(/<polygon\b[^>]*class="outline"[^>]*>/.exec(text)[0], 'points'));
    const edges = outline.map((corner, i) => [corner, outline[(i + 1) % outline.length]]);
    const labels = await labelBoxes(page, text);
    assert.deepEqual(labels.map(label => label.text).sort(), [...row.labels].sort());
    for (const {text: label, box} of labels) {
      const inside = box.left >= left && box.right <= left + width && box.top >= top && box.bottom <= top + height;
      assert.ok(inside, `${label}: ${JSON.stringify(box)} outside ${left} ${top} ${width} ${height}`);
      assert.ok(!edges.some(edge => crosses(box, edge)), `${label} crosses the outline: ${JSON.stringify(box)}`);
    }
  });
}

// Fins the screen does not draw, or too small or too large for a file: no
// SVG is made, for the download or the print view, and a sentence says why.
// clang-format off
const NOT_MADE = [
  {what: 'lengths 6.8e38 apart', fin: {cr: 3.4e38, ct: 1, s: 2, xt: -3.4e38}, unit: 'mm',
    download: /^No fin to download: the fin as last calculated cannot be drawn/, print: /^No fin to print: /},
  {what: 'a root chord of 1e30, too long to draw to scale', fin: {cr: 1e30, ct: 1, s: 2, xt: 1.5}, unit: 'mm',
    download: /^No fin to download: /, print: /^No fin to print: /},
  {what: 'a fin of 1e30 in every length, drawn to scale but larger than a file holds', fin: {cr: 1e30, ct: 1e30, s: 1e30, xt: 0},
    unit: 'in', download: 'No fin to download: the fin, 1e+30 × 1e+30 in, has a side over 1 m, more than a sheet or a cutter\'s bed holds.',
    print: /^The fin, 1e\+30 × 1e\+30 in, is larger than an A4 or Letter page can print/},
  {what: 'a fin of 1e-30', fin: {cr: 1e-30, ct: 1e-30, s: 1e-30, xt: 0}, unit: 'mm',
    download: 'The fin, 1e-30 × 1e-30 mm, has a side under 0.1 mm, which no printer or cutter makes: it is neither printed nor downloaded.',
    print: /^The fin, 1e-30 × 1e-30 mm, has a side under 0\.1 mm/},
  {what: 'a span of a twentieth of a millimetre', fin: {cr: 2, ct: 1, s: 0.05, xt: 0.5}, unit: 'mm',
    download: /^The fin, 2 × 0\.05 mm, has a side under 0\.1 mm/, print: /^The fin, 2 × 0\.05 mm, has a side under 0\.1 mm/},
  {what: 'a fin of 1.2 m', fin: {cr: 120, ct: 60, s: 30, xt: 10}, unit: 'cm',
    download: 'No fin to download: the fin, 120 × 30 cm, has a side over 1 m, more than a sheet or a cutter\'s bed holds.',
    print: /^The fin, 120 × 30 cm, is larger than an A4 or Letter page can print/},
];
// clang-format on

for (const row of NOT_MADE) {
  test(`no file of a fin that cannot be made, and a sentence why: ${row.what}`, async () => {
    const {page, problems} = await openPage(session.browser.context, PAGE_URL);
    await calculate(page, rocket(row.fin));
    await chooseUnit(page, row.unit);
    await page.click('#download-fin');
    const note = await page.textContent('#full-size-note');
    if (typeof row.download === 'string') assert.equal(note, row.download);
    else assert.match(note, row.download);
    const view = await printView(page);
    assert.equal(view.parts[0].drawing, null);
    assert.match(view.parts[0].caption, row.print);
    assert.equal(await page.$$eval('svg.fin-template', all => all.length), 0);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// What the print view holds: each part's caption, and the size of its
// drawing; the guide's marks where they stand along it.
async function printView(page) {
  await stubPrint(page);
  await page.click('#print-fin');
  return page.evaluate(() => ({
    printed: window.printed,
    note: document.getElementById('full-size-note').textContent,
    parts: [...document.querySelectorAll('#print-view figure')].map(figure => {
      const svg = figure.querySelector('svg');
      return {
        caption: figure.querySelector('figcaption').textContent,
        // A part's size; only the fin's height is one of the rocket's lengths.
        drawing: svg &&
            [
              svg.getAttribute('class'), svg.getAttribute('width'),
              svg.getAttribute('class') === 'fin-template' ? svg.getAttribute('height') :
                                                             svg.getAttribute('height').slice(-2)
            ],
        marks: svg ? [...svg.querySelectorAll('.fin-mark')].map(mark => Number(mark.getAttribute('x1'))) : [],
      };
    }),
  }));
}

// The rocket, the unit, and what each part of the view holds: a drawing's
// class, width and height (the unit of it, where it is the page's own), or
// the sentence standing in for it.
const circumference = (radius, unit) => `${2 * Math.PI * radius}${unit}`;
// clang-format off
const PRINTS = [
  {what: 'the example rocket in inches', texts: TYPICAL, unit: 'in',
    parts: [['fin-template', '2.5in', '2in'], ['scale-bar', '4in', 'in'],
      ['marking-guide', circumference(0.488, 'in'), 'in']], fins: 3},
  {what: 'in centimetres, a bar of 10 cm', texts: rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5, 4: RADIUS, 5: FINS}), unit: 'cm',
    parts: [['fin-template', '2.5cm', '2cm'], ['scale-bar', '100mm', 'mm'],
      ['marking-guide', circumference(RADIUS, 'cm'), 'cm']], fins: FINS},
  {what: 'a guide whose marks would stand closer than 2 mm', texts: TYPICAL, unit: 'mm',
    parts: [['fin-template', '2.5mm', '2mm'], ['scale-bar', '100mm', 'mm'],
      /^No fin-marking guide: 3 marks would stand closer than 2 mm\.$/]},
  {what: 'a fin as wide and as tall as a page can print', texts: rocket({cr: 190, ct: 10, s: 250, xt: 0, 4: 25}),
    unit: 'mm', parts: [['fin-template', '190mm', '250mm'], ['scale-bar', '100mm', 'mm'],
      ['marking-guide', circumference(25, 'mm'), 'mm']], fins: 3},
  {what: 'a fin wider than a page can print', texts: rocket({cr: 190.5, ct: 10, s: 50, xt: 0, 4: 25}), unit: 'mm',
    parts: [/^The fin, 190\.5 × 50 mm, is larger than an A4 or Letter page can print \(190 × 250 mm\): it is not printed\.$/,
      ['scale-bar', '100mm', 'mm'], ['marking-guide', circumference(25, 'mm'), 'mm']], fins: 3},
  {what: 'a fin taller than a page can print', texts: rocket({cr: 4, ct: 2, s: 10, xt: 1, 4: 1}), unit: 'in',
    parts: [/^The fin, 4 × 10 in, is larger than an A4 or Letter page/, ['scale-bar', '4in', 'in'],
      ['marking-guide', circumference(1, 'in'), 'in']], fins: 3},
  {what: 'a tube too thick for the guide', texts: rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5, 4: 31}), unit: 'mm',
    parts: [['fin-template', '2.5mm', '2mm'], ['scale-bar', '100mm', 'mm'],
      /^The fin-marking guide \(2π × Radius\), 194\.8 mm long, is longer than an A4 or Letter page can print \(190 mm\): it is not printed\.$/]},
  {what: 'no Radius', texts: rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5, 4: 0}), unit: 'in',
    parts: [['fin-template', '2.5in', '2in'], ['scale-bar', '4in', 'in'],
      /^No fin-marking guide: it needs a Radius above 0\.$/]},
  {what: 'no fins', texts: rocket({cr: 2.5, ct: 1, s: 2, xt: 1.5, 5: 0}), unit: 'in',
    parts: [['fin-template', '2.5in', '2in'], ['scale-bar', '4in', 'in'],
      /^No fin-marking guide: it needs a # of Fins above 0\.$/]},
  {what: 'no span: no fin', texts: rocket({cr: 2.5, ct: 1, s: 0, xt: 1.5}), unit: 'in',
    parts: [/^No fin to print: /, ['scale-bar', '4in', 'in'],
      ['marking-guide', circumference(0.488, 'in'), 'in']], fins: 3},
];
// clang-format on

for (const row of PRINTS) {
  test(`the print view: ${row.what}`, async () => {
    const {page} = session;
    await calculate(page, row.texts);
    await chooseUnit(page, row.unit);
    const view = await printView(page);
    assert.equal(view.printed, 1);
    assert.equal(view.parts.length, row.parts.length);
    const problems = [];
    row.parts.forEach((want, i) => {
      const part = view.parts[i];
      if (want instanceof RegExp) {
        assert.equal(part.drawing, null, part.caption);
        assert.match(part.caption, want);
        problems.push(part.caption);
      } else {
        assert.deepEqual(part.drawing, want, part.caption);
      }
    });
    // On the page too, what is not printed and why.
    assert.equal(view.note, problems.join(' '));
    const guide = view.parts.find(part => part.drawing?.[0] === 'marking-guide');
    if (guide) {
      const length = Number.parseFloat(guide.drawing[1]);
      assert.equal(guide.marks.length, row.fins + 1);
      guide.marks.forEach((x, k) => near(x, length * k / row.fins, 1e-12, `mark ${k}`));
    }
  });
}

// ------------------------------------------------------------ the PDF

// The first page of `pdf` at 288 dots per inch (4 to a point), as rows of
// RGB bytes from poppler's pdftoppm.
function raster(pdf) {
  const folder = mkdtempSync(join(tmpdir(), 'skarvel-pdf-'));
  try {
    writeFileSync(join(folder, 'print.pdf'), pdf);
    const run =
        spawnSync('pdftoppm', ['-r', '288', '-f', '1', '-l', '1', join(folder, 'print.pdf'), join(folder, 'page')]);
    assert.equal(run.status, 0, String(run.stderr));
    const ppm = readFileSync(join(folder, 'page-1.ppm'));
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 64));
    const text = spawnSync('pdftotext', [join(folder, 'print.pdf'), '-'], {encoding: 'utf8'}).stdout;
    return {width: Number(header[1]), height: Number(header[2]), rgb: ppm.subarray(header[0].length), text};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// The box, in points, of the pixels of one colour.
function box({width, height, rgb}, isColour) {
  let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = 3 * (y * width + x);
      if (!isColour(rgb[at], rgb[at + 1], rgb[at + 2])) continue;
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  }
  return left > right ? null : {width: (right - left + 1) / 4, height: (bottom - top + 1) / 4};
}
// The outline's red and the scale bar's green, where the line is whole.
const red = (r, g, b) => r > 150 && g < 90 && b < 90;
const green = (r, g, b) => g > 90 && g > r + 50 && g > b + 30;

for (const [unit, format] of [['in', 'A4'], ['in', 'Letter'], ['cm', 'A4'], ['mm', 'Letter']]) {
  test(`Chromium prints the fin at its size in points: ${unit}, on ${format}`, needs('pdf'), async () => {
    const {page} = session;
    await calculate(page, TYPICAL);
    await chooseUnit(page, unit);
    await printView(page);
    const printed = raster(await page.pdf({format}));
    // 2.5 by 2 of the unit; the outline's box takes half its line beyond each edge.
    const outline = box(printed, red);
    const line = LINE_MM * POINTS_PER_MM;
    near(outline.width, 2.5 * MM[unit] * POINTS_PER_MM + line, 0.75, 'the outline\'s width in points');
    near(outline.height, 2 * MM[unit] * POINTS_PER_MM + line, 0.75, 'the outline\'s height in points');
    near(box(printed, green).width, BAR_MM[unit] * POINTS_PER_MM, 0.75, 'the scale bar in points');
    // Only the template: nothing else of the page.
    assert.match(printed.text, /The fin at full size \(1:1\)/);
    for (const other of ['Calculate', 'Cp of Rocket is', 'Link to these measurements', 'Your fin at full size']) {
      assert.ok(!printed.text.includes(other), other);
    }
  });
}

test('Chromium prints no part of a fin too large for the page', needs('pdf'), async () => {
  const {page} = session;
  await calculate(page, rocket({cr: 8, ct: 3, s: 5, xt: 4}));
  await chooseUnit(page, 'in');
  await printView(page);
  const printed = raster(await page.pdf({format: 'Letter'}));
  assert.equal(box(printed, red), null);
  assert.match(printed.text, /is larger than an A4 or Letter page can print/);
});
