// The stability card: one page to print for the range safety check, with
// the rocket's, the flyer's and the motor's names, the date, Skarvel's
// version and the unit of the lengths; the nine measurements as the dialog
// shows them, the result, the CG, the lift-off mass, the margin and its
// verdict, the nose weight's line, the published fin term's figures; the
// rocket and the fin drawn to scale; and a line on the method. The names
// are typed for the card alone: the link and the .cpf hold none of them.
//
// "Print the stability card", and the browser's own Print once there is a
// result, first answer what the fields show (fields changed since are
// stored as Save stores them), so that every figure on the card is of one
// computation. The card is laid out in millimetres and points, the same on
// the screen as on paper; measured as it would print, one that is longer
// than an A4 or a Letter page holds is a sentence instead.
import {$} from './dom.js';
import {finDrawing, recordFin} from './fin.js';
import {marginLines} from './margin.js';
import {printFromButton} from './print.js';
import {rocketDrawing} from './rocket.js';
import {WORDS} from './words.js';

// What an A4 and a Letter page both hold inside margins of 10 mm: Letter's
// height less its margins, and a little for the printer's own rounding.
const PAGE_MM = 257;
const PX_PER_MM = 96 / 25.4;

// The card's own entries: each with its label and hint, and what the
// browser may offer to fill it with.
const NAME_ENTRIES = [
  {id: 'card-rocket', label: WORDS.cardRocket, hint: WORDS.cardRocketHint, autocomplete: 'off'},
  {id: 'card-flyer', label: WORDS.cardFlyer, hint: WORDS.cardFlyerHint, autocomplete: 'name'},
  {id: 'card-motor', label: WORDS.cardMotor, hint: WORDS.cardMotorHint, autocomplete: 'off'},
];

// An element with its class and its text or its children.
function element(tag, className, ...children) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  made.append(...children);
  return made;
}

function makeNameEntries() {
  for (const {id, label, hint, autocomplete} of NAME_ENTRIES) {
    const labelElement = Object.assign(element('label', '', label), {htmlFor: id});
    const input = Object.assign(document.createElement('input'), {type: 'text', id, autocomplete});
    const hinted = Object.assign(element('p', 'hint', hint), {id: `${id}-hint`});
    input.setAttribute('aria-describedby', hinted.id);
    $('card-names').append(element('div', 'card-entry', labelElement, input, hinted));
  }
}

// The date in the browser's own time zone, as YYYY-MM-DD.
function today() {
  const now = new Date();
  const two = n => String(n).padStart(2, '0');
  return `${String(now.getFullYear()).padStart(4, '0')}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// A name typed for the card, or a line to write one on.
function nameOrLine(text) {
  return text.trim() ? text.trim() : element('span', 'card-blank');
}

// Who flies what, when, with which Skarvel and in which unit.
function heading({rocket, flyer, motor, unit}) {
  const item = (label, value) => element('div', '', element('dt', '', label), element('dd', '', value));
  return element('header', 'card-head', element('h2', '', WORDS.cardHeading),
      element('dl', 'card-who', item(WORDS.cardRocket, nameOrLine(rocket)), item(WORDS.cardFlyer, nameOrLine(flyer)),
          item(WORDS.cardMotor, nameOrLine(motor)), item(WORDS.cardDate, today()),
          item(WORDS.cardUnit, unit ?? WORDS.cardNoUnitChosen), item(WORDS.cardVersion, $('version').textContent)));
}

// A drawing with its caption, or the sentence why there is none.
function figure(className, caption, drawn, ...notes) {
  const parts = [element('figcaption', '', caption)];
  if (drawn.svg) {
    drawn.svg.setAttribute('role', 'img');
    drawn.svg.setAttribute('aria-label', caption);
    parts.push(drawn.svg);
  }
  for (const note of notes.filter(Boolean)) parts.push(element('p', 'card-note', note));
  return element('figure', className, ...parts);
}

// The nine as the dialog shows them, with what each measures; beside them,
// the fin to scale.
function measurements(program, fin) {
  const rows = program.fields().map(
      name => element('tr', '', element('th', '', program.label(name)),
          element('td', 'card-text', program.fieldText(name)), element('td', 'card-hint', program.hint(name))));
  const table =
      element('table', 'card-fields', element('caption', '', WORDS.cardMeasurements), element('tbody', '', ...rows));
  const drawn = finDrawing(fin.values, fin.names);
  return element(
      'div', 'card-columns', table, figure('card-fin', WORDS.cardFin, drawn, drawn.svg ? drawn.note : drawn.text));
}

// The result and the figures made from it and the margin's entries, as the
// page shows them; the margin's line, with its verdict, stands out.
function figures(program, notes, entries) {
  const {cg, mass} = entries;
  const lines = [['', `${program.text('cp_result_caption')} ${program.calculate()}`], ['', program.causeNote()]];
  // Without a CG, the margin's line says why there is none.
  const read = program.ownValue(cg.value);
  if (read !== null) lines.push(['', WORDS.cardCG(program.lengthText(read))]);
  if (program.ownValue(mass.value) !== null) lines.push(['', WORDS.cardMass(mass.value.trim(), notes.noteFor(mass))]);
  const margin = marginLines(program, entries);
  lines.push(
      ['card-margin', margin.margin], ['', margin.weight], ['', margin.publishedCp], ['', margin.publishedMargin]);
  return element('div', 'card-figures',
      ...lines.filter(([, text]) => text).map(([className, text]) => element('p', className, text)));
}

// The method in one line, in the page's words: the first clause of its
// sentence on its fin term, and the rule its verdicts stand on.
function method(program) {
  const [clause] = program.text('margin_caution').split(': ');
  return element('p', 'card-method', element('strong', '', `${WORDS.cardMethod}:`), ` ${clause}; ${WORDS.cardRule}.`);
}

// Fills the card for the record as it stands, or the sentence why it
// cannot be printed; answers what the page says of it.
function fillCard(program, notes, {entries, rocket, rocketName, unit, names}) {
  const card = $('card');
  const drawn = rocketDrawing(rocket(), names.rocket, value => program.lengthText(value));
  card.replaceChildren(
      heading({rocket: rocketName(), flyer: $('card-flyer').value, motor: $('card-motor').value, unit: unit()}),
      figure('card-rocket', WORDS.cardRocketDrawing, drawn, drawn.text),
      measurements(program, {values: recordFin(program), names: names.fin}), figures(program, notes, entries),
      method(program));
  // As it prints: the card's width is the page's, its height its own.
  card.classList.add('measuring');
  const height = card.getBoundingClientRect().height / PX_PER_MM;
  card.classList.remove('measuring');
  const says = [];
  if (height > PAGE_MM) {
    const problem = WORDS.cardTooLong(Math.ceil(height), PAGE_MM);
    card.replaceChildren(element('p', 'card-problem', problem));
    says.push(problem);
  }
  if (!unit()) says.push(WORDS.cardNoUnit);
  $('card-note').textContent = says.join(' ');
}

// Makes the card's entries, and listens to its button. `answer()` makes the
// result that of what the fields show; `fileName()` is the name of the file
// opened, or null; `unit()` the unit chosen, or null; `entries` the
// margin's, `rocket()` the rocket the page draws (recordRocket's), `names`
// the labels of the rocket's drawing and the fin's. Answers what makes the
// card ready for the browser's own Print.
export function listenForCard(program, notes, {answer, fileName, unit, entries, rocket, names}) {
  makeNameEntries();
  const rocketName = () => $('card-rocket').value.trim() || (fileName() ?? '').replace(/\.cpf$/i, '');
  const prepare = () => {
    answer();
    fillCard(program, notes, {entries, rocket, rocketName, unit, names});
  };
  $('print-card').addEventListener('click', () => {
    prepare();
    // Nothing of a card too long for the page is printed.
    if ($('card').querySelector('.card-problem')) return;
    printFromButton('card');
  });
  return () => {
    prepare();
    return 'card';
  };
}
