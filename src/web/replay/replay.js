// glomper-replay in the page: each run a fresh program with its own folder in memory, the way a
// fresh process starts in a folder with the files beside it.
import createGlomperReplay from './glomper-replay.js';

// The program's folder, and its script outside it, so that the folder holds only what the run
// finds there and leaves there.
const FOLDER = '/session';
const SCRIPT_FILE = '/session.script';

// Collects the bytes a program writes to one of its standard streams.
class ByteSink {
  constructor() {
    this.bytes = new Uint8Array(1 << 16);
    this.length = 0;
  }

  put(byte) {
    if (byte === null) return;
    if (this.length === this.bytes.length) {
      const larger = new Uint8Array(this.bytes.length * 2);
      larger.set(this.bytes);
      this.bytes = larger;
    }
    this.bytes[this.length++] = byte;
  }

  contents() {
    return this.bytes.slice(0, this.length);
  }
}

// Runs `script` (bytes, or text) with `files` (name to bytes) in the program's folder. Returns
// the exit code, the bytes of the standard output and of the standard error, and the folder's
// files after the run (name to bytes).
export async function runReplay(script, files = {}) {
  const out = new ByteSink();
  const err = new ByteSink();
  const program = await createGlomperReplay({
    preRun: [
      ({FS}) => {
        FS.init(null, (byte) => out.put(byte), (byte) => err.put(byte));
        FS.mkdir(FOLDER);
        FS.chdir(FOLDER);
        for (const [name, bytes] of Object.entries(files)) FS.writeFile(name, bytes);
        FS.writeFile(SCRIPT_FILE, script);
      },
    ],
  });
  const exitCode = program.callMain([SCRIPT_FILE]);
  const {FS} = program;
  const folder = {};
  for (const name of FS.readdir(FOLDER)) {
    const {object} = FS.analyzePath(`${FOLDER}/${name}`);
    if (object && FS.isFile(object.mode)) folder[name] = FS.readFile(`${FOLDER}/${name}`);
  }
  return {exitCode, stdout: out.contents(), stderr: err.contents(), files: folder};
}

window.runReplay = runReplay;
