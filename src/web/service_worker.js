// The page's service worker: the whole site goes into a cache on the first visit, and every
// request is answered from it, so that the game loads and plays with the network gone. Each
// build has its own cache, named by its content (SITE_VERSION, with SITE_FILES and their
// SHA-256, written above at build time).
//
// A new build's worker fetches each file from the server itself, past the browser's HTTP cache
// (which a static host may let keep the last build's files for minutes or days), and keeps a
// file only when it is this build's: a server caught between two builds makes the install fail,
// and the browser tries again later, so that a cache never holds two builds' files. The new
// build then waits, while a page of the old one runs on the old cache; the page tells the player
// and hands over at its next start (the message TAKE_OVER), and the old caches go.
const CACHE_PREFIX = 'glomper-';
const CACHE = CACHE_PREFIX + SITE_VERSION;
const TAKE_OVER = 'take-over';

function hex(digest) {
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function fetchFile(cache, {url, sha256}) {
  const response = await fetch(new Request(url, {cache: 'reload'}));
  if (!response.ok) throw new Error(`${url}: the server answered ${response.status}`);
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  if (hex(digest) !== sha256) throw new Error(`${url} is not this build's: the site is changing`);
  await cache.put(url, response);
}

async function install() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(SITE_FILES.map((file) => fetchFile(cache, file)));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('message', (event) => {
  if (event.data === TAKE_OVER) self.skipWaiting();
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
