// The browser edition's figures, each with its limit: rows per second of a full-speed run in
// headless Chromium against deltapad-trace on the same machine, the default run from click to
// end, the page's size, the time from opening the file to its first frame, the processor time of
// a paused run and of one at 10 rows/s, the page's memory after a 100000-epoch run, and the
// time and the page's peak memory to save a trace of a million rows as CSV, and the Rate
// slider's redraws per second.
// Run by scripts/bench-web after building; not a test. Usage: node bench/web.mjs [repeats]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, openPage, pagePath, pressLabKey, root, typeInto } from "../tests/web/browser.mjs";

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

// The page's processor time as a share of one core over a few seconds: the thread time of the
// tasks of its renderer's main thread in a trace, which other programs on the machine do not
// stretch as they do the tasks' durations.
async function processorShare(page, seconds) {
  const folder = mkdtempSync(join(tmpdir(), "deltapad-trace-"));
  const path = join(folder, "trace.json");
  await page.tracing.start({ path, categories: ["toplevel"] });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  await page.tracing.stop();
  const events = JSON.parse(readFileSync(path, "utf8")).traceEvents;
  rmSync(folder, { recursive: true, force: true });
  const mainThreads = events.filter((event) => event.name === "thread_name" && event.args.name === "CrRendererMain");
  const microseconds = mainThreads.map((thread) =>
    events
      .filter((event) => event.pid === thread.pid && event.tid === thread.tid && event.ph === "X" && event.name === "ThreadControllerImpl::RunTask")
      .reduce((sum, event) => sum + (event.tdur ?? 0), 0),
  );
  return Math.max(0, ...microseconds) / 1e6 / seconds;
}

// A run paused after its first row, then the same run at 10 rows/s.
async function pacedShares(page) {
  await typeInto(page, "#Edit1", "100");
  await pressLabKey(page, "P");
  await page.click("#Button1");
  await pressLabKey(page, "S");
  const paused = await processorShare(page, 5);
  await page.select("#RunControls select", await page.$eval("#RunControls select", (list) => list.options[9].value));
  await pressLabKey(page, "P");
  const tenRows = await processorShare(page, 5);
  await pressLabKey(page, "T");
  await page.select("#RunControls select", await page.$eval("#RunControls select", (list) => list.options[0].value));
  return { paused, tenRows };
}

// The page's JavaScript heap and the module's memory after a long run, in bytes.
async function memoryAfterLongRun(page) {
  await runMilliseconds(page, "100000", "0.05");
  const session = await page.createCDPSession();
  await session.send("HeapProfiler.collectGarbage");
  const { usedSize } = await session.send("Runtime.getHeapUsage");
  await session.detach();
  return usedSize + (await page.evaluate(() => window.deltapad.memoryBytes()));
}

// The page's JavaScript heap and the module's memory now, in bytes.
async function pageMemory(page, session) {
  const { usedSize } = await session.send("Runtime.getHeapUsage");
  return usedSize + (await page.evaluate(() => window.deltapad.memoryBytes()));
}

// Save trace as CSV… of a run of 83334 epochs (1000008 rows), downloaded: seconds from the key
// to the file's end, and the page's peak memory meanwhile, sampled every 100 ms.
async function csvExport(page) {
  await runMilliseconds(page, "83334", "0.05");
  const folder = mkdtempSync(join(tmpdir(), "deltapad-bench-"));
  const browserSession = await page.browser().target().createCDPSession();
  await browserSession.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
  const session = await page.createCDPSession();
  const done = new Promise((resolve) =>
    browserSession.on("Browser.downloadProgress", (event) => event.state === "completed" && resolve(event.totalBytes)),
  );
  let peak = await pageMemory(page, session);
  let finished = false;
  const sampling = (async () => {
    while (!finished) {
      peak = Math.max(peak, await pageMemory(page, session));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  const start = performance.now();
  await pressLabKey(page, "C");
  const bytes = await done;
  const seconds = (performance.now() - start) / 1000;
  finished = true;
  await sampling;
  await session.detach();
  await browserSession.detach();
  rmSync(folder, { recursive: true, force: true });
  return { seconds, peak, bytes };
}

// The Rate slider dragged to and fro for two seconds over the built-in digits at 100 epochs,
// each move followed by the frame in which the learning curve and the weight map draw its
// preview: moves shown per second, and of them those whose curve had changed when drawn.
async function sliderRedraws(page) {
  await typeInto(page, "#Edit1", "100");
  await pressLabKey(page, "J");
  await page.waitForSelector("#RateSliderMarks .rate-slider-mark");
  const result = await page.evaluate(async () => {
    const slider = document.getElementById("RateSlider");
    const note = () => document.querySelector("#LearningCurve1 .curve-note").firstChild?.nodeValue;
    // Asked for after the views asked for theirs: it runs once they have drawn, in the same frame.
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    let moves = 0;
    let redrawn = 0;
    let position = 0;
    const start = performance.now();
    while (performance.now() - start < 2000) {
      const before = note();
      position = (position + 7) % (Number(slider.max) + 1);
      slider.value = String(position);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      await nextFrame();
      moves += 1;
      if (note() !== before) redrawn += 1;
    }
    return { perSecond: (moves * 1000) / (performance.now() - start), redrawn, moves };
  });
  await pressLabKey(page, "J");
  return result;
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
const shares = await pacedShares(page);
const memory = await memoryAfterLongRun(page);
const csv = await csvExport(page);
const slider = await sliderRedraws(page);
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
  ["paused run, share of a core (%)", shares.paused * 100, "< 1", shares.paused < 0.01],
  ["run at 10 rows/s, share of a core (%)", shares.tenRows * 100, "< 5", shares.tenRows < 0.05],
  ["memory after 100000 epochs (bytes)", memory, "< 67108864", memory < 64 * 1024 * 1024],
  ["CSV of 1000008 rows, key to file (s)", csv.seconds, "< 10", csv.seconds < 10],
  ["CSV of 1000008 rows, page's peak memory (bytes)", csv.peak, "< 134217728", csv.peak < 128 * 1024 * 1024],
  ["CSV of 1000008 rows, file (bytes)", csv.bytes, "-", true],
  ["rate slider redraws/s, 100 epochs", slider.perSecond, ">= 30", slider.perSecond >= 30 && slider.redrawn === slider.moves],
];
console.log(`median of ${repeats} runs each`);
console.log("figure".padEnd(48), "measured".padStart(14), "limit".padStart(14), "");
for (const [name, measured, limit, ok] of figures) {
  // A figure the page did not give (NaN comes back from the page as null) is printed as NaN.
  const value = measured ?? NaN;
  console.log(name.padEnd(48), value.toFixed(value < 1000 ? 1 : 0).padStart(14), limit.padStart(14), ok ? "ok" : "MISSED");
}
process.exitCode = figures.every(([, , , ok]) => ok) ? 0 : 1;
