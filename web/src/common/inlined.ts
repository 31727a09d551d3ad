// What the build writes into the script (web/tools/bundle.mjs puts each in place of its name):
// the page's texts in both languages, from the desktop's translations and web/page/texts/, and
// the example pattern files of examples/.
declare const DELTAPAD_TEXTS: { ko: Record<string, string>; en: Record<string, string> };
declare const DELTAPAD_EXAMPLES: { name: string; text: string }[];

export const pageTexts = DELTAPAD_TEXTS;
export const examplePatternFiles = DELTAPAD_EXAMPLES;
