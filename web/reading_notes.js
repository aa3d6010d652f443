// The notes on what was read. Beside each field whose text the program's
// reading does not take whole, at Calculate, Save and after Open: what it
// read ("read as 2"); beside the CG and the nose weight's entries likewise (a
// blank one is none, which the margin's and the weight's lines say). Under a result that is no finite number: why. The
// notes only tell; what is computed and saved is the module's reading of
// the texts alone.
//
// A link fills a field with what the program reads of its text: each
// character outside ASCII as the "?" the program reads in its place, so
// that no invisible or look-alike character can make a field show one
// number and compute another. The field names the characters, until its
// text changes.

import {$} from './dom.js';
import {WORDS} from './words.js';

// How many of the replaced characters a link's note names.
const NAMED_AT_MOST = 4;

// A code point as Unicode writes it: U+200B, U+1F680.
export function codePointName(code) {
  return `U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
}

export class ReadingNotes {
  #program;
  #inputs;
  #values;
  #outsideAscii;
  #separator;
  // The note element of each field, and the characters of a link's text
  // that it shows as "?".
  #notes = new Map();
  #replaced = new Map();

  // `fields` are the nine, `values` the entries of a value of their own (the
  // CG, the rocket's mass, the weight's place, the target margin).
  constructor(program, {fields, values}) {
    this.#program = program;
    this.#inputs = [...fields, ...values];
    this.#values = new Set(values);
    this.#outsideAscii = program.text('note_outside_ascii');
    this.#separator = program.text('note_separator');
    for (const input of this.#inputs) {
      // The page gives each entry's row one note element, tied to the entry
      // after its hints.
      this.#notes.set(input, input.parentElement.querySelector('.field-note'));
      // A changed text is not the one the note was about.
      input.addEventListener('input', () => {
        this.#replaced.delete(input);
        this.#show(input, '');
      });
    }
  }

  // Each field's note for its text as Calculate reads it; answers the
  // labels of the entries whose text it did not read whole.
  read() {
    const unread = [];
    for (const input of this.#inputs) {
      const note = this.noteFor(input);
      this.#show(input, note);
      if (note) unread.push(input.labels[0].textContent);
    }
    return unread;
  }

  // The fields show the record again: a link's texts are gone.
  filled() {
    this.#replaced.clear();
    return this.read();
  }

  // The text of a link for `input` as the program reads it; the field notes
  // which characters it shows as "?".
  fromLink(input, text) {
    const read = this.#program.asRead(text);
    const [given, shown] = [Array.from(text), Array.from(read)];
    const replaced = [...new Set(given.filter((c, i) => c !== shown[i]))];
    if (replaced.length) this.#replaced.set(input, replaced);
    else this.#replaced.delete(input);
    this.#show(input, '');
    return read;
  }

  // What Calculate reads of the text of `input`, one of the nine or a value
  // of its own: its note, empty when it reads the text whole.
  noteFor(input) {
    if (this.#values.has(input)) return this.lengthNote(input.value);
    return this.#named(this.#program.readingNote(input.name, input.value));
  }

  // Under the result: why the record's result is no finite number.
  showCause() {
    $('result-cause').textContent = this.#program.causeNote();
  }

  forgetCause() {
    $('result-cause').textContent = '';
  }

  // What was read of `text`, the entry of a value of its own (the CG, the
  // nose's length, the nose weight's entries); empty when it was read whole
  // or is blank.
  lengthNote(text) {
    return this.#named(this.#program.lengthNote(text));
  }

  // Where the number ended at a character outside ASCII, which the module
  // read as "?", the page names it.
  #named({note, replaced}) {
    if (replaced === null) return note;
    return [this.#outsideAscii, codePointName(replaced), note].join(this.#separator);
  }

  #linkNote(input) {
    const replaced = this.#replaced.get(input);
    if (!replaced) return '';
    const names = replaced.slice(0, NAMED_AT_MOST).map(c => codePointName(c.codePointAt(0)));
    if (replaced.length > NAMED_AT_MOST) names.push('…');
    return `${WORDS.shownAsRead}${this.#separator}${names.join(', ')}`;
  }

  // The field's note; a text read otherwise than whole marks the field as
  // invalid.
  #show(input, readingNote) {
    const text = [this.#linkNote(input), readingNote].filter(Boolean).join('; ');
    const note = this.#notes.get(input);
    if (note.textContent !== text) note.textContent = text;
    if (readingNote) input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
  }
}
