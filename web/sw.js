// Keeps the whole page, so that a second visit starts with the network off. Each build names its
// own cache and fills it from the network, past the browser's HTTP cache, which a host may have
// told to keep the old build's files for a year. A new build's worker waits until no page of the
// old one is open, so that a running page never mixes two builds' files, and takes over at the
// next start, or when the player takes the page's offer to reload; the old caches go then.
const CACHE = "voxtrench-@STAMP@";
const FILES = @FILES@;
// The packager's settings may change without a new build: asked from the network first.
const SETTINGS = "settings.ini";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })))));
});

// The player chose, on an open page, to start the new build now.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith("voxtrench-") && key !== CACHE)
        .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

function Fresh(request) {
  return caches.open(CACHE).then((cache) =>
    fetch(new Request(request, { cache: "no-cache" }))
      .then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      })
      .catch(() => cache.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
}

// The page's own files from the cache (a test's ?seed=N is the same page); anything else, such as
// the online ranking, goes to the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith("/" + SETTINGS)) {
    event.respondWith(Fresh(request));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
