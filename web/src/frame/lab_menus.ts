// The lab's menus above the window (File, Run, View) and their keys. A menu is a button that
// opens a list of items (the ARIA menu button pattern); an item may carry a key, which works
// anywhere in the page while no dialog is open. The keys are Alt+Shift with a letter: no
// browser keeps those for itself, unlike F5, F6, F7, F10, F11 and most Ctrl keys.

import { language, tr } from "../common/language";
import { pageDialogOpen } from "../common/message_box";

interface MenuItemOptions {
  // An English source text, shown in the page's language.
  text: string;
  action: () => void;
  // A letter (KeyboardEvent.code "KeyP" → "P") pressed with Alt+Shift, or a code as "Comma".
  key?: string;
  // A check box item when given.
  checked?: () => boolean;
  enabled?: () => boolean;
}

type MenuName = "file" | "run" | "view";

export class LabMenus {
  private readonly menus = new Map<MenuName, { button: HTMLButtonElement; list: HTMLElement }>();
  private readonly items: { element: HTMLElement; options: MenuItemOptions }[] = [];
  private readonly keys = new Map<string, { element: HTMLElement; options: MenuItemOptions }>();
  private open: MenuName | null = null;

  constructor(bar: HTMLElement) {
    for (const button of bar.querySelectorAll<HTMLButtonElement>("button[data-menu]")) {
      const name = button.dataset.menu as MenuName;
      const list = document.getElementById(button.getAttribute("aria-controls") ?? "")!;
      this.menus.set(name, { button, list });
      button.addEventListener("click", () => (this.open === name ? this.close(true) : this.show(name, 0)));
      button.addEventListener("keydown", (event) => {
        if (event.key === "ArrowDown" || event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          this.show(name, 0);
        } else if (event.key === "ArrowUp") {
          event.preventDefault();
          this.show(name, -1);
        }
      });
      list.addEventListener("keydown", (event) => this.listKey(name, event));
    }
    document.addEventListener("keydown", (event) => this.shortcut(event), true);
    document.addEventListener("pointerdown", (event) => {
      if (this.open && !(event.target as Element).closest("#LabMenus")) this.close(false);
    });
    language.onChange(() => this.translate());
  }

  add(menu: MenuName, options: MenuItemOptions): HTMLElement {
    const list = this.menus.get(menu)!.list;
    const item = document.createElement("button");
    item.type = "button";
    item.tabIndex = -1;
    item.setAttribute("role", options.checked ? "menuitemcheckbox" : "menuitem");
    item.addEventListener("click", () => {
      this.close(true);
      this.run(item, options);
    });
    list.append(item);
    this.items.push({ element: item, options });
    if (options.key) this.keys.set(options.key, { element: item, options });
    this.translateItem(item, options);
    return item;
  }

  // The key's text as a tip shows it: "Alt+Shift+P".
  static keyText(key: string): string {
    return `Alt+Shift+${key.length === 1 ? key : key === "Comma" ? "," : key === "Period" ? "." : key}`;
  }

  // An item a lesson hides does nothing, by its key either.
  private run(element: HTMLElement, options: MenuItemOptions): void {
    if (element.classList.contains("lesson-hidden")) return;
    if (options.enabled && !options.enabled()) return;
    options.action();
  }

  private show(name: MenuName, focus: number): void {
    this.close(false);
    const { button, list } = this.menus.get(name)!;
    for (const { element, options } of this.items) this.refresh(element, options);
    list.hidden = false;
    button.setAttribute("aria-expanded", "true");
    this.open = name;
    const items = this.listItems(list);
    items.at(focus)?.focus();
  }

  private close(focusButton: boolean): void {
    if (!this.open) return;
    const { button, list } = this.menus.get(this.open)!;
    list.hidden = true;
    button.setAttribute("aria-expanded", "false");
    this.open = null;
    if (focusButton) button.focus();
  }

  private listItems(list: HTMLElement): HTMLElement[] {
    return Array.from(list.querySelectorAll<HTMLElement>("[role^='menuitem']:not(.lesson-hidden)"));
  }

  private listKey(name: MenuName, event: KeyboardEvent): void {
    const items = this.listItems(this.menus.get(name)!.list);
    const index = items.indexOf(document.activeElement as HTMLElement);
    const names = Array.from(this.menus.keys());
    const move = (to: number) => items[(to + items.length) % items.length]?.focus();
    switch (event.key) {
      case "ArrowDown": move(index + 1); break;
      case "ArrowUp": move(index - 1); break;
      case "Home": move(0); break;
      case "End": move(items.length - 1); break;
      case "Escape": this.close(true); break;
      case "Tab": this.close(false); return;
      case "ArrowRight":
      case "ArrowLeft": {
        const next = names[(names.indexOf(name) + (event.key === "ArrowRight" ? 1 : -1) + names.length) % names.length];
        this.show(next, 0);
        break;
      }
      default: return;
    }
    event.preventDefault();
  }

  // Behind an open dialog, as behind the desktop's modal ones, no key of the page acts; the
  // dialog's own keys go on working.
  private shortcut(event: KeyboardEvent): void {
    if (!event.altKey || !event.shiftKey || event.ctrlKey || event.metaKey) return;
    if (pageDialogOpen()) return;
    const key = event.code.startsWith("Key") ? event.code.slice(3) : event.code;
    const item = this.keys.get(key);
    if (!item) return;
    event.preventDefault();
    event.stopPropagation();
    this.close(false);
    this.run(item.element, item.options);
  }

  private refresh(element: HTMLElement, options: MenuItemOptions): void {
    if (options.checked) element.setAttribute("aria-checked", String(options.checked()));
    element.setAttribute("aria-disabled", String(options.enabled ? !options.enabled() : false));
  }

  private translate(): void {
    for (const { element, options } of this.items) this.translateItem(element, options);
    for (const { button } of this.menus.values()) language.translate(button.parentElement!);
  }

  private translateItem(element: HTMLElement, options: MenuItemOptions): void {
    element.replaceChildren();
    const text = document.createElement("span");
    text.textContent = tr(options.text);
    element.append(text);
    if (options.key) {
      const key = document.createElement("kbd");
      key.textContent = LabMenus.keyText(options.key);
      element.append(key);
      element.setAttribute("aria-keyshortcuts", LabMenus.keyText(options.key));
    }
  }
}
