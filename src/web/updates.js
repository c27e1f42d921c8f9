// The site's service worker (service_worker.js) from the page's side: it is registered once the
// game runs; a new build that has arrived waits until the page next starts, and the page says
// so meanwhile; at that start the page hands over to it and loads again, as the new build.
const WORKER = 'service-worker.js';
const TAKE_OVER = 'take-over';

const workers = () => navigator.serviceWorker;

// At the start, before the game loads: when a new build waits, hands over to it and loads the
// page again from it. Resolves to whether the page is being loaded again.
export async function takeWaitingBuild() {
  const registration = await workers()?.getRegistration().catch(() => null);
  const waiting = registration?.waiting;
  if (!waiting || !workers().controller) return false;
  return new Promise((resolve) => {
    workers().addEventListener('controllerchange', () => {
      location.reload();
      resolve(true);
    }, {once: true});
    // A build that another, newer one has replaced meanwhile never takes over: the page goes on.
    waiting.addEventListener('statechange', () => {
      if (waiting.state === 'redundant') resolve(false);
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
