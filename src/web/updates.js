// The site's service worker (service_worker.js) from the page's side: it is registered once the
// game runs; a new build that has arrived waits until the page next starts, and the page says
// so meanwhile; at that start the page hands over to it and loads again, as the new build.
const WORKER = 'service-worker.js';
const TAKE_OVER = 'take-over';

const workers = () => navigator.serviceWorker;

// The longest the page waits at its start for a new build to take over.
const TAKE_OVER_MS = 3000;

// At the start, before the game begins: when a new build waits, hands over to it and loads the
// page again from it. Resolves to whether the page is being loaded again. The browser lets the
// new build take over only once the old one has answered every request in flight; should one
// (a browser's own, such as the icon's) hold it longer, the page goes on as it is, and the new
// build takes over as soon as it can (see watchUpdates).
export async function takeWaitingBuild() {
  const registration = await workers()?.getRegistration().catch(() => null);
  const waiting = registration?.waiting;
  if (!waiting || !workers().controller) return false;
  return new Promise((resolve) => {
    const handedOver = () => {
      location.reload();
      resolve(true);
    };
    workers().addEventListener('controllerchange', handedOver, {once: true});
    const goOn = () => {
      workers().removeEventListener('controllerchange', handedOver);
      resolve(false);
    };
    setTimeout(goOn, TAKE_OVER_MS);
    // A build that another, newer one has replaced meanwhile never takes over.
    waiting.addEventListener('statechange', () => {
      if (waiting.state === 'redundant') goOn();
    });
    waiting.postMessage(TAKE_OVER);
  });
}

// Registers the worker; `onArrived()` is told when a new build has arrived and waits, or when
// another page of the site has handed over to one under this page.
export function watchUpdates(onArrived) {
  if (!workers()) return;
  const hadController = workers().controller !== null;
  workers().addEventListener('controllerchange', () => {
    if (hadController) onArrived();
  });
  workers()
      .register(WORKER)
      .then((registration) => {
        if (registration.waiting) onArrived();
        registration.addEventListener('updatefound', () => {
          const worker = registration.installing;
          worker?.addEventListener('statechange', () => {
            if (worker.state === 'installed' && workers().controller) onArrived();
          });
        });
      })
      .catch(() => {});
}
