// The View menu's choice of language: the whole page switches at once, the window's captions
// included, and the browser remembers the choice for the next visit.

import { language } from "../common/language";
import type { LabMenus } from "./lab_menus";

export function setUpLanguage(menus: LabMenus): void {
  const show = () => {
    document.documentElement.lang = language.current();
    language.translate(document);
  };
  for (const [code, name] of [["ko", "Korean"], ["en", "English"]] as const) {
    menus.add("view", {
      text: name,
      checked: () => language.current() === code,
      action: () => language.choose(code),
    });
  }
  language.onChange(show);
  show();
}
