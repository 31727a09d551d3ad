// Puts the page together as one file: the styles, the core's module (WebAssembly inlined), the
// page's texts in both languages, the example pattern files, the page's script and the
// program's icon, each inlined into the page's markup, so that opening it requests nothing.
// Usage: node assemble.mjs --page PAGE.html --module MODULE.js --script PAGE.js --icon ICON.svg
//          --styles A.css… --translations deltapad_ko.ts deltapad_en.ts --texts T.json…
//          --examples E.txt… --out OUT.html [--site DIR --manifest M --worker W.js]
// With --site, DIR receives what a web server serves: the page as index.html, its manifest, its
// icon and its service worker, whose cache is named after the page's contents.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { basename, join } from "node:path";

function parseArguments(argv) {
  const options = {};
  let current = null;
  for (const argument of argv) {
    if (argument.startsWith("--")) {
      current = argument.slice(2);
      options[current] = [];
    } else if (current) {
      options[current].push(argument);
    }
  }
  for (const single of ["page", "module", "script", "icon", "out"]) {
    if (options[single]?.length !== 1) {
      console.error(`assemble.mjs: --${single} needs one file`);
      process.exit(2);
    }
    options[single] = options[single][0];
  }
  return options;
}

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

// Text inside a script element must not close it early.
const scriptSafe = (text) => text.replaceAll("</script", "<\\/script").replaceAll("<!--", "<\\!--");
const scriptText = (path) => scriptSafe(readFileSync(path, "utf8"));

const options = parseArguments(process.argv.slice(2));
const examples = (options.examples ?? []).map((path) => ({ name: basename(path), text: readFileSync(path, "utf8") }));
const data =
  `const deltapadTexts = ${JSON.stringify(pageTexts(options.translations ?? [], options.texts ?? []))};\n` +
  `const deltapadExamples = ${JSON.stringify(examples)};\n`;

const parts = {
  "/* styles */": (options.styles ?? []).map((path) => readFileSync(path, "utf8")).join("\n"),
  "/* module */": scriptText(options.module),
  "/* page */": scriptSafe(data) + scriptText(options.script),
  '<link rel="icon" href="icon">': `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(readFileSync(options.icon, "utf8"))}">`,
};
let page = readFileSync(options.page, "utf8");
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${options.page} has no ${marker}`);
  page = page.replace(marker, () => text);
}
writeFileSync(options.out, page);

if (options.site?.length === 1) {
  const site = options.site[0];
  mkdirSync(site, { recursive: true });
  const version = createHash("sha256").update(page).digest("hex").slice(0, 16);
  writeFileSync(join(site, "index.html"), page);
  writeFileSync(join(site, "icon.svg"), readFileSync(options.icon));
  writeFileSync(join(site, "manifest.webmanifest"), readFileSync(options.manifest[0]));
  const worker = readFileSync(options.worker[0], "utf8");
  if (!worker.includes("/* version */")) throw new Error(`${options.worker[0]} has no /* version */`);
  writeFileSync(join(site, "service-worker.js"), worker.replace("/* version */", version));
}
