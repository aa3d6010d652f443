// The working of the computation, under the result on request: each step
// as the program holds it (Program.working), with its formula and its
// precision, and beside it the published fin term's value where that term
// changes the step.
import {$} from './dom.js';
import {WORDS} from './words.js';

function cell(tag, text, attributes = {}) {
  const element = document.createElement(tag);
  Object.assign(element, attributes);
  element.textContent = text;
  return element;
}

// A formula or a value, as the program writes it.
const code = text => cell('code', text);

// The row of one of the program's steps; `published` is the published fin
// term's own step where it changes it.
function stepRow(step, published) {
  const row = document.createElement('tr');
  const formula = document.createElement('td');
  formula.append(code(step.formula));
  const value = document.createElement('td');
  value.append(code(step.value), ' ', cell('span', `(${step.precision})`, {className: 'precision'}));
  const other = document.createElement('td');
  if (!published) {
    other.textContent = WORDS.workingUnchanged;
    other.className = 'unchanged';
  } else {
    // Its formula only where it is another.
    if (published.formula !== step.formula) other.append(code(published.formula), ' = ');
    other.append(code(published.value));
  }
  // The step's number and its quantity: "1. a".
  const name = cell('th', ` ${step.quantity}`, {scope: 'row'});
  name.prepend(cell('span', `${step.step}.`, {className: 'step'}));
  row.append(name, formula, value, other);
  return row;
}

// The working of the record as it stands, as the last Calculate made it.
export function showWorking(program) {
  const steps = program.working();
  const published = steps.filter(step => step.published);
  const changed = step => published.find(other => other.step === step.step && other.quantity === step.quantity);
  $('working-steps')
      .replaceChildren(...steps.filter(step => !step.published).map(step => stepRow(step, changed(step))));
  $('working-note').textContent = WORDS.workingIntro;
  $('working-published-note').textContent = program.text('published_note');
  $('working-table').hidden = false;
}

// No result, no working.
export function forgetWorking() {
  $('working-steps').replaceChildren();
  $('working-note').textContent = WORDS.calculateToSeeWorking;
  $('working-published-note').textContent = '';
  $('working-table').hidden = true;
}
