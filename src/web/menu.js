// The menu bar: the Windows program's menu, item for item, with the page's shortcut keys shown.
import {SHORTCUT_LABELS} from './keys.js';
import {mnemonicText} from './mnemonic.js';
import {MENU} from './resources.js';

export class MenuBar {
  // `onCommand(command)` runs a chosen item; `restoreFocus()` gives the keys back to the game.
  constructor(bar, onCommand, restoreFocus) {
    this.popups = [];
    const popups = document.createDocumentFragment();
    for (const popup of MENU) {
      const holder = document.createElement('div');
      holder.className = 'menu';
      const title = document.createElement('button');
      title.className = 'menu-title';
      title.append(mnemonicText(popup.text));
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      const list = document.createElement('div');
      list.className = 'menu-items';
      list.setAttribute('role', 'menu');
      list.hidden = true;
      for (const item of popup.items) {
        list.append(item ? this.itemButton(item, onCommand, restoreFocus) : separator());
      }
      title.addEventListener('click', () => this.toggle(holder));
      title.addEventListener('mouseenter', () => {
        if (this.openPopup() && this.openPopup() !== holder) this.open(holder);
      });
      holder.append(title, list);
      popups.append(holder);
      this.popups.push(holder);
    }
    bar.prepend(popups);
    document.addEventListener('pointerdown', (event) => {
      if (!bar.contains(event.target)) this.closeAll();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.openPopup()) {
        event.stopPropagation();
        this.closeAll();
        restoreFocus();
      }
    });
  }

  itemButton(item, onCommand, restoreFocus) {
    const button = document.createElement('button');
    button.className = 'menu-item';
    button.setAttribute('role', 'menuitem');
    button.dataset.command = String(item.command);
    const label = document.createElement('span');
    label.append(mnemonicText(item.text));
    const shortcut = document.createElement('span');
    shortcut.className = 'shortcut';
    shortcut.textContent = SHORTCUT_LABELS[item.command] ?? '';
    button.append(label, shortcut);
    button.addEventListener('click', () => {
      this.closeAll();
      restoreFocus();
      onCommand(item.command);
    });
    return button;
  }

  // An open menu has the keys, as the Windows menu loop takes them.
  get anyOpen() {
    return this.openPopup() !== undefined;
  }

  openPopup() {
    return this.popups.find((holder) => !holder.querySelector('.menu-items').hidden);
  }

  open(holder) {
    this.closeAll();
    holder.querySelector('.menu-items').hidden = false;
    holder.querySelector('.menu-title').setAttribute('aria-expanded', 'true');
  }

  toggle(holder) {
    if (this.openPopup() === holder) {
      this.closeAll();
    } else {
      this.open(holder);
    }
  }

  closeAll() {
    for (const holder of this.popups) {
      holder.querySelector('.menu-items').hidden = true;
      holder.querySelector('.menu-title').setAttribute('aria-expanded', 'false');
    }
  }
}

function separator() {
  const line = document.createElement('hr');
  line.setAttribute('role', 'separator');
  return line;
}
