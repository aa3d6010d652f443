// What a user does on the page, and what the page shows, for the browser tests.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

import {chooseFile, download} from './engines.mjs';
import {latin1, loadPageModule, shows} from './module.mjs';

// The assembled page (index.html, manifest, service worker, icons).
export const SITE = process.env.SKARVEL_SITE;
export const PAGE_URL = SITE && pathToFileURL(join(SITE, 'index.html')).href;
export const EXAMPLES = new URL('../../examples/', import.meta.url);

export const LABELS = ['Cr', 'Ct', 'S', 'Theta', 'Radius', '# of Fins', 'Xt', 'Zt', 'Nose Cp'];
// The nine fields as the program and the page's link name them.
export const FIELDS = ['Cr', 'Ct', 'S', 'Theta', 'Radius', 'NumFins', 'Xt', 'Zt', 'NoseCp'];
export const TYPICAL = ['2.5', '1', '2', '20.6', '0.488', '3', '1.5', '15.5', '1.864'];
export const TYPICAL_RESULT = shows('14.750');

export const fieldSelector = i => `#field-${i}`;

// The note on what is out of date since the last Calculate.
export const STALE = 'Changed since: press Calculate.';

// The margin's entries beside the nine: each by its link name (skarvel-cp's
// option without the dashes), and its element.
export const ENTRIES = {
  CG: '#cg',
  Mass: '#mass',
  At: '#place',
  Target: '#target'
};
// skarvel-cp's option for an entry of ENTRIES.
export const optionOf = name => `--${name.toLowerCase()}`;

// A link's fragment for the nine texts, then the entries of `entries` given
// by their link names ({CG: '13.5'}).
export function linkFragment(texts, entries = {}) {
  const pairs = [...FIELDS.map((name, i) => [name, texts[i]]), ...Object.entries(entries)];
  return pairs.map(([name, text]) => `${name}=${encodeURIComponent(text)}`).join('&');
}

export async function fieldTexts(page) {
  return page.$$eval('#fields input', inputs => inputs.map(input => input.value));
}

export async function typeFields(page, texts) {
  for (const [i, text] of texts.entries()) {
    if (text !== undefined) await page.fill(fieldSelector(i), text);
  }
}

// Types the texts of `entries`, by their link names, into the margin's entries.
export async function typeEntries(page, entries) {
  for (const [name, text] of Object.entries(entries)) await page.fill(ENTRIES[name], text);
}

// The stability card's own entries, by the names typeCardNames takes.
export const CARD_ENTRIES = {
  rocket: '#card-rocket',
  flyer: '#card-flyer',
  motor: '#card-motor'
};

export async function typeCardNames(page, names) {
  for (const [name, text] of Object.entries(names)) await page.fill(CARD_ENTRIES[name], text);
}

export async function result(page) {
  return page.$eval('#result', box => ({
    caption: box.querySelector('#result-caption').textContent,
    text: box.querySelector('#result-text').textContent,
  }));
}

export async function calculate(page, texts) {
  if (texts) await typeFields(page, texts);
  await page.click('#calculate');
  return (await result(page)).text;
}

// Save's download: its name and its bytes.
export function save(page) {
  return download(page, () => page.click('#save'));
}

// Open through the file picker, as a user choosing `name` with `bytes`.
export async function open(page, name, bytes) {
  await chooseFile(page, '#open', '#open-file', {name, buffer: Buffer.from(bytes)});
  await page.waitForFunction(() => document.getElementById('open-file').value === '');
}

// A file dropped on the page, made in the page: `bytes` (or `size` zero
// bytes), or a read that fails with the DOMException `fails` (as a folder's
// or an unreadable file's does); with `slow`, its read ends only at
// releaseReads().
export function drop(page, {name, bytes = [], size = null, fails = null, slow = false}) {
  return page.evaluate(([name, content, size, fails, slow]) => {
    const data = size === null ? new Uint8Array(content) : new Uint8Array(size);
    window.heldReads ??= [];
    class Dropped extends File {
      arrayBuffer() {
        const read = () => (fails ? Promise.reject(new DOMException(`${name}: the browser cannot read it`, fails)) :
                                    Promise.resolve(data.buffer.slice(0)));
        return slow ? new Promise(resolve => window.heldReads.push(() => resolve(read()))) : read();
      }
    }
    // As the browser's drop event gives it: the types and the files.
    const event = new Event('drop', {bubbles: true, cancelable: true});
    Object.defineProperty(event, 'dataTransfer', {value: {types: ['Files'], files: [new Dropped([data], name)]}});
    document.querySelector('main').dispatchEvent(event);
  }, [name, [...bytes], size, fails, slow]);
}

// Lets the held reads of drop({slow}) end, and waits for the page to take them.
export function releaseReads(page) {
  return page.evaluate(async () => {
    for (const release of window.heldReads.splice(0)) release();
    await new Promise(resolve => setTimeout(resolve, 50));
  });
}

// print() stubbed, counting its calls in window.printed: the page's own
// Print is the test's, and no dialog of the browser's opens.
export function stubPrint(page) {
  return page.evaluate(() => {
    window.printed = 0;
    window.print = () => {
      window.printed += 1;
    };
  });
}

// Another fragment in the page's own history, as following a link to it
// does (`to`: a fragment, or 'link' for the page's own link) or Back and
// Forward ('back', 'forward'); once the page has taken it, answers true,
// or false when the fragment stayed as it was.
export function goTo(page, to) {
  return page.evaluate(to => new Promise(resolve => {
    const taken = () => setTimeout(() => resolve(true), 0);
    addEventListener('hashchange', taken, {once: true});
    setTimeout(() => {
      removeEventListener('hashchange', taken);
      resolve(false);
    }, 3000);
    if (to === 'back') history.back();
    else if (to === 'forward') history.forward();
    else if (to === 'link') document.getElementById('rocket-link').click();
    else location.hash = to;
  }),
      to);
}

// The nine fields' texts set as if typed, each given as its UTF-16 code
// units so that any text, a lone surrogate too, reaches the page as it is.
export function setTexts(page, texts) {
  const units = texts.map(text => Array.from({length: text.length}, (_, i) => text.charCodeAt(i)));
  return page.$$eval('#fields input', (inputs, all) => {
    inputs.forEach((input, i) => {
      input.value = String.fromCharCode(...all[i]);
    });
    inputs[0].dispatchEvent(new Event('input', {bubbles: true}));
  }, units);
}

// A text as the program reads it from the page, the rule written here
// apart from the page's own: a "?" for each character outside ASCII.
export const asRead = text => Array.from(text, c => (c.codePointAt(0) < 0x80 ? c : '?')).join('');

// The start of a field's note on the characters a link gave it that show as
// the "?" the program reads.
export const SHOWN_AS_READ = 'the link\'s characters outside ASCII show as the ? the program reads: ';

// What the program shows and saves once the nine texts are stored, as
// Calculate stores them.
export async function programAnswer(texts) {
  const program = await loadPageModule();
  program.fields().forEach((name, i) => program.storeField(name, texts[i]));
  return {shows: program.calculate(), file: latin1(program.fileBytes())};
}

// What the program shows for the record a file holds.
export async function answerForFile(bytes) {
  const program = await loadPageModule();
  program.readFile(bytes);
  return program.calculate();
}

export function example(name) {
  return readFileSync(new URL(name, EXAMPLES));
}

// The module the page embeds, run here directly: the program's own texts by
// name, the fields' labels and hints in the dialog's order, and the nose
// shapes.
export async function programTexts() {
  const program = await loadPageModule();
  return {
    text: name => program.text(name),
    labels: program.fields().map(field => program.label(field)),
    hints: program.fields().map(field => program.hint(field)),
    noseShapes: program.noseShapes(),
  };
}

// What is wrong with the layout of the page in `view` (the window, or a
// frame's): anything wider than it, and a shown command's word that does
// not keep clear of its button's border. Runs in the page.
export function layoutFaults(frame) {
  // A driver may hand in null for no argument.
  const view = frame ?? window;
  const {document} = view;
  const faults = [];
  const width = document.scrollingElement.scrollWidth;
  if (width > view.innerWidth) faults.push(`${width} px wide in ${view.innerWidth}`);
  for (const button of document.querySelectorAll('nav button')) {
    // A command not shown (as on paper) has no word to cramp.
    if (!button.getClientRects().length) continue;
    const range = document.createRange();
    range.selectNodeContents(button);
    const text = range.getBoundingClientRect();
    const box = button.getBoundingClientRect();
    const style = view.getComputedStyle(button);
    const clear = side => parseFloat(style[`border${side}Width`]) + 3;
    if (text.left < box.left + clear('Left') || text.right > box.right - clear('Right')) {
      faults.push(`a cramped command, ${button.textContent}: ${text.width.toFixed(1)} px in ${box.width.toFixed(1)}`);
    }
  }
  return faults;
}
