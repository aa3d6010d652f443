// The one face of the WebAssembly module (web/module): loading it, and the
// program's calls by name, with every text going in and out through the
// module's one buffer. Nothing else touches the module's exports. The
// page has this inline (web/assemble_page.py), as a file from disk may
// import nothing.

// Compiles and starts the module in `bytes` and answers its exports. A
// module this small compiles at once far sooner than through the browser's
// compiler threads and back (on a busy machine, tens of milliseconds); a
// browser that refuses to compile it on its main thread gets it that way.
export async function instantiate(bytes) {
  let instance;
  try {
    instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    ({instance} = await WebAssembly.instantiate(bytes, {}));
  }
  instance.exports._initialize();
  return instance.exports;
}

export async function loadProgram(bytes) {
  return new Program(await instantiate(bytes));
}

// The module's buffer: bytes copied in before a call that reads them, and
// the bytes of an answer copied out after it.
export class ModuleBuffer {
  #x;

  constructor(exports) {
    this.#x = exports;
  }

  get size() {
    return this.#x.skarvel_buffer_reserve(0);
  }

  // Answers how many bytes it put.
  put(bytes) {
    this.#x.skarvel_buffer_reserve(bytes.length);
    this.#view(bytes.length).set(bytes);
    return bytes.length;
  }

  // An answer of `length` bytes; -1 is the module's "there is none".
  take(length) {
    if (length < 0) throw new RangeError('the module has no such text');
    return this.#view(length).slice();
  }

  // A fresh view each time: a larger buffer moves, and may grow the memory.
  #view(length) {
    return new Uint8Array(this.#x.memory.buffer, this.#x.skarvel_buffer(), length);
  }
}

// The program: the one current record, its fields, the program's texts and
// the nose shapes by the names the module lists them under. Texts go in and
// out as strings, each byte of the program's 8-bit calls one character (the
// program's own texts are ASCII); only a file is bytes, read or saved as it
// is.
export class Program {
  #x;
  #buffer;
  #fields;
  #texts;
  #shapes;

  constructor(exports) {
    this.#x = exports;
    this.#buffer = new ModuleBuffer(exports);
    this.#fields = this.#names(i => exports.skarvel_field_name(i));
    this.#texts = this.#names(i => exports.skarvel_text_name(i));
    this.#shapes = this.#names(i => exports.skarvel_nose_shape_name(i));
  }

  // A text as the program's 8-bit calls see it: one byte a character, and a
  // character outside ASCII, which no number holds, as "?". The page's rule;
  // the checks, which hand the program any byte, give their own in a
  // subclass (tests/web/module.mjs).
  static bytesOf(text) {
    return Uint8Array.from(Array.from(text), c => (c.codePointAt(0) < 0x80 ? c.codePointAt(0) : 0x3f));
  }

  // The text as the program reads it, a character for each byte of
  // bytesOf: what a field shows so that it shows what is computed.
  asRead(text) {
    return Program.#text(this.constructor.bytesOf(text));
  }

  // The fields' names, in the dialog's order.
  fields() {
    return [...this.#fields];
  }

  label(field) {
    return this.#take(this.#x.skarvel_field_label(this.#field(field)));
  }

  // What the field measures, as the page says under its label.
  hint(field) {
    return this.#take(this.#x.skarvel_field_hint(this.#field(field)));
  }

  fieldText(field) {
    return this.#take(this.#x.skarvel_field_text(this.#field(field)));
  }

  // Stores a field's text as the dialog's Calculate does.
  storeField(field, text) {
    this.#x.skarvel_store_field(this.#field(field), this.#put(text));
  }

  calculate() {
    return this.#take(this.#x.skarvel_calculate());
  }

  // The CP of the record as it stands, the number calculate() words.
  cp() {
    return this.#x.skarvel_cp();
  }

  // A length with the result's three decimals, as the result words one
  // ("14.750").
  lengthText(value) {
    return this.#take(this.#x.skarvel_length_text(value));
  }

  // The number the entry of a value of its own (the CG, the nose's length)
  // holds as the program reads it, or null for none (blank, or no number).
  ownValue(text) {
    const value = this.#x.skarvel_own_value(this.#put(text));
    return Number.isNaN(value) ? null : value;
  }

  // The stability margin's line for the CG entry `cg`, from the CP of the
  // record as it stands (after calculate(), the CP it answered).
  margin(cg) {
    return this.#take(this.#x.skarvel_margin(this.#put(cg)));
  }

  // The margin's two decimals as margin(cg) prints them ("1.28"), or null
  // where its line is a sentence instead.
  marginCalibers(cg) {
    const length = this.#x.skarvel_margin_calibers(this.#put(cg));
    return length < 0 ? null : this.#take(length);
  }

  // The nose shapes by name, each with the share of the nose's length at
  // which its centre of pressure lies: `factor`, the number, and `share`,
  // its text as the page shows it ("7/15", "0.466").
  noseShapes() {
    return this.#shapes.map((name, i) => ({
      name,
      factor: this.#x.skarvel_nose_shape_factor(i),
      share: this.#take(this.#x.skarvel_nose_shape_share(i)),
    }));
  }

  // The figures of Barrowman's published fin term for the record as it
  // stands: `cp`, its result text, and `margin`, its margin line for the CG
  // entry `cg`, without a verdict (or the sentence saying why there is none).
  published(cg) {
    const cp = this.#take(this.#x.skarvel_published_cp());
    return {cp, margin: this.#take(this.#x.skarvel_published_margin(this.#put(cg)))};
  }

  // The nose weight for the CG entry `cg`, the rocket's mass, the weight's
  // place and the target margin (blank: 1.00), each entry read as the CG's
  // is, from the CP of the record as it stands: `line`, the sentence, and
  // the numbers it prints when it adds a weight (`weight`, the new `cg`,
  // `margin` and `mass`), else empty texts.
  noseWeight(cg, mass, place, target = '') {
    const entries = [cg, mass, place, target].map(text => this.constructor.bytesOf(text));
    const lengths = entries.map(bytes => bytes.length);
    const all = new Uint8Array(lengths.reduce((sum, length) => sum + length, 0));
    let at = 0;
    for (const bytes of entries) {
      all.set(bytes, at);
      at += bytes.length;
    }
    this.#buffer.put(all);
    const [line, weight, newCG, margin, total] = this.#take(this.#x.skarvel_nose_weight(...lengths)).split('\t');
    return {line, weight, cg: newCG, margin, mass: total};
  }

  // Each step of the computation of the record as it stands, as it holds
  // it: `step` ("1" to "11"), `quantity`, `formula`, `precision` ("single"
  // or "double") and `value`, an exact text; the program's steps, then, with
  // `published` true, those the published fin term changes.
  working() {
    return this.#take(this.#x.skarvel_working()).split('\n').filter(Boolean).map(row => {
      const [published, step, quantity, formula, precision, value] = row.split('\t');
      return {published: published === '1', step, quantity, formula, precision, value};
    });
  }

  // The text Nose Cp is filled with for a nose of shape `shape` and the
  // length entry `length`, or null when that entry is blank.
  noseCp(shape, length) {
    const answer = this.#x.skarvel_nose_cp(Program.#find(this.#shapes, shape, 'nose shape'), this.#put(length));
    return answer < 0 ? null : this.#take(answer);
  }

  // Why the record's result is no finite number; empty for a finite one.
  causeNote() {
    return this.#take(this.#x.skarvel_cp_cause_note());
  }

  // What Calculate would read of a field's text, storing nothing: the note
  // beside the field (empty when none belongs); `stop`, where a character
  // ended the number, or -1; and `replaced`, the code point of that
  // character where the program read another in its place (a character
  // outside ASCII, read as "?"), and so could not name it, or null.
  readingNote(field, text) {
    return this.#reading(text, this.#x.skarvel_field_note(this.#field(field), this.#put(text)));
  }

  // The same for the entry of a value of its own (the CG, the nose's
  // length): a blank one is none, and has no note; one with no number at its
  // start is none either, and its note says so.
  lengthNote(text) {
    return this.#reading(text, this.#x.skarvel_length_note(this.#put(text)));
  }

  // New's clearing: eight fields to zero, the fin count kept.
  clear() {
    this.#x.skarvel_new();
  }

  // The file Save writes, as bytes.
  fileBytes() {
    return this.#buffer.take(this.#x.skarvel_file_text());
  }

  // Reads a file's bytes as Open does; answers the names of the fields it
  // stored, in the dialog's order (the others kept their values).
  readFile(bytes) {
    const stored = this.#x.skarvel_read_file(this.#buffer.put(bytes));
    return this.#fields.filter((_, i) => stored & (1 << i));
  }

  text(name) {
    return this.#take(this.#x.skarvel_text(Program.#find(this.#texts, name, 'text')));
  }

  #put(text) {
    return this.#buffer.put(this.constructor.bytesOf(text));
  }

  // An answer of `length` bytes as text, a character each.
  #take(length) {
    return Program.#text(this.#buffer.take(length));
  }

  // Bytes as text, a character each. In pieces, as a link's text may be
  // longer than a call takes arguments.
  static #text(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 4096) text += String.fromCharCode(...bytes.subarray(at, at + 4096));
    return text;
  }

  // A reading's answer: a byte, one more than the stop (0 for none), then
  // the note.
  #reading(text, length) {
    const answer = this.#buffer.take(length);
    const stop = answer[0] - 1;
    const at = stop >= 0 ? Array.from(text)[stop] : undefined;
    const replaced = at !== undefined && this.constructor.bytesOf(at)[0] !== at.codePointAt(0);
    return {note: Program.#text(answer.subarray(1)), stop, replaced: replaced ? at.codePointAt(0) : null};
  }

  #field(name) {
    return Program.#find(this.#fields, name, 'field');
  }

  static #find(names, name, what) {
    const i = names.indexOf(name);
    if (i < 0) throw new RangeError(`the program has no ${what} ${name}`);
    return i;
  }

  // A list the module answers by number from 0 until -1.
  #names(nameAt) {
    const names = [];
    for (let i = 0, length; (length = nameAt(i)) >= 0; ++i) names.push(this.#take(length));
    return names;
  }
}
