// The page's service worker: the whole site goes into a cache on the first visit, and every
// request is answered from it, so that the game loads and plays with the network gone. Each
// build has its own cache, named by its content (SITE_VERSION, with SITE_FILES, written above
// at build time); installing a new build removes the caches of the ones before.
const CACHE_PREFIX = 'glomper-';
const CACHE = CACHE_PREFIX + SITE_VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(CACHE).then((cache) => cache.addAll(SITE_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const stale = (name) => name.startsWith(CACHE_PREFIX) && name !== CACHE;
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter(stale).map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// A page's address may carry a query (the tests' virtual clock): the file is the same.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((cached) => cached ?? fetch(event.request)));
});
