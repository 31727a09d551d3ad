// The page's language: Korean unless English has been chosen in the page, remembered by the
// browser. The texts are the desktop's: its translations (written into the script by the build)
// give Korean for the lab's English texts and English for the window's Korean captions; the
// page's own texts have their Korean in web/page/texts/.

import type { Caption } from "./core_module";
import { pageTexts } from "./inlined";

type LanguageCode = "ko" | "en";

class PageLanguage {
  private static readonly storageKey = "deltapad.language";
  private code: LanguageCode = "ko";
  private readonly listeners: (() => void)[] = [];
  // English texts asked for in Korean that have no translation; a test keeps this empty.
  readonly untranslated = new Set<string>();

  constructor() {
    try {
      if (localStorage.getItem(PageLanguage.storageKey) === "en") this.code = "en";
    } catch {
      // Storage may be refused (a privacy setting): the page starts in Korean.
    }
  }

  current(): LanguageCode {
    return this.code;
  }

  choose(code: LanguageCode): void {
    if (code === this.code) return;
    this.code = code;
    try {
      localStorage.setItem(PageLanguage.storageKey, code);
    } catch {
      // Not remembered, but shown for as long as the page is open.
    }
    for (const listener of this.listeners) listener();
  }

  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  // A lab text written in English, shown in the page's language; %1, %2, … take the arguments.
  text(source: string, ...args: (string | number)[]): string {
    let shown = source;
    if (this.code === "ko") {
      const korean = pageTexts.ko[source];
      if (korean === undefined) this.untranslated.add(source);
      else shown = korean;
    }
    return withArguments(withoutMnemonic(shown), args);
  }

  // One of the window's Korean captions, shown in the page's language.
  caption(korean: string): string {
    return this.code === "en" ? (pageTexts.en[korean] ?? korean) : korean;
  }

  // Texts of the markup: data-text (the content), data-label (aria-label) and data-tip (title)
  // hold English sources, with data-args for their %1, %2, … (comma-separated), data-caption a
  // Korean caption of the window.
  translate(root: ParentNode): void {
    for (const element of root.querySelectorAll<HTMLElement>("[data-text]")) {
      element.textContent = this.text(element.dataset.text ?? "");
    }
    for (const element of root.querySelectorAll<HTMLElement>("[data-caption]")) {
      element.textContent = this.caption(element.dataset.caption ?? "");
    }
    for (const element of root.querySelectorAll<HTMLElement>("[data-label]")) {
      const args = element.dataset.args?.split(",") ?? [];
      element.setAttribute("aria-label", this.text(element.dataset.label ?? "", ...args));
    }
    for (const element of root.querySelectorAll<HTMLElement>("[data-tip]")) {
      element.title = this.text(element.dataset.tip ?? "");
    }
  }
}

// The desktop's menu texts carry keyboard mnemonics ("&Pause", "일시 정지(&P)") that a page has no
// use for.
function withoutMnemonic(text: string): string {
  return text.replace(/\(&\w\)/, "").replace(/&(&?)/g, "$1");
}

function withArguments(text: string, args: (string | number)[]): string {
  return text.replace(/%L?(\d+)/g, (whole, index: string) => {
    const value = args[Number(index) - 1];
    return value === undefined ? whole : String(value);
  });
}

export const language = new PageLanguage();

// The page's text for an English source, as Qt's tr() on the desktop.
export function tr(source: string, ...args: (string | number)[]): string {
  return language.text(source, ...args);
}

// Captions the core decided, one after another in the page's language, as the desktop's
// CaptionText.
export function captionText(captions: Caption[]): string {
  return captions.map(({ key, args, translated }) => (translated ? tr(key, ...args) : key)).join("");
}
