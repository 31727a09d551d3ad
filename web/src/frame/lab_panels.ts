// The panels beside the window (Learning rate, Explain step): each a titled region with a close
// button, shown and hidden from the View menu or its key. They take room beside the window,
// which the form scaler then fits into what is left, so a panel never covers the window.

import { language } from "../common/language";
import type { LabMenus } from "./lab_menus";

export class LabPanel {
  readonly section: HTMLElement;
  readonly body: HTMLElement;
  private readonly listeners: ((shown: boolean) => void)[] = [];

  constructor(
    id: string,
    title: string,
    private readonly host: HTMLElement,
  ) {
    this.section = document.createElement("section");
    this.section.id = id;
    this.section.className = "lab-panel";
    this.section.hidden = true;
    const heading = document.createElement("h2");
    heading.id = `${id}Title`;
    heading.dataset.text = title;
    this.section.setAttribute("aria-labelledby", heading.id);
    const close = document.createElement("button");
    close.type = "button";
    close.className = "panel-close";
    close.textContent = "×";
    close.dataset.label = "Close";
    close.addEventListener("click", () => this.setShown(false));
    const header = document.createElement("div");
    header.className = "panel-header";
    header.append(heading, close);
    this.body = document.createElement("div");
    this.body.className = "panel-body";
    // A panel's content may be taller than its room: the keyboard scrolls it once it has the focus.
    this.body.tabIndex = 0;
    this.body.setAttribute("role", "group");
    this.body.setAttribute("aria-labelledby", heading.id);
    this.section.append(header, this.body);
    host.append(this.section);
    language.translate(header);
  }

  shown(): boolean {
    return !this.section.hidden;
  }

  setShown(shown: boolean): void {
    if (shown === this.shown()) return;
    this.section.hidden = !shown;
    this.host.hidden = !this.host.querySelector(".lab-panel:not([hidden])");
    for (const listener of this.listeners) listener(shown);
  }

  onShownChange(listener: (shown: boolean) => void): void {
    this.listeners.push(listener);
  }
}

export class LabPanels {
  private readonly panels = new Map<string, LabPanel>();

  constructor(
    private readonly host: HTMLElement,
    private readonly menus: LabMenus,
  ) {
    host.hidden = true;
    language.onChange(() => language.translate(host));
  }

  // A panel listed in the View menu, with its key when given.
  add(id: string, title: string, key?: string): LabPanel {
    const panel = new LabPanel(id, title, this.host);
    this.panels.set(id, panel);
    const item = this.menus.add("view", {
      text: title,
      key,
      checked: () => panel.shown(),
      action: () => panel.setShown(!panel.shown()),
    });
    item.dataset.panel = id;
    return panel;
  }

  panel(id: string): LabPanel | undefined {
    return this.panels.get(id);
  }
}
