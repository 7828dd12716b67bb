// A school's web server for the browser version: nginx with web/server/nginx.conf, or
// Apache with the folder's .htaccess, serving a built folder under a sub-path on
// 127.0.0.1, in the foreground, with a work folder of its own. nginx writes the bytes it
// sent for each request to its access log (sentBytes() reads them), as Debian's nginx
// does with gzip on for the types not precompressed.
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const configurations = {
  nginx(work, port, subPath) {
    const ours = fs.readFileSync(path.join(root, "web/server/nginx.conf"), "utf8")
      .replace("location = /turmlabor {", `location = ${subPath.replace(/\/$/, "")} {`)
      .replace("return 301 /turmlabor/;", `return 301 ${subPath};`)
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
  log_format sent '$uri $status $bytes_sent';
  access_log ${work}/access.log sent;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;
  # Compression for whatever is not precompressed.
  gzip on;
  gzip_comp_level 6;
  gzip_types text/javascript application/wasm application/manifest+json text/plain;
  server {
    listen 127.0.0.1:${port};
${ours}
  }
}`);
    return spawn("/usr/sbin/nginx", ["-c", path.join(work, "nginx.conf"), "-p", work],
                 { stdio: "inherit" });
  },
  apache(work, port, subPath) {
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
# Without the final slashes, so that the folder's address without its slash is sent on
# to the folder's (mod_dir), as for a folder under the document root.
Alias ${subPath.replace(/\/$/, "")} ${work}/site
<Directory ${work}/site>
  AllowOverride FileInfo
  Options FollowSymLinks
  Require all granted
</Directory>`);
    fs.mkdirSync(path.join(work, "empty"));
    return spawn("/usr/sbin/apache2", ["-f", path.join(work, "apache.conf"), "-DFOREGROUND"],
                 { stdio: "inherit" });
  },
};

export const serverNames = Object.keys(configurations);

export function get(port, file, headers = {}, subPath = "/informatik/turmlabor/") {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: subPath + file, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

// Starts server `name` with a copy of `site`; returns { port, address, sentBytes, stop }.
export async function startSchoolServer(name, site, subPath = "/informatik/turmlabor/") {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), `turmlabor-${name}-`));
  fs.chmodSync(work, 0o755);
  fs.cpSync(site, path.join(work, "site"), { recursive: true });
  const port = await freePort();
  const server = configurations[name](work, port, subPath);
  const stop = () => {
    server.kill();
    const log = path.join(work, "error.log");
    if (fs.existsSync(log) && fs.statSync(log).size)
      console.log(`${name}'s log:\n${fs.readFileSync(log, "utf8")}`);
    fs.rmSync(work, { recursive: true, force: true });
  };
  const deadline = Date.now() + 20000;
  for (;;) {
    if (server.exitCode !== null) {
      stop();
      throw new Error(`${name} ended with ${server.exitCode}`);
    }
    try {
      await get(port, "", {}, subPath);
      break;
    } catch (e) {
      if (Date.now() > deadline) {
        stop();
        throw new Error(`${name} did not answer within 20 s`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  // Bytes sent since the last call, by file name (nginx only: its access log).
  let linesRead = 0;
  const sentBytes = () => {
    const log = path.join(work, "access.log");
    const lines = fs.existsSync(log) ? fs.readFileSync(log, "utf8").trim().split("\n").filter(Boolean) : [];
    const fresh = lines.slice(linesRead).map((l) => l.split(" "));
    linesRead = lines.length;
    return fresh.map(([uri, status, bytes]) => ({ uri, status: Number(status), bytes: Number(bytes) }));
  };
  return { port, address: `http://127.0.0.1:${port}${subPath}`, sentBytes, stop };
}
