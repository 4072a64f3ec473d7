// The page's service worker: the first visit stores the page, its code and its data in a cache
// named after this build, and from then on they come from that cache, with or without a
// network. Each build's worker differs (its file list holds every file's SHA-256), so the
// browser installs a new build's worker on the next visit: it fetches the new files, asking
// the server whether the HTTP cache's copy is still the current one (the page has just
// downloaded most of them), checks each against its hash and only then takes over and drops
// the old cache.
// A cache thus holds one build complete or nothing, never a mix of two builds' files.
// The file list below is filled in by web/ServiceWorker.cmake.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'lumafield-' + BUILD;
// The worker's folder: the page's files are named relative to it.
const BASE = new URL('./', self.location).pathname;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function storeFile(cache, path) {
  const response = await fetch(path, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`lumafield: ${path} answered ${response.status}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== FILES[path]) throw new Error(`lumafield: ${path} is not build ${BUILD}'s`);
  await cache.put(path, response);
}

async function storeBuild() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.keys(FILES).map((path) => storeFile(cache, path)));
  } catch (error) {
    // A half-stored build is no use: the next visit tries again from the start.
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(storeBuild().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('lumafield-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Only the build's own files are answered here, whatever their query (?driven, ?scene=);
// everything else (the more-apps server, other pages) goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (!url.pathname.startsWith(BASE)) return;
  const path = url.pathname.slice(BASE.length);
  if (!(path in FILES)) return;
  event.respondWith((async () => {
    const cached = await caches.match(path, { cacheName: CACHE });
    return cached || fetch(event.request);
  })());
});
