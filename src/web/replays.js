// Watching a replay in the page: a table row's (a click or tap on the row on the scores screen,
// or its digit between games, 0 the tenth), or one opened from a file or from a link whose
// fragment holds it (#replay= and the file's bytes in base64url, which no server is sent); and
// the replay watched saved as a file or copied as a link. While a replay plays, in a game of its
// own, the page's game stands still; the band says that it is a replay and whose.
export const LINK_PREFIX = '#replay=';

const VK_ESCAPE = 27;
const VK_SPACE = 32;
const VK_RIGHT = 39;
const VK_0 = 48;
const VK_NUMPAD_0 = 96;
const VK_PERIOD = 190;
const SPEEDS = [1, 2, 4, 8];

export function toBase64Url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The bytes, or null when `text` is no base64url.
export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const padded = text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4);
  try {
    return Uint8Array.from(atob(padded), (char) => char.charCodeAt(0));
  } catch {
    return null;
  }
}

// The row a digit key stands for between games, or -1.
export function digitRow(event, rows) {
  if (event.ctrlKey || event.altKey || event.metaKey) return -1;
  const code = event.keyCode;
  const digit = code >= VK_0 && code <= VK_0 + 9 ? code - VK_0 : -1;
  if (digit < 0 || digit >= rows + 1) return -1;
  return digit === 0 ? rows - 1 : digit - 1;
}

// The speed a key chooses while a replay plays (1, 2, 4, 8 above the letters or on the keypad),
// or 0.
function speedKey(event) {
  for (const speed of SPEEDS) {
    if (event.keyCode === VK_0 + speed || event.keyCode === VK_NUMPAD_0 + speed) return speed;
  }
  return 0;
}

export class ReplayWatch {
  // `band` holds the status (#replay-status) and the buttons; `onStart` and `onStop` hold the
  // page's game still and let it go on; `tell(text)` says what went wrong; `realTime` runs the
  // replay on a timer of its own, else only the page's tests move it (period()).
  constructor(module, {band, audio, period, realTime, onStart, onStop, tell}) {
    this.module = module;
    this.band = band;
    this.audio = audio;
    this.periodMs = period;
    this.realTime = realTime;
    this.onStart = onStart;
    this.onStop = onStop;
    this.tell = tell;
    this.timer = null;
    // The replay watched, as a file's bytes, for saving it.
    this.bytes = null;
    this.fileName = 'glomper' + module.UTF8ToString(module._web_replay_file_suffix());
    this.maxBytes = module._web_replay_max_bytes() >>> 0;
  }

  get active() {
    return this.module._web_watching() === 1;
  }

  rows() {
    return this.module._web_high_score_rows();
  }

  // Watches row `row` of the table; false, doing nothing, when the row has none.
  watchRow(row) {
    const at = this.module._web_row_replay(row);
    if (!at) return false;
    const bytes = this.module.HEAPU8.slice(at, at + this.module._web_saved_size());
    this.module._web_watch_row(row);
    this.begin(bytes);
    return true;
  }

  // Watches the replay in `bytes` from `source` (a file's name, or "the link"); a replay this
  // build does not read is refused with a message, and nothing changes.
  watchBytes(bytes, source) {
    if (bytes.length > this.maxBytes) {
      this.refuse(source, `it is larger than any replay (${bytes.length} bytes)`);
      return false;
    }
    const started = this.module.ccall(
        'web_watch_bytes', 'number', ['array', 'number'], [bytes, bytes.length]);
    if (started !== 1) {
      this.refuse(source, this.module.UTF8ToString(this.module._web_watch_problem()));
      return false;
    }
    this.begin(bytes);
    return true;
  }

  // The replay a link's fragment holds (the text after LINK_PREFIX).
  watchLink(text) {
    // Four characters for three bytes: a longer text cannot hold a replay this build reads.
    if (text.length > Math.ceil(this.maxBytes / 3) * 4) {
      this.refuse('the link', `it is longer than any replay's (${text.length} characters)`);
      return false;
    }
    const bytes = fromBase64Url(text);
    if (!bytes) {
      this.refuse('the link', 'it is damaged: it holds characters a replay link never does');
      return false;
    }
    return this.watchBytes(bytes, 'the link');
  }

  refuse(source, problem) {
    this.tell(`The replay from ${source} cannot be watched: ${problem}. Nothing has changed.`);
  }

  begin(bytes) {
    if (this.bytes === null) this.onStart();
    this.bytes = bytes;
    clearInterval(this.timer);
    this.timer = this.realTime ? setInterval(() => this.period(), this.periodMs) : null;
    this.audio.setFast(false);
    this.band.hidden = false;
    this.show();
  }

  // One timer period of the replay. At its end its last picture stays until it is stopped.
  period() {
    if (!this.active) return;
    if (this.module._web_watch_period() !== 1) {
      clearInterval(this.timer);
      this.timer = null;
    }
    this.show();
  }

  // A key while a replay plays: true when it was the replay's.
  key(event) {
    const code = event.keyCode;
    const speed = speedKey(event);
    if (code === VK_ESCAPE) {
      this.stop();
    } else if (code === VK_SPACE) {
      this.module._web_watch_toggle_pause();
    } else if (code === VK_RIGHT || code === VK_PERIOD) {
      this.module._web_watch_step();
    } else if (speed) {
      this.module._web_watch_set_speed(speed);
      this.audio.setFast(speed > 1);
    } else {
      return false;
    }
    this.show();
    return true;
  }

  resized(width, height) {
    this.module._web_watch_resized(width, height);
  }

  stop() {
    if (this.bytes === null) return;
    clearInterval(this.timer);
    this.timer = null;
    this.bytes = null;
    this.audio.setFast(false);
    this.band.hidden = true;
    this.module._web_watch_stop();
    this.onStop();
  }

  show() {
    const status = this.band.querySelector('#replay-status');
    const text = this.module.UTF8ToString(this.module._web_watch_status());
    if (status.textContent !== text) status.textContent = text;
  }

  // What the replay has reached, a line a value as glomper-replay --verify prints it.
  reached() {
    return this.module.UTF8ToString(this.module._web_watch_reached());
  }

  saveFile() {
    if (!this.bytes) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([this.bytes], {type: 'application/octet-stream'}));
    link.download = this.fileName;
    link.click();
    URL.revokeObjectURL(link.href);
  }

  // This page's address with the replay in its fragment.
  link() {
    return this.bytes && location.origin + location.pathname + LINK_PREFIX + toBase64Url(this.bytes);
  }

  // Resolves to a message for the player: the link copied, or why it was not.
  async copyLink() {
    const link = this.link();
    if (!link) return '';
    try {
      await navigator.clipboard.writeText(link);
      return `A link to the replay (${link.length} characters) was copied.`;
    } catch {
      return 'The link could not be copied: this browser did not allow it.';
    }
  }
}
