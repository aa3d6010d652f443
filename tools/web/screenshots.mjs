// Takes the web page's pictures for docs/: the example rocket opened and
// calculated, on a desktop (1280 x 800) and on a phone (360 x 740, the top
// of the page; WebKit's window is no narrower than 447 px).
// Usage: node tools/web/screenshots.mjs SITE_DIR OUT_DIR (SKARVEL_ENGINE
// chooses the browser, as for the tests)
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch, openPage} from '../../tests/web/browser.mjs';
import {chooseFile, lacks} from '../../tests/web/engines.mjs';

const [site, out] = process.argv.slice(2).map(p => resolve(p));
const rocket = readFileSync(new URL('../../examples/typical.cpf', import.meta.url));
const shots = [
  {name: 'web-desktop.png', viewport: {width: 1280, height: 800}},
  // WebKit's narrowest window is 447 px.
  {name: 'web-phone.png', viewport: {width: lacks('phone') ? 447 : 360, height: 740}},
];

for (const {name, viewport} of shots) {
  // A browser for each picture: WebKit's driver takes no screenshot of a
  // second tab.
  const browser = await launch();
  const {page, problems} = await openPage(browser.context, pathToFileURL(join(site, 'index.html')).href);
  await page.setViewportSize(viewport);
  await chooseFile(page, '#open', '#open-file', {name: 'typical.cpf', buffer: rocket});
  await page.waitForFunction(() => document.getElementById('field-0').value !== '0.');
  await page.click('#calculate');
  // No caret or focus ring in the picture, and the top of the page, once
  // the result has been brought into view (a frame after Calculate) and
  // wherever the driver scrolled to click.
  await page.evaluate(() => document.activeElement.blur());
  await page.mouse.move(0, 0);
  await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => {
    window.scrollTo(0, 0);
    resolve();
  })));
  // Checked before the picture: the driver's own style for it may be
  // refused by the page's policy, which Firefox reports as an error.
  if (problems.length) throw new Error(problems.join('\n'));
  await page.screenshot({path: join(out, name), animations: 'disabled', caret: 'hide'});
  console.log(join(out, name));
  await page.close();
  await browser.close();
}
