// Writes the site's service worker: the list of every file of the site with the SHA-256 of its
// contents, and a version made from their names and contents, before the worker's own code.
//   node make_service_worker.mjs SITE_DIR WORKER_SOURCE OUTPUT
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [siteDir, sourcePath, outputPath] = process.argv.slice(2);
const output = path.resolve(outputPath);

function filesUnder(folder) {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(full) : [full];
  });
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const files = filesUnder(siteDir).filter((file) => path.resolve(file) !== output).sort();
const version = crypto.createHash('sha256');
const entries = files.map((file) => {
  const url = path.relative(siteDir, file).split(path.sep).join('/');
  const bytes = fs.readFileSync(file);
  version.update(`${url}\0`).update(bytes);
  return {url, sha256: sha256(bytes)};
});
// The folder's own address is the page too.
const page = entries.find(({url}) => url === 'index.html');
const worker = '// Made at build time from the site and service_worker.js: do not edit.\n' +
    `const SITE_VERSION = '${version.digest('hex').slice(0, 16)}';\n` +
    `const SITE_FILES = ${JSON.stringify([{url: './', sha256: page.sha256}, ...entries], null, 2)};\n\n` +
    fs.readFileSync(sourcePath, 'utf8');
fs.writeFileSync(output, worker);
