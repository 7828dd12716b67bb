// The browser version's figures: its download size after gzip, and the time from
// navigation to the program's first frame on 127.0.0.1 in Chromium (real window in the X
// server it is given; median of several loads, each in a fresh browser without cache).
// Not a test: scripts/bench.sh runs it when the browser version has been built.
//   node bench/web_bench.mjs SITE_FOLDER [LOADS]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { serveFolder } from "../tests/web/static_server.mjs";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");
const site = path.resolve(process.argv[2]);
const loads = Number(process.argv[3] || 7);

let gzipped = 0;
for (const name of fs.readdirSync(site))
  gzipped += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
console.log(`download after gzip -9: ${(gzipped / 1e6).toFixed(2)} MB (goal <= 7 MB)`);

const server = await serveFolder(site);

const times = [];
for (let i = 0; i < loads; ++i) {
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: false,
    args: ["--no-sandbox", "--no-first-run", "--disable-background-networking",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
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
const median = times[Math.floor(times.length / 2)];
console.log(`load to first frame, median of ${loads}: ${(median / 1000).toFixed(2)} s ` +
            `(each: ${times.map((t) => (t / 1000).toFixed(2)).join(", ")}; goal <= 3 s)`);
