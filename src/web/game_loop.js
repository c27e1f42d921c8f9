// The game's timer and what the game waits for, with nothing suspended: every call into the game
// returns at once, and a tick that leaves the game waiting (a time, a sound to its end, a name)
// is taken on by a timer or by the name dialog. Meanwhile the page's keys and commands wait, and
// are delivered after the wait in their order, as a Windows program's messages wait while it is
// busy; one timer tick waits behind them, as a window timer keeps no more than one pending.
// During the name dialog the timer is still, as the Windows program stops it around its dialog.

// The calls that wait their turn while the game waits; the focus and the end of a piece only
// while it holds the thread on Windows (not during the name dialog, whose loop delivers them).
const HELD_ALWAYS =
    new Set(['web_key_down', 'web_menu_command', 'web_start_between_games', 'web_start_key']);
const HELD_UNLESS_NAME = new Set(['web_activation_changed', 'web_music_ended']);

export class GameLoop {
  // `clock` is {waitsInRealTime, pass(ms)}: a wait takes its time on a timer, or passes at once;
  // either way the clock is told that it has passed.
  // `playEffect(name)` plays an effect and gives its length in ms; `askName(shownBytes)`
  // resolves to the typed bytes.
  constructor(module, {period, clock, playEffect, askName}) {
    this.module = module;
    this.period = period;
    this.clock = clock;
    this.playEffect = playEffect;
    this.askName = askName;
    this.timer = null;
    this.waitTimer = null;
    // 'none', 'time' (a time or a sound) or 'name'.
    this.waiting = 'none';
    this.held = [];
    this.tickHeld = false;
    this.closed = false;
    this.idleWaiters = [];
  }

  get running() {
    return this.timer !== null;
  }

  start() {
    if (this.timer !== null || this.closed) return;
    this.timer = setInterval(() => this.tick(), this.period);
  }

  // Stops the timer, and drops a tick that waited.
  stop() {
    if (this.timer === null) return;
    clearInterval(this.timer);
    this.timer = null;
    this.tickHeld = false;
  }

  // Nothing runs from now on; what waited is dropped.
  close() {
    this.stop();
    clearTimeout(this.waitTimer);
    this.closed = true;
    for (const {resolve} of this.held) resolve(undefined);
    this.held = [];
    this.settled();
  }

  // A timer tick; resolves once the game no longer waits.
  tick() {
    if (this.closed) return Promise.resolve();
    if (this.waiting === 'none') {
      this.settle(this.call('web_tick'));
    } else if (this.waiting === 'time') {
      this.tickHeld = true;
    }
    return this.idle();
  }

  // Runs an entry point of the game with numbers for arguments, now or, while the game waits,
  // after the wait; resolves to its result.
  deliver(name, ...args) {
    if (this.closed) return Promise.resolve(undefined);
    const holds = HELD_ALWAYS.has(name) || (HELD_UNLESS_NAME.has(name) && this.waiting === 'time');
    if (this.waiting !== 'none' && holds) {
      return new Promise((resolve) => this.held.push({name, args, resolve}));
    }
    return Promise.resolve(this.call(name, ...args));
  }

  // Resolves once the game no longer waits.
  idle() {
    if (this.waiting === 'none' || this.closed) return Promise.resolve();
    return new Promise((resolve) => this.idleWaiters.push(resolve));
  }

  call(name, ...args) {
    return this.module.ccall(name, 'number', args.map(() => 'number'), args);
  }

  // Takes the game on through every wait that can pass now; `waits` is what the last call said.
  settle(waits) {
    while (waits && !this.closed) {
      const shown = this.module._web_wait_shown();
      if (shown) {
        this.waiting = 'name';
        this.askForName(shown);
        return;
      }
      const sound = this.module._web_wait_sound();
      const ms = sound ? this.playEffect(this.module.UTF8ToString(sound)) : this.module._web_wait_ms();
      if (this.clock.waitsInRealTime) {
        this.waiting = 'time';
        this.waitTimer = setTimeout(() => {
          this.clock.pass(ms);
          this.settle(this.call('web_resume'));
        }, ms);
        return;
      }
      this.clock.pass(ms);
      waits = this.call('web_resume');
    }
    this.waiting = 'none';
    this.goOn();
  }

  async askForName(shown) {
    const heap = this.module.HEAPU8;
    const bytes = heap.slice(shown, heap.indexOf(0, shown));
    const typed = await this.askName(bytes);
    if (this.closed) return;
    this.settle(this.module.ccall('web_name_entered', 'number', ['array', 'number'],
        [typed, typed.length]));
  }

  // What waited, in order, then the tick that waited behind it.
  goOn() {
    while (this.waiting === 'none' && this.held.length > 0) {
      const {name, args, resolve} = this.held.shift();
      resolve(this.call(name, ...args));
    }
    if (this.waiting === 'none' && this.tickHeld) {
      this.tickHeld = false;
      this.settle(this.call('web_tick'));
    }
    if (this.waiting === 'none') this.settled();
  }

  settled() {
    const waiters = this.idleWaiters;
    this.idleWaiters = [];
    for (const resolve of waiters) resolve();
  }
}
