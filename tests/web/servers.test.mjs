// The web server configurations shipped with the browser version, in the real servers:
// nginx with web/server/nginx.conf and Apache with the folder's .htaccess, each serving
// the built folder under a school's sub-path. A browser that takes brotli gets the .br
// copy, one that takes only gzip the .gz copy, any other the file itself; always with
// the file's own type, no-cache and an ETag that answers a second question with 304.
// (IIS's web.config cannot run here.)
//   node --test servers.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { site, subPath } from "./site_address.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The school's server: the site's folder copied where the server's own user may read
// it, the configuration written around ours, the server started in the foreground.
const servers = {
  nginx(work, port) {
    const ours = fs.readFileSync(path.join(root, "web/server/nginx.conf"), "utf8")
      .replace("location /turmlabor/", `location ${subPath}`)
      .replace("alias /var/www/turmlabor/", `alias ${work}/site/`);
    fs.writeFileSync(path.join(work, "nginx.conf"), `
load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
daemon off;
user nobody nogroup;
pid ${work}/nginx.pid;
error_log ${work}/error.log;
events {}
http {
  access_log off;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;
  # As Debian's nginx.conf: gzip on, for whatever is not precompressed.
  gzip on;
  server {
    listen 127.0.0.1:${port};
${ours}
  }
}`);
    return spawn("/usr/sbin/nginx", ["-c", path.join(work, "nginx.conf"), "-p", work],
                 { stdio: "inherit" });
  },
  apache(work, port) {
    const modules = ["mpm_event", "authz_core", "mime", "dir", "alias", "rewrite", "headers",
                     "deflate", "filter"];
    fs.writeFileSync(path.join(work, "apache.conf"), `
${modules.map((m) => `LoadModule ${m}_module /usr/lib/apache2/modules/mod_${m}.so`).join("\n")}
ServerName localhost
Listen 127.0.0.1:${port}
User nobody
Group nogroup
PidFile ${work}/apache.pid
ErrorLog ${work}/error.log
Mutex file:${work}
DocumentRoot ${work}/empty
TypesConfig /etc/mime.types
# As Debian's deflate.conf: compression on for text types.
AddOutputFilterByType DEFLATE text/html text/plain text/javascript application/javascript
DirectoryIndex index.html
Alias ${subPath} ${work}/site/
<Directory ${work}/site>
  AllowOverride FileInfo Indexes
  Options FollowSymLinks
  Require all granted
</Directory>`);
    fs.mkdirSync(path.join(work, "empty"));
    return spawn("/usr/sbin/apache2", ["-f", path.join(work, "apache.conf"), "-DFOREGROUND"],
                 { stdio: "inherit" });
  },
};

function get(port, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: subPath + name, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

async function untilAnswering(port, server) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    if (server.exitCode !== null)
      throw new Error(`the server ended with ${server.exitCode}`);
    try {
      return await get(port, "");
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  throw new Error("the server did not answer within 20 s");
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };

for (const [name, start] of Object.entries(servers)) {
  describe(`the browser version served by ${name}`, { concurrency: false }, () => {
    let work, server, port;
    before(async () => {
      work = fs.mkdtempSync(path.join(os.tmpdir(), `turmlabor-${name}-`));
      fs.chmodSync(work, 0o755);
      fs.cpSync(site, path.join(work, "site"), { recursive: true });
      port = await freePort();
      server = start(work, port);
      await untilAnswering(port, server);
    });
    after(() => {
      server?.kill();
      const log = work && path.join(work, "error.log");
      if (log && fs.existsSync(log) && fs.statSync(log).size)
        console.log(`${name}'s log:\n${fs.readFileSync(log, "utf8")}`);
      if (work)
        fs.rmSync(work, { recursive: true, force: true });
    });

    const types = { "turmlabor.wasm": /^application\/wasm/, "turmlabor.js": /^text\/javascript/,
                    "qtloader.js": /^text\/javascript/ };
    for (const [file, type] of Object.entries(types)) {
      test(`${file}: brotli, gzip or itself, as the browser takes it, with its own type`,
           async () => {
        const original = fs.readFileSync(path.join(site, file));
        const cases = [["gzip, deflate, br", "br"], ["gzip", "gzip"], [undefined, undefined]];
        for (const [accepted, encoding] of cases) {
          const answer = await get(port, file, accepted ? { "Accept-Encoding": accepted } : {});
          const what = `${file} asked with ${accepted ?? "no Accept-Encoding"}`;
          assert.equal(answer.status, 200, what);
          assert.equal(answer.headers["content-encoding"], encoding, what);
          assert.match(answer.headers["content-type"], type, what);
          assert.match(answer.headers["cache-control"] ?? "", /no-cache/, what);
          assert.ok(decode[encoding](answer.body).equals(original), `${what}: the same bytes`);
          if (encoding) {
            const copy = fs.readFileSync(path.join(site, `${file}.${encoding === "br" ? "br" : "gz"}`));
            assert.equal(answer.body.length, copy.length, `${what}: the precompressed copy`);
            assert.match(answer.headers.vary ?? "", /Accept-Encoding/i, what);
          }
        }
      });
    }

    test("the program, asked again, costs an answer of a few bytes", async () => {
      const first = await get(port, "turmlabor.wasm", { "Accept-Encoding": "br" });
      assert.ok(first.headers.etag, "an ETag");
      const again = await get(port, "turmlabor.wasm",
        { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    });

    test("the page, the manifest and the build's id with their types", async () => {
      const expected = [["", /^text\/html/], ["manifest.webmanifest", /^application\/manifest\+json/],
                        ["turmlabor-build.txt", /^text\/plain/], ["turmlabor-192.png", /^image\/png/]];
      for (const [file, type] of expected) {
        const answer = await get(port, file, { "Accept-Encoding": "gzip, br" });
        assert.equal(answer.status, 200, file);
        assert.match(answer.headers["content-type"], type, file || "the page");
        assert.match(answer.headers["cache-control"] ?? "", /no-cache/, file);
      }
    });
  });
}
