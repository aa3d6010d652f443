// The three browser engines the page is tested in, behind one interface so
// that each test is written once: Debian's chromium and firefox-esr through
// playwright-core, and WebKitGTK's MiniBrowser through its classic WebDriver
// (WebKitWebDriver), wrapped to answer the same page calls.
// SKARVEL_ENGINE chooses the engine: chromium (the default), firefox, webkit.
import {spawn, spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {firefox} from 'playwright-firefox';
import {Builder, By, Key} from 'selenium-webdriver';
import {Pointer} from 'selenium-webdriver/lib/input.js';

export const ENGINE = process.env.SKARVEL_ENGINE || 'chromium';

// Where each browser gets its profile (or home), caches and downloads: the
// build's folder for them when the tests run (SKARVEL_BROWSER_FILES), so that
// nothing lands in the user's own, and a run that ends early leaves them
// where the build's clean-up takes them.
function browserFolder(prefix) {
  const parent = process.env.SKARVEL_BROWSER_FILES || tmpdir();
  mkdirSync(parent, {recursive: true});
  return mkdtempSync(join(parent, prefix));
}

// What a driver cannot do, and so which tests an engine skips, with why.
// Every other test runs in every engine.
export const DIFFERENCES = {
  firefox: {
    pdf: 'playwright prints a page to PDF in Chromium only',
    fileRequests: 'playwright does not report the requests of a file:// page in Firefox',
    offline: 'playwright\'s offline switch does not cover the Firefox service worker\'s own fetches',
    touch: 'playwright\'s tap in Firefox moves no focus, where a finger\'s does',
  },
  webkit: {
    pdf: 'WebKitWebDriver has no Print command: it answers /print as an unknown command',
    requests: 'classic WebDriver has no log of the requests a page makes',
    fileRequests: 'classic WebDriver has no log of the requests a page makes',
    offline: 'classic WebDriver has no offline switch',
    worker: 'classic WebDriver cannot block, wait for or inspect service workers',
    phone: 'MiniBrowser\'s window cannot be narrower than 447 px',
    console: 'classic WebDriver cannot read the console, so errors during a page\'s load go unseen',
    policy: 'classic WebDriver cannot run a script past the page\'s content security policy',
    astralKeys: 'WebKitWebDriver types no character beyond U+FFFF, so such a text is put into its field whole',
  },
};

// Why the engine under test cannot run a test that needs `feature`, or
// undefined when it can.
export function lacks(feature) {
  return DIFFERENCES[ENGINE]?.[feature];
}

// A test option for node:test: skipped, with the reason, where the engine
// lacks any of `features`.
export function needs(...features) {
  const reasons = features.map(lacks).filter(Boolean);
  return reasons.length ? {skip: `${ENGINE}: ${reasons.join('; ')}`} : {};
}

const CHROMIUM = process.env.SKARVEL_CHROMIUM || '/usr/bin/chromium';
// Nothing of the browser's own calls home: no updates, sync or QUIC probes.
const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The binary itself, not the wrapper script on the PATH, is what the driver starts.
const FIREFOX = process.env.SKARVEL_FIREFOX || '/usr/lib/firefox-esr/firefox-esr';
// The playwright release pinned as playwright-firefox speaks the WebDriver
// BiDi of this ESR; a later ESR may need another.
const FIREFOX_MAJOR = 153;
const FIREFOX_PREFS = {
  // A download must not open a panel that takes the focus from the page.
  'browser.download.alwaysOpenPanel': false,
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'extensions.update.enabled': false,
};

const WEBKIT_DRIVER = process.env.SKARVEL_WEBKIT_DRIVER || 'WebKitWebDriver';
const MINIBROWSER = process.env.SKARVEL_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function firefoxVersion() {
  const run = spawnSync(FIREFOX, ['--version'], {encoding: 'utf8'});
  const match = /(\d+)\.[\d.]+/.exec(run.stdout || '');
  return match ? {major: Number(match[1]), text: match[0]} : {major: 0, text: 'none'};
}

// The one file that appears in `folder` once `action` has run: where
// Firefox and MiniBrowser put a download. MiniBrowser writes it under its
// final name, so it counts once it has bytes that stay the same over two
// looks (the page never saves an empty file).
async function landedFile(folder, action) {
  const before = new Set(readdirSync(folder));
  await action();
  // Generous: a loaded machine can take seconds to start a browser's download.
  const deadline = Date.now() + 30000;
  let last = null;
  for (;;) {
    const names = readdirSync(folder).filter(name => !before.has(name) && statSync(join(folder, name)).isFile());
    if (names.length === 1 && !/\.(part|download)$/.test(names[0])) {
      const bytes = readFileSync(join(folder, names[0]));
      if (bytes.length && last && last.equals(bytes)) {
        rmSync(join(folder, names[0]));
        return {name: names[0], bytes};
      }
      last = bytes;
    }
    if (Date.now() > deadline) {
      throw new Error(`no download in ${folder}: ${readdirSync(folder, {recursive: true}).join(', ')}`);
    }
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// How each context's downloads are caught, for `download`.
const downloadsOf = new WeakMap();

// The file that `action` on `page` makes the browser download: its name and bytes.
export function download(page, action) {
  return downloadsOf.get(page.context())(action);
}

// A user choosing `file` ({name, buffer}) in the picker that `button`
// opens for the file input `input`. Chromium shows its picker to the
// driver each time; Firefox only the first time, and WebDriver never, so
// there the file is given to the input itself.
export async function chooseFile(page, button, input, file) {
  if (ENGINE === 'chromium') {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
    await chooser.setFiles({mimeType: 'application/octet-stream', ...file});
  } else {
    await page.setInputFiles(input, {mimeType: 'application/octet-stream', ...file});
  }
}

// The environment of a browser whose home is in its profile. Even with a
// profile of their own, Firefox makes ~/.cache/mozilla, ~/.config/mozilla
// and ~/Downloads and adds to GTK's list of recent files, and Chromium makes
// ~/.config/chromium for its crash reports: there they go with the profile.
function homeIn(profile) {
  const home = join(profile, 'home');
  return {
    ...process.env,
    HOME: home,
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local', 'share'),
  };
}

// A browser context on a fresh profile, with the page calls the tests make;
// `close()` ends the browser and removes the profile.
export async function launch(options = {}) {
  if (ENGINE === 'webkit') return launchWebKit(options);
  const profile = browserFolder(`skarvel-${ENGINE}-`);
  const downloads = browserFolder('skarvel-downloads-');
  let context;
  if (ENGINE === 'firefox') {
    const version = firefoxVersion();
    if (version.major !== FIREFOX_MAJOR) {
      throw new Error(`Firefox ${version.text} is installed, but the pinned driver (playwright-firefox in ` +
          `tests/web/package.json) drives Firefox ${FIREFOX_MAJOR} ESR: pin the playwright-core that drives this one`);
    }
    const {bypassCSP, serviceWorkers, ...rest} = options;
    context = await firefox.launchPersistentContext(profile, {
      channel: 'moz-firefox',
      executablePath: FIREFOX,
      headless: true,
      downloadsPath: downloads,
      acceptDownloads: true,
      viewport: {width: 1280, height: 800},
      firefoxUserPrefs:
          {...FIREFOX_PREFS, ...(serviceWorkers === 'block' ? {'dom.serviceWorkers.enabled': false} : {})},
      env: homeIn(profile),
      ...rest,
    });
  } else if (ENGINE === 'chromium') {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_FLAGS,
      acceptDownloads: true,
      env: homeIn(profile),
      viewport: {width: 1280, height: 800},
      ...options,
    });
  } else {
    throw new Error(`SKARVEL_ENGINE=${ENGINE}: not one of chromium, firefox, webkit`);
  }
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
    rmSync(downloads, {recursive: true, force: true});
  };
  // Chromium reports a download as an event with its suggested name;
  // Firefox's for a blob link never fires, but the file lands in the folder.
  downloadsOf.set(context, ENGINE === 'chromium' ? async action => {
    const [event] = await Promise.all([context.waitForEvent('download'), action()]);
    return {name: event.suggestedFilename(), bytes: readFileSync(await event.path())};
  } : action => landedFile(downloads, action));
  return {context, close};
}

async function freePort() {
  const server = createServer();
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  await new Promise(resolve => server.close(resolve));
  return port;
}

// WebKitWebDriver and a MiniBrowser it starts, on the test run's display,
// with a home of their own (where MiniBrowser puts downloads).
// Now and then, on a busy machine, WebKitWebDriver takes the session but its
// MiniBrowser never comes up, and the session never answers: such a start is
// given up after a while, and the driver and browser are started afresh.
const WEBKIT_STARTS = 3;
const WEBKIT_START_MS = 30000;

async function launchWebKit() {
  if (!process.env.DISPLAY) throw new Error('WebKit\'s MiniBrowser needs a display (tests/support/with-xvfb.sh)');
  for (let start = 1;; ++start) {
    try {
      return await startWebKit();
    } catch (error) {
      if (start === WEBKIT_STARTS) throw error;
    }
  }
}

// The session, or a rejection once `ms` have passed without one.
function sessionWithin(building, ms) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no WebKit session within ${ms} ms`)), ms);
  });
  // A session that comes after all is ended, not left open.
  building.then(driver => late.catch(() => driver.quit().catch(() => {})), () => {});
  return Promise.race([building, late]).finally(() => clearTimeout(timer));
}

async function startWebKit() {
  const home = browserFolder('skarvel-webkit-');
  const port = await freePort();
  const server = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    // No shader cache: the browser's processes would still be writing it
    // as the test removes the home.
    stdio: 'ignore',
    env: {...process.env, HOME: home, XDG_CACHE_HOME: join(home, '.cache'), MESA_SHADER_CACHE_DISABLE: 'true'},
  });
  // A test that fails before it closes the browser must not keep node
  // waiting on the driver: it goes when node does.
  server.unref();
  process.once('exit', () => server.kill());
  const deadline = Date.now() + WEBKIT_START_MS;
  let driver;
  for (;;) {
    try {
      const building = new Builder()
                           .usingServer(`http://127.0.0.1:${port}`)
                           .withCapabilities({
                             browserName: 'MiniBrowser',
                             'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
                           })
                           .build();
      driver = await sessionWithin(building, Math.max(deadline - Date.now(), 1));
      break;
    } catch (error) {
      if (Date.now() > deadline) {
        server.kill();
        rmSync(home, {recursive: true, force: true, maxRetries: 40, retryDelay: 50});
        throw error;
      }
      await new Promise(resolve => setTimeout(resolve, 100));
    }
  }
  await driver.manage().window().setRect({width: 1280, height: 800});
  const pages = [];
  const context = {
    async newPage() {
      if (pages.length) await driver.switchTo().newWindow('tab');
      const page = new WebDriverPage(context, driver, await driver.getWindowHandle(), pages, home);
      pages.push(page);
      return page;
    },
  };
  const ended = new Promise(resolve => server.once('exit', resolve));
  const close = async () => {
    await driver.quit().catch(() => {});
    // Node waits for the driver's end here, even with nothing else to do.
    server.ref();
    server.kill();
    await ended;
    // The browser's own processes may still be writing their caches.
    rmSync(home, {recursive: true, force: true, maxRetries: 40, retryDelay: 50});
  };
  downloadsOf.set(context, action => landedFile(home, action));
  return {context, close};
}

const KEYS = {
  Enter: Key.ENTER,
  Tab: Key.TAB,
  Escape: Key.ESCAPE
};

// A function's source and its argument as a script WebDriver runs
// asynchronously: its promise is awaited, and a throw comes back as an
// error. The source stands in the script's text, as no eval may run under
// the page's policy.
const asyncCall = source => `const [arg, done] = arguments;
Promise.resolve().then(() => (${source})(arg))
  .then(value => done({value}), error => done({error: String(error && error.stack || error)}));`;

// The page calls of playwright's Page that the tests make, over WebDriver.
class WebDriverPage {
  constructor(context, driver, handle, pages, home) {
    this.owner = context;
    this.driver = driver;
    this.home = home;
    this.handle = handle;
    this.pages = pages;
    this.keyboard = {press: key => this.focused().then(element => element.sendKeys(KEYS[key] ?? key))};
    this.mouse = {
      move: async (x, y) => {
        await this.use();
        await driver.actions().move({x, y}).perform();
      }
    };
  }

  async use() {
    if ((await this.driver.getWindowHandle()) !== this.handle) await this.driver.switchTo().window(this.handle);
  }

  context() {
    return this.owner;
  }

  // Events: WebDriver has neither the console nor the page's errors.
  on() {}

  async goto(url) {
    await this.use();
    await this.driver.get(url);
  }

  async reload() {
    await this.use();
    await this.driver.navigate().refresh();
  }

  // As playwright's: a function is called with `arg`, a string is an expression.
  evaluate(fn, arg) {
    return this.call(typeof fn === 'function' ? fn.toString() : `() => (${fn})`, arg);
  }

  // The function of source `source`, called in the page with `arg`.
  async call(source, arg) {
    await this.use();
    const answer = await this.driver.executeAsyncScript(asyncCall(source), arg === undefined ? null : arg);
    if (answer && 'error' in answer) throw new Error(answer.error);
    return answer ? answer.value : undefined;
  }

  async waitForFunction(fn, arg, {timeout = 10000} = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`waitForFunction timed out: ${fn}`);
      await new Promise(resolve => setTimeout(resolve, 25));
    }
  }

  waitForSelector(selector) {
    return this.waitForFunction(s => document.querySelector(s) !== null, selector);
  }

  $eval(selector, fn, arg) {
    return this.call(`([selector, arg]) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element ' + selector);
      return (${fn})(element, arg);
    }`,
        [selector, arg === undefined ? null : arg]);
  }

  $$eval(selector, fn, arg) {
    return this.call(`([selector, arg]) => (${fn})([...document.querySelectorAll(selector)], arg)`,
        [selector, arg === undefined ? null : arg]);
  }

  async $(selector) {
    return (await this.evaluate(s => document.querySelector(s) !== null, selector)) ? selector : null;
  }

  textContent(selector) {
    return this.$eval(selector, element => element.textContent);
  }

  getAttribute(selector, name) {
    return this.$eval(selector, (element, attribute) => element.getAttribute(attribute), name);
  }

  async element(selector) {
    await this.use();
    return this.driver.findElement(By.css(selector));
  }

  async focused() {
    await this.use();
    return this.driver.switchTo().activeElement();
  }

  // As playwright's, once the element stands still: WebDriver clicks where
  // it finds the element, and a page that scrolls (as after Calculate) would
  // otherwise take the click somewhere else.
  // The element is first brought to the middle of the screen, as a user
  // scrolls to what they tap, so that a bar kept on the screen (the phone
  // layout's Calculate) does not take the click. It must also have a box:
  // what a click has just shown (a dialog, an opened disclosure) may not be
  // laid out yet on a busy machine, and WebDriver refuses a click on it.
  async click(selector) {
    await this.$eval(selector, element => element.scrollIntoView({block: 'center', inline: 'nearest'}));
    await this.waitForFunction(s => new Promise(resolve => {
      // An option has no box of its own while its list is closed: its select's.
      const box = () => {
        const element = document.querySelector(s);
        return (element?.closest('select') ?? element)?.getBoundingClientRect();
      };
      const before = JSON.stringify(box());
      // Two frames, or a moment where frames are held back (a tab behind another).
      const again = () => resolve(JSON.stringify(box()) === before && box().width > 0 && box().height > 0);
      requestAnimationFrame(() => requestAnimationFrame(again));
      setTimeout(again, 100);
    }),
        selector);
    await (await this.element(selector)).click();
    // WebKitWebDriver may answer before the tasks the click queued have
    // run: two tasks later they have (no frame: a tab behind another gets none).
    await this.evaluate(() => new Promise(resolve => setTimeout(() => setTimeout(resolve, 0), 0)));
  }

  // As playwright's fill: the field's text replaced by `text`, by keys, so
  // that the page sees each change as it would a user's.
  async fill(selector, text) {
    // A tab or line end would be a key that moves on: such a text is set
    // as the field's value, with the input event typing gives.
    if (/[\t\n\r]/.test(text)) {
      await this.$eval(selector, (element, value) => {
        element.value = value;
        element.dispatchEvent(new Event('input', {bubbles: true}));
      }, text);
      return;
    }
    const element = await this.element(selector);
    await element.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    if (text !== '') await element.sendKeys(text);
    // WebKitWebDriver may answer before the page has taken every key.
    await this.waitForFunction(([s, t]) => document.querySelector(s).value === t, [selector, text]);
  }

  // As playwright's: the option of that value chosen, as a click on it chooses it.
  async selectOption(selector, value) {
    await this.click(`${selector} option[value="${value}"]`);
  }

  async check(selector) {
    if (!(await this.$eval(selector, element => element.checked))) await this.click(selector);
  }

  // A finger's tap on the element's middle, once it is in view, as a user
  // scrolls to what they tap (and as playwright's tap does). WebKitWebDriver
  // performs touch actions in the browser's first tab only: in another they
  // never end.
  async tap(selector) {
    await this.$eval(selector, element => element.scrollIntoView({block: 'center', inline: 'nearest'}));
    const element = await this.element(selector);
    const finger = new Pointer('finger', Pointer.Type.TOUCH);
    await this.driver.actions({async: true})
        .insert(finger, finger.move({origin: element}), finger.press(), finger.release())
        .perform();
  }

  async press(selector, key) {
    await (await this.element(selector)).sendKeys(KEYS[key] ?? key);
  }

  // The file stays until the browser closes: the page may read it later.
  async setInputFiles(selector, {name, buffer}) {
    const path = join(mkdtempSync(join(this.home, 'upload-')), name);
    writeFileSync(path, buffer);
    await (await this.element(selector)).sendKeys(path);
  }

  async setViewportSize({width, height}) {
    await this.use();
    await this.driver.manage().window().setRect({width, height});
  }

  async screenshot({path}) {
    await this.use();
    writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  async close() {
    const others = this.pages.filter(page => page !== this);
    if (!others.length) return;
    await this.use();
    await this.driver.close();
    this.pages.splice(this.pages.indexOf(this), 1);
    await this.driver.switchTo().window(others[0].handle);
  }
}
