// Writes resources.js for the page: the menu, the dialogs and the command ids exactly as the
// Windows program's resource script and its ids header define them, the texts the script takes
// from the headers it includes, and the media file list.
//   node make_resources.mjs RESOURCE_SCRIPT IDS_HEADER OUTPUT MEDIA_FILE...
import fs from 'node:fs';
import path from 'node:path';

const [scriptPath, headerPath, outputPath, ...mediaFiles] = process.argv.slice(2);

function fail(message) {
  console.error(`make_resources: ${message}`);
  process.exit(1);
}

// #define NAME NUMBER lines of the ids header.
function readIds(text) {
  const ids = {};
  for (const match of text.matchAll(/^#define\s+(\w+)\s+(\d+)\s*$/gm)) {
    ids[match[1]] = Number(match[2]);
  }
  return ids;
}

// A resource script's string: "" stands for one quote.
function unquote(literal) {
  return literal.slice(1, -1).replaceAll('""', '"');
}

const STRING = /"(?:[^"]|"")*"/;

// A resource's header statements and the statements between its BEGIN and its END, one a
// logical line: a statement that ends in a comma or a bar goes on on the next line.
function resourceBody(text, name, kind) {
  const start = text.search(new RegExp(`^${name}\\s+${kind}\\b`, 'm'));
  if (start < 0) fail(`no ${kind} ${name}`);
  const lines = text.slice(start).split('\n');
  const header = [];
  const body = [];
  let depth = 0;
  for (const raw of lines.slice(1)) {
    const line = raw.trim();
    if (line === 'BEGIN') {
      depth += 1;
      if (depth === 1) continue;
    } else if (line === 'END') {
      depth -= 1;
      if (depth === 0) return {header, body};
    }
    const target = depth === 0 ? header : body;
    if (target.length > 0 && /[,|]$/.test(target[target.length - 1])) {
      target[target.length - 1] += ' ' + line;
    } else if (line.length > 0) {
      target.push(line);
    }
  }
  fail(`${kind} ${name} has no END`);
}

function number(word, ids) {
  if (/^-?\d+$/.test(word)) return Number(word);
  if (word in ids) return ids[word];
  if (word === 'IDOK') return 1;
  if (word === 'IDCANCEL') return 2;
  fail(`unknown id ${word}`);
}

function readMenu(text, ids) {
  const menu = [];
  for (const line of resourceBody(text, 'IDR_MENU1', 'MENU').body) {
    let match;
    if ((match = line.match(new RegExp(`^POPUP\\s+(${STRING.source})$`)))) {
      menu.push({text: unquote(match[1]), items: []});
    } else if (line === 'MENUITEM SEPARATOR') {
      menu[menu.length - 1].items.push(null);
    } else if ((match = line.match(new RegExp(`^MENUITEM\\s+(${STRING.source}),\\s*(\\w+)$`)))) {
      menu[menu.length - 1].items.push({text: unquote(match[1]), command: number(match[2], ids)});
    } else if (line !== 'BEGIN' && line !== 'END') {
      fail(`menu line not understood: ${line}`);
    }
  }
  return menu;
}

// A dialog's caption, size and controls, in template order; positions in dialog units.
function readDialog(text, name, ids) {
  const head =
      text.match(new RegExp(`^${name}\\s+DIALOG\\s+(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)`, 'm'));
  if (!head) fail(`no dialog ${name}`);
  const {header, body} = resourceBody(text, name, 'DIALOG');
  const caption =
      header.map((line) => line.match(new RegExp(`^CAPTION\\s+(${STRING.source})$`))).find(Boolean);
  if (!caption) fail(`dialog ${name} has no caption`);
  const style = header.map((line) => line.match(/^STYLE\s+(.*)$/)).find(Boolean);
  if (!style) fail(`dialog ${name} has no style`);
  const controls = body.map((line) => {
    const match = line.match(new RegExp(`^(\\w+)\\s+(?:(${STRING.source}),\\s*)?(.*)$`));
    if (!match) fail(`control not understood: ${line}`);
    const kind = match[1];
    const words = match[3].split(',').map((word) => word.trim());
    // CONTROL text, id, class, style, x, y, w, h; the others text, id, x, y, w, h[, style].
    const place = kind === 'CONTROL' ? words.slice(3, 7) : words.slice(1, 5);
    const [x, y, width, height] = place.map(Number);
    if ([x, y, width, height].some(Number.isNaN)) fail(`control not understood: ${line}`);
    return {
      kind,
      text: match[2] === undefined ? '' : unquote(match[2]),
      id: number(words[0], ids),
      x,
      y,
      width,
      height,
    };
  });
  return {
    caption: unquote(caption[1]),
    style: style[1].split('|').map((word) => word.trim()),
    width: Number(head[3]),
    height: Number(head[4]),
    controls,
  };
}

// #define NAME "TEXT" lines of the headers the script includes with quotes (the texts), as
// the text they stand for.
function readTexts(scriptText) {
  const texts = {};
  for (const include of scriptText.matchAll(/^#include\s+"([^"]+)"\s*$/gm)) {
    const header = fs.readFileSync(path.join(path.dirname(scriptPath), include[1]), 'latin1');
    for (const match of header.matchAll(/^#define\s+(\w+)\s+("(?:[^"\\]|\\.)*")\s*$/gm)) {
      texts[match[1]] = JSON.parse(match[2]);
    }
  }
  return texts;
}

// The script with each text's name in place of its literal, as the resource compiler sees it.
function expandTexts(scriptText, texts) {
  return scriptText.replace(/\b\w+\b/g,
      (word) => word in texts ? `"${texts[word].replaceAll('"', '""')}"` : word);
}

const rawScript = fs.readFileSync(scriptPath, 'latin1');
const texts = readTexts(rawScript);
const script = expandTexts(rawScript, texts);
const ids = readIds(fs.readFileSync(headerPath, 'latin1'));
const commands =
    Object.fromEntries(Object.entries(ids).filter(([name]) => name.startsWith('CMD_')));
const resources = {
  COMMANDS: commands,
  TEXTS: texts,
  MENU: readMenu(script, ids),
  DIALOGS: {
    IDD_ABOUT: readDialog(script, 'IDD_ABOUT', ids),
    IDD_HIGHSCORE: readDialog(script, 'IDD_HIGHSCORE', ids),
  },
  EFFECT_FILES: mediaFiles.filter((file) => file.toLowerCase().endsWith('.wav')),
  MUSIC_FILES: mediaFiles.filter((file) => file.toLowerCase().endsWith('.mid')),
};

let output =
    '// Made at build time from the resource script, its ids, its texts and the media list: ' +
    'do not edit.\n';
for (const [name, value] of Object.entries(resources)) {
  output += `export const ${name} = ${JSON.stringify(value)};\n`;
}
fs.writeFileSync(outputPath, output);
