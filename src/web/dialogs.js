// The Windows program's boxes as HTML dialogs: the About box and the new-high-score dialog laid
// out from their templates in the resource script (positions in dialog units), and the version
// message box. Each is modal for the page's input. The page is told when an information box
// opens and closes (it holds the game still meanwhile) and when any box has closed (the keys go
// back to the game).
import {mnemonicText} from './mnemonic.js';
import {DIALOGS, TEXTS} from './resources.js';

const IDOK = 1;
// The letters a gamepad turns through in the name box, in order.
const PAD_LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .-';
const ICON_NAME = 'MAINICON';

export class Dialogs {
  // `onInformation(open)` is told when the About or the version box opens or closes;
  // `onClosed()` after any box has closed.
  constructor(iconUrl, {onInformation = () => {}, onClosed = () => {}} = {}) {
    this.iconUrl = iconUrl;
    this.onInformation = onInformation;
    this.about = this.fromTemplate(DIALOGS.IDD_ABOUT, 'about-box');
    this.name = this.fromTemplate(DIALOGS.IDD_HIGHSCORE, 'high-score-dialog');
    this.version = this.messageBox(TEXTS.TEXT_VERSION_CAPTION, 'version-box');
    this.tableBox = this.tableConfirmation();
    const information = [this.about, this.version];
    for (const box of information) {
      if (box.closeBox) box.closeBox.onclick = () => this.closeInformation(box);
    }
    // The name box's close box ends it as OK does: the name in the box is taken.
    this.name.closeBox.onclick = () => this.name.form.requestSubmit();
    // Enter and Escape end an information box wherever the focus is; Tab stays on its one
    // button rather than leaving the page. The key that ends the box is the box's, not the game's.
    window.addEventListener('keydown', (event) => {
      const open = information.find(({dialog}) => dialog.open);
      if (!open) return;
      if (event.key === 'Tab') {
        event.preventDefault();
        open.form.querySelector('button[type=submit]').focus();
      } else if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        event.stopImmediatePropagation();
        this.closeInformation(open);
      }
    }, true);
    for (const {dialog} of [this.about, this.version, this.name, this.tableBox]) {
      dialog.addEventListener('close', onClosed);
    }
  }

  anyOpen() {
    return [this.about, this.name, this.version, this.tableBox].some(({dialog}) => dialog.open);
  }

  // The box with the build stamp; OK, Enter or Escape closes it.
  showVersionBox(text) {
    this.version.message.textContent = text;
    this.showInformation(this.version);
  }

  // "Okay", Enter or Escape closes the About box. Its heading, the first text of the template,
  // names the page rather than the Windows program the template was drawn for.
  showAboutBox(heading) {
    this.about.heading.textContent = heading;
    this.showInformation(this.about);
  }

  showInformation(box) {
    const {dialog, form} = box;
    if (dialog.open) return;
    form.onsubmit = (event) => {
      event.preventDefault();
      this.closeInformation(box);
    };
    dialog.showModal();
    this.onInformation(true);
  }

  // The game goes on at once, not when the dialog's close event comes, which is queued behind
  // whatever the page does next.
  closeInformation({dialog}) {
    if (!dialog.open) return;
    dialog.close();
    this.onInformation(false);
  }

  // Shows `shown` in the edit box, focused and selected, so that a name typed at once replaces
  // it; resolves to the text in it when OK, Enter or the close box ends the dialog. Escape does
  // nothing. The box takes no more than `maxLength` characters, what the table keeps.
  askHighScoreName(shown, maxLength) {
    const {dialog, form, edit} = this.name;
    refuseEscape(dialog);
    edit.maxLength = maxLength;
    edit.value = shown;
    return new Promise((resolve) => {
      form.onsubmit = (event) => {
        event.preventDefault();
        dialog.close();
        resolve(edit.value);
      };
      dialog.showModal();
      edit.focus();
      edit.select();
    });
  }

  get enteringName() {
    return this.name.dialog.open;
  }

  // A gamepad in the name box, which edits the name's end: 'up' and 'down' turn its last letter
  // through PAD_LETTERS (on an empty name they begin one), 'right' adds a letter, 'delete' takes
  // the last away, 'confirm' ends the box as OK does.
  padInName(action) {
    const {edit, form} = this.name;
    if (action === 'confirm') {
      form.requestSubmit();
      return;
    }
    let name = edit.value;
    const last = PAD_LETTERS.indexOf(name.at(-1));
    const turn = (step) => {
      if (name === '') return PAD_LETTERS[step > 0 ? 0 : PAD_LETTERS.length - 1];
      const next = (Math.max(last, 0) + step + PAD_LETTERS.length) % PAD_LETTERS.length;
      return name.slice(0, -1) + PAD_LETTERS[next];
    };
    if (action === 'up') name = turn(1);
    if (action === 'down') name = turn(-1);
    if (action === 'right' && name.length < edit.maxLength) name += PAD_LETTERS[0];
    if (action === 'delete') name = name.slice(0, -1);
    edit.value = name.slice(0, edit.maxLength);
    edit.setSelectionRange(edit.value.length, edit.value.length);
  }

  // Shows a table's rows ({name, score}) with Replace and Cancel; resolves to whether Replace
  // ended the box. Escape cancels. The game holds still meanwhile.
  confirmTable(rows) {
    const {dialog, form, body} = this.tableBox;
    body.replaceChildren(...rows.map(({name, score}, index) => {
      const row = document.createElement('tr');
      for (const text of [String(index + 1), name, String(score)]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      }
      return row;
    }));
    this.onInformation(true);
    return new Promise((resolve) => {
      const end = (replace) => {
        dialog.close();
        this.onInformation(false);
        resolve(replace);
      };
      form.onsubmit = (event) => {
        event.preventDefault();
        end(event.submitter?.value === 'replace');
      };
      dialog.oncancel = (event) => {
        event.preventDefault();
        end(false);
      };
      dialog.showModal();
    });
  }

  tableConfirmation() {
    const parts = this.frame('Load HIGHSCORE.DAT', 'load-table-box', false);
    parts.client.classList.add('table-box');
    const question = document.createElement('p');
    question.textContent = 'Replace the high-score table with this one?';
    const table = document.createElement('table');
    const head = document.createElement('thead');
    head.innerHTML = '<tr><th scope="col">#</th><th scope="col">Name</th><th scope="col">Score</th></tr>';
    parts.body = document.createElement('tbody');
    table.append(head, parts.body);
    const buttons = document.createElement('div');
    buttons.className = 'table-box-buttons';
    for (const [value, text] of [['replace', 'Replace'], ['cancel', 'Cancel']]) {
      const button = document.createElement('button');
      button.type = 'submit';
      button.value = value;
      button.textContent = text;
      button.autofocus = value === 'cancel';
      buttons.append(button);
    }
    parts.client.append(question, table, buttons);
    return parts;
  }

  fromTemplate(template, id) {
    const parts = this.frame(template.caption, id, template.style.includes('WS_SYSMENU'));
    parts.client.style.width = `calc(var(--dlu-x) * ${template.width})`;
    parts.client.style.height = `calc(var(--dlu-y) * ${template.height})`;
    for (const control of template.controls) {
      const element = this.control(control);
      element.style.left = `calc(var(--dlu-x) * ${control.x})`;
      element.style.top = `calc(var(--dlu-y) * ${control.y})`;
      element.style.width = `calc(var(--dlu-x) * ${control.width})`;
      element.style.height = `calc(var(--dlu-y) * ${control.height})`;
      element.classList.add('control');
      parts.client.append(element);
      if (control.kind === 'EDITTEXT') parts.edit = element;
      if (element.classList.contains('static')) parts.heading ??= element;
    }
    return parts;
  }

  control(control) {
    switch (control.kind) {
      case 'DEFPUSHBUTTON':
      case 'PUSHBUTTON': {
        const button = document.createElement('button');
        button.type = control.id === IDOK ? 'submit' : 'button';
        // The first tab stop has the focus when the dialog opens.
        button.autofocus = control.kind === 'DEFPUSHBUTTON';
        button.append(mnemonicText(control.text));
        return button;
      }
      case 'EDITTEXT': {
        const edit = document.createElement('input');
        edit.type = 'text';
        edit.autocomplete = 'off';
        edit.spellcheck = false;
        edit.setAttribute('aria-label', 'Name');
        return edit;
      }
      case 'CONTROL':
        if (control.text === ICON_NAME) {
          const icon = document.createElement('img');
          icon.src = this.iconUrl;
          icon.alt = '';
          return icon;
        }
        break;
      case 'CTEXT':
      case 'LTEXT':
      case 'RTEXT': {
        const text = document.createElement('div');
        text.className = `static ${control.kind.toLowerCase()}`;
        text.append(mnemonicText(control.text));
        return text;
      }
      default:
        break;
    }
    throw new Error(`no HTML for the ${control.kind} control "${control.text}"`);
  }

  messageBox(caption, id) {
    const parts = this.frame(caption, id, true);
    parts.client.classList.add('message-box');
    const body = document.createElement('div');
    body.className = 'message-body';
    const icon = document.createElement('div');
    icon.className = 'information-icon';
    icon.textContent = 'i';
    icon.setAttribute('aria-hidden', 'true');
    parts.message = document.createElement('div');
    parts.message.className = 'message-text';
    body.append(icon, parts.message);
    const ok = document.createElement('button');
    ok.type = 'submit';
    ok.autofocus = true;
    ok.textContent = 'OK';
    parts.client.append(body, ok);
    return parts;
  }

  // A dialog with its caption bar; `closeBox` adds the caption's close button.
  frame(caption, id, closeBox) {
    const dialog = document.createElement('dialog');
    dialog.className = 'window-dialog';
    dialog.id = id;
    dialog.setAttribute('aria-label', caption);
    const bar = document.createElement('div');
    bar.className = 'caption';
    const title = document.createElement('span');
    title.textContent = caption;
    bar.append(title);
    const parts = {dialog};
    if (closeBox) {
      parts.closeBox = document.createElement('button');
      parts.closeBox.type = 'button';
      parts.closeBox.className = 'close-box';
      parts.closeBox.tabIndex = -1;
      parts.closeBox.textContent = '\u00d7';
      parts.closeBox.setAttribute('aria-label', 'Close');
      bar.append(parts.closeBox);
    }
    parts.form = document.createElement('form');
    parts.client = document.createElement('div');
    parts.client.className = 'client';
    parts.form.append(parts.client);
    dialog.append(bar, parts.form);
    document.body.append(dialog);
    return parts;
  }
}

// Escape asks a modal dialog to close; these dialogs refuse.
function refuseEscape(dialog) {
  dialog.oncancel = (event) => event.preventDefault();
  dialog.onkeydown = (event) => {
    if (event.key === 'Escape') event.preventDefault();
  };
}
