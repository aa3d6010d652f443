// The whole rocket drawn to scale at each Calculate: its CP and CG marks
// where their numbers say (read back from the SVG at the result's three
// decimals), its nose, tube and fins where the fields put them, a sentence
// where it cannot be drawn, the out-of-date note; and the working under the
// result, each step as the program holds it, opened from the keyboard.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {pageForTests} from './browser.mjs';
import {loadPageModule} from './module.mjs';
import {calculate, PAGE_URL, result, STALE, typeFields, TYPICAL} from './page_driver.mjs';

const session = pageForTests(PAGE_URL);

// What the drawing holds, in the user's units with y up again: each
// outline's points, and each mark's centre and tooltip; and the unit it is
// drawn in, in the user's units.
function drawing(page) {
  return page.evaluate(() => {
    const svg = document.getElementById('rocket-drawing');
    const unit = Number(svg.dataset.unit);
    const outline = element => element && element.getAttribute('points').trim().split(/\s+/).map(point => {
      const [x, y] = point.split(',').map(Number);
      return [x * unit, -y * unit];
    });
    const mark = name => {
      const group = svg.querySelector(`.${name}-mark`);
      if (!group) return null;
      const ring = group.querySelector('circle');
      const centre = ['cx', 'cy'].map(key => Number(ring.getAttribute(key)) * unit);
      return {centre, title: group.querySelector('title').textContent};
    };
    return {
      unit,
      viewBox: svg.getAttribute('viewBox').split(' ').map(Number),
      nose: outline(svg.querySelector('.nose')),
      tube: outline(svg.querySelector('.tube')),
      fins: [...svg.querySelectorAll('.fin')].map(outline),
      cp: mark('cp'),
      cg: mark('cg'),
      labels: [...svg.querySelectorAll('text')].map(text => text.textContent),
      elements: svg.childElementCount,
      text: document.getElementById('rocket-drawing-text').textContent,
    };
  });
}

// The helper's nose: its shape and its length's entry (blank: none).
async function setNose(page, [shape, length] = ['cone', '']) {
  if (!(await page.$eval('#nose-helper', details => details.open))) await page.click('#nose-helper-summary');
  await page.selectOption('#nose-shape', shape);
  await page.fill('#nose-length', length);
}

// The typical rocket with the fields of `change` (by number) otherwise.
function rocketTexts(change = {}) {
  const texts = [...TYPICAL];
  for (const [i, text] of Object.entries(change)) texts[i] = text;
  return texts;
}

async function drawRocket(page, {change, cg, helper}) {
  await typeFields(page, rocketTexts(change));
  await page.fill('#cg', cg);
  await setNose(page, helper);
  await calculate(page);
  return drawing(page);
}

// Within a billionth of `scale` (the lengths' size) or of the number.
const near = (a, b, what, scale = 1) =>
    assert.ok(Math.abs(a - b) <= 1e-9 * Math.max(scale, Math.abs(b)), `${what}: ${a}, not ${b}`);
const nearPoints = (got, want, what, scale) => {
  assert.equal(got.length, want.length, what);
  got.forEach((point, i) => point.forEach((n, j) => near(n, want[i][j], `${what}, point ${i}`, scale)));
};

// The fins drawn at Zt in their planform, on the tube's side, the lower one
// the upper's mirror, for the nine texts.
function nearFins(fins, texts, scale) {
  const [cr, ct, s, , radius, , xt, zt] = texts.map(Number);
  const upper = [[zt, radius], [zt + cr, radius], [zt + xt + ct, radius + s], [zt + xt, radius + s]];
  fins.forEach((fin, i) => nearPoints(fin, upper.map(([x, y]) => [x, i ? -y : y]), `fin ${i}`, scale));
}

// Rockets the drawing shows, as changes to the typical rocket's fields (by
// number: 4 Radius, 5 # of Fins, 6 Xt, 7 Zt, 8 Nose Cp), the CG entry and the
// helper's nose (its shape and length's entry). `mark` is the CG mark's
// place at three decimals (null: no mark), `fins` how many fins stand in
// the side view, `nose` the nose's length, `rear` the fins' rear end, `margin` the label between the marks,
// and `says` what the text under it says, in part.
// clang-format off
const ROCKETS = [
  {what: 'the first example with a CG of 13.5', cg: '13.5', mark: '13.500', fins: 2, nose: 4, rear: 18,
    margin: '1.28 calibers',
    says: ['an outline 4.000 long, from Nose Cp by the ogive rule (Nose Cp = 0.466 × length)',
      '3 fins at Zt 15.5: from the side, one above the tube and one below.',
      'at 14.750 from the nose tip', 'at 13.500; the margin between them, 1.28 calibers.']},
  {what: 'no CG: no CG mark', cg: '', mark: null, fins: 2, nose: 4, rear: 18, says: ['No CG given: no CG mark.']},
  {what: 'a CG with no number: no CG mark', cg: 'abc', mark: null, fins: 2, nose: 4, rear: 18,
    says: ['No CG given: no CG mark.']},
  {what: 'a CG beyond single precision: no CG mark', cg: '1e39', mark: null, fins: 2, nose: 4, rear: 18,
    says: ['The CG is not a finite number: no CG mark.']},
  {what: 'a CG read as its program reads it', cg: '13,5 cm', mark: '13.000', fins: 2, nose: 4, rear: 18,
    margin: '1.79 calibers', says: ['at 13.000; the margin']},
  {what: 'one fin: above the tube', change: {5: '1'}, cg: '13.5', mark: '13.500', fins: 1, nose: 4, rear: 18,
    margin: '-1.38 calibers', says: ['1 fin at Zt 15.5, above the tube.']},
  {what: 'four fins: one above and one below', change: {5: '4'}, cg: '13.5', mark: '13.500', fins: 2, nose: 4,
    rear: 18, margin: '1.71 calibers', says: ['4 fins at Zt 15.5: from the side, one above the tube and one below.']},
  {what: 'no fins', change: {5: '0'}, cg: '13.5', mark: '13.500', fins: 0, nose: 4, rear: 18,
    margin: '-11.92 calibers', says: ['No fins: # of Fins is 0.']},
  {what: 'a fin count below zero: no fins', change: {5: '-3'}, cg: '13.5', mark: '13.500', fins: 0, nose: 4,
    rear: 18, margin: '5.73 calibers', says: ['No fins: # of Fins is -3.']},
  {what: 'no span: the fins not drawn, and why', change: {2: '0'}, cg: '1', mark: '1.000', fins: 0, nose: 4,
    rear: 18, margin: '0.89 calibers',
    says: ['The fins are not drawn. No fin to draw: S must be above zero, Cr and Ct not below it.']},
  {what: 'a negative Xt: the tip chord ahead of the root chord', change: {6: '-0.5'}, cg: '13.5', mark: '13.500',
    fins: 2, nose: 4, rear: 18, margin: '0.51 calibers', says: ['3 fins at Zt 15.5']},
  {what: 'the helper\'s ogive', helper: ['tangent ogive', '4.5'], cg: '13.5', mark: '13.500', fins: 2,
    nose: 4.5, rear: 18, margin: '1.28 calibers',
    says: ['The nose: tangent ogive, 4.500 long, as the Nose Cp helper gives it.']},
  {what: 'a nose longer than Zt', helper: ['cone', '17'], cg: '13.5', mark: '13.500', fins: 2, nose: 17,
    rear: 18, margin: '1.28 calibers',
    says: ['cone, 17.000 long', 'to the fins\' rear end at 18.000', 'The nose is longer than Zt: the fins stand at Zt, over it.']},
  {what: 'a nose past the fins\' rear end: no tube', helper: ['ellipsoid', '20'], cg: '13.5', mark: '13.500', fins: 2,
    nose: 20, rear: 18, margin: '1.28 calibers',
    says: ['No body tube: the nose reaches past the fins\' rear end at 18.000.']},
  {what: 'a helper\'s length with no number: the outline from Nose Cp', helper: ['cone', 'abc'], cg: '13.5',
    mark: '13.500', fins: 2, nose: 4, rear: 18, margin: '1.28 calibers', says: ['from Nose Cp by the ogive rule']},
  {what: 'a CG behind the rocket', cg: '30', mark: '30.000', fins: 2, nose: 4, rear: 18, margin: '-15.62 calibers',
    says: ['The CG lies behind the rocket.']},
  {what: 'a CG ahead of the nose tip', cg: '-2', mark: '-2.000', fins: 2, nose: 4, rear: 18, margin: '17.16 calibers',
    says: ['The CG lies ahead of the rocket.']},
  {what: 'a CP ahead of the nose tip, and no nose', change: {5: '0', 8: '-1'}, cg: '', mark: null, fins: 0,
    nose: 0, rear: 18,
    says: ['No nose: Nose Cp is not above zero', 'The CP lies ahead of the rocket.']},
];
// clang-format on

for (const row of ROCKETS) {
  test(`drawn to scale: ${row.what}`, async () => {
    const {page} = session;
    const drawn = await drawRocket(page, row);
    assert.equal(drawn.unit, 1);
    const texts = rocketTexts(row.change);
    const radius = Number(texts[4]);
    // The marks where the numbers say, at the result's three decimals.
    const cp = (await result(page)).text.trim().split(' ')[0];
    assert.equal(drawn.cp.centre[0].toFixed(3), cp);
    assert.equal(drawn.cp.centre[1], 0);
    assert.equal(drawn.cp.title, `CP ${cp} from the nose tip`);
    if (row.mark === null) {
      assert.equal(drawn.cg, null);
      assert.deepEqual(drawn.labels, ['CP']);
    } else {
      assert.equal(drawn.cg.centre[0].toFixed(3), row.mark);
      assert.equal(drawn.cg.title, `CG ${row.mark} from the nose tip`);
      assert.deepEqual(drawn.labels, ['CP', 'CG', row.margin]);
    }
    assert.equal(drawn.fins.length, row.fins);
    nearFins(drawn.fins, texts);
    // The nose from the tip to its base on the tube's radius; the tube on
    // to the fins' rear end.
    const noseLength = row.nose;
    if (noseLength === 0) {
      assert.equal(drawn.nose, null);
    } else {
      near(drawn.nose[0][0], 0, 'nose tip');
      near(drawn.nose[0][1], 0, 'nose tip');
      const base = drawn.nose.find(([x]) => x === Math.max(...drawn.nose.map(([x]) => x)));
      near(base[0], noseLength, 'nose length');
      near(base[1], radius, 'nose base');
    }
    if (noseLength >= row.rear) {
      assert.equal(drawn.tube, null);
    } else {
      nearPoints(
          drawn.tube, [[noseLength, radius], [row.rear, radius], [row.rear, -radius], [noseLength, -radius]], 'tube');
    }
    for (const part of row.says) assert.ok(drawn.text.includes(part), `${drawn.text}\nlacks: ${part}`);
  });
}

// Rockets of sizes that browsers cannot draw in the user's units: the first
// example's lengths and CG times each of these, drawn in a power of two of
// the user's units, every mark still exactly where its number says.
const EXPONENTS = [30, -30, 37, -37, 5, -4];

for (const exponent of EXPONENTS) {
  test(`drawn in a power of two of the user's units: the first example times 1e${exponent}`, async () => {
    const {page} = session;
    const lengths = new Set([0, 1, 2, 4, 6, 7, 8]);
    const texts = TYPICAL.map((text, i) => (lengths.has(i) ? `${text}e${exponent}` : text));
    const cg = `13.5e${exponent}`;
    await typeFields(page, texts);
    await page.fill('#cg', cg);
    await setNose(page);
    await calculate(page);
    const drawn = await drawing(page);
    const program = await loadPageModule();
    program.fields().forEach((name, i) => program.storeField(name, texts[i]));
    assert.ok(Number.isInteger(Math.log2(drawn.unit)) && drawn.unit !== 1, String(drawn.unit));
    // The drawing's own numbers stay where browsers draw them.
    assert.ok(drawn.viewBox[2] > 1 && drawn.viewBox[2] < 1e5, drawn.viewBox.join(' '));
    assert.equal(drawn.cp.centre[0], program.cp());
    assert.equal(drawn.cg.centre[0], program.ownValue(cg));
    assert.equal(drawn.fins.length, 2);
    nearFins(drawn.fins, texts, 10 ** exponent);
  });
}

test('every nose shape is drawn as such, from its tip to the tube', async () => {
  const {page} = session;
  const program = await loadPageModule();
  for (const {name} of program.noseShapes()) {
    const drawn = await drawRocket(page, {cg: '13.5', helper: [name, '4']});
    assert.ok(drawn.text.includes(`The nose: ${name}, 4.000 long`), drawn.text);
    // From the tip out to the radius and back along the axis: the upper
    // half never narrows toward the base nor leaves the tube's radius.
    const upper = drawn.nose.slice(0, drawn.nose.findIndex(([x]) => x === 4) + 1);
    near(upper[0][0], 0, `${name}: tip`);
    near(upper[0][1], 0, `${name}: tip`);
    near(upper.at(-1)[1], 0.488, `${name}: base`);
    for (let i = 1; i < upper.length; ++i) {
      assert.ok(upper[i][0] > upper[i - 1][0] && upper[i][1] >= upper[i - 1][1] - 1e-12 && upper[i][1] <= 0.488 + 1e-12,
          `${name}: ${upper[i - 1]} to ${upper[i]}`);
    }
    assert.ok(upper.length > 10, name);
  }
});

// Rockets the drawing cannot show to scale: a sentence says why, and the
// drawing is empty.
// clang-format off
const NO_ROCKETS = [
  {what: 'a CP that is no number', change: {4: '0'}, says: 'No rocket to draw: the CP is not a finite number.'},
  {what: 'a CP that is infinite', texts: ['1', '1', '1.5', '0', '1.5', '-6', '0', '10', '2'],
    says: 'No rocket to draw: the CP is not a finite number.'},
  {what: 'a Radius below zero', change: {4: '-0.488'}, says: 'No rocket to draw: Radius must be above zero.'},
  {what: 'a tube a thousandth of its length wide', change: {4: '0.001', 5: '0'},
    says: 'No rocket to draw to scale: its length and its width are more than 1000 times apart.'},
  {what: 'a CG far behind', cg: '6000',
    says: 'No rocket to draw to scale: with the CG marked, its length and its width are more than 1000 times apart.'},
  {what: 'a CP far ahead', change: {5: '0', 8: '-6000'}, cg: '-7000',
    says: 'No rocket to draw to scale: with the CP and CG marked, its length and its width are more than 1000 times apart.'},
];
// clang-format on

for (const row of NO_ROCKETS) {
  test(`no rocket to draw: ${row.what}`, async () => {
    const {page} = session;
    await typeFields(page, row.texts ?? rocketTexts(row.change));
    await page.fill('#cg', row.cg ?? '13.5');
    await calculate(page);
    const drawn = await drawing(page);
    assert.equal(drawn.elements, 0);
    assert.equal(drawn.text, row.says);
  });
}

test('the rocket is out of date once a text it was drawn from changes, the nose\'s too', async () => {
  const {page} = session;
  const stale = () => page.evaluate(() => ['result', 'your-rocket', 'working'].map(id => {
    const box = document.getElementById(id);
    return box.classList.contains('stale') && box.querySelector('.stale-note').textContent;
  }));
  await drawRocket(page, {cg: '13.5', helper: ['cone', '4']});
  assert.deepEqual(await stale(), [false, false, false]);
  // The nose's shape and length change the drawing only.
  await page.fill('#nose-length', '5');
  assert.deepEqual(await stale(), [false, STALE, false]);
  await calculate(page);
  await page.selectOption('#nose-shape', 'Von Karman');
  assert.deepEqual(await stale(), [false, STALE, false]);
  await calculate(page);
  // The CG changes the result and the drawing; a field all three.
  await page.fill('#cg', '14');
  assert.deepEqual(await stale(), [STALE, STALE, false]);
  await page.fill('#field-7', '16');
  assert.deepEqual(await stale(), [STALE, STALE, STALE]);
  await calculate(page);
  assert.deepEqual(await stale(), [false, false, false]);
  // New takes the drawing and the working with the result.
  await page.click('#new');
  await page.click('#yes');
  await page.waitForFunction(() => document.getElementById('rocket-drawing').childElementCount === 0);
  assert.equal((await drawing(page)).text, 'Calculate to draw the rocket.');
  assert.equal(await page.textContent('#working-note'), 'Calculate to see each step.');
  assert.equal(await page.$eval('#working-table', table => table.hidden), true);
});

test('the working opens from the keyboard, each step as the program holds it, the published term beside it',
    async () => {
      const {page} = session;
      await calculate(page, TYPICAL);
      const open = () => page.$eval('#working', details => details.open);
      if (await open()) await page.click('#working-summary');
      await page.press('#working-summary', 'Enter');
      assert.equal(await open(), true);
      const rows = await page.$$eval('#working-steps tr', trs => trs.map(tr => [...tr.cells].map(cell => {
        const codes = [...cell.querySelectorAll('code')].map(code => code.textContent);
        return {codes, text: cell.textContent};
      })));
      const program = await loadPageModule();
      program.fields().forEach((name, i) => program.storeField(name, TYPICAL[i]));
      const steps = program.working();
      const published = steps.filter(step => step.published);
      const ours = steps.filter(step => !step.published);
      assert.equal(rows.length, 12);
      assert.equal(published.length, 4);
      ours.forEach((step, i) => {
        const [name, formula, value, other] = rows[i];
        assert.equal(name.text, `${step.step}. ${step.quantity}`);
        assert.deepEqual(formula.codes, [step.formula]);
        assert.deepEqual(value.codes, [step.value]);
        assert.equal(value.text, `${step.value} (${step.precision})`);
        const changed = published.find(p => p.step === step.step && p.quantity === step.quantity);
        if (!changed) assert.equal(other.text, 'unchanged');
        else
          assert.deepEqual(
              other.codes, changed.formula === step.formula ? [changed.value] : [changed.formula, changed.value]);
      });
      // The first example's worked figures (a, CNf, K, CNf × K), and the published term's d with its formula.
      assert.deepEqual(rows.map(([, , value]) => value.codes[0]).filter((_, i) => [0, 6, 7, 8].includes(i)),
          ['1.1428572', '11.601933', '1.1961415', '13.877553']);
      assert.deepEqual(rows[5][3].codes, ['sqrt(x^2 + 1) + 1', '2.5781807537658672']);
      await page.press('#working-summary', 'Enter');
      assert.equal(await open(), false);
    });

test('the link carries the helper\'s nose once a length is given, and its page draws that nose', async () => {
  const {page} = session;
  await typeFields(page, TYPICAL);
  await page.fill('#cg', '13.5');
  await setNose(page);
  const href = () => page.getAttribute('#rocket-link', 'href');
  // After the margin's entries, the nose weight's blank here.
  assert.ok((await href()).endsWith('&CG=13.5&Mass=&At=&Target='), await href());
  await setNose(page, ['parabolic (K\' = 1)', '4.2 cm']);
  assert.ok(
      (await href()).endsWith('&Target=&NoseShape=parabolic%20(K\'%20%3D%201)&NoseLength=4.2%20cm'), await href());
  const linked = await session.browser.context.newPage();
  await linked.goto(`${PAGE_URL}${await href()}`);
  await linked.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(
      await linked.evaluate(() => ['nose-shape', 'nose-length'].map(id => document.getElementById(id).value)),
      ['parabolic (K\' = 1)', '4.2 cm']);
  const drawn = await drawing(linked);
  assert.ok(drawn.text.startsWith('The nose: parabolic (K\' = 1), 4.200 long'), drawn.text);
  assert.equal(drawn.cg.centre[0], 13.5);
  // A shape the helper does not list leaves it as it was; a length alone
  // is taken, and the page calculates.
  await linked.evaluate(() => {
    location.hash = '#NoseShape=ogive&NoseLength=3';
  });
  await linked.waitForFunction(() => document.getElementById('nose-length').value === '3');
  assert.equal(await linked.$eval('#nose-shape', select => select.value), 'parabolic (K\' = 1)');
  assert.ok((await drawing(linked)).text.startsWith('The nose: parabolic (K\' = 1), 3.000 long'));
  await linked.close();
});
