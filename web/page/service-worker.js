// Keeps the page for use offline once it has been opened from a web server. The page is one
// file with everything inlined, so the page, its manifest and its icon are all there is to keep.
// Each build names its own cache, so a new build replaces the old one's files.
const cacheName = "deltapad-/* version */";
const files = ["./", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The network first, so that a new build is seen as soon as it is served; the kept copy when
// the network fails.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const kept = event.request.mode === "navigate" ? "./" : event.request;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          const copy = response.clone();
          event.waitUntil(caches.open(cacheName).then((cache) => cache.put(kept, copy)));
        }
        return response;
      })
      .catch(() => caches.match(kept).then((response) => response ?? Response.error())),
  );
});
