// The sources of what the page says of rockets, as a list of links: what
// each stands for, then its titles, each linked to its address.
import {$} from './dom.js';
import {WORDS} from './words.js';

export function listSources() {
  for (const {backs, cites} of WORDS.sources) {
    const item = document.createElement('li');
    item.append(`${backs}: `);
    cites.forEach(({title, address}, i) => {
      const link = document.createElement('a');
      link.href = address;
      link.textContent = title;
      item.append(...(i ? ['; ', link] : [link]));
    });
    item.append('.');
    $('source-list').append(item);
  }
}
