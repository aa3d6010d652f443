// The nine fields' rows, in the dialog's order: each named as the program
// names it, under the program's label; and the rows of the page's own
// entries made the same way.
import {$} from './dom.js';

// Answers the fields' inputs.
export function makeFields(program) {
  return program.fields().map(
      (name, i) => makeRow($('fields'),
          {className: 'field', id: `field-${i}`, noteId: `field-note-${i}`, name, label: program.label(name)}));
}

// A row of class `className` at the end of `container`: the label, the
// input `id` of `name`, and a note on what was read from it, tied to it and
// empty until there is one. Answers the input.
export function makeRow(container, {className, id, noteId, name, label}) {
  const row = document.createElement('div');
  row.className = className;
  const labelElement = document.createElement('label');
  const input = document.createElement('input');
  input.id = id;
  labelElement.htmlFor = input.id;
  labelElement.textContent = label;
  // The raw text, whatever the browser's language: the program reads it.
  Object.assign(input, {type: 'text', spellcheck: false, autocomplete: 'off', name});
  input.setAttribute('autocapitalize', 'off');
  const note = document.createElement('p');
  note.className = 'field-note';
  note.id = noteId;
  input.setAttribute('aria-describedby', note.id);
  row.append(labelElement, input, note);
  container.append(row);
  selectOnPointerFocus(input);
  return input;
}

// A click or tap that puts the focus into a field selects its whole text, as
// Tab does, so that a typed number replaces the text; a click into the field
// that has the focus places the caret, and a dragged selection stays.
function selectOnPointerFocus(input) {
  let focusing = false;
  input.addEventListener('pointerdown', () => {
    focusing = document.activeElement !== input;
  });
  input.addEventListener('click', () => {
    if (focusing && input.selectionStart === input.selectionEnd) input.setSelectionRange(0, input.value.length);
    focusing = false;
  });
}
