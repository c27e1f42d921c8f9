// The built site on a local server and Debian's chromium driven by playwright-core.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const CHROMIUM = process.env.GLOMPER_CHROMIUM || '/usr/bin/chromium';
const {chromium} = await import('playwright-core').catch(() => {
  throw new Error(
      'playwright-core is missing: run "PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci" ' +
      'at the top of the tree');
});

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// What a static host compresses: text and the game's code, not media already compressed.
const COMPRESSED_TYPES = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.ico', '.webmanifest']);

// Serves `root` on 127.0.0.1 on a free port, as any static web server would. By default the
// browser keeps nothing, so that a test sees only what the site itself keeps. As real static
// hosts do, `revalidate` lets the browser keep files and check them again (an ETag, answered
// with 304 while the file is the same), `maxAge` lets it keep them for that many seconds without
// asking, `lastModified` sends only the file's time (the browser then keeps a file for a share of
// its age, by its own rule, and asks with If-Modified-Since), and `compress` sends brotli or gzip
// where it is taken. `sent()` tells the requests answered and the bytes written, headers included.
export async function serveSite(
    root, {revalidate = false, maxAge = null, lastModified = false, compress = false} = {}) {
  const compressed = new Map();
  const sockets = new Set();
  let requests = 0;
  const server = http.createServer((request, response) => {
    requests += 1;
    const pathname = decodeURIComponent(new URL(request.url, 'http://here').pathname);
    // A folder's address is its index.html.
    const name = pathname.endsWith('/') ? `${pathname}index.html` : pathname;
    const file = path.join(root, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(root)) {
        response.writeHead(404);
        response.end();
        return;
      }
      const type = CONTENT_TYPES[path.extname(file)] ?? 'application/octet-stream';
      const tag = `"${crypto.createHash('sha256').update(data).digest('hex').slice(0, 16)}"`;
      const headers = {'Content-Type': type};
      if (revalidate) {
        Object.assign(headers, {'Cache-Control': 'no-cache', 'ETag': tag});
        if (request.headers['if-none-match'] === tag) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      } else if (maxAge !== null) {
        headers['Cache-Control'] = `max-age=${maxAge}`;
      } else if (lastModified) {
        const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
        headers['Last-Modified'] = modified.toUTCString();
        const since = Date.parse(request.headers['if-modified-since'] ?? '');
        if (modified.getTime() <= since) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      } else {
        headers['Cache-Control'] = 'no-store';
      }
      const encoding = compress && COMPRESSED_TYPES.has(path.extname(file)) &&
          ['br', 'gzip'].find((name) => (request.headers['accept-encoding'] ?? '').includes(name));
      let body = data;
      if (encoding) {
        const key = `${encoding} ${tag}`;
        if (!compressed.has(key)) {
          compressed.set(
              key, encoding === 'br' ? zlib.brotliCompressSync(data) : zlib.gzipSync(data));
        }
        body = compressed.get(key);
        Object.assign(headers, {'Content-Encoding': encoding, 'Vary': 'Accept-Encoding'});
      }
      response.writeHead(200, {...headers, 'Content-Length': body.length});
      response.end(body);
    });
  });
  server.on('connection', (socket) => sockets.add(socket));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    sent: () => ({
      requests,
      bytes: [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    }),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Chromium's sandbox refuses to run as root; any other user keeps it.
export function launchBrowser() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: asRoot ? ['--no-sandbox'] : [],
  });
}
