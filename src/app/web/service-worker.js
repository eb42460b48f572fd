// Keeps the page's files in a cache named after their version, so the game
// starts without a network. A new version is told apart by its files' hash:
// it caches them all, takes over at once and drops every older cache; a page
// already running keeps what it loaded, and its next load is the new version.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'popcascade-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Straight from the network: a file the browser kept from the old version must not be cached as new.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  // The page's own options (?driver, ?seed=N) do not make another file.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
