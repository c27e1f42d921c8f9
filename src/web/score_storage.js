// The high-score table kept in the browser: the same bytes as the file, as base64 text under one
// localStorage key. An entry that is not a whole table (damaged, or from something else) counts
// as no table, so the game starts with its built-in table; the entry is first kept aside under a
// key of its own, so that the next saved name does not replace the only copy of it.
const STORAGE_KEY = 'glomper.HIGHSCORE.DAT';
const DAMAGED_KEY = `${STORAGE_KEY}.damaged`;
const WHERE = 'localStorage';

export class ScoreStorage {
  constructor(fileSize) {
    this.fileSize = fileSize;
  }

  // {bytes} of the stored table, {reason} when the browser would not give it, {damaged} when
  // the entry is no table (see setAside), or null when there is none.
  load() {
    let text = null;
    try {
      text = localStorage.getItem(STORAGE_KEY);
    } catch (error) {
      return {reason: `${WHERE}: ${error.message}`};
    }
    if (text === null) return null;
    const bytes = this.decode(text);
    return bytes ? {bytes} : {damaged: this.setAside(text)};
  }

  // The table in `text`, or null when it holds none.
  decode(text) {
    let binary;
    try {
      binary = atob(text);
    } catch {
      return null;
    }
    if (binary.length !== this.fileSize) return null;
    return Uint8Array.from(binary, (char) => char.charCodeAt(0));
  }

  // Moves a damaged entry to the first damaged key free or already holding the same text
  // (glomper.HIGHSCORE.DAT.damaged, then .damaged.2 ...), so that no earlier one is lost.
  // Returns {key} where it went, or {reason} when the browser would not keep it there: it then
  // stays where it was.
  setAside(text) {
    try {
      let key = DAMAGED_KEY;
      for (let number = 2; ![null, text].includes(localStorage.getItem(key)); number += 1) {
        key = `${DAMAGED_KEY}.${number}`;
      }
      localStorage.setItem(key, text);
      localStorage.removeItem(STORAGE_KEY);
      return {key};
    } catch (error) {
      return {reason: `${WHERE}: ${error.message}`};
    }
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
