// The high-score table kept in the browser: the same bytes as the file, as base64 text under one
// localStorage key. An entry that is not a whole table (damaged, or from something else) counts
// as no table, so the game starts with its built-in table; the next saved name replaces it.
import {ansiToText} from './ansi.js';

const STORAGE_KEY = 'glomper.HIGHSCORE.DAT';
// A table is ten records, each a name field (text up to its first NUL) and a score (four bytes,
// least significant first), as the game writes them.
const ROWS = 10;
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

  // A whole table's rows as {name, score}, for showing it.
  rows(bytes) {
    const recordSize = this.fileSize / ROWS;
    const nameSize = recordSize - 4;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    return Array.from({length: ROWS}, (_, row) => {
      const name = bytes.subarray(row * recordSize, row * recordSize + nameSize);
      const end = name.indexOf(0);
      return {
        name: ansiToText(end < 0 ? name : name.subarray(0, end)),
        score: view.getUint32(row * recordSize + nameSize, true),
      };
    });
  }
}
