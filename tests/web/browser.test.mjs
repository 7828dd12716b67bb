// The browser version as a student uses it, in the system's Chromium and Firefox ESR
// (real windows in the X server the test command gives it, not headless), served from
// a sub-path as a school's web server would. What a user sees is read from the test
// build's report (window.turmlaborState): the windows and their places, the column,
// the open message, the popup menu, where the keyboard is.
//   node --test browser.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { browsers, browsersWithoutWebGL, click, clickEntryField, controlOf, screenshot, openProgram, settled, type,
         until, windowNamed } from "./turmlabor_page.mjs";

for (const [browserName, launch] of Object.entries(browsers)) {
  describe(`Turmlabor in ${browserName}`, { concurrency: false }, () => {
    let program, page;
    before(async () => {
      program = await openProgram(launch);
      page = program.page;
    });
    after(() => program?.close());

    test("the page loads and the main window shows at its designed size", async () => {
      assert.equal(await page.title(), "Turmlabor – Demonstration des Stapels");
      const s = await until(page, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
      const main = windowNamed(s, "Turmlabor - Demonstration");
      assert.equal(main.fullScreen, false);
      assert.equal(main.width, 255);
      assert.ok(main.height > 307 && main.height < 340, `height ${main.height}`);
      assert.equal(windowNamed(s, "Optionen"), undefined);
      // The report follows each change: the window shows, then takes the keyboard.
      await until(page, "the keyboard in the entry field", (s) => s.focus === "Eintrag");
      await screenshot(page, browserName, "main");
    });

    test("Erzeugen, Push with umlauts, Top, and the keyboard back in the field", async () => {
      await click(page, "Erzeugen");
      await until(page, "the column", (s) => s.column.visible);
      await clickEntryField(page);
      await type(page, browserName, "Größe");
      await click(page, "Push");
      await until(page, "the pushed element", (s) => s.column.elements[0] === "\"Größe\"");
      await click(page, "Top");
      const s = await until(page, "Top's message", (s) => s.message.caption);
      assert.equal(s.message.caption, "Information");
      assert.equal(s.message.text, "Folgender Eintrag steht ganz oben:\n\n\"Größe\"");
      await screenshot(page, browserName, "message");
      await page.keyboard.press("Enter");
      await until(page, "the message closed", (s) => !s.message.caption);
      // Typed at once, without a click: the keyboard is back in the entry field.
      await until(page, "the focus back", (s) => s.focus === "Eintrag");
      await type(page, browserName, "7");
      await click(page, "Push");
      await until(page, "7 pushed", (s) => s.column.elements[0] === "\"7\"" && s.column.anzahl === 2);
    });

    test("Pop and Leer answer in their messages", async () => {
      await click(page, "Pop");
      let s = await until(page, "Pop's message", (s) => s.message.caption);
      assert.equal(s.message.text, "Folgender Eintrag wurde entnommen:\n\n\"7\"");
      await page.keyboard.press("Escape");
      s = await until(page, "the message closed", (s) => !s.message.caption);
      assert.equal(s.column.anzahl, 1);
      await click(page, "Leer");
      s = await until(page, "Leer's message", (s) => s.message.caption);
      assert.equal(s.message.text, "Rückgabewert FALSE:\nDer Stapel ist nicht leer!");
      await page.keyboard.press("Enter");
      await until(page, "the message closed", (s) => !s.message.caption);
    });

    // As on the desktop: Pop changes the stack before its message, which keeps every
    // click from the other windows while it is open, and fits the column only once the
    // message has closed; then the keyboard is back in the entry field.
    test("Pop's message is modal, and the column is fitted once it has closed", async () => {
      const main = "Turmlabor - Demonstration";
      await page.evaluate(() => { window.turmlaborFillTo = 13; });
      let s = await until(page, "13 elements", (s) => s.column.anzahl === 13);
      const wide = windowNamed(s, main).width;
      await click(page, "Pop");
      s = await until(page, "Pop's message", (s) => s.message.caption);
      assert.equal(s.column.anzahl, 12, "the stack changed when the message opened");
      assert.equal(windowNamed(s, main).width, wide, "the column fitted while the message is open");
      // A button the message leaves in the open: a click that reached it would change
      // the stack or open a message of its own.
      const box = windowNamed(s, s.message.caption);
      const inTheOpen = ["Erzeugen", "Leer", "Push", "Top", "Pop"].find((name) => {
        const [x, y, w, h] = controlOf(s, name);
        return x + w < box.x || x > box.x + box.width || y + h < box.y - 30 || y > box.y + box.height;
      });
      assert.ok(inTheOpen, "the message covers every button");
      await click(page, inTheOpen);
      // What is looked for is that nothing happens: the report after the click.
      s = await settled(page);
      assert.ok(s.message.caption, "the same message");
      assert.match(s.message.text, /^Folgender Eintrag wurde entnommen/);
      assert.equal(s.column.anzahl, 12);
      await screenshot(page, browserName, "message-in-front");
      await page.keyboard.press("Enter");
      s = await until(page, "the column fitted", (s) => !s.message.caption &&
                      windowNamed(s, main).width < wide);
      assert.equal(s.column.anzahl, 12);
      await until(page, "the focus back", (s) => s.focus === "Eintrag");
      while ((await until(page, "the state", (s) => s.column)).column.anzahl > 1) {
        await click(page, "Pop");
        await until(page, "Pop's message", (s) => s.message.caption);
        await page.keyboard.press("Enter");
        await until(page, "the message closed", (s) => !s.message.caption);
      }
    });

    test("the options window: its size, quoting off, numbers only", async () => {
      await click(page, "Menü Optionen");
      let s = await until(page, "the options window", (s) => windowNamed(s, "Optionen"));
      const options = windowNamed(s, "Optionen");
      assert.equal(options.fullScreen, false);
      assert.deepEqual([options.width, options.height], [203, 211]);
      await screenshot(page, browserName, "options");
      await click(page, "Anführungszeichen um Inhalte");
      await until(page, "the quotes removed", (s) => s.column.elements[0] === "Größe");
      await clickEntryField(page);
      await type(page, browserName, "a1b2");
      await click(page, "Push");
      await until(page, "a1b2 pushed", (s) => s.column.elements[0] === "a1b2");
      await click(page, "nur Zahleneingabe möglich");
      s = await until(page, "the numbers kept", (s) => s.column.elements[0] === "12");
      assert.equal(s.column.elements[1], "");
      await click(page, "Schließen");
      await until(page, "the options window closed", (s) => !windowNamed(s, "Optionen"));
    });

    test("the info window", async () => {
      await click(page, "Menü Info");
      const s = await until(page, "the info window", (s) => windowNamed(s, "Info"));
      const info = windowNamed(s, "Info");
      assert.equal(info.fullScreen, false);
      assert.deepEqual([info.width, info.height], [306, 200]);
      await screenshot(page, browserName, "info");
      await page.keyboard.press("s");
      await until(page, "the info window closed", (s) => !windowNamed(s, "Info"));
    });

    test("the right-click menu", async () => {
      await click(page, "Eintrag:", "right");
      const s = await until(page, "the popup menu", (s) => s.popup.length > 0);
      assert.deepEqual(s.popup, ["Neu beginnen", "Optionen", "Info", "Beenden"]);
      await page.keyboard.press("Escape");
      await until(page, "the popup closed", (s) => s.popup.length === 0);
    });

    test("every operation by keyboard alone, the browser's menus kept out", async () => {
      await clickEntryField(page);
      // Which Alt keys the browser itself would act on (its menus): none may be left to it.
      await page.evaluate(() => {
        window.altKeysLeftToBrowser = [];
        window.addEventListener("keydown", (e) => {
          if (e.altKey && !e.defaultPrevented)
            window.altKeysLeftToBrowser.push(e.key);
        });
      });
      const alt = async (key) => {
        await page.keyboard.down("Alt");
        await page.keyboard.press(key);
        await page.keyboard.up("Alt");
      };
      const answered = async (key, text, close) => {
        await alt(key);
        const s = await until(page, `Alt+${key}'s message`, (s) => s.message.caption);
        assert.equal(s.message.text, text);
        await page.keyboard.press(close);
        await until(page, "the message closed", (s) => !s.message.caption && s.focus === "Eintrag");
      };
      await alt("d");
      await until(page, "the Datei menu", (s) => s.popup.includes("Neu beginnen"));
      await page.keyboard.press("n");
      await until(page, "a new start", (s) => !s.column.visible);
      await alt("e");
      await until(page, "the column", (s) => s.column.visible);
      await type(page, browserName, "5"); // numbers only is still on
      await alt("p");
      await until(page, "5 pushed", (s) => s.column.elements[0] === "5");
      await answered("t", "Folgender Eintrag steht ganz oben:\n\n5", "Enter");
      await answered("o", "Folgender Eintrag wurde entnommen:\n\n5", "Escape");
      await answered("l", "Rückgabewert TRUE:\nDer Stapel ist leer!", "Enter");
      await alt("i");
      await until(page, "the options window", (s) => s.activeWindow === "Optionen");
      await alt("s");
      await until(page, "the options window closed", (s) => !windowNamed(s, "Optionen"));
      await clickEntryField(page);
      await alt("f");
      await until(page, "the info window", (s) => windowNamed(s, "Info"));
      await page.keyboard.press("s");
      await until(page, "the info window closed", (s) => !windowNamed(s, "Info"));
      assert.deepEqual(await page.evaluate(() => window.altKeysLeftToBrowser), []);
    });

    test("Programmende shows the end page", async () => {
      await click(page, "Programmende");
      await page.waitForFunction(() => !document.getElementById("turmlabor-ended").hidden,
                                 { timeout: 20000 });
      const text = await page.$eval("#turmlabor-ended h1", (e) => e.textContent);
      assert.equal(text, "Turmlabor wurde beendet");
      await screenshot(page, browserName, "ended");
    });
  });
}

// The program draws each window into a 2D canvas of its own and needs no WebGL.
for (const [browserName, launch] of Object.entries(browsersWithoutWebGL)) {
  describe(`Turmlabor in ${browserName} without WebGL`, { concurrency: false }, () => {
    let program, page;
    before(async () => {
      program = await openProgram(launch);
      page = program.page;
    });
    after(() => program?.close());

    test("the main window is drawn and a key gets its message", async () => {
      assert.equal(await page.evaluate(() => {
        const canvas = document.createElement("canvas");
        return Boolean(canvas.getContext("webgl") || canvas.getContext("webgl2"));
      }), false, "WebGL is off");
      await until(page, "the keyboard in the entry field",
                  (s) => windowNamed(s, "Turmlabor - Demonstration") && s.focus === "Eintrag", 60);
      await page.keyboard.down("Alt");
      await page.keyboard.press("e");
      await page.keyboard.up("Alt");
      await until(page, "the column", (s) => s.column.visible);
      await page.keyboard.down("Alt");
      await page.keyboard.press("l");
      await page.keyboard.up("Alt");
      const s = await until(page, "Leer's message", (s) => s.message.caption);
      assert.equal(s.message.text, "Rückgabewert TRUE:\nDer Stapel ist leer!");
      await screenshot(page, browserName, "without-webgl");
      await page.keyboard.press("Enter");
      await until(page, "the message closed", (s) => !s.message.caption);
    });
  });
}
