// Keeps Turmlabor usable without the network: one build, whole, in a cache of its own.
//
// With the network, every file comes from the server, so a page and a program never come
// from two builds; without it, every file comes from the cache, which holds exactly one
// build, filled at once when this worker installs. The build's id below is written in by
// scripts/stamp-service-worker.sh from the files themselves: a new build on the server is
// a new worker, which caches the new build whole, takes over and deletes the old cache.
"use strict";
const BUILD = "@TURMLABOR_WEB_BUILD@";
const CACHE = "turmlabor-" + BUILD;
const FILES = ["./", "index.html", "turmlabor-page.js", "turmlabor-view.js",
               "qtloader.js", "turmlabor.js",
               "turmlabor.wasm", "manifest.webmanifest", "turmlabor-64.png",
               "turmlabor-180.png", "turmlabor-192.png", "turmlabor-512.png"];

self.addEventListener("install", (event) => {
  // "no-cache": asked of the server, not taken from the browser's own cache.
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
// from the network, else from the cache.
const servedFrom = new Map();

function fromThisCache(request) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((response) => response || Response.error());
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope))
    return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).then((response) => {
      servedFrom.set(event.resultingClientId, "network");
      return response;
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
    event.respondWith(fetch(request).catch(() => fromThisCache(request)));
});
