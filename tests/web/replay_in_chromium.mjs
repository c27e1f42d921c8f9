#!/usr/bin/env node
// Runs the WebAssembly build of glomper-replay inside its page in chromium as if it were the
// program itself, for the checks that run glomper-replay (the golden sessions):
//   replay_in_chromium.mjs SITE/replay/glomper-replay.js [SCRIPT]
// The script comes from SCRIPT or standard input; the current folder is the program's folder
// (its files go into the page's folder before the run, and what the run leaves there comes
// back); the program's output, error output and exit code become this process's own.
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser, serveSite} from './browser.mjs';

const [program, scriptPath = '-'] = process.argv.slice(2);
if (!program) {
  console.error('usage: replay_in_chromium.mjs SITE/replay/glomper-replay.js [SCRIPT]');
  process.exit(2);
}
const site = path.dirname(path.dirname(path.resolve(program)));
const script = fs.readFileSync(scriptPath === '-' ? 0 : scriptPath);
const before = new Map(
    fs.readdirSync('.')
        .filter((name) => fs.statSync(name).isFile())
        .map((name) => [name, fs.readFileSync(name)]),
);

const server = await serveSite(site);
const browser = await launchBrowser();
let result;
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`replay page: ${error.message}`));
  await page.goto(`${server.url}/replay/index.html`);
  await page.waitForFunction(() => typeof window.runReplay === 'function');
  // Bytes travel as base64 text between here and the page.
  result = await page.evaluate(
      async ({script, files}) => {
        const decode = (text) => Uint8Array.from(atob(text), (char) => char.charCodeAt(0));
        const encode = (bytes) => {
          let text = '';
          for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
          return btoa(text);
        };
        const folder =
            Object.fromEntries(Object.entries(files).map(([name, text]) => [name, decode(text)]));
        const run = await window.runReplay(decode(script), folder);
        return {
          exitCode: run.exitCode,
          stdout: encode(run.stdout),
          stderr: encode(run.stderr),
          files: Object.fromEntries(
              Object.entries(run.files).map(([name, bytes]) => [name, encode(bytes)])),
        };
      },
      {
        script: script.toString('base64'),
        files: Object.fromEntries(
            [...before].map(([name, bytes]) => [name, bytes.toString('base64')])),
      },
  );
} finally {
  await browser.close();
  await server.close();
}

for (const [name, text] of Object.entries(result.files)) {
  const bytes = Buffer.from(text, 'base64');
  if (!before.get(name)?.equals(bytes)) fs.writeFileSync(name, bytes);
}
for (const name of before.keys()) {
  if (!(name in result.files)) fs.rmSync(name);
}
process.stdout.write(Buffer.from(result.stdout, 'base64'));
process.stderr.write(Buffer.from(result.stderr, 'base64'));
process.exitCode = result.exitCode;
