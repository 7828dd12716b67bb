// The browser version on a tablet, in Chromium's touch emulation at 768×1024: once as an
// Android tablet, once as an iPad (which reports a Mac's user agent and five touch
// points). Taps, the on-screen keyboard's input through the page's text field, and the
// long press that opens the right-click menu.
//   node --test touch.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { browsers, controlOf, screenshot, openProgram, settled, state, until,
         windowNamed } from "./turmlabor_page.mjs";

const tablets = {
  android: {
    userAgent: "Mozilla/5.0 (Linux; Android 14; SM-X210) AppleWebKit/537.36 (KHTML, like Gecko) " +
               "Chrome/156.0.0.0 Safari/537.36",
    isMobile: true, touchPoints: 10 },
  ipad: {
    userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 " +
               "(KHTML, like Gecko) Version/17.4 Safari/605.1.15",
    isMobile: false, touchPoints: 5 },
};

async function centreOf(page, name) {
  const [x, y, w, h] = controlOf(await state(page), name);
  return [x + w / 2, y + h / 2];
}

// A tap where the control is; where the page is longer than the screen, scrolled to it
// first, as a student does.
async function tap(page, name) {
  const [x, y] = await centreOf(page, name);
  const scrolled = await page.evaluate((y) => {
    if (y < window.scrollY + 10 || y > window.scrollY + window.innerHeight - 10)
      window.scrollTo(0, Math.max(0, y - window.innerHeight / 2));
    return window.scrollY;
  }, y);
  await page.touchscreen.tap(x, y - scrolled);
}

async function longPress(page, name) {
  const [x, y] = await centreOf(page, name);
  await page.touchscreen.touchStart(x, y);
  await new Promise((resolve) => setTimeout(resolve, 800));
  await page.touchscreen.touchEnd();
}

// What the on-screen keyboard sends: text as a keyboard puts it in (a whole word, a
// correction), and its delete key.
async function keyboardInserts(page, text) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.insertText", { text });
  await cdp.detach();
}

async function tapEntryField(page) {
  await tap(page, "Eintrag");
  await page.waitForFunction(() => document.activeElement?.id === "turmlabor-text-input",
                             { timeout: 10000 });
  assert.equal(await page.evaluate(() => document.activeElement.type), "text");
}

const fieldText = (page) => page.evaluate(() => document.activeElement.value);

for (const [tabletName, tablet] of Object.entries(tablets)) {
  describe(`Turmlabor on a tablet (${tabletName})`, { concurrency: false }, () => {
    let program, browser, page;
    before(async () => {
      program = await openProgram(browsers.chromium, async (page) => {
        await page.setUserAgent(tablet.userAgent);
        await page.setViewport({ width: 768, height: 1024, hasTouch: true, isMobile: tablet.isMobile });
        const cdp = await page.createCDPSession();
        await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true,
                                                               maxTouchPoints: tablet.touchPoints });
      });
      ({ browser, page } = program);
      await until(page, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
    });
    after(() => program?.close());

    test("typing with the on-screen keyboard goes through the entry rules", async () => {
      await tap(page, "Erzeugen");
      await until(page, "the column", (s) => s.column.visible);
      await tapEntryField(page);
      await keyboardInserts(page, "Grö");
      await keyboardInserts(page, "\"");
      await keyboardInserts(page, "ße");
      await page.keyboard.press("Backspace");
      assert.equal(await fieldText(page), "Größ");
      await until(page, "the field's text in the program", (s) => s.column.entryLength === 4);
      // A dead key or an input method: nothing reaches the program while it composes,
      // the composed character once it is done.
      const cdp = await page.createCDPSession();
      await cdp.send("Input.imeSetComposition", { text: "´", selectionStart: 1, selectionEnd: 1 });
      assert.equal((await settled(page)).column.entryLength, 4);
      await cdp.send("Input.insertText", { text: "é" });
      await cdp.detach();
      await until(page, "the composed character in the program", (s) => s.column.entryLength === 5);
      assert.equal(await fieldText(page), "Größé");
      await screenshot(page, `tablet-${tabletName}`, "typed");
      await tap(page, "Push");
      await until(page, "the pushed element", (s) => s.column.elements[0] === "\"Größé\"");
    });

    test("a long press opens the right-click menu", async () => {
      await longPress(page, "Eintrag:");
      const s = await until(page, "the popup menu", (s) => s.popup.length > 0);
      assert.deepEqual(s.popup, ["Neu beginnen", "Optionen", "Info", "Beenden"]);
      // The page's text field gives way to the menu, which may be drawn where it lies.
      assert.equal(await page.$eval("#turmlabor-text-input", (e) => e.hidden), true);
      await screenshot(page, `tablet-${tabletName}`, "long-press");
      await page.keyboard.press("Escape");
      await until(page, "the popup closed", (s) => s.popup.length === 0);
      await page.waitForFunction(() => !document.getElementById("turmlabor-text-input").hidden,
                                 { timeout: 10000 });
    });

    test("numbers only: the keyboard's text keeps digits and one leading minus", async () => {
      await tap(page, "Menü Optionen");
      await until(page, "the options window", (s) => windowNamed(s, "Optionen"));
      // The width field by its arrows and by the on-screen keyboard's digits.
      const width = () => page.$eval("#turmlabor-view [role=spinbutton]",
                                     (e) => e.getAttribute("aria-valuenow"));
      await page.waitForFunction(() => document.querySelector("#turmlabor-view [role=spinbutton]"),
                                 { timeout: 10000 });
      const before = Number(await width());
      await tap(page, "Höher");
      await page.waitForFunction((n) => document.querySelector("#turmlabor-view [role=spinbutton]")
        .getAttribute("aria-valuenow") === String(n), { timeout: 10000 }, before + 5);
      await tap(page, "Niedriger");
      await page.waitForFunction((n) => document.querySelector("#turmlabor-view [role=spinbutton]")
        .getAttribute("aria-valuenow") === String(n), { timeout: 10000 }, before);
      await tap(page, "Breite der Felder (10-200):");
      await page.waitForFunction(() => document.activeElement?.id === "turmlabor-text-input",
                                 { timeout: 10000 });
      assert.equal(await page.evaluate(() => document.activeElement.inputMode), "numeric");
      assert.equal(await width(), String(before));
      await tap(page, "nur Zahleneingabe möglich");
      await tap(page, "Schließen");
      await until(page, "the options window closed", (s) => !windowNamed(s, "Optionen"));
      await tapEntryField(page);
      await keyboardInserts(page, "-1a2");
      assert.equal(await fieldText(page), "-12");
      await tap(page, "Push");
      await until(page, "-12 pushed", (s) => s.column.elements[0] === "\"-12\"");
    });

    test("a message's OK, the info window's link and close button, and Programmende by tap", async () => {
      await tap(page, "Top");
      await until(page, "Top's message", (s) => s.message.caption === "Information");
      await tap(page, "OK");
      await until(page, "the message closed", (s) => !s.message.caption);
      await tap(page, "Menü Info");
      await until(page, "the info window", (s) => windowNamed(s, "Info"));
      // Its link opens the project's address in a page of the browser's own.
      const link = await page.$eval("#turmlabor-view a", (a) => a.textContent);
      const opened = browser.waitForTarget((t) => t.type() === "page" && t !== page.target(),
                                           { timeout: 10000 });
      await tap(page, link);
      const other = await (await opened).page();
      await other?.close();
      await page.bringToFront();
      await tap(page, "Schließen");
      await until(page, "the info window closed", (s) => !windowNamed(s, "Info"));
      await tap(page, "Programmende");
      await page.waitForFunction(() => !document.getElementById("turmlabor-ended").hidden,
                                 { timeout: 20000 });
    });
  });
}

// A phone, upright, and the same with its on-screen keyboard up (a shorter viewport): every
// window whole on the page, scrolled to where it does not fit.
describe("Turmlabor on a phone", { concurrency: false }, () => {
  let program, page;
  before(async () => {
    program = await openProgram(browsers.chromium, async (page) => {
      await page.setUserAgent(tablets.android.userAgent.replace("SM-X210", "Pixel 8"));
      await page.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
    });
    page = program.page;
    await until(page, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
  });
  after(() => program?.close());

  // The window's place, title bar included, comes to lie within the page's scrollable
  // area (a resized page reaches the program a moment later).
  async function assertWhole(title) {
    const [pageWidth, pageHeight] = await page.evaluate(() => {
      const r = document.getElementById("turmlabor-screen").getBoundingClientRect();
      return [r.width, r.height];
    });
    const titleBar = 30;
    await until(page, `${title} whole on a page of ${pageWidth}×${pageHeight}`, (s) => {
      const w = windowNamed(s, title);
      return w && w.x >= 0 && w.y - titleBar >= 0 && w.x + w.width <= pageWidth &&
             w.y + w.height <= pageHeight;
    });
  }

  for (const [width, height, size] of [[360, 740, "phone"], [360, 400, "phone-keyboard-up"]]) {
    test(`every window whole at ${width}×${height}`, async () => {
      await page.setViewport({ width, height, hasTouch: true, isMobile: true });
      await until(page, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"));
      await assertWhole("Turmlabor - Demonstration");
      await screenshot(page, size, "main");
      await tap(page, "Menü Optionen");
      await until(page, "the options window", (s) => windowNamed(s, "Optionen"));
      await assertWhole("Optionen");
      await screenshot(page, size, "options");
      await tap(page, "Schließen");
      await until(page, "the options window closed", (s) => !windowNamed(s, "Optionen"));
      await tap(page, "Menü Info");
      await until(page, "the info window", (s) => windowNamed(s, "Info"));
      await assertWhole("Info");
      await screenshot(page, size, "info");
      await page.keyboard.press("s");
      await until(page, "the info window closed", (s) => !windowNamed(s, "Info"));
    });
  }
});
