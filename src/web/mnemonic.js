// A resource text with its & mnemonic shown underlined ("&&" is a plain ampersand).
export function mnemonicText(text) {
  const fragment = document.createDocumentFragment();
  let plain = '';
  for (let i = 0; i < text.length; i += 1) {
    if (text[i] === '&' && i + 1 < text.length) {
      i += 1;
      if (text[i] !== '&') {
        fragment.append(plain);
        plain = '';
        const letter = document.createElement('u');
        letter.textContent = text[i];
        fragment.append(letter);
        continue;
      }
    }
    plain += text[i];
  }
  fragment.append(plain);
  return fragment;
}
