// The browser version's figures: its download size after gzip, and the time from
// navigation to the program's first frame on 127.0.0.1 in Chromium (real window in the X
// server it is given; median of several loads, each in a fresh browser without cache);
// and with the test build, which reports what a user sees, Push and Pop by real clicks at
// 10 and at 100,000 elements: from the click to the second frame after it, when the
// column or the message has been drawn. The 10 elements are measured before and after the
// 100,000; how far those two lie apart is the noise.
// Not a test: scripts/bench.sh runs it when the browser version has been built.
//   node bench/web_bench.mjs SITE_FOLDER [TEST_SITE_FOLDER]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { serveFolder } from "../tests/web/static_server.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const site = path.resolve(process.argv[2]);
const testSite = process.argv[3] && path.resolve(process.argv[3]);
const loads = 7;
const rounds = 15;

let gzipped = 0;
for (const name of fs.readdirSync(site))
  gzipped += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
console.log(`download after gzip -9: ${(gzipped / 1e6).toFixed(2)} MB (goal <= 7 MB)`);

const server = await serveFolder(site);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const launch = () => puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: false,
  args: ["--no-sandbox", "--no-first-run", "--disable-background-networking",
         "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});

const times = [];
for (let i = 0; i < loads; ++i) {
  const browser = await launch();
  const page = (await browser.pages())[0];
  await page.setCacheEnabled(false);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  // The canvas shows once the program runs; its first frame follows on the next frames.
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById("turmlabor-canvas");
    const check = () => {
      if (canvas.style.display === "block")
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
      else
        setTimeout(check, 10);
    };
    check();
  }));
  times.push(ms);
  await browser.close();
}
server.close();
times.sort((a, b) => a - b);
console.log(`load to first frame, median of ${loads}: ${(median(times) / 1000).toFixed(2)} s ` +
            `(each: ${times.map((t) => (t / 1000).toFixed(2)).join(", ")}; goal <= 3 s)`);

if (testSite) {
  const testServer = await serveFolder(testSite);
  const browser = await launch();
  const page = (await browser.pages())[0];
  await page.goto(`http://127.0.0.1:${testServer.address().port}/`);
  const state = async () => JSON.parse((await page.evaluate(() => window.turmlaborState || "null")) || "null");
  const until = async (check, what) => {
    const deadline = Date.now() + 120000;
    while (Date.now() < deadline) {
      const s = await state();
      if (s && check(s))
        return s;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`not seen within 2 minutes: ${what}`);
  };
  const centre = (s, name) => {
    const [x, y, w, h] = s.windows.find((w) => w.controls[name]).controls[name];
    return [x + w / 2, y + h / 2];
  };
  // From the click to the second frame after it: what a user waits for.
  const clickTime = async (name) => {
    const at = centre(await state(), name);
    const start = await page.evaluate(() => performance.now());
    await page.mouse.click(...at);
    const end = await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())))));
    return end - start;
  };
  const erzeugen = async () => {
    await page.mouse.click(...centre(await state(), "Erzeugen"));
    await until((s) => s.column.visible, "the column");
  };
  // Datei › Neu beginnen, by its access keys: back to an empty stack.
  const neuBeginnen = async () => {
    await page.keyboard.down("Alt");
    await page.keyboard.press("d");
    await page.keyboard.up("Alt");
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.keyboard.press("n");
    await until((s) => !s.column.visible, "the column gone");
  };
  // Push of a typed "7" and Pop with its message, `count` times; the times of each.
  const pushAndPop = async (size, count) => {
    const push = [], pop = [];
    for (let i = 0; i < count; ++i) {
      await page.mouse.click(...centre(await state(), "Eintrag"));
      await page.keyboard.type("7");
      push.push(await clickTime("Push"));
      await until((s) => s.column.anzahl === size && s.column.elements[0] === '"7"', "7 pushed");
      pop.push(await clickTime("Pop"));
      await until((s) => s.message.caption, "Pop's message");
      await page.keyboard.press("Enter");
      await until((s) => !s.message.caption && s.column.anzahl === size - 1, "the message closed");
    }
    return { push, pop };
  };
  const fillTo = async (count) => {
    await page.evaluate((n) => { window.turmlaborFillTo = n; }, count);
    await until((s) => s.column.anzahl === count, `${count} elements`);
  };
  await until((s) => s.windows.length > 0, "the main window");
  await erzeugen();
  await fillTo(9);
  // The browser compiles the program's hot code while it first runs: not measured.
  await pushAndPop(10, 5);
  // 10 elements before and after 100,000, so that drift shows as noise, not as cost.
  const before = await pushAndPop(10, rounds);
  await fillTo(99999);
  const large = await pushAndPop(100000, rounds);
  await neuBeginnen();
  await erzeugen();
  await fillTo(9);
  const after = await pushAndPop(10, rounds);
  for (const op of ["push", "pop"]) {
    const small = median([...before[op], ...after[op]]);
    const noise = Math.abs(median(before[op]) / median(after[op]) - 1);
    const ratio = median(large[op]) / small;
    // As the native benchmark: a limit closer to 1 than twice the noise is not judged.
    const verdict = 2 * noise > 1.2 - 1 ? "NOT_MEASURABLE(noise)" : ratio <= 1.2 ? "ok" : "MISSED";
    console.log(`${op === "push" ? "Push" : "Pop"} in the browser, median of ${rounds} clicks: ` +
                `${small.toFixed(1)} ms at 10, ${median(large[op]).toFixed(1)} ms at 100,000 ` +
                `elements, ratio ${ratio.toFixed(2)} (goal <= 1.2): ${verdict}; ` +
                `10 before and after differ by ${(noise * 100).toFixed(0)} %`);
  }
  await browser.close();
  testServer.close();
}
