// The web server configurations shipped with the browser version, in the real servers:
// nginx with web/server/nginx.conf and Apache with the folder's .htaccess, each serving
// the built folder under a school's sub-path. A browser that takes brotli gets the .br
// copy, one that takes only gzip the .gz copy, any other the file itself; always with
// the file's own type, no-cache and an ETag that answers a second question with 304.
// (IIS's web.config cannot run here.)
//   node --test servers.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { site } from "./site_address.mjs";
import { get, serverNames, startSchoolServer } from "../../scripts/lib/school_server.mjs";

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };

for (const name of serverNames) {
  describe(`the browser version served by ${name}`, { concurrency: false }, () => {
    let server, port;
    before(async () => {
      server = await startSchoolServer(name, site);
      port = server.port;
    });
    after(() => server?.stop());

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

    test("the address without its slash leads to the folder; the configurations stay unseen",
         async () => {
      const bare = await get(port, "", {}, "/informatik/turmlabor");
      assert.equal(bare.status, 301, "the folder's address without its slash");
      assert.match(bare.headers.location ?? "", /\/informatik\/turmlabor\/$/);
      for (const file of [".htaccess", "web.config"]) {
        const answer = await get(port, file);
        assert.ok(answer.status === 403 || answer.status === 404, `${file}: ${answer.status}`);
      }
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
