// Skarvel in the browser. The program itself, its one record, its rules of
// reading and showing numbers, its files and its texts, is the WebAssembly
// module; this script only carries texts between it (through program.mjs)
// and the page. It wires the page together: what the page adds beyond the
// program's own dialog stands in parts of its own (margin.js,
// field_help.js, fin_template.js, reading_notes.js, rocket.js,
// working.js, card.js), which are given what they need, and the files they
// import each do one job. Nothing imports this file.

import {listenForCard} from './card.js';
import {ask, showMessage} from './dialogs.js';
import {$} from './dom.js';
import {listenForDrops} from './drops.js';
import {moduleBytes} from './embedded_module.js';
import {explainFields, listenForNoseHelper} from './field_help.js';
import {makeFields} from './fields.js';
import {looksLikeUtf16, offerDownload, readWhole} from './files.js';
import {drawFin, FIN_FIELDS, finLabels, recordFin} from './fin.js';
import {chosenUnit, listenForFinTemplate} from './fin_template.js';
import {offerInstall} from './install.js';
import {linkFragment, linkPairs} from './link.js';
import {forgetMargin, makeMarginEntries, showMargin} from './margin.js';
import {listenForPrint} from './print.js';
import {loadProgram} from './program.mjs';
import {ReadingNotes} from './reading_notes.js';
import {recordRocket, rocketLabels, showRocket} from './rocket.js';
import {listSources} from './sources.js';
import {WORDS} from './words.js';
import {forgetWorking, showWorking} from './working.js';

class Page {
  constructor(program) {
    this.program = program;
    this.inputs = makeFields(program);
    explainFields(program, this.inputs);
    this.finNames = finLabels(program);
    this.rocketNames = rocketLabels(program);
    // The result is made from the nine and the margin's entries (the CG,
    // the nose weight's); the rocket is drawn from the nine, the CG and the
    // helper's nose shape and length, which the link carries beside the
    // others once a length is given; the fin from five of the nine.
    this.entries = makeMarginEntries();
    this.ofResult = [...this.inputs, ...Object.values(this.entries)];
    this.nose = [$('nose-shape'), $('nose-length')];
    this.ofRocket = [...this.inputs, this.entries.cg, ...this.nose];
    this.linked = [...this.ofResult, ...this.nose];
    this.finInputs = this.inputs.filter(input => FIN_FIELDS.includes(input.name));
    this.notes = new ReadingNotes(program, {fields: this.inputs, values: Object.values(this.entries)});
    this.lastFileName = null;
    // The texts the page last showed of the record (at start, after Open,
    // New, Calculate and Save): a field whose text differs has been changed
    // since, and Save stores it.
    this.shown = [];
    // Whether a result and a drawing are shown.
    this.answered = false;
    // Counts each Open and New: a read that ends after a later one began is dropped.
    this.turn = 0;
    $('fin-diagram').alt = WORDS.finDiagram(this.finNames);
  }

  // The name Save gives the file: the one last opened, or a new one's.
  fileName() {
    return this.lastFileName ?? 'rocket.cpf';
  }

  // The texts of the entries `linked`, in its order.
  texts() {
    return this.linked.map(input => input.value);
  }

  // Answers the labels of the fields whose text Calculate would not read whole.
  fill() {
    this.inputs.forEach(input => {
      input.value = this.program.fieldText(input.name);
    });
    this.shown = this.texts();
    const unread = this.notes.filled();
    this.changed();
    return unread;
  }

  // After any change of the fields' texts.
  changed() {
    this.updateLink();
    this.markStale();
  }

  // The fin at full size is the one the fields show: a fin changed since is
  // stored first, as Save stores it, and the result and drawing follow.
  storeFin() {
    if (this.storeChanged()) this.showStored();
  }

  // The result of what the fields and entries show, unless it is the one
  // shown: fields changed since stored as Save stores them.
  answerShown() {
    if (this.answered && this.texts().every((text, i) => text === this.shown[i])) return;
    this.storeChanged();
    this.showStored();
  }

  // Calculate's rule: all nine fields stored, then the result.
  calculate({scroll = true} = {}) {
    for (const input of this.inputs) this.program.storeField(input.name, input.value);
    this.showStored(scroll);
  }

  // Each field changed since the page last showed the record, stored as
  // Calculate reads it; a field not changed keeps the record's full value.
  // Answers whether any was.
  storeChanged() {
    const changed = this.inputs.filter((input, i) => input.value !== this.shown[i]);
    for (const input of changed) this.program.storeField(input.name, input.value);
    return changed.length > 0;
  }

  // The record as stored now: the fields' notes, and the result made from
  // what the fields and the margin's entries show.
  showStored(scroll = false) {
    const unread = this.notes.read();
    this.shown = this.texts();
    this.showResult(scroll, unread);
  }

  // The result of the record as it stands, and its fin; announced with it,
  // the fields whose text was not read whole (`unread`).
  showResult(scroll, unread) {
    $('result-caption').textContent = this.program.text('cp_result_caption');
    $('result-text').textContent = this.program.calculate();
    $('result-unread').textContent = WORDS.notReadWhole(unread);
    this.notes.showCause();
    showMargin(this.program, this.entries);
    drawFin(recordFin(this.program), this.finNames);
    showRocket(this.rocket(), this.rocketNames, value => this.program.lengthText(value));
    showWorking(this.program);
    this.answered = true;
    this.changed();
    // Into view on a small screen, at the next frame: the answer is there now.
    if (scroll) {
      requestAnimationFrame(() => {
        $('result').scrollIntoView({block: 'nearest'});
        clearOfCalculate();
      });
    }
  }

  // The rocket the drawings show: the record as it stands, with the CG's
  // entry and the helper's nose shape and length.
  rocket() {
    const [shape, length] = this.nose;
    return recordRocket(this.program, {cg: this.entries.cg.value, shape: shape.value, length: length.value});
  }

  // The result and the drawings say so while a text they were made from
  // differs (the fin's are its five, the working's the nine); the result's
  // live region reads it out once.
  markStale() {
    const changed = inputs =>
        this.answered && inputs.some(input => input.value !== this.shown[this.linked.indexOf(input)]);
    for (const [box, note, inputs] of [['result', 'result-stale', this.ofResult],
             ['your-fin', 'fin-stale', this.finInputs], ['your-rocket', 'rocket-stale', this.ofRocket],
             ['working', 'working-stale', this.inputs]]) {
      const stale = changed(inputs);
      const text = stale ? WORDS.stale : '';
      $(box).classList.toggle('stale', stale);
      if ($(note).textContent !== text) $(note).textContent = text;
    }
  }

  // After New and Open the record is another one: the last result is gone.
  forgetResult() {
    $('result-caption').textContent = '';
    $('result-text').textContent = '';
    $('result-unread').textContent = '';
    forgetMargin();
    this.notes.forgetCause();
    drawFin(null, this.finNames);
    showRocket(null);
    forgetWorking();
    this.answered = false;
    this.markStale();
  }

  async askNew() {
    const yes = await ask(this.program.text('new_caption'), this.program.text('new_question'));
    if (!yes) return;
    ++this.turn;
    this.program.clear();
    this.fill();
    this.forgetResult();
    this.forgetFile();
  }

  // Open: the file read whole and into the record, or the program's box
  // saying it cannot be, the fields keeping their texts.
  async open(file) {
    if (!file) return;
    const turn = ++this.turn;
    const read = await readWhole(file);
    if (turn !== this.turn) return;
    if (read.failure) {
      showMessage(this.program.text('open_failed_caption'), `${file.name}\n${read.failure}`);
      return;
    }
    const stored = this.program.readFile(read.bytes);
    this.lastFileName = file.name;
    const unread = this.fill();
    this.forgetResult();
    const kept = this.program.fields().filter(name => !stored.includes(name)).map(name => this.program.label(name));
    const says = [WORDS.opened(file.name, stored.length, kept), looksLikeUtf16(read.bytes) && WORDS.utf16];
    $('file-status').textContent = [...says, WORDS.notReadWhole(unread)].filter(Boolean).join(' ');
  }

  // What the page shows is what it saves: the fields changed are stored
  // first, and the result is for what is saved.
  save() {
    this.storeChanged();
    this.showStored();
    offerDownload(this.program.fileBytes(), 'application/octet-stream', this.fileName());
  }

  // The nine field texts and the margin's entries, as typed, in the
  // fragment: a rocket to bookmark or send; and the nose's shape and length
  // once a length is given.
  updateLink() {
    const given = $('nose-length').value !== '';
    const carried = this.linked.filter(input => given || !this.nose.includes(input));
    $('rocket-link').href = linkFragment(carried.map(input => [input.name, input.value]));
  }

  // Fills the fields named in the fragment with its texts, as if typed;
  // reads nothing else. Answers whether it filled any. A rocket whose texts
  // differ from those the fields showed is no longer the file opened (as
  // after Back to an earlier link): its name and its line go, as at New.
  readLink() {
    let filled = false;
    let other = false;
    for (const [name, text] of linkPairs(location.hash)) {
      const input = this.linked.find(linked => linked.name === name);
      // A shape the helper does not list leaves it as it was.
      if (!input || (input.type === 'select-one' && ![...input.options].some(option => option.value === text)))
        continue;
      const before = input.value;
      // As the field holds it: a one-line field drops line ends.
      input.value = this.nose.includes(input) ? this.program.asRead(text) : this.notes.fromLink(input, text);
      other ||= input.value !== before;
      filled = true;
    }
    if (other) this.forgetFile();
    return filled;
  }

  forgetFile() {
    this.lastFileName = null;
    $('file-status').textContent = '';
  }

  // A link that carries fields is calculated at once.
  followLink() {
    if (this.readLink()) this.calculate({scroll: false});
    else this.changed();
  }
}

// On a phone Calculate stays at the top of the screen, over the fields
// that scroll under it. Once the result has scrolled into view, the page
// scrolls on by the least that leaves no control standing half under
// Calculate or half off the screen's top (each is wholly under it, above
// the screen, or clear below it), where the result stays whole below it.
function clearOfCalculate() {
  const bar = $('calculate').getBoundingClientRect();
  if (getComputedStyle($('calculate')).position !== 'sticky') return;
  const edges = [0, bar.top, bar.bottom];
  const controls = [...document.querySelectorAll('#rocket input, #rocket select, #rocket summary')].map(
      control => control.getBoundingClientRect());
  const result = $('result').getBoundingClientRect();
  const cut = by => controls.some(box => edges.some(edge => box.top - by < edge && edge < box.bottom - by));
  for (let by = 0; result.top - by >= bar.bottom; ++by) {
    if (cut(by)) continue;
    if (by) window.scrollBy(0, by);
    return;
  }
}

function listen(page) {
  const {program} = page;
  $('rocket').addEventListener('submit', event => {
    event.preventDefault();
    page.calculate();
  });
  // A change to any of the nine or to the margin's entries.
  const changed = () => page.changed();
  $('rocket').addEventListener('input', changed);
  $('cg-row').addEventListener('input', changed);
  // The helper's entries are none of the rocket's fields, but the drawing's.
  $('nose-helper').addEventListener('input', changed);
  $('new').addEventListener('click', () => page.askNew());
  $('open').addEventListener('click', () => $('open-file').click());
  // The input lets go of the file once it is read, or cannot be.
  $('open-file').addEventListener('change', async event => {
    try {
      await page.open(event.target.files[0]);
    } finally {
      event.target.value = '';
    }
  });
  $('save').addEventListener('click', () => page.save());
  const help = () => showMessage(program.text('help_caption'), program.text('help_text'));
  const about = () => showMessage(program.text('about_caption'), program.text('about_text'), {version: true});
  $('help').addEventListener('click', help);
  $('information').addEventListener('click', about);
  $('yes').addEventListener('click', () => $('question').close('yes'));
  $('no').addEventListener('click', () => $('question').close('no'));
  $('ok').addEventListener('click', () => $('message').close());
  window.addEventListener('hashchange', () => page.followLink());
  listenForDrops(file => page.open(file));
  listenForNoseHelper(program, page.notes, page.inputs.find(input => input.name === 'NoseCp'));
  const printFin = listenForFinTemplate(program, {storeFin: () => page.storeFin(), fileName: () => page.fileName()});
  const printCard = listenForCard(program, page.notes, {
    answer: () => page.answerShown(),
    fileName: () => page.lastFileName,
    unit: chosenUnit,
    entries: page.entries,
    rocket: () => page.rocket(),
    names: {rocket: page.rocketNames, fin: page.finNames},
  });
  // The browser's own Print: the stability card once there is a result,
  // else the fin at full size.
  listenForPrint(() => (page.answered ? printCard() : printFin()));
}

async function start() {
  offerInstall();
  const page = new Page(await loadProgram(moduleBytes()));
  // The buttons, the CG's hints and the published figures' note bear the
  // program's words, which the module holds; the page's own sentences stand
  // in words.js.
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = page.program.text(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-words]')) element.textContent = WORDS[element.dataset.words];
  listSources();
  page.fill();
  drawFin(null, page.finNames);
  showRocket(null);
  forgetWorking();
  // The helper lists its shapes before a link may choose one.
  listen(page);
  page.followLink();
  for (const button of document.querySelectorAll('button:disabled')) button.disabled = false;
  document.documentElement.dataset.ready = 'true';
}

start();
