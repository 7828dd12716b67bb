// The browser version without the network, and installable: after one visit it starts
// with the server gone; a new build on the server replaces the kept one whole at the next
// visit with a network, never the new page with the old program.
//   node --test offline.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveFolder, stopServing } from "../../scripts/lib/static_server.mjs";
import { browsers, click, clickEntryField, screenshot, site, subPath, type, until,
         windowNamed } from "./turmlabor_page.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const main = "Turmlabor - Demonstration";

// The same build as a later one: the page and the program each marked as the second,
// the service worker stamped anew as the build script stamps it. Returns [folder, id].
function secondBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "turmlabor-second-build-"));
  fs.cpSync(site, folder, { recursive: true });
  const page = path.join(folder, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8")
    .replace("<head>", '<head>\n  <meta name="turmlabor-test-build" content="2">'));
  fs.appendFileSync(path.join(folder, "turmlabor.js"), "\nglobalThis.turmlaborProgramBuild = 2;\n");
  const id = execFileSync(path.join(root, "scripts/stamp-service-worker.sh"), [folder]).toString().trim();
  return [folder, id];
}

// Which build the page and the program in the tab come from (undefined: the first).
function buildsInTab(page) {
  return page.evaluate(() => [
    document.querySelector('meta[name="turmlabor-test-build"]')?.content,
    globalThis.turmlaborProgramBuild]);
}

for (const browserName of ["chromium", "firefox"]) {
  describe(`Turmlabor without the network, in ${browserName}`, { concurrency: false }, () => {
    let server, browser, page, address, second;
    before(async () => {
      server = await serveFolder(site, subPath);
      address = `http://127.0.0.1:${server.address().port}${subPath}`;
      browser = await browsers[browserName]();
      page = (await browser.pages())[0] || (await browser.newPage());
      await page.goto(address);
    });
    after(async () => {
      await browser?.close();
      if (server?.listening)
        await stopServing(server);
      if (second)
        fs.rmSync(second, { recursive: true, force: true });
    });

    if (browserName === "chromium") {
      test("the page is installable", async () => {
        await until(page, "the main window", (s) => windowNamed(s, main), 60);
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        await cdp.detach();
        assert.deepEqual(installabilityErrors, []);
      });
    }

    test("a second visit asks the server only whether the build is still the same", async () => {
      await until(page, "the main window", (s) => windowNamed(s, main), 60);
      await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                             (await caches.keys()).length === 1,
                                 { timeout: 60000, polling: 200 });
      server.asked = [];
      await page.reload();
      await until(page, "the main window, from the cache", (s) => windowNamed(s, main), 60);
      // The browser may also look for a new worker: a few kilobytes, and no build file.
      const asked = server.asked.filter((name) => name !== "service-worker.js");
      assert.deepEqual(asked, ["turmlabor-build.txt"]);
    });

    test("after one visit it starts and works with the server gone", async () => {
      await until(page, "the main window", (s) => windowNamed(s, main), 60);
      await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                             (await caches.keys()).length === 1,
                                 { timeout: 60000, polling: 200 });
      await stopServing(server);
      await page.reload();
      await until(page, "the main window, offline", (s) => windowNamed(s, main), 60);
      await click(page, "Erzeugen");
      await until(page, "the column", (s) => s.column.visible);
      await clickEntryField(page);
      await type(page, browserName, "42");
      await click(page, "Push");
      await until(page, "42 pushed offline", (s) => s.column.elements[0] === "\"42\"");
      await screenshot(page, browserName, "offline");
    });

    test("a new build replaces the kept one whole at the next visit with a network", async () => {
      let id;
      [second, id] = secondBuild();
      server = await serveFolder(second, subPath, new URL(address).port);
      await page.reload();
      await until(page, "the main window of the new build", (s) => windowNamed(s, main), 60);
      assert.deepEqual(await buildsInTab(page), ["2", 2]);
      await page.waitForFunction(async (cache) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === cache;
      }, { timeout: 60000, polling: 200 }, `turmlabor-${id}`);
      // And the kept build is the new one, whole: without the network again, both new.
      await stopServing(server);
      await page.reload();
      await until(page, "the main window, offline again", (s) => windowNamed(s, main), 60);
      assert.deepEqual(await buildsInTab(page), ["2", 2]);
    });
  });
}
