// What the page keeps of the game beside the table in localStorage: the game in progress when
// the page is hidden or put away (a hidden page may be ended without another word), taken up
// when the page opens again, and the replays of the table's rows. A kept game that cannot be
// taken up is set aside under a key of its own, and the game starts afresh.
const RESUME_KEY = 'glomper.RESUME';
const REFUSED_KEY = `${RESUME_KEY}.refused`;
const ROW_REPLAYS_KEY = 'glomper.HIGHSCORE.RPL';
const WHERE = 'localStorage';

function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

function fromBase64(text) {
  try {
    return Uint8Array.from(atob(text), (char) => char.charCodeAt(0));
  } catch {
    return null;
  }
}

export class KeptGame {
  // `clock()` is the game's clock now; `tell(text)` shows a problem.
  constructor(module, {clock, tell}) {
    this.module = module;
    this.clock = clock;
    this.tell = tell;
  }

  // Keeps the game in progress, or removes what was kept when no game is.
  keep() {
    const record = this.module._web_kept_game(this.clock() >>> 0);
    try {
      if (record) {
        localStorage.setItem(RESUME_KEY, this.module.UTF8ToString(record));
      } else {
        localStorage.removeItem(RESUME_KEY);
      }
    } catch (error) {
      this.tell(`The game in progress could not be kept (${WHERE}: ${error.message}).`);
    }
  }

  // Takes up the kept game, if there is one: the clock it was kept on, or null.
  takeUp() {
    let text = null;
    try {
      text = localStorage.getItem(RESUME_KEY);
    } catch (error) {
      this.tell(`The game kept last could not be read (${WHERE}: ${error.message}).`);
      return null;
    }
    if (text === null) return null;
    const bytes = new TextEncoder().encode(text);
    if (this.module.ccall('web_take_up_game', 'number', ['array', 'number'],
        [bytes, bytes.length])) {
      return this.module._web_taken_clock() >>> 0;
    }
    const problem = this.module.UTF8ToString(this.module._web_take_up_problem());
    let aside = `it is set aside as ${REFUSED_KEY}`;
    try {
      localStorage.setItem(REFUSED_KEY, text);
      localStorage.removeItem(RESUME_KEY);
    } catch (error) {
      aside = `it could not be set aside: ${error.message}`;
    }
    this.tell(`The game kept last could not be taken up (${problem}); ${aside}. A new game starts.`);
    return null;
  }

  // The rows' replays as their file's bytes, or null when none are kept.
  static readRowReplays() {
    try {
      const text = localStorage.getItem(ROW_REPLAYS_KEY);
      return text === null ? null : fromBase64(text);
    } catch {
      return null;
    }
  }

  // Null when kept, else the reason.
  static keepRowReplays(bytes) {
    try {
      localStorage.setItem(ROW_REPLAYS_KEY, toBase64(bytes));
      return null;
    } catch (error) {
      return `${WHERE}: ${error.message}`;
    }
  }
}
