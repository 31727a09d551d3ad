// Puts the page together as one file: the styles, the core's module (WebAssembly inlined), the
// page's script (bundle.mjs: with its texts and example pattern files) and the program's icon,
// each inlined into the page's markup, so that opening it requests nothing.
// Usage: node assemble.mjs --page PAGE.html --module MODULE.js --script PAGE.js --icon ICON.svg
//          --styles A.css… --out OUT.html [--site DIR --manifest M --worker W.js]
// With --site, DIR receives what a web server serves: the page as index.html, its manifest, its
// icon and its service worker, whose cache is named after the page's contents.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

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

// Text inside a script element must not close it early.
const scriptSafe = (text) => text.replaceAll("</script", "<\\/script").replaceAll("<!--", "<\\!--");
const scriptText = (path) => scriptSafe(readFileSync(path, "utf8"));

const options = parseArguments(process.argv.slice(2));

const parts = {
  "/* styles */": (options.styles ?? []).map((path) => readFileSync(path, "utf8")).join("\n"),
  "/* module */": scriptText(options.module),
  "/* page */": scriptText(options.script),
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
