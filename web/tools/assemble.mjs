// Puts the page together as one file: the styles, the core's module (WebAssembly inlined), the
// page's script and the program's icon, each inlined into the page's markup, so that opening it
// requests nothing.
// Usage: node assemble.mjs PAGE.html STYLE.css MODULE.js PAGE.js ICON.svg OUT.html
import { readFileSync, writeFileSync } from "node:fs";

const [pagePath, stylePath, modulePath, scriptPath, iconPath, outPath] = process.argv.slice(2);
if (!outPath) {
  console.error("usage: node assemble.mjs PAGE.html STYLE.css MODULE.js PAGE.js ICON.svg OUT.html");
  process.exit(2);
}

// Text inside a script element must not close it early.
const scriptText = (path) => readFileSync(path, "utf8").replaceAll("</script", "<\\/script");

const parts = {
  "/* style */": readFileSync(stylePath, "utf8"),
  "/* module */": scriptText(modulePath),
  "/* page */": scriptText(scriptPath),
  '<link rel="icon" href="icon">': `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(readFileSync(iconPath, "utf8"))}">`,
};
let page = readFileSync(pagePath, "utf8");
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${pagePath} has no ${marker}`);
  page = page.replace(marker, () => text);
}
writeFileSync(outPath, page);
