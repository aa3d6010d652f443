// The stability margin on the page. The CG's entry is a value of its own
// beside the nine (the link carries it as CG=, the .cpf never), and so are
// the nose weight's: the rocket's mass, the weight's place and the target
// margin (Mass=, At=, Target=). At each Calculate the module words, from the
// CP it has just computed, the margin for the CG, the nose weight's line,
// and the CP and margin of Barrowman's published fin term; the lines stand
// in the result's live region, in skarvel-cp's order, so that they are
// announced with the result and go, or are marked, with it.
import {$} from './dom.js';
import {makeRow} from './fields.js';
import {WORDS} from './words.js';

// The nose weight's entries: each by its link name (skarvel-cp's option),
// with its label and hint, and whether it is a length, in the unit of the
// lengths.
const WEIGHT_ENTRIES = [
  {id: 'mass', name: 'Mass', label: 'Mass', hint: WORDS.massHint},
  {id: 'place', name: 'At', label: 'Place', hint: WORDS.placeHint, length: true},
  {id: 'target', name: 'Target', label: 'Target', hint: WORDS.targetHint},
];

// Makes the nose weight's rows under the CG, and answers the entries, the
// CG's and theirs, each read as the CG's is. Enter in any of them
// calculates, as in the CG.
export function makeMarginEntries() {
  const [mass, place, target] = WEIGHT_ENTRIES.map(({id, name, label, hint, length}) => {
    const input = makeRow($('nose-weight'), {className: 'entry', id, noteId: `${id}-note`, name, label});
    input.setAttribute('form', 'rocket');
    const hinted = document.createElement('p');
    hinted.className = 'hint';
    hinted.id = `${id}-hint`;
    hinted.textContent = hint;
    input.after(hinted);
    // What it measures, then its unit, then the note on what was read.
    const described = [hinted.id, length && 'units-note', input.getAttribute('aria-describedby')];
    input.setAttribute('aria-describedby', described.filter(Boolean).join(' '));
    return input;
  });
  return {cg: $('cg'), mass, place, target};
}

// The lines for the `entries` as they stand: the margin's, the nose
// weight's and the published fin term's CP and margin. The nose weight's
// line is there once any of its entries holds a text, as skarvel-cp prints
// it once any of --mass, --at and --target is given; else it is empty.
export function marginLines(program, {cg, mass, place, target}) {
  const weighed = [mass, place, target].some(input => input.value !== '');
  const published = program.published(cg.value);
  const mark = program.text('published_mark');
  return {
    margin: program.margin(cg.value),
    weight: weighed ? program.noseWeight(cg.value, mass.value, place.value, target.value).line : '',
    publishedCp: mark + published.cp,
    publishedMargin: mark + published.margin,
  };
}

export function showMargin(program, entries) {
  const lines = marginLines(program, entries);
  show({
    'margin-text': lines.margin,
    'weight-text': lines.weight,
    'published-cp': lines.publishedCp,
    'published-margin': lines.publishedMargin,
  });
  $('published-note').hidden = false;
}

export function forgetMargin() {
  show({'margin-text': '', 'weight-text': '', 'published-cp': '', 'published-margin': ''});
  $('published-note').hidden = true;
}

function show(lines) {
  for (const [id, text] of Object.entries(lines)) $(id).textContent = text;
}
