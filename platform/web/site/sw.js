// skyhost's service worker: keeps every file of one build in a cache named after it, so after
// one visit the game starts with no connection. A new build comes with a new worker (the build
// writes its name and files below): it fills its own cache, takes over and deletes the older
// caches, so the next start plays the new build whole, never a mix of two.
"use strict";
const BUILD = "@SKYHOST_BUILD@";
const FILES = @SKYHOST_FILES@;
const CACHE = `skyhost-${BUILD}`;

self.addEventListener("install", (event) => {
  // Revalidated with the server, so a file the browser still holds from the old build is not taken.
  const requests = FILES.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  const older = (name) => name.startsWith("skyhost-") && name !== CACHE;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page (with any switches in its address) and the game's files come from this build's cache;
// anything else goes to the network as usual.
const PAGE = new URL("./", self.registration.scope).href;
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== "GET" || address.origin !== self.location.origin) return;
  const path = address.origin + address.pathname;
  const key = path === PAGE || path === `${PAGE}index.html` ? PAGE : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(request)));
});
