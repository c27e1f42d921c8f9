// The menu bar: the Windows program's menu, item for item, with the page's shortcut keys shown.
// By keyboard it is a menu bar as assistive technology knows one: F10, or Alt pressed and let go
// alone, reaches it; Left and Right go from menu to menu, Down, Enter or Space opens one, Up and
// Down go through its items, Escape leaves it for the game.
import {SHORTCUT_LABELS} from './keys.js';
import {mnemonicText} from './mnemonic.js';
import {MENU} from './resources.js';

export class MenuBar {
  // `onCommand(command)` runs a chosen item; `restoreFocus()` gives the keys back to the game.
  constructor(bar, onCommand, restoreFocus) {
    this.popups = [];
    const popups = document.createElement('div');
    popups.setAttribute('role', 'menubar');
    popups.className = 'menu-titles';
    this.restoreFocus = restoreFocus;
    for (const popup of MENU) {
      const holder = document.createElement('div');
      holder.className = 'menu';
      const title = document.createElement('button');
      title.className = 'menu-title';
      title.append(mnemonicText(popup.text));
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      title.setAttribute('role', 'menuitem');
      title.tabIndex = this.popups.length === 0 ? 0 : -1;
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
      title.addEventListener('keydown', (event) => this.onTitleKey(event, holder));
      list.addEventListener('keydown', (event) => this.onItemKey(event, holder));
      holder.append(title, list);
      popups.append(holder);
      this.popups.push(holder);
    }
    bar.prepend(popups);
    this.bar = popups;
    this.watchBarKeys();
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

  // F10, or Alt alone, puts the focus on the first menu.
  watchBarKeys() {
    let altAlone = false;
    window.addEventListener('keydown', (event) => {
      altAlone = event.key === 'Alt';
      if (event.key === 'F10' && !event.shiftKey) {
        event.preventDefault();
        this.focusTitle(0);
      }
    }, true);
    window.addEventListener('keyup', (event) => {
      if (event.key === 'Alt' && altAlone) {
        event.preventDefault();
        this.focusTitle(0);
      }
      altAlone = false;
    }, true);
  }

  // Whether the keys are the menu bar's: a menu open, or the focus on it.
  get hasKeys() {
    return this.anyOpen || this.bar.contains(document.activeElement);
  }

  titles() {
    return this.popups.map((holder) => holder.querySelector('.menu-title'));
  }

  focusTitle(index) {
    const titles = this.titles();
    const wrapped = (index + titles.length) % titles.length;
    titles.forEach((title, i) => {
      title.tabIndex = i === wrapped ? 0 : -1;
    });
    titles[wrapped].focus();
    return this.popups[wrapped];
  }

  items(holder) {
    return [...holder.querySelectorAll('.menu-item')];
  }

  openWithFocus(holder, last = false) {
    this.open(holder);
    const items = this.items(holder);
    items[last ? items.length - 1 : 0]?.focus();
  }

  onTitleKey(event, holder) {
    const index = this.popups.indexOf(holder);
    const keys = {
      ArrowLeft: () => this.focusTitle(index - 1),
      ArrowRight: () => this.focusTitle(index + 1),
      ArrowDown: () => this.openWithFocus(holder),
      ArrowUp: () => this.openWithFocus(holder, true),
      Enter: () => this.openWithFocus(holder),
      ' ': () => this.openWithFocus(holder),
      Escape: () => {
        this.closeAll();
        this.restoreFocus();
      },
    };
    if (!keys[event.key]) return;
    event.preventDefault();
    event.stopPropagation();
    keys[event.key]();
  }

  onItemKey(event, holder) {
    const items = this.items(holder);
    const at = items.indexOf(document.activeElement);
    const index = this.popups.indexOf(holder);
    const keys = {
      ArrowDown: () => items[(at + 1) % items.length].focus(),
      ArrowUp: () => items[(at - 1 + items.length) % items.length].focus(),
      ArrowLeft: () => this.openWithFocus(this.focusTitle(index - 1)),
      ArrowRight: () => this.openWithFocus(this.focusTitle(index + 1)),
    };
    if (!keys[event.key]) return;
    event.preventDefault();
    event.stopPropagation();
    keys[event.key]();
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
