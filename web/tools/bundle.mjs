// Bundles the page's script: src/main.ts and every module it imports, into one script that runs
// inline in the page (from file:// too), with the page's texts in both languages and the example
// pattern files written in where src/common/inlined.ts names them. Types are checked by tsc, not
// here. Usage: node bundle.mjs --entry MAIN.ts --translations deltapad_ko.ts deltapad_en.ts
//          --texts T.json… --examples E.txt… --out PAGE.js
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { build } from "esbuild";
import { parseArguments } from "./arguments.mjs";

const xmlEntities = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };
const decodeXml = (text) =>
  text.replace(/&(amp|lt|gt|quot|apos|#(\d+)|#x([0-9a-fA-F]+));/g, (_, name, decimal, hex) =>
    decimal ? String.fromCodePoint(Number(decimal)) : hex ? String.fromCodePoint(parseInt(hex, 16)) : xmlEntities[name],
  );

// A Qt translation file as source → translation, unfinished and obsolete messages left out.
function readTranslations(path) {
  const table = {};
  const xml = readFileSync(path, "utf8");
  for (const [, body] of xml.matchAll(/<message>([\s\S]*?)<\/message>/g)) {
    const source = body.match(/<source>([\s\S]*?)<\/source>/);
    const translation = body.match(/<translation( type="[^"]*")?>([\s\S]*?)<\/translation>/);
    if (!source || !translation || translation[1]) continue;
    table[decodeXml(source[1])] ??= decodeXml(translation[2]);
  }
  return table;
}

// Korean for the English texts (the desktop's and the page's own), English for the window's
// Korean captions.
function pageTexts(translationPaths, textPaths) {
  const texts = { ko: {}, en: {} };
  for (const path of translationPaths) {
    const language = readFileSync(path, "utf8").match(/<TS [^>]*\slanguage="(\w\w)/)[1];
    Object.assign(texts[language], readTranslations(path));
  }
  for (const path of textPaths) Object.assign(texts.ko, JSON.parse(readFileSync(path, "utf8")));
  return texts;
}

const options = parseArguments("bundle.mjs", process.argv.slice(2), ["entry", "out"]);
const examples = (options.examples ?? []).map((path) => ({ name: basename(path), text: readFileSync(path, "utf8") }));
await build({
  entryPoints: [options.entry],
  outfile: options.out,
  bundle: true,
  format: "iife",
  target: "es2022",
  // Korean as it is, not as \u escapes three times its size.
  charset: "utf8",
  legalComments: "none",
  define: {
    DELTAPAD_TEXTS: JSON.stringify(pageTexts(options.translations ?? [], options.texts ?? [])),
    DELTAPAD_EXAMPLES: JSON.stringify(examples),
  },
  logLevel: "warning",
});
