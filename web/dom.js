// The page's elements: by id, and the drawings' SVG elements, made and shown.

export const $ = id => document.getElementById(id);

const SVG = 'http://www.w3.org/2000/svg';

export function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

// The page's own SVG element `shown` shows the drawing `drawn` (an SVG made
// elsewhere, or null for none): its view box and data, and its parts.
export function showDrawing(shown, drawn, emptyViewBox) {
  shown.replaceChildren();
  shown.setAttribute('viewBox', emptyViewBox);
  shown.removeAttribute('data-unit');
  if (!drawn) return;
  for (const name of ['viewBox', 'data-unit']) {
    if (drawn.hasAttribute(name)) shown.setAttribute(name, drawn.getAttribute(name));
  }
  shown.append(...drawn.childNodes);
}
