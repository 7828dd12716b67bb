// What the browser tests share: the two browsers as the tests start them, and the
// program as a user sees it, read from the test build's report (window.turmlaborState).
import assert from "node:assert/strict";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { openSite } from "./site_address.mjs";

export { openSite, site, subPath } from "./site_address.mjs";
export const shots = process.env.TURMLABOR_WEB_SCREENSHOTS || os.tmpdir();

const chromiumArguments = ["--no-sandbox", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-quic", "--window-size=1000,800"];
const chromium = (more) => () => puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: false,
  defaultViewport: { width: 1000, height: 700 },
  args: [...chromiumArguments, ...more],
});
const firefox = (more) => () => puppeteer.launch({
  browser: "firefox",
  executablePath: "/usr/bin/firefox-esr",
  headless: false,
  defaultViewport: { width: 1000, height: 700 },
  extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false, ...more },
});

export const browsers = {
  chromium: chromium(["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]),
  firefox: firefox({}),
};

// As a school's browser policy, a blocked graphics driver or a thin client leave them:
// without WebGL.
export const browsersWithoutWebGL = {
  chromium: chromium(["--disable-3d-apis"]),
  firefox: firefox({ "webgl.disabled": true }),
};

// The program's page open in a browser that `launch` starts, from the served site;
// `prepare(page)` runs before it loads (a tablet's viewport, say). Returns { browser,
// page, close }.
export async function openProgram(launch, prepare = async () => {}) {
  const served = await openSite();
  let browser;
  const close = async () => {
    await browser?.close();
    await served.close();
  };
  try {
    browser = await launch();
    const page = (await browser.pages())[0] || (await browser.newPage());
    await prepare(page);
    await page.goto(served.address);
    await shown(page);
    return { browser, page, close };
  } catch (e) {
    await close();
    throw e;
  }
}

// Until the page shows the program: its main window is drawn (the program reports its
// windows a moment before, while the loading page still covers them).
export async function shown(page) {
  await page.waitForFunction(() => {
    const program = document.getElementById("turmlabor-program");
    return program && !program.hidden && !program.classList.contains("turmlabor-starting");
  }, { timeout: 60000 });
}

export async function state(page) {
  const text = await page.evaluate(() => window.turmlaborState || "");
  return text ? JSON.parse(text) : null;
}

// Waits until the program's report satisfies `check`; returns that report.
export async function until(page, what, check, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && check(last))
      return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`${what}: not seen within ${seconds} s; last report: ${JSON.stringify(last)}`);
}

// Once the program has dealt with everything sent to it so far and reported: asked for
// a report of its own (filling the stack to no element more), which comes after the
// events before it. Returns that report. What a test sent that must change nothing has
// then been dealt with.
export async function settled(page) {
  const before = (await state(page)).reports;
  await page.evaluate(() => { window.turmlaborFillTo = 0; });
  return until(page, "the program's report after what was sent", (s) => s.reports > before);
}

export function windowNamed(s, title) {
  return s.windows.find((w) => w.title === title);
}

export function controlOf(s, name) {
  for (const w of s.windows)
    if (w.controls && w.controls[name])
      return w.controls[name];
  assert.fail(`no control named ${name} in ${JSON.stringify(s.windows.map((w) => w.title))}`);
}

export async function click(page, name, button = "left") {
  const [x, y, w, h] = controlOf(await state(page), name);
  await page.mouse.click(x + w / 2, y + h / 2, { button });
}

// Clicks into the main window's entry field and waits until its window is active and the
// field has the keyboard, as a person sees the caret before typing.
export async function clickEntryField(page) {
  await click(page, "Eintrag");
  await until(page, "the entry field focused",
              (s) => s.activeWindow === "Turmlabor - Demonstration" && s.focus === "Eintrag");
}

// Types text as key presses; letters beyond a US keyboard (ö, ß) as the key events a
// German keyboard sends.
export async function type(page, browserName, text) {
  for (const c of text) {
    if (/^[\x20-\x7e]$/.test(c) || browserName === "firefox") {
      await page.keyboard.type(c);
    } else {
      const cdp = await page.createCDPSession();
      for (const type of ["keyDown", "keyUp"])
        await cdp.send("Input.dispatchKeyEvent", { type, key: c, text: type === "keyDown" ? c : undefined,
                                                   unmodifiedText: c });
      await cdp.detach();
    }
  }
}

// Once what the program drew has reached the page: a window it has just shown draws on
// the next animation frame, after the report that names it.
export async function screenshot(page, browserName, name) {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: path.join(shots, `web-${browserName}-${name}.png`) });
}
