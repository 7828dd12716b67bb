// The served site that the browser tests share (the CTest fixture browser_site): the
// built folder on 127.0.0.1 under the school's sub-path, in a process of its own that
// outlives this command. Its address goes into SESSION/address, its process into
// SESSION/pid.
//   node serve_site.mjs start SITE_FOLDER SESSION
//   node serve_site.mjs stop SESSION
//   node serve_site.mjs serve SITE_FOLDER SESSION      (what start runs)
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serveFolder } from "../../scripts/lib/static_server.mjs";
import { subPath } from "./site_address.mjs";

const [command, ...rest] = process.argv.slice(2);
const session = rest.at(-1);
const addressFile = path.join(session, "address");
const pidFile = path.join(session, "pid");

if (command === "serve") {
  const server = await serveFolder(rest[0], subPath);
  fs.writeFileSync(addressFile, `http://127.0.0.1:${server.address().port}${subPath}`);
} else if (command === "start") {
  fs.rmSync(session, { recursive: true, force: true });
  fs.mkdirSync(session, { recursive: true });
  const server = spawn(process.execPath, [fileURLToPath(import.meta.url), "serve", ...rest],
                       { detached: true, stdio: "ignore" });
  fs.writeFileSync(pidFile, String(server.pid));
  server.unref();
  const until = Date.now() + 20000;
  while (!fs.existsSync(addressFile)) {
    if (Date.now() > until) throw new Error("the site's server gave no address");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  console.log(`serving ${rest[0]} at ${fs.readFileSync(addressFile, "utf8")}`);
} else if (command === "stop") {
  try {
    process.kill(Number(fs.readFileSync(pidFile, "utf8")));
  } catch (e) {
    if (e.code !== "ENOENT" && e.code !== "ESRCH") throw e;
  }
  fs.rmSync(session, { recursive: true, force: true });
} else {
  throw new Error(`unknown command ${command}`);
}
