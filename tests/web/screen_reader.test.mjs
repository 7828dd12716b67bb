// The browser version for a screen reader: what the page gives assistive technology,
// read in Chromium from its accessibility tree (as a screen reader gets it) and in
// Firefox from the page's roles and names. The student works by keyboard on the canvas
// and through the page's view of the windows.
//   node --test screen_reader.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { browsers, click, openProgram, until, windowNamed } from "./turmlabor_page.mjs";

// What a screen reader gets of the page: role, name, and the states that matter here.
// Chromium: its accessibility tree. Firefox: the page's roles and names (ARIA), read as
// the accessibility tree would compute them for these few kinds of element.
async function readable(page, browserName) {
  if (browserName === "chromium") {
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes.filter((n) => !n.ignored).map((n) => {
      const property = (name) => n.properties?.find((p) => p.name === name)?.value.value;
      return { role: n.role?.value, name: n.name?.value ?? "", checked: property("checked"),
               keys: property("keyshortcuts"), editable: property("editable") };
    });
  }
  return page.evaluate(() => {
    const roleOf = (e) => e.getAttribute("role") || ({ BUTTON: "button", MAIN: "main",
      CANVAS: "canvas", UL: "list" })[e.tagName] ||
      (e.tagName === "INPUT" ? (e.type === "checkbox" ? "checkbox" : "textbox") : "");
    const nameOf = (e) => e.getAttribute("aria-label") ||
      (e.labels && e.labels[0] ? e.labels[0].firstChild.textContent : e.textContent);
    // The program's windows are in the shadow root Qt makes inside the page.
    const windows = document.getElementById("qt-shadow-container")?.shadowRoot;
    const elements = [...document.querySelectorAll("main, main *"),
                      ...(windows ? windows.querySelectorAll("*") : [])];
    return elements.map((e) => ({
      role: roleOf(e), name: nameOf(e), checked: e.type === "checkbox" ? String(e.checked) : undefined,
      keys: e.getAttribute("aria-keyshortcuts") || undefined,
    })).filter((n) => n.role && !n.role.startsWith("generic"));
  });
}

const found = (nodes, role, name) => nodes.find((n) => n.role === role && n.name === name);

// The text a live region or the alert holds now.
const liveText = (page, id) => page.evaluate((id) => document.getElementById(id).innerText.trim(), id);

async function untilPage(page, what, check, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < deadline) {
    last = await check();
    if (last)
      return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`${what}: not seen within ${seconds} s`);
}

const untilSaid = (page, text) => untilPage(page, `the status "${text}"`,
  async () => (await liveText(page, "turmlabor-announcement")) === text);

async function alt(page, key) {
  await page.keyboard.down("Alt");
  await page.keyboard.press(key);
  await page.keyboard.up("Alt");
}

// Activates an element of the page's view as a screen reader does: its default action.
async function activateInView(page, selector) {
  await page.$eval(`#turmlabor-view ${selector}`, (e) => e.click());
}

for (const [browserName, launch] of Object.entries(browsers)) {
  describe(`Turmlabor for a screen reader in ${browserName}`, { concurrency: false }, () => {
    let program, page;
    before(async () => {
      program = await openProgram(launch);
      page = program.page;
      await until(page, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
    });
    after(() => program?.close());

    test("the controls are there with their names and keys; the canvas is no text field", async () => {
      assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
      const nodes = await untilPage(page, "the view", async () => {
        const nodes = await readable(page, browserName);
        return found(nodes, "button", "Push") && nodes;
      });
      assert.ok(found(nodes, "main", "Turmlabor"), "the program's landmark");
      for (const [name, keys] of [["Erzeugen", "Alt+E"], ["Leer", "Alt+L"], ["Push", "Alt+P"],
                                  ["Pop", "Alt+O"], ["Top", "Alt+T"], ["Programmende", "Alt+N"]])
        assert.equal(found(nodes, "button", name)?.keys, keys, `the button ${name}`);
      assert.ok(found(nodes, "textbox", "Eintrag"), "the labelled entry field");
      for (const command of ["Neu beginnen", "Beenden", "Optionen", "Info"])
        assert.ok(found(nodes, "button", command), `the menu command ${command}`);
      const canvas = nodes.find((n) => n.name === "Turmlabor – gezeichnete Fenster");
      assert.ok(canvas, "the canvas is named");
      assert.notEqual(canvas.role, "textbox");
    });

    test("statuses by keyboard on the canvas and by the view's buttons", async () => {
      await page.evaluate(() => window.turmlaborScreen.focus());
      await alt(page, "e");
      await untilSaid(page, "Stapel erzeugt, leer");
      await page.keyboard.type("42");
      await alt(page, "p");
      await untilSaid(page, "1 Element, oben: \"42\"");
      await page.keyboard.type("7");
      await activateInView(page, "button[aria-keyshortcuts='Alt+P']");
      await untilSaid(page, "2 Elemente, oben: \"7\"");
      // Typed into the view's entry field: through the field's rules (no quote character).
      await page.focus("#turmlabor-view input[type=text]");
      await page.keyboard.type("a\"b");
      await until(page, "the field's text", (s) => s.column.entryLength === 2);
      assert.equal(await page.$eval("#turmlabor-view input[type=text]", (e) => e.value), "ab");
      await activateInView(page, "button[aria-keyshortcuts='Alt+P']");
      await untilSaid(page, "3 Elemente, oben: \"ab\"");
      const list = await untilPage(page, "the column as a list", async () =>
        page.$$eval("#turmlabor-view li", (items) => items.map((i) => i.textContent)).then(
          (items) => items.length === 3 && items));
      assert.deepEqual(list, ["\"ab\"", "\"7\"", "\"42\""]);
    });

    test("a message is an alert with its kind and text, and a dialog with its OK", async () => {
      // From the view: the keyboard stays in it and follows the program's focus. The
      // Alt keys reach the program also where the page's focus has been left nowhere, as
      // after a screen reader read through the page.
      await page.evaluate(() => document.activeElement.blur());
      await alt(page, "t");
      const alertText = await untilPage(page, "the alert", () => liveText(page, "turmlabor-alert"));
      assert.equal(alertText, "Information\n\nFolgender Eintrag steht ganz oben:\n\n\"ab\"");
      assert.equal(await liveText(page, "turmlabor-announcement"), "",
                   "the status before the message is not left to be read");
      const nodes = await untilPage(page, "the message as a dialog", async () => {
        const nodes = await readable(page, browserName);
        return found(nodes, "dialog", "Information") && nodes;
      });
      assert.ok(!found(nodes, "button", "Push"), "no other window's controls while it is open");
      await untilPage(page, "the OK focused", () =>
        page.evaluate(() => document.activeElement.textContent === "OK"));
      // Firefox in the test's X server, whose window is never the system's active one,
      // gives a key no default action: there the OK is activated as a screen reader does.
      if (browserName === "chromium")
        await page.keyboard.press("Enter");
      else
        await activateInView(page, "button");
      await until(page, "the message closed", (s) => !s.message.caption);
      await untilPage(page, "the alert emptied", async () => (await liveText(page, "turmlabor-alert")) === "");
    });

    test("the options window's settings follow a click on the canvas", async () => {
      await click(page, "Menü Optionen");
      await until(page, "the options window", (s) => windowNamed(s, "Optionen"));
      const box = (nodes) => found(nodes, "checkbox", "Anführungszeichen um Inhalte");
      const before = await untilPage(page, "the check boxes", async () => box(await readable(page, browserName)));
      assert.equal(before.checked, "true");
      assert.ok(found(await readable(page, browserName), "spinbutton",
                      "Breite der Felder (10-200):"), "the width field");
      await click(page, "Anführungszeichen um Inhalte");
      await untilPage(page, "the check box cleared", async () =>
        box(await readable(page, browserName))?.checked === "false");
      await untilSaid(page, "Anführungszeichen entfernt: 3 Elemente, oben: ab");
      // And from the view: its check box asks the program, which answers with the state.
      await activateInView(page, "input[type=checkbox]");
      await untilPage(page, "the check box set again", async () =>
        box(await readable(page, browserName))?.checked === "true");
      // The width field in the view: its arrow keys step it, as on the canvas.
      const width = () => page.$eval("#turmlabor-view [role=spinbutton]",
                                     (e) => Number(e.getAttribute("aria-valuenow")));
      const widthBefore = await width();
      await page.focus("#turmlabor-view [role=spinbutton]");
      await page.keyboard.press("ArrowUp");
      await untilPage(page, "the width stepped up", async () => (await width()) === widthBefore + 5);
      await alt(page, "s");
      await until(page, "the options window closed", (s) => !windowNamed(s, "Optionen"));
    });

    test("the same status twice in a row is spoken twice", async () => {
      await page.evaluate(() => {
        window.turmlaborStatuses = [];
        new MutationObserver((changes) => {
          for (const change of changes)
            for (const node of change.addedNodes)
              window.turmlaborStatuses.push(node.textContent);
        }).observe(document.getElementById("turmlabor-announcement"), { childList: true });
      });
      for (let i = 0; i < 3; ++i) {
        await activateInView(page, "[aria-label='Menü Datei'] button");
        await untilPage(page, `Neu beginnen ${i + 1}`, () =>
          page.evaluate((n) => window.turmlaborStatuses.length === n, i + 1));
      }
      assert.deepEqual(await page.evaluate(() => window.turmlaborStatuses),
                       ["Stapel gelöscht", "Neu begonnen, kein Stapel", "Neu begonnen, kein Stapel"]);
    });
  });
}
