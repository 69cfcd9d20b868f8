// The page's service worker: keeps every file of one build in a cache of its own, so that after
// the first visit the game loads and plays with no network at all. The build lays the page out
// with every file but index.html and this one named by its content, and writes the list and the
// build's name in here; a new build is a new worker with a new cache, taken whole or not at all.
// The files the game keeps (the high-score list, "Pimu.par") live in IndexedDB, which no cache
// change touches.
"use strict";

const kBuild = "@PIMU_BUILD@";
const kFiles = ["@PIMU_FILES@"];
const kPrefix = "pimu-";
const kCache = kPrefix + kBuild;
const kPage = "index.html";

// Every file fetched past the browser's own cache, all of them or the install fails and the
// build before stays in charge.
self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCache);
      await cache.addAll(kFiles.map((name) => new Request(name, { cache: "reload" })));
      await self.skipWaiting();
    })(),
  );
});

// The build before this one is kept as long as this one is new: a page of it still open finds
// its files (each named by its content, so never a wrong one); older builds go.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const ours = (await caches.keys()).filter((name) => name.startsWith(kPrefix));
      const before = ours.filter((name) => name !== kCache).slice(-1);
      await Promise.all(
        ours.filter((name) => name !== kCache && !before.includes(name)).map((name) => caches.delete(name)),
      );
      await self.clients.claim();
    })(),
  );
});

// Opening the page (its folder or index.html, with any address options) gives this build's
// index.html; a file named by its
// content comes from whichever build has it. Everything else goes to the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const path = new URL(request.url).pathname;
  if (request.mode === "navigate" && (path.endsWith("/") || path.endsWith(`/${kPage}`))) {
    event.respondWith(
      (async () => {
        const cached = await (await caches.open(kCache)).match(kPage);
        return cached || fetch(request);
      })(),
    );
    return;
  }
  event.respondWith(
    (async () => (await caches.match(request, { ignoreSearch: true })) || fetch(request))(),
  );
});
