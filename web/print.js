// What a printer gets from the page: one view at a time, named by the
// root's data-print, "fin" (the fin at full size, fin_template.js) or
// "card" (the stability card, card.js). A view's own button prints it; the
// browser's own Print gives the view that the page's choice answers.

// Whether a button's print is under way: from its call of print() to the
// browser's afterprint, the browser's beforeprint keeps the button's view.
let fromButton = false;

function printOnly(view) {
  document.documentElement.dataset.print = view;
}

// Prints `view`, made ready, from its own button.
export function printFromButton(view) {
  printOnly(view);
  fromButton = true;
  window.print();
}

// Before the browser's own Print, `choose()` makes a view ready and answers
// its name.
export function listenForPrint(choose) {
  window.addEventListener('beforeprint', () => {
    if (!fromButton) printOnly(choose());
  });
  window.addEventListener('afterprint', () => {
    fromButton = false;
  });
}
