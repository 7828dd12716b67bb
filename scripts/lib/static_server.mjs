// Serves a folder of static files on 127.0.0.1, at a free port (or the one given), under a
// path such as "/informatik/turmlabor/", as a school's web server would; nothing outside
// the folder. stopServing() ends it at once, open connections included, as a network that
// drops. The server's `asked` lists the names of the files asked for, in order.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

export function serveFolder(folder, underPath = "/", port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const name = url.pathname.startsWith(underPath)
      ? url.pathname.slice(underPath.length) || "index.html" : null;
    const file = name === null ? null : path.join(root, path.normalize(name));
    server.asked.push(name);
    if (!file || !file.startsWith(root) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  server.asked = [];
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

export function stopServing(server) {
  return new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
}
