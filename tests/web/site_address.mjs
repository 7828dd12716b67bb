// Where the browser tests find the site: the served site of the CTest fixture when it
// runs (TURMLABOR_WEB_SESSION), else a server of the test's own, started here.
import fs from "node:fs";
import path from "node:path";
import { serveFolder, stopServing } from "../../scripts/lib/static_server.mjs";

export const site = process.env.TURMLABOR_WEB_SITE;
export const subPath = "/informatik/turmlabor/";

// Returns { address, close }: the page's address and what ends a server of our own.
export async function openSite() {
  const session = process.env.TURMLABOR_WEB_SESSION;
  const shared = session && path.join(session, "address");
  if (shared && fs.existsSync(shared)) {
    return { address: fs.readFileSync(shared, "utf8").trim(), close: async () => {} };
  }
  const server = await serveFolder(site, subPath);
  return { address: `http://127.0.0.1:${server.address().port}${subPath}`,
           close: () => stopServing(server) };
}
