// Writes the site's service worker: the list of every file of the site and a version made from
// their names and contents, before the worker's own code.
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

const files = filesUnder(siteDir).filter((file) => path.resolve(file) !== output).sort();
const hash = crypto.createHash('sha256');
const names = files.map((file) => {
  const name = path.relative(siteDir, file).split(path.sep).join('/');
  hash.update(`${name}\0`).update(fs.readFileSync(file));
  return name;
});
// The folder's own address is the page too.
const urls = ['./', ...names];
const worker = '// Made at build time from the site and service_worker.js: do not edit.\n' +
    `const SITE_VERSION = '${hash.digest('hex').slice(0, 16)}';\n` +
    `const SITE_FILES = ${JSON.stringify(urls, null, 2)};\n\n` + fs.readFileSync(sourcePath, 'utf8');
fs.writeFileSync(output, worker);
