// The browser version over a school's line: served by nginx with web/server/nginx.conf
// under a sub-path, in Chromium with its network emulation (10 Mbit/s down, 30 ms) on
// the page and on its service worker. For each build given (the current one, and an
// older one to compare against in the same run):
//   - the first visit, in a browser without anything kept: time to the first frame (the
//     main window drawn on the canvas), bytes nginx sent, the longest long task;
//   - a warm visit (the browser's HTTP cache kept), and a second visit with the HTTP
//     cache cleared, as a tablet that cleared it or Safari's storage rules leave it: time
//     and bytes sent;
//   - 60 s with nothing happening: the renderer's CPU time;
//   - Lighthouse's mobile performance score, where bench/node_modules has Lighthouse.
// Medians of `visits` browsers. Not a test: scripts/bench.sh runs it.
//   node bench/web_network_bench.mjs SITE_FOLDER [OLDER_SITE_FOLDER]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { startSchoolServer } from "../scripts/lib/school_server.mjs";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");
const visits = Number(process.env.TURMLABOR_BENCH_VISITS || 3);
const idleSeconds = Number(process.env.TURMLABOR_BENCH_IDLE_SECONDS || 60);
const line = { offline: false, latency: 30, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// From before the page's scripts: the long tasks, and the first frame once the canvas shows.
function watchStart() {
  window.turmlaborLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.turmlaborLongTasks.push(entry.duration);
  }).observe({ type: "longtask", buffered: true });
  window.turmlaborFirstFrame = new Promise((resolve) => {
    // The page shows the program once its main window is drawn, and the browser paints
    // it on the next frame. (A build of Qt 6.4 showed its one canvas before the program
    // drew into it, and drew on the next two frames.)
    const check = () => {
      const canvas = document.getElementById("turmlabor-canvas");
      const program = document.getElementById("turmlabor-program");
      if (canvas && canvas.style.display === "block")
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
      else if (!canvas && program && !program.hidden &&
               !program.classList.contains("turmlabor-starting"))
        requestAnimationFrame(() => resolve(performance.now()));
      else
        setTimeout(check, 10);
    };
    check();
  });
}

async function launch(profile) {
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: false, userDataDir: profile,
    args: ["--no-sandbox", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  // The service worker's downloads go over the same line as the page's.
  browser.on("targetcreated", async (target) => {
    if (target.type() !== "service_worker")
      return;
    try {
      const worker = await target.createCDPSession();
      await worker.send("Network.enable");
      await worker.send("Network.emulateNetworkConditions", line);
    } catch {}
  });
  const page = (await browser.pages())[0];
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", line);
  await page.evaluateOnNewDocument(watchStart);
  return { browser, page, cdp };
}

async function visit(page, address, server) {
  server.sentBytes();
  await page.goto(address);
  const firstFrame = await page.evaluate(() => window.turmlaborFirstFrame);
  // Once the program runs, a second for the tasks that follow its start.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const longest = await page.evaluate(() => Math.max(0, ...window.turmlaborLongTasks));
  return { firstFrame, longest };
}

// Everything the service worker fetched for itself is in by the time it controls the page.
async function untilKept(page) {
  await page.evaluate(() => navigator.serviceWorker?.ready.then(() => new Promise((resolve) => {
    if (navigator.serviceWorker.controller)
      resolve();
    else
      navigator.serviceWorker.addEventListener("controllerchange", resolve);
  })));
  await new Promise((resolve) => setTimeout(resolve, 2000));
}

function rendererSeconds(profile) {
  let ticks = 0;
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!cmdline.includes("--type=renderer") || !cmdline.includes(profile))
        continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      ticks += Number(fields[11]) + Number(fields[12]); // utime, stime
    } catch {}
  }
  return ticks / Number(execFileSync("getconf", ["CLK_TCK"]).toString());
}

async function measure(name, site) {
  const server = await startSchoolServer("nginx", site);
  const kb = (entries) => entries.reduce((sum, e) => sum + e.bytes, 0) / 1000;
  const figures = { first: [], firstKb: [], longest: [], warm: [], warmKb: [], second: [],
                    secondKb: [], idle: [] };
  try {
    for (let i = 0; i < visits; ++i) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "turmlabor-bench-profile-"));
      const { browser, page, cdp } = await launch(profile);
      try {
        const first = await visit(page, server.address, server);
        await untilKept(page);
        figures.first.push(first.firstFrame);
        figures.longest.push(first.longest);
        figures.firstKb.push(kb(server.sentBytes()));
        const warm = await visit(page, server.address, server);
        figures.warm.push(warm.firstFrame);
        figures.warmKb.push(kb(server.sentBytes()));
        await cdp.send("Network.clearBrowserCache");
        const second = await visit(page, server.address, server);
        const secondSent = server.sentBytes();
        figures.second.push(second.firstFrame);
        figures.secondKb.push(kb(secondSent));
        if (i === 0)
          console.log(`  ${name}, second visit without HTTP cache asked for: ` +
                      secondSent.map((e) => `${path.basename(e.uri)} ${e.status} ${e.bytes} B`).join(", "));
        if (i === 0 && idleSeconds > 0) {
          await page.mouse.move(1, 1);
          const before = rendererSeconds(profile);
          await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
          figures.idle.push((rendererSeconds(profile) - before) * 60 / idleSeconds);
        }
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
    // Lighthouse's score varies from run to run by 20 points or more: the median of three.
    const scores = [0, 1, 2].map(() => lighthouse(server.address)).filter((v) => v !== undefined);
    figures.lighthouse = scores.length ? median(scores) : undefined;
    figures.lighthouseEach = scores;
  } finally {
    server.stop();
  }
  const m = Object.fromEntries(Object.entries(figures).map(([k, v]) =>
    [k, Array.isArray(v) && k !== "lighthouseEach" ? median(v) : v]));
  console.log(`${name}: first visit ${(m.first / 1000).toFixed(2)} s, ${m.firstKb.toFixed(0)} kB, ` +
              `longest task ${m.longest.toFixed(0)} ms; warm ${(m.warm / 1000).toFixed(2)} s, ` +
              `${m.warmKb.toFixed(1)} kB; second without HTTP cache ${(m.second / 1000).toFixed(2)} s, ` +
              `${m.secondKb.toFixed(1)} kB; idle ${m.idle?.toFixed(2) ?? "-"} s CPU a minute; ` +
              `Lighthouse mobile performance ${m.lighthouse ?? "not run"} (${figures.lighthouseEach.join(", ")}) ` +
              `(medians of ${visits}; each first visit: ${figures.first.map((t) => (t / 1000).toFixed(2)).join(", ")} s)`);
  return m;
}

// Lighthouse's mobile performance score (its own simulated slow 4G), where installed.
function lighthouse(address) {
  const cli = new URL("./node_modules/lighthouse/cli/index.js", import.meta.url).pathname;
  if (!fs.existsSync(cli))
    return undefined;
  const report = path.join(os.tmpdir(), `turmlabor-lighthouse-${process.pid}.json`);
  try {
    execFileSync("node", [cli, address, "--only-categories=performance", "--output=json",
                          `--output-path=${report}`, "--quiet",
                          "--chrome-flags=--no-sandbox --headless=new --use-angle=swiftshader --enable-unsafe-swiftshader"],
                 { env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" }, stdio: "inherit" });
    return Math.round(JSON.parse(fs.readFileSync(report, "utf8")).categories.performance.score * 100);
  } catch (e) {
    console.log(`  Lighthouse did not run: ${e.message.split("\n")[0]}`);
    return undefined;
  } finally {
    fs.rmSync(report, { force: true });
  }
}

const now = await measure("this build", path.resolve(process.argv[2]));
const goal = (name, value, limit, ok) => console.log(`GOAL ${name} ${value} ${limit} ${ok ? "ok" : "MISSED"}`);
goal("web_second_visit_kb", now.secondKb.toFixed(1), 10, now.secondKb <= 10);
goal("web_second_visit_vs_warm", (now.second / now.warm).toFixed(2), 1.2, now.second / now.warm <= 1.2);
goal("web_first_visit_10mbit_s", (now.first / 1000).toFixed(2), 3.5, now.first <= 3500);
if (process.argv[3]) {
  const old = await measure("the older build", path.resolve(process.argv[3]));
  goal("web_idle_cpu_vs_older", (now.idle / old.idle).toFixed(2), 0.5, now.idle <= old.idle / 2);
  goal("web_longest_task_vs_older", (now.longest / old.longest).toFixed(2), 0.5,
       now.longest <= old.longest / 2);
}
