// The game keeps names as 8-bit text in the Windows code page, as the Windows program does.
const decoder = new TextDecoder('windows-1252');
const BYTE_OF = new Map();
for (let byte = 0; byte < 256; byte += 1) {
  BYTE_OF.set(decoder.decode(Uint8Array.of(byte)), byte);
}
const UNMAPPABLE = '?'.charCodeAt(0);

export function ansiToText(bytes) {
  return decoder.decode(bytes);
}

// Characters the code page lacks become question marks, as the Windows edit box gives them.
export function textToAnsi(text) {
  return Uint8Array.from(Array.from(text), (char) => BYTE_OF.get(char) ?? UNMAPPABLE);
}
