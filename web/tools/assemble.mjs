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
import { parseArguments } from "./arguments.mjs";

// Text inside a script element must not close it early.
const scriptSafe = (text) => text.replaceAll("</script", "<\\/script").replaceAll("<!--", "<\\!--");
const scriptText = (path) => scriptSafe(readFileSync(path, "utf8"));

const options = parseArguments("assemble.mjs", process.argv.slice(2), ["page", "module", "script", "icon", "out"]);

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
