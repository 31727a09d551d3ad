// Puts the page together as one file: the styles, the core's module (WebAssembly inlined) and the
// page's script, each inlined into the page's markup.
// Usage: node assemble.mjs PAGE.html STYLE.css MODULE.js PAGE.js OUT.html
import { readFileSync, writeFileSync } from "node:fs";

const [pagePath, stylePath, modulePath, scriptPath, outPath] = process.argv.slice(2);
if (!outPath) {
  console.error("usage: node assemble.mjs PAGE.html STYLE.css MODULE.js PAGE.js OUT.html");
  process.exit(2);
}

// Text inside a script element must not close it early.
const scriptText = (path) => readFileSync(path, "utf8").replaceAll("</script", "<\\/script");

const parts = {
  "/* style */": readFileSync(stylePath, "utf8"),
  "/* module */": scriptText(modulePath),
  "/* page */": scriptText(scriptPath),
};
let page = readFileSync(pagePath, "utf8");
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${pagePath} has no ${marker}`);
  page = page.replace(marker, () => text);
}
writeFileSync(outPath, page);
