// Skarvel in the browser. The program itself, its one record, its rules of
// reading and showing numbers, its files and its texts, is the WebAssembly
// module; this script only carries texts between the module and the page.

const TEXT = {resultCaption: 0, newCaption: 1, newQuestion: 2, helpCaption: 3, help: 4, aboutCaption: 5, about: 6};
const FIELD = {cr: 0, ct: 1, s: 2, theta: 3, xt: 6};
const SVG = 'http://www.w3.org/2000/svg';

// ------------------------------------------------------------ the module

async function loadProgram() {
  const base64 = document.getElementById('skarvel-module').textContent.trim();
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : decodeBase64(base64);
  const instance = await instantiate(bytes);
  instance.exports._initialize();
  return new Program(instance.exports);
}

// A module this small compiles at once far sooner than through the
// browser's compiler threads and back (on a busy machine, tens of
// milliseconds); a browser that refuses to compile it on its main thread
// gets it that way.
async function instantiate(bytes) {
  try {
    return new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    return (await WebAssembly.instantiate(bytes, {})).instance;
  }
}

function decodeBase64(base64) {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Texts cross as bytes through the module's one buffer.
class Program {
  constructor(exports) {
    this.x = exports;
    this.size = exports.skarvel_buffer_size();
  }

  buffer(length) {
    return new Uint8Array(this.x.memory.buffer, this.x.skarvel_buffer(), length);
  }

  // Puts bytes into the buffer, made larger for a long file; answers how
  // many.
  put(bytes) {
    if (bytes.length > this.size) this.size = this.x.skarvel_buffer_reserve(bytes.length);
    this.buffer(bytes.length).set(bytes);
    return bytes.length;
  }

  // The module's answer: `length` bytes of ASCII in the buffer.
  take(length) {
    return length < 0 ? '' : String.fromCharCode(...this.buffer(length));
  }

  text(id) { return this.take(this.x.skarvel_text(id)); }
  label(i) { return this.take(this.x.skarvel_field_label(i)); }
  name(i) { return this.take(this.x.skarvel_field_name(i)); }
  fieldText(i) { return this.take(this.x.skarvel_field_text(i)); }
  calculate() { return this.take(this.x.skarvel_calculate()); }
  fileBytes() { return this.buffer(this.x.skarvel_file_text()).slice(); }
  storeField(i, text) { this.x.skarvel_store_field(i, this.put(fieldBytes(text))); }
  readFile(bytes) { this.x.skarvel_read_file(this.put(bytes)); }
}

// A field's text as the program's 8-bit calls would see it: one byte a
// character, and a character outside ASCII, which no number holds, as "?".
function fieldBytes(text) {
  const chars = Array.from(text);
  return Uint8Array.from(chars, c => (c.codePointAt(0) < 0x80 ? c.codePointAt(0) : 0x3f));
}

// ------------------------------------------------------------ the page

const $ = id => document.getElementById(id);

function makeFields(program) {
  const inputs = [];
  const count = program.x.skarvel_field_count();
  for (let i = 0; i < count; ++i) {
    const row = document.createElement('div');
    row.className = 'field';
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.id = `field-${i}`;
    label.htmlFor = input.id;
    label.textContent = program.label(i);
    // The raw text, whatever the browser's language: the program reads it.
    Object.assign(input, {type: 'text', spellcheck: false, autocomplete: 'off', name: program.name(i)});
    input.setAttribute('autocapitalize', 'off');
    row.append(label, input);
    $('fields').append(row);
    inputs.push(input);
  }
  return inputs;
}

class Page {
  constructor(program) {
    this.program = program;
    this.inputs = makeFields(program);
    this.names = this.inputs.map(input => input.name);
    this.labels = this.inputs.map((input, i) => program.label(i));
    this.lastFileName = null;
    const [cr, ct, s, theta, xt] = [FIELD.cr, FIELD.ct, FIELD.s, FIELD.theta, FIELD.xt].map(i => this.labels[i]);
    $('fin-diagram').alt = `Fin diagram: ${cr} along the body, ${ct} at the tip, ${s} between them, ` +
        `${xt} the sweep of the leading edge, ${theta} the angle of the mid-chord line`;
  }

  fill() {
    this.inputs.forEach((input, i) => { input.value = this.program.fieldText(i); });
    this.updateLink();
  }

  calculate() {
    this.inputs.forEach((input, i) => this.program.storeField(i, input.value));
    const text = this.program.calculate();
    $('result-caption').textContent = this.program.text(TEXT.resultCaption);
    $('result-text').textContent = text;
    drawFin(this.finValues(), this.labels);
    this.updateLink();
    // Into view on a small screen, at the next frame: the answer is there now.
    requestAnimationFrame(() => $('result').scrollIntoView({block: 'nearest'}));
  }

  // The record's values as the fields show them, for the drawing only; a
  // text such as 1.#INF is no number, and nothing is drawn.
  finValues() {
    const values = {};
    for (const [key, i] of Object.entries(FIELD)) values[key] = Number(this.program.fieldText(i));
    return values;
  }

  // After New and Open the record is another one: the last result is gone.
  forgetResult() {
    $('result-caption').textContent = '';
    $('result-text').textContent = '';
    drawFin(null, this.labels);
  }

  async askNew() {
    const yes = await ask(this.program.text(TEXT.newCaption), this.program.text(TEXT.newQuestion));
    if (!yes) return;
    this.program.x.skarvel_new();
    this.fill();
    this.forgetResult();
  }

  async open(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.program.readFile(bytes);
    this.lastFileName = file.name;
    this.fill();
    this.forgetResult();
  }

  save() {
    const blob = new Blob([this.program.fileBytes()], {type: 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = this.lastFileName ?? 'rocket.cpf';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  show(caption, text) {
    $('message-caption').textContent = this.program.text(caption);
    $('message-text').textContent = this.program.text(text);
    $('message').showModal();
  }

  // The nine field texts, as typed, in the fragment: a rocket to bookmark or send.
  updateLink() {
    const pairs = this.inputs.map((input, i) => `${this.names[i]}=${encodeURIComponent(input.value)}`);
    $('rocket-link').href = `#${pairs.join('&')}`;
  }

  // Fills the fields named in the fragment with its texts; reads nothing else.
  readLink() {
    for (const pair of location.hash.slice(1).split('&')) {
      const at = pair.indexOf('=');
      const i = this.names.indexOf(pair.slice(0, at));
      if (at < 0 || i < 0) continue;
      try {
        this.inputs[i].value = decodeURIComponent(pair.slice(at + 1));
      } catch {
        // A malformed escape: that field keeps its text.
      }
    }
    this.updateLink();
  }
}

// The in-page Yes/No box: Yes is the default; Esc answers No.
function ask(caption, question) {
  const box = $('question');
  $('question-caption').textContent = caption;
  $('question-text').textContent = question;
  box.returnValue = '';
  box.showModal();
  return new Promise(resolve => box.addEventListener('close', () => resolve(box.returnValue === 'yes'), {once: true}));
}

// ------------------------------------------------------------ the fin

// The user's fin to scale: the root chord Cr along the body, the tip chord Ct
// at span S, its front end Xt behind the front of the root chord; the
// perpendicular on the root chord's middle, and from its foot the mid-chord
// line at Theta. Drawn in the fin's own units, the y axis pointing up.
function finGeometry({cr, ct, s, theta, xt}) {
  if (![cr, ct, s, theta, xt].every(Number.isFinite) || s <= 0 || cr < 0 || ct < 0 || cr + ct <= 0) return null;
  const outline = [[0, 0], [cr, 0], [xt + ct, s], [xt, s]];
  const foot = [cr / 2, 0];
  const drawnTheta = Math.atan2(xt + ct / 2 - cr / 2, s) * 180 / Math.PI;
  const xs = outline.map(p => p[0]);
  const box = {left: Math.min(...xs), right: Math.max(...xs), bottom: 0, top: s};
  const size = Math.max(box.right - box.left, s);
  // The line at Theta, as long as the fin's own mid-chord line would be at
  // that angle, cut where it leaves the picture's neighbourhood.
  const phi = theta * Math.PI / 180;
  const length = Math.min(s / Math.abs(Math.cos(phi)), 2 * size);
  const end = [foot[0] + length * Math.sin(phi), length * Math.cos(phi)];
  return {outline, foot, end, drawnTheta, box, size, theta};
}

// The two angles' difference in degrees, from 0 to 180.
function angleApart(a, b) {
  const d = Math.abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

function drawFin(values, labels) {
  const svg = $('fin-drawing');
  svg.replaceChildren();
  const geometry = values && finGeometry(values);
  const [cr, ct, s, theta, xt] = [FIELD.cr, FIELD.ct, FIELD.s, FIELD.theta, FIELD.xt].map(i => labels[i]);
  $('fin-note').textContent = '';
  if (!values) {
    $('fin-drawing-text').textContent = 'Calculate to draw the fin.';
    return;
  }
  if (!geometry) {
    $('fin-drawing-text').textContent = `No fin to draw: ${s} must be above zero, ${cr} and ${ct} not below it.`;
    return;
  }
  const {outline, foot, end, drawnTheta, box, size} = geometry;
  const margin = size * 0.08;
  // SVG's y axis points down: y becomes top - y.
  const left = Math.min(box.left, end[0], foot[0]) - margin;
  const right = Math.max(box.right, end[0], foot[0]) + margin;
  const top = Math.max(box.top, end[1]) + margin;
  const bottom = Math.min(0, end[1]) - margin;
  svg.setAttribute('viewBox', `${left} 0 ${right - left} ${top - bottom}`);
  const at = ([x, y]) => `${x},${top - y}`;
  const stroke = size / 120;
  svg.append(svgElement('polygon', {points: outline.map(at).join(' '), class: 'fin', 'stroke-width': 2 * stroke}));
  const perpendicular = [foot, [foot[0], box.top]];
  svg.append(svgElement('polyline', {points: perpendicular.map(at).join(' '), class: 'perpendicular',
    'stroke-width': stroke, 'stroke-dasharray': `${4 * stroke} ${3 * stroke}`}));
  svg.append(svgElement('polyline', {points: [foot, end].map(at).join(' '), class: 'mid-chord', 'stroke-width': 1.5 * stroke}));
  $('fin-drawing-text').textContent =
      `${cr} ${values.cr}, ${ct} ${values.ct}, ${s} ${values.s}, ${xt} ${values.xt}; ` +
      `the mid-chord line at ${theta} ${values.theta}°.`;
  if (angleApart(values.theta, drawnTheta) > 0.5) {
    const tenths = (Math.round(drawnTheta * 10) / 10).toFixed(1);
    $('fin-note').textContent = `The fin drawn from ${xt} has ${theta} ${tenths}°. ` +
        `This is a hint only: the calculation takes ${theta} as entered.`;
  }
}

// ------------------------------------------------------------ start

function listen(page) {
  $('rocket').addEventListener('submit', event => {
    event.preventDefault();
    page.calculate();
  });
  $('rocket').addEventListener('input', () => page.updateLink());
  $('new').addEventListener('click', () => page.askNew());
  $('open').addEventListener('click', () => $('open-file').click());
  $('open-file').addEventListener('change', async event => {
    await page.open(event.target.files[0]);
    event.target.value = '';
  });
  $('save').addEventListener('click', () => page.save());
  $('help').addEventListener('click', () => page.show(TEXT.helpCaption, TEXT.help));
  $('information').addEventListener('click', () => page.show(TEXT.aboutCaption, TEXT.about));
  $('yes').addEventListener('click', () => $('question').close('yes'));
  $('no').addEventListener('click', () => $('question').close('no'));
  $('ok').addEventListener('click', () => $('message').close());
  window.addEventListener('hashchange', () => page.readLink());
  listenForDrops(page);
}

// A .cpf file dropped anywhere on the page is opened.
function listenForDrops(page) {
  const carriesFiles = event => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', event => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', event => {
    if (!event.relatedTarget) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', event => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    page.open(event.dataTransfer.files[0]);
  });
}

// Installable and usable offline where the page is hosted; from a file it
// asks for nothing more.
function offerInstall() {
  if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

async function start() {
  const page = new Page(await loadProgram());
  page.program.x.skarvel_reset();
  page.fill();
  page.readLink();
  drawFin(null, page.labels);
  listen(page);
  for (const button of document.querySelectorAll('button:disabled')) button.disabled = false;
  document.documentElement.dataset.ready = 'true';
  offerInstall();
}

start();
