// The game keeps names as 8-bit text in windows-1252, as every front end does, through the one
// table of res/windows-1252.txt (generated into front_data.js).
import {WINDOWS_1252} from './front_data.js';

const BYTE_OF = new Map(WINDOWS_1252.map((codePoint, byte) => [String.fromCodePoint(codePoint), byte]));
const UNMAPPABLE = '?'.charCodeAt(0);

export function ansiToText(bytes) {
  return Array.from(bytes, (byte) => String.fromCodePoint(WINDOWS_1252[byte])).join('');
}

// Characters the code page lacks become question marks, as the Windows edit box gives them.
export function textToAnsi(text) {
  return Uint8Array.from(Array.from(text), (char) => BYTE_OF.get(char) ?? UNMAPPABLE);
}
