// scripts/serve-site, which ./play web serves the site with: one port every time unless --port
// names another, so that the page keeps its address and what the browser keeps for it; a port
// that is taken is told, and nothing is served.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {SITE_DIR} from './harness.mjs';

const SERVE_SITE =
    path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-site');
const DEFAULT_PORT = 8642;

// Runs serve-site until it prints its address or exits: {address} or {status, said}.
function serve(args) {
  return new Promise((resolve, reject) => {
    const server = spawn(SERVE_SITE, [SITE_DIR, ...args], {stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    server.stderr.on('data', (data) => said += data);
    server.stdout.on('data', (data) => {
      const address = String(data).match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (address)
        resolve({address: address[0], port: Number(address[1]), stop: () => server.kill()});
    });
    server.on('error', reject);
    server.on('exit', (status) => resolve({status, said}));
  });
}

// A port held by this test, so that serve-site finds it taken.
async function holdPort(port = 0) {
  const holder = net.createServer();
  await new Promise((resolve, reject) => {
    holder.once('error', reject);
    holder.listen(port, '127.0.0.1', resolve);
  });
  return holder;
}

test('serve-site serves the site on the port asked for, with the types browsers want', async () => {
  const free = await holdPort();
  const {port} = free.address();
  await new Promise((resolve) => free.close(resolve));
  const served = await serve(['--port', String(port)]);
  try {
    assert.equal(served.port, port, served.said);
    for (const [file, type] of [
             ['glomper.wasm', 'application/wasm'],
             ['glomper.webmanifest', 'application/manifest+json'], ['index.html', 'text/html']]) {
      const response = await fetch(served.address + file);
      assert.equal(response.status, 200, file);
      assert.ok(response.headers.get('content-type').startsWith(type), file);
    }
  } finally {
    served.stop?.();
  }
});

test(
    'a port that is taken is told, with the way to another; the default is the same each time',
    async () => {
      const holder = await holdPort();
      const taken = holder.address().port;
      try {
        const refused = await serve(['--port', String(taken)]);
        assert.equal(refused.status, 1);
        assert.match(refused.said, new RegExp(`port ${taken} on 127\\.0\\.0\\.1 is taken`));
        assert.match(refused.said, /--port/);
      } finally {
        await new Promise((resolve) => holder.close(resolve));
      }
      // Without --port: the default port, or, when something else holds it, that told.
      const served = await serve([]);
      if (served.stop) {
        served.stop();
        assert.equal(served.port, DEFAULT_PORT);
      } else {
        assert.match(served.said, new RegExp(`port ${DEFAULT_PORT} on 127\\.0\\.0\\.1 is taken`));
      }
    });
