// Keeps Turmlabor on the device: one build, whole, in a cache of its own, from which a
// visit starts after one small check with the server.
//
// At each visit the worker asks the server for the id of the build it serves (a file of a
// few bytes, turmlabor-build.txt). The same id as the kept build: the page and every file
// come from the cache, and nothing else is downloaded. Another id: a new build is on the
// server, so the page and its files come from the server (never the new page with the
// old program) while the browser installs the new worker, which caches the new build
// whole, takes over and deletes the old cache. No answer (no network, the server gone):
// everything from the cache. The list of files is written in where the site is laid out
// (site.cmake); the build's id by scripts/stamp-service-worker.sh from the files
// themselves, as is the id file.
"use strict";
const BUILD = "@TURMLABOR_WEB_BUILD@";
const CACHE = "turmlabor-" + BUILD;
const FILES = [@TURMLABOR_WEB_FILES@];

self.addEventListener("install", (event) => {
  // "no-cache": asked of the server, which answers in a few bytes where the browser holds
  // the file already (ETag, Last-Modified), so that the build is not downloaded twice.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("turmlabor-") && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Where each page of ours came from ("network", "cache"): its files come from the same
// place. A page this worker did not see load (it was restarted meanwhile) takes its files
// from the cache where they are there, else from the network.
const servedFrom = new Map();

function fromThisCache(request) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((response) => response || Response.error());
}

// The id of the build the server has now; "" where it does not say; rejected without an
// answer.
function serversBuild() {
  return fetch("turmlabor-build.txt", { cache: "no-store" })
    .then((response) => response.ok ? response.text() : "")
    .then((text) => text.trim());
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope))
    return;
  if (request.mode === "navigate") {
    event.respondWith(serversBuild().then((build) => {
      if (build === BUILD) {
        servedFrom.set(event.resultingClientId, "cache");
        return fromThisCache(new Request("./"));
      }
      servedFrom.set(event.resultingClientId, "network");
      self.registration.update().catch(() => {});
      return fetch(request);
    }, () => {
      servedFrom.set(event.resultingClientId, "cache");
      return fromThisCache(new Request("./"));
    }));
    return;
  }
  const from = servedFrom.get(event.clientId);
  if (from === "cache")
    event.respondWith(fromThisCache(request));
  else if (from === "network")
    event.respondWith(fetch(request));
  else
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
