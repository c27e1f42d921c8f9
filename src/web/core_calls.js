// The game's entry points, called one at a time. A call may be suspended for a while (a sleep,
// a synchronous effect, the name dialog): whatever the page delivers meanwhile waits its turn,
// as window messages wait while the Windows program is busy.
export class CoreCalls {
  constructor(module) {
    this.module = module;
    this.waiting = [];
    this.running = false;
    this.closed = false;
  }

  // Runs `name(...args)` after the calls before it; resolves to its result.
  call(name, ...args) {
    return new Promise((resolve, reject) => {
      if (this.closed) {
        resolve(undefined);
        return;
      }
      this.waiting.push({name, args, resolve, reject});
      this.runWaiting();
    });
  }

  // A table file's rows as {name, score}, read by the game as it reads the file. These calls
  // never suspend and touch nothing of the game's, so they need not wait their turn.
  fileRows(bytes) {
    const read = (name, returns, row) =>
      this.module.ccall(name, returns, ['array', 'number'], [bytes, row]);
    return Array.from({length: this.module._web_high_score_rows()}, (_, row) => ({
      name: read('web_file_row_name', 'string', row),
      score: read('web_file_row_score', 'number', row) >>> 0,
    }));
  }

  // Whether a call of `name` is waiting (not yet begun).
  isWaiting(name) {
    return this.waiting.some((entry) => entry.name === name);
  }

  // Drops the waiting calls of `name`: they resolve without running.
  dropWaiting(name) {
    const dropped = this.waiting.filter((entry) => entry.name === name);
    this.waiting = this.waiting.filter((entry) => entry.name !== name);
    for (const entry of dropped) entry.resolve(undefined);
  }

  // Nothing runs from now on; what waits resolves without running.
  close() {
    this.closed = true;
    const dropped = this.waiting;
    this.waiting = [];
    for (const entry of dropped) entry.resolve(undefined);
  }

  async runWaiting() {
    if (this.running) return;
    this.running = true;
    while (this.waiting.length > 0 && !this.closed) {
      const {name, args, resolve, reject} = this.waiting.shift();
      try {
        const types = args.map(() => 'number');
        resolve(await this.module.ccall(name, 'number', types, args, {async: true}));
      } catch (error) {
        reject(error);
      }
    }
    this.running = false;
  }
}

// The game's timer: a tick every period while it runs. Like a window timer it never piles
// ticks up: while the game is busy, at most one tick waits, and stopping drops it.
export class GameTimer {
  constructor(calls, period) {
    this.calls = calls;
    this.period = period;
    this.handle = null;
  }

  get running() {
    return this.handle !== null;
  }

  start() {
    if (this.handle !== null) return;
    this.handle = setInterval(() => this.fire(), this.period);
  }

  stop() {
    if (this.handle === null) return;
    clearInterval(this.handle);
    this.handle = null;
    this.calls.dropWaiting('web_tick');
  }

  fire() {
    if (this.calls.isWaiting('web_tick')) return;
    this.calls.call('web_tick');
  }
}
