// The browser version's figures: its download size after gzip and after brotli, and the
// time from navigation to the program's first frame on 127.0.0.1 in Chromium (real
// window in the X server it is given; median of several loads, each in a fresh browser
// without cache); and with the test build, which reports what a user sees, Push and Pop
// by real clicks at 10, 100,000 and 1,000,000 elements: from the click to the second
// frame after it, when the column or the message has been drawn. The 10 elements are
// measured before and after the large sizes; how far those two lie apart is the noise.
// Then a 10 MB text pasted with Ctrl+V into the entry field, its Push, Top and Pop, and
// the tab's peak memory.
// Not a test: scripts/bench.sh runs it when the browser version has been built.
//   node bench/web_bench.mjs SITE_FOLDER [TEST_SITE_FOLDER]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { serveFolder } from "../scripts/lib/static_server.mjs";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");
const site = path.resolve(process.argv[2]);
const testSite = process.argv[3] && path.resolve(process.argv[3]);
const loads = 7;
const rounds = 15;

let gzipped = 0, brotli = 0, wasmGzipped = 0;
// The files a browser asks for, not the precompressed copies or the servers' settings.
const served = fs.readdirSync(site).filter((n) => !/\.(br|gz)$|^\.htaccess$|^web\.config$/.test(n));
for (const name of served) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  gzipped += gz;
  if (name.endsWith(".wasm"))
    wasmGzipped = gz;
  brotli += zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
console.log(`GOAL wasm_after_gzip_mb ${(wasmGzipped / 1e6).toFixed(2)} 4 ` +
            `${wasmGzipped <= 4e6 ? "ok" : "MISSED"}`);
console.log(`download after gzip -9: ${(gzipped / 1e6).toFixed(2)} MB, after brotli: ` +
            `${(brotli / 1e6).toFixed(2)} MB`);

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
  // The page shows the program once its main window is drawn; the browser paints it on
  // the next frame.
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const program = document.getElementById("turmlabor-program");
    const check = () => {
      if (!program.hidden && !program.classList.contains("turmlabor-starting"))
        requestAnimationFrame(() => resolve(performance.now()));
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
            `(each: ${times.map((t) => (t / 1000).toFixed(2)).join(", ")})`);
console.log(`GOAL first_frame_s ${(median(times) / 1000).toFixed(2)} 1.0 ` +
            `${median(times) <= 1000 ? "ok" : "MISSED"}`);

if (testSite) {
  const testServer = await serveFolder(testSite);
  const browser = await launch();
  const page = (await browser.pages())[0];
  const origin = `http://127.0.0.1:${testServer.address().port}`;
  await browser.defaultBrowserContext().overridePermissions(origin,
    ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await page.goto(`${origin}/`);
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
  // The program reports its windows a moment before the page uncovers them: a click
  // before that lands on the loading page.
  await page.waitForFunction(() => {
    const program = document.getElementById("turmlabor-program");
    return program && !program.hidden && !program.classList.contains("turmlabor-starting");
  }, { timeout: 120000 });
  await until((s) => s.windows.length > 0, "the main window");
  await erzeugen();
  await fillTo(9);
  // The browser compiles the program's hot code while it first runs: not measured.
  await pushAndPop(10, 5);
  // 10 elements before and after the large sizes, so that drift shows as noise, not as
  // cost.
  const before = await pushAndPop(10, rounds);
  const large = {};
  for (const size of [100000, 1000000]) {
    await fillTo(size - 1);
    large[size] = await pushAndPop(size, rounds);
  }
  await neuBeginnen();
  await erzeugen();
  await fillTo(9);
  const after = await pushAndPop(10, rounds);
  for (const op of ["push", "pop"]) {
    const small = median([...before[op], ...after[op]]);
    const noise = Math.abs(median(before[op]) / median(after[op]) - 1);
    for (const size of [100000, 1000000]) {
      const ratio = median(large[size][op]) / small;
      // As the native benchmark: a limit closer to 1 than twice the noise is not judged.
      const verdict = 2 * noise > 1.2 - 1 ? "NOT_MEASURABLE(noise)" : ratio <= 1.2 ? "ok" : "MISSED";
      console.log(`${op === "push" ? "Push" : "Pop"} in the browser, median of ${rounds} ` +
                  `clicks: ${small.toFixed(1)} ms at 10, ${median(large[size][op]).toFixed(1)} ms ` +
                  `at ${size} elements; 10 before and after differ by ${(noise * 100).toFixed(0)} %`);
      console.log(`GOAL web_${op}_${size}_vs_10 ${ratio.toFixed(2)} 1.2 ${verdict}`);
    }
  }

  // 10 MB pasted with Ctrl+V, then Push, Top and Pop with their messages.
  const tenMegabytes = 10 * 1000 * 1000;
  await neuBeginnen();
  await erzeugen();
  await page.evaluate((n) => navigator.clipboard.writeText("x".repeat(n)), tenMegabytes);
  await page.mouse.click(...centre(await state(), "Eintrag"));
  const timed = async (action, done, what) => {
    const start = Date.now();
    await action();
    await until(done, what);
    return (Date.now() - start) / 1000;
  };
  const seconds = {};
  seconds.paste = await timed(() => page.keyboard.down("Control").then(() =>
    page.keyboard.press("v")).then(() => page.keyboard.up("Control")),
    (s) => s.column.entryLength === tenMegabytes, "the pasted text in the field");
  seconds.push = await timed(async () => page.mouse.click(...centre(await state(), "Push")),
    (s) => s.column.anzahl === 1 && s.column.entryLength === 0, "the pushed 10 MB");
  for (const [op, name] of [["top", "Top"], ["pop", "Pop"]]) {
    seconds[op] = await timed(async () => page.mouse.click(...centre(await state(), name)),
      (s) => s.message.caption, `${name}'s message`);
    await page.keyboard.press("Enter");
    await until((s) => !s.message.caption, "the message closed");
  }
  for (const [op, s] of Object.entries(seconds))
    console.log(`GOAL web_10mb_${op}_s ${s.toFixed(2)} 2 ${s <= 2 ? "ok" : "MISSED"}`);
  // The tab's peak memory: its renderer's peak resident size.
  let peak = 0;
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer"))
        continue;
      const hwm = /VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
      peak = Math.max(peak, Number(hwm[1]) / 1024);
    } catch {
      // gone meanwhile
    }
  }
  console.log(`GOAL web_tab_peak_memory_mb ${peak.toFixed(0)} 500 ${peak <= 500 ? "ok" : "MISSED"}`);
  await browser.close();
  testServer.close();
}
