// WebKitGTK's MiniBrowser, driven by Debian's WebKitWebDriver over classic
// WebDriver through selenium-webdriver, behind the few calls of
// puppeteer's Browser and Page that the tests run in every engine. Needs
// an X server (DISPLAY). What classic WebDriver cannot do (scripts before a
// page's own, colour schemes, CDP) is refused here by name, so that a test
// that needs it is marked for Chromium rather than passing unseen.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { Builder, By, Key } from "selenium-webdriver";

const miniBrowser = process.env.EXPRTREE_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A loaded machine may take seconds to start the driver; it is asked
// often, for every test file waits for it.
async function untilAnswers(url, driverProcess) {
  const until = Date.now() + 30000;
  for (;;) {
    if (driverProcess.exitCode !== null) {
      throw new Error(`WebKitWebDriver ended with status ${driverProcess.exitCode}`);
    }
    try {
      await fetch(`${url}/status`);
      return;
    } catch {
      if (Date.now() > until) {
        throw new Error("WebKitWebDriver does not answer");
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
}

const Keys = {
  Backspace: Key.BACK_SPACE,
  Control: Key.CONTROL,
  Shift: Key.SHIFT,
  Enter: Key.ENTER,
  Tab: Key.TAB,
  End: Key.END,
  Home: Key.HOME,
  PageUp: Key.PAGE_UP,
  PageDown: Key.PAGE_DOWN,
  ArrowUp: Key.ARROW_UP,
  ArrowDown: Key.ARROW_DOWN,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
};

function keyOf(name) {
  if (name.length === 1) {
    return name;
  }
  if (!(name in Keys)) {
    throw new Error(`no WebDriver key for ${name}`);
  }
  return Keys[name];
}

// A script for WebDriver that runs fn, a function or its source, on the
// arguments and hands back its result, awaited, or the error it threw,
// with the problems the page reported meanwhile: one round trip, where
// each is tens of milliseconds. The page's policy allows no eval, so
// functions travel as the script's text.
function scriptOf(fn) {
  return `const done = arguments[arguments.length - 1];
const fn = (${fn.toString()});
const problems = () => (window.problems ?? []).splice(0);
Promise.resolve().then(() => fn(...Array.prototype.slice.call(arguments, 0, -1))).then(
  (value) => done({ value: value === undefined ? null : value, problems: problems() }),
  (error) => done({ error: String(error && error.stack || error), problems: problems() }));`;
}

function unsupported(what) {
  return () => {
    throw new Error(`classic WebDriver cannot ${what}: a test that needs it runs in Chromium`);
  };
}

// What the page reports of its errors and policy violations, from the
// moment it is loaded: classic WebDriver has no earlier hook, nor the
// console.
function listenForProblems() {
  window.problems = [];
  window.addEventListener("error", (event) => window.problems.push(`page error: ${event.message}`));
  window.addEventListener("unhandledrejection", (event) => window.problems.push(`page error: ${event.reason}`));
  document.addEventListener("securitypolicyviolation", (event) =>
    window.problems.push(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`));
}

class WebKitPage {
  constructor(session) {
    this.session = session;
    // Filled after every script the test runs.
    this.problems = [];
    this.keyboard = {
      press: (key) => this.session.actions().sendKeys(keyOf(key)).perform(),
      type: (text) => this.session.actions().sendKeys(text).perform(),
      down: (key) => this.session.actions().keyDown(keyOf(key)).perform(),
      up: (key) => this.session.actions().keyUp(keyOf(key)).perform(),
    };
    this.evaluateOnNewDocument = unsupported("run a script before the page's own");
    this.emulateMediaFeatures = unsupported("choose a colour scheme");
    this.createCDPSession = unsupported("speak CDP");
    this.setRequestInterception = unsupported("intercept requests");
  }

  // From a blank page, so that a link that differs only in its fragment
  // still loads the page afresh.
  async goto(url) {
    await this.session.get("about:blank");
    await this.session.get(url);
    await this.evaluate(listenForProblems);
  }

  async evaluate(fn, ...args) {
    const answer = await this.session.executeAsyncScript(scriptOf(fn), ...args);
    this.problems.push(...answer.problems);
    if (answer.error !== undefined) {
      throw new Error(answer.error);
    }
    return answer.value;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (element === null) throw new Error("no element for " + selector);
      return (${fn})(element, ...args);
    }`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => (${fn})([...document.querySelectorAll(selector)], ...args)`,
      selector, ...args);
  }

  // As long as puppeteer waits by default: a loaded machine may take
  // seconds over what the page does at once.
  async waitForFunction(fn, options = {}, ...args) {
    const until = Date.now() + (options.timeout ?? 30000);
    for (;;) {
      if (await this.evaluate(fn, ...args)) {
        return;
      }
      if (Date.now() > until) {
        throw new Error(`waited in vain for ${fn}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // WebKit's driver now and then fails a click with an error that says
  // nothing, a WebDriverError with an empty message, seen under load; the
  // element is found anew and clicked again, three times at most. Had the
  // failed click reached the page after all, a test that cannot take a
  // second one fails on it, as it would have failed on the error.
  async click(selector) {
    for (let attempt = 1; ; ++attempt) {
      try {
        await (await this.session.findElement(By.css(selector))).click();
        return;
      } catch (error) {
        if (error.name !== "WebDriverError" || error.message !== "" || attempt === 3) {
          throw error;
        }
      }
    }
  }

  async $(selector) {
    const element = await this.session.findElement(By.css(selector));
    return {
      screenshot: async () => Buffer.from(await element.takeScreenshot(), "base64"),
    };
  }

  async setViewport({ width, height }) {
    await this.session.manage().window().setRect({ width, height });
  }

  on() {}

  async close() {}
}

// WebKitWebDriver drives one MiniBrowser at a time, so every page is that
// browser's one window, each loading afresh what it is sent to; the tests
// use one page at a time.
class WebKitBrowser {
  constructor(driverProcess, url) {
    this.driverProcess = driverProcess;
    this.url = url;
    this.session = null;
  }

  async newPage() {
    this.session ??= await new Builder()
      .usingServer(this.url)
      .withCapabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] },
      })
      .build();
    return new WebKitPage(this.session);
  }

  async close() {
    await this.session?.quit().catch(() => {});
    this.driverProcess.kill();
  }
}

// env reaches the MiniBrowser through the driver, which starts it.
export async function launchWebKit({ env = process.env } = {}) {
  const port = await freePort();
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], { stdio: "ignore", env });
  const url = `http://127.0.0.1:${port}`;
  await untilAnswers(url, driverProcess);
  return new WebKitBrowser(driverProcess, url);
}
