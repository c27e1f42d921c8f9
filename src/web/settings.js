// The page's remembered settings, each under its own localStorage key as the text the page writes.
// A stored text the page would not have written (edited by hand, left by another version, or
// damaged) reads as the setting's default, so that no stored value can break the page; the next
// change writes a good one over it. A browser that keeps nothing gives the defaults and keeps
// the settings for this visit only.
const VOLUME_STEPS = 10;

// Each setting: its key, its default, and its value from a stored text (undefined when the page
// never writes that text) and back.
export const SETTINGS = {
  muted: {
    key: 'glomper.muted',
    fallback: false,
    parse: (text) => (text === '1' || text === '0' ? text === '1' : undefined),
    format: (muted) => (muted ? '1' : '0'),
  },
  // From 0 to 1 in tenths, as - and + step it.
  volume: {
    key: 'glomper.volume',
    fallback: 1,
    parse: (text) => (/^(0|0\.[1-9]|1)$/.test(text) ? Number(text) : undefined),
    format: (volume) => String(Math.round(volume * VOLUME_STEPS) / VOLUME_STEPS),
  },
};

export function readSetting({key, fallback, parse}) {
  let text = null;
  try {
    text = localStorage.getItem(key);
  } catch {
    return fallback;
  }
  const value = text === null ? undefined : parse(text);
  return value === undefined ? fallback : value;
}

export function keepSetting({key, format}, value) {
  try {
    localStorage.setItem(key, format(value));
  } catch {
    // Kept for this visit only.
  }
}
