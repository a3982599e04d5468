// The page offline: the site's files are cached when this service worker is installed
// and served from the cache first. The build writes the stamp (a hash of the site's
// files) and the list of files into this script, so a new build is a new service worker
// with a cache of its own, and the old cache is dropped when it takes over.
"use strict";
const Stamp = "@STAMP@";
const Files = [@FILES@];
const CacheName = "abbildungen-" + Stamp;

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(["./", ...Files])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("abbildungen-") && k !== CacheName).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  e.respondWith(caches.open(CacheName).then(async (cache) => {
    // The address's query (?workers=0) and fragment choose nothing of the files.
    const kept = await cache.match(e.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(e.request);
    if (response.ok) cache.put(e.request, response.clone());
    return response;
  }));
});
