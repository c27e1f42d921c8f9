// The high-score table kept in the browser: the same bytes as the file, as base64 text under one
// localStorage key. An entry that is not a whole table (damaged, or from something else) counts
// as no table, so the game starts with its built-in table; the next saved name replaces it.
const STORAGE_KEY = 'glomper.HIGHSCORE.DAT';
const WHERE = 'localStorage';

export class ScoreStorage {
  constructor(fileSize) {
    this.fileSize = fileSize;
  }

  // {bytes} of the stored table, {reason} when the browser would not give it, or null.
  load() {
    let text = null;
    try {
      text = localStorage.getItem(STORAGE_KEY);
    } catch (error) {
      return {reason: `${WHERE}: ${error.message}`};
    }
    if (text === null) return null;
    let binary;
    try {
      binary = atob(text);
    } catch {
      return null;
    }
    if (binary.length !== this.fileSize) return null;
    return {bytes: Uint8Array.from(binary, (char) => char.charCodeAt(0))};
  }

  // Null when the browser kept it, else the reason it did not.
  store(bytes) {
    try {
      localStorage.setItem(STORAGE_KEY, btoa(String.fromCharCode(...bytes)));
      return null;
    } catch (error) {
      return `${WHERE}: ${error.message}`;
    }
  }

  // Whether a storage event's key is the table's (null: everything was cleared).
  isTableKey(key) {
    return key === null || key === STORAGE_KEY;
  }
}
