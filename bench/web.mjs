// The browser edition's figures, each with its limit: rows per second of a full-speed run in
// headless Chromium against deltapad-trace on the same machine, the default run from click to
// end, the page's size, and the time from opening the file to its first frame.
// Run by scripts/bench-web after building; not a test. Usage: node bench/web.mjs [repeats]
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage, pagePath, root, typeInto } from "../tests/web/browser.mjs";

const repeats = Number(process.argv[2] ?? 5);
const tracePath = `${root}build/tools/deltapad-trace`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from pressing "학습 하기" to the run's end, timed inside the page.
async function runMilliseconds(page, epochs, rate) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        let start = 0;
        document.addEventListener("deltapad:runend", () => resolve(performance.now() - start), { once: true });
        start = performance.now();
        document.getElementById("Button1").click();
      }),
  );
}

function traceMilliseconds(epochs, rate) {
  const start = process.hrtime.bigint();
  execFileSync(tracePath, ["--epochs", epochs, "--rate", rate], { stdio: ["ignore", "ignore", "inherit"] });
  return Number(process.hrtime.bigint() - start) / 1e6;
}

async function openingMilliseconds(browser) {
  const page = await openPage(browser);
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
    ready: performance.getEntriesByName("deltapad-ready")[0]?.startTime ?? NaN,
  }));
  await page.close();
  return times;
}

const browser = await launchBrowser();
const page = await openPage(browser);
const longRows = 100000 * 12;
const pageRates = [];
const traceRates = [];
const defaultRuns = [];
const openings = [];
for (let i = 0; i < repeats; ++i) {
  pageRates.push(longRows / ((await runMilliseconds(page, "100000", "0.05")) / 1000));
  traceRates.push(longRows / (traceMilliseconds("100000", "0.05") / 1000));
  defaultRuns.push(await runMilliseconds(page, "100", "0.25"));
  openings.push(await openingMilliseconds(browser));
}
await browser.close();

const html = readFileSync(pagePath);
const pageRate = median(pageRates);
const traceRate = median(traceRates);
const figures = [
  ["page rows/s, 100000 epochs at 0.05", pageRate, `>= ${(traceRate / 2).toFixed(0)}`, pageRate >= traceRate / 2],
  ["deltapad-trace rows/s, the same run", traceRate, "-", true],
  ["default run, click to end (ms)", median(defaultRuns), "< 50", median(defaultRuns) < 50],
  ["deltapad.html bytes", html.length, "< 1048576", html.length < 1048576],
  ["deltapad.html gzipped bytes", gzipSync(html, { level: 9 }).length, "< 409600", gzipSync(html, { level: 9 }).length < 409600],
  ["opening to first frame (ms)", median(openings.map((o) => o.paint)), "< 1000", median(openings.map((o) => o.paint)) < 1000],
  ["opening to ready (ms)", median(openings.map((o) => o.ready)), "< 1000", median(openings.map((o) => o.ready)) < 1000],
];
console.log(`median of ${repeats} runs each`);
console.log("figure".padEnd(40), "measured".padStart(14), "limit".padStart(14), "");
for (const [name, value, limit, ok] of figures) {
  console.log(name.padEnd(40), value.toFixed(value < 1000 ? 1 : 0).padStart(14), limit.padStart(14), ok ? "ok" : "MISSED");
}
process.exitCode = figures.every(([, , , ok]) => ok) ? 0 : 1;
