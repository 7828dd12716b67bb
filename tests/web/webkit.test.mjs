// The browser version in WebKit, Safari's engine (WebKitGTK's MiniBrowser, driven through
// WebDriver): load, Erzeugen, typing "Größe", Push, Top with its message, Pop, the options
// and the info window, Programmende and the end page.
//   node --test webkit.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { controlOf, shots, openSite, windowNamed } from "./turmlabor_page.mjs";
import { altWith, clickAt, keys, startWebKit } from "./webdriver.mjs";

const miniBrowser = ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                     "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser"]
  .find((file) => fs.existsSync(file));

describe("Turmlabor in WebKit", { concurrency: false }, () => {
  let served, webkit;
  const state = async () => JSON.parse((await webkit.run("return window.turmlaborState || 'null'")));
  const until = async (what, check, seconds = 30) => {
    const deadline = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < deadline) {
      last = await state();
      if (last && check(last))
        return last;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`${what}: not seen within ${seconds} s; last report: ${JSON.stringify(last)}`);
  };
  const click = async (name) => {
    const [x, y, w, h] = controlOf(await state(), name);
    // The report is in the program's screen's coordinates; it fills the page from its corner.
    await webkit.actions(clickAt(x + w / 2, y + h / 2));
  };
  const screenshot = async (name) =>
    fs.writeFileSync(path.join(shots, `web-webkit-${name}.png`), await webkit.screenshot());

  before(async () => {
    assert.ok(miniBrowser, "WebKitGTK's MiniBrowser is not installed (webkit2gtk-driver)");
    served = await openSite();
    webkit = await startWebKit(miniBrowser);
    await webkit.go(served.address);
  });
  after(async () => {
    await webkit?.end();
    await served?.close();
  });

  test("Erzeugen, Push with umlauts, Top, Pop", async () => {
    await until("the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
    await click("Erzeugen");
    await until("the column", (s) => s.column.visible);
    await click("Eintrag");
    await until("the entry field focused", (s) => s.focus === "Eintrag");
    await webkit.actions(keys(..."Größe"));
    await until("the typed text", (s) => s.column.entryLength === 5);
    await click("Push");
    await until("the pushed element", (s) => s.column.elements[0] === "\"Größe\"");
    await click("Top");
    let s = await until("Top's message", (s) => s.message.caption);
    assert.equal(s.message.text, "Folgender Eintrag steht ganz oben:\n\n\"Größe\"");
    await screenshot("message");
    await webkit.actions(keys("\uE007")); // Enter
    await until("the message closed", (s) => !s.message.caption);
    await webkit.actions(altWith("o"));
    s = await until("Pop's message", (s) => s.message.caption);
    assert.equal(s.message.text, "Folgender Eintrag wurde entnommen:\n\n\"Größe\"");
    await webkit.actions(keys("\uE00C")); // Escape
    s = await until("the message closed", (s) => !s.message.caption);
    assert.equal(s.column.anzahl, 0);
  });

  test("the options and the info window", async () => {
    await click("Menü Optionen");
    let s = await until("the options window", (s) => windowNamed(s, "Optionen"));
    assert.deepEqual([windowNamed(s, "Optionen").width, windowNamed(s, "Optionen").height], [203, 211]);
    await click("Schließen");
    await until("the options window closed", (s) => !windowNamed(s, "Optionen"));
    await click("Menü Info");
    s = await until("the info window", (s) => windowNamed(s, "Info"));
    assert.deepEqual([windowNamed(s, "Info").width, windowNamed(s, "Info").height], [306, 200]);
    await screenshot("info");
    await webkit.actions(keys("s"));
    await until("the info window closed", (s) => !windowNamed(s, "Info"));
  });

  test("Programmende shows the end page", async () => {
    await click("Programmende");
    const deadline = Date.now() + 20000;
    while (!(await webkit.run("return !document.getElementById('turmlabor-ended').hidden"))) {
      assert.ok(Date.now() < deadline, "the end page did not show");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.equal(await webkit.run("return document.querySelector('#turmlabor-ended h1').textContent"),
                 "Turmlabor wurde beendet");
  });
});
