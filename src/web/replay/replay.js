// glomper-replay in the page: each run a fresh program with its own folder in memory, the way a
// fresh process starts with the files beside it.
import createGlomperReplay from './glomper-replay.js';

const SCRIPT_FILE = 'session.script';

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

// Runs `script` (text) with `files` (name to bytes) in the program's folder. Returns the exit
// code, the standard output's bytes, the standard error as text and the folder's files after
// the run.
export async function runReplay(script, files = {}) {
  const out = new ByteSink();
  const err = new ByteSink();
  const program = await createGlomperReplay({
    preRun: [
      (module) => {
        module.FS.init(null, (byte) => out.put(byte), (byte) => err.put(byte));
        for (const [name, bytes] of Object.entries(files)) module.FS.writeFile(name, bytes);
        module.FS.writeFile(SCRIPT_FILE, script);
      },
    ],
  });
  const exitCode = program.callMain([SCRIPT_FILE]);
  const folder = {};
  for (const name of program.FS.readdir('.')) {
    const path = program.FS.analyzePath(name);
    if (path.exists && program.FS.isFile(path.object.mode)) folder[name] = program.FS.readFile(name);
  }
  return {
    exitCode,
    stdout: out.contents(),
    stderr: new TextDecoder().decode(err.contents()),
    files: folder,
  };
}

window.runReplay = runReplay;
