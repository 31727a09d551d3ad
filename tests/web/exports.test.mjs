// The exports of the page against the desktop's: Save trace as CSV… byte for byte as
// `deltapad-trace --csv` for the same run (for a stopped run or an epoch count whose rows wrap,
// the rows the desktop's grid holds), written in parts to a file the user picks or downloaded,
// cancellable, with nothing of the page acting behind its dialog, and ending with a message when
// it cannot be written; Save run summary… as the desktop's JSON document, its numbers checked
// against the documented example and against `deltapad-trace` where that prints them.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expectRunEnd, pressLabKey, root, runEnd, trainAndWait, typeInto, usePage, within } from "./browser.mjs";
import { ringAndBar } from "./pattern_fixtures.mjs";

const tracePath = process.env.DELTAPAD_TRACE ?? `${root}build/tools/deltapad-trace`;
const folder = mkdtempSync(join(tmpdir(), "deltapad-exports-"));
after(() => rmSync(folder, { recursive: true, force: true }));

let page;
let session;
usePage((opened) => (page = opened));

// Downloads go to the folder; the page writes through the download, not a file picker.
async function useDownloads() {
  if (session) return;
  session = await page.browser().target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
}

function reference(args) {
  return execFileSync(tracePath, args, { env: { ...process.env, LC_ALL: "C.UTF-8" }, maxBuffer: 1 << 30 });
}

function writeFile(name, text) {
  const path = join(folder, name);
  writeFileSync(path, text);
  return path;
}

// The file's bytes once the download that pressing Alt+Shift+key starts has completed.
async function download(key) {
  await useDownloads();
  const done = new Promise((resolve) => {
    let name;
    const begin = (event) => (name = event.suggestedFilename);
    const progress = (event) => {
      if (event.state !== "completed") return;
      session.off("Browser.downloadWillBegin", begin);
      session.off("Browser.downloadProgress", progress);
      resolve(name);
    };
    session.on("Browser.downloadWillBegin", begin);
    session.on("Browser.downloadProgress", progress);
  });
  await pressLabKey(page, key);
  const name = await within(done, 60, "the download");
  const path = join(folder, name);
  const bytes = readFileSync(path);
  rmSync(path);
  return { name, bytes };
}

async function useSetFile(path) {
  await page.evaluate(() => {
    window.setChanged = new Promise((resolve) => document.addEventListener("deltapad:set", resolve, { once: true }));
  });
  await (await page.$("#PatternFileInput")).uploadFile(path);
  await page.evaluate(() => window.setChanged);
}

// Back to the built-in digits through the pattern editor.
async function useBuiltInDigits() {
  await pressLabKey(page, "D");
  await page.waitForSelector("#PatternEditor[open]");
  await page.click("#PatternEditor [data-action='builtin']");
  await page.click("#PatternEditor [data-action='ok']");
  await page.waitForSelector("#PatternEditor:not([open])");
}

async function run(epochs, rate) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
}

test("the exports wait for a run's end", async () => {
  await page.click("#FileMenuButton");
  const disabled = await page.$$eval("#FileMenu [aria-keyshortcuts]", (items) =>
    Object.fromEntries(items.map((item) => [item.getAttribute("aria-keyshortcuts"), item.getAttribute("aria-disabled")])),
  );
  await page.keyboard.press("Escape");
  assert.equal(disabled["Alt+Shift+C"], "true");
  assert.equal(disabled["Alt+Shift+U"], "true");
});

const csvRuns = [
  { epochs: "30", rate: "0.05" },
  // About 3 MB: several parts.
  { epochs: "1000", rate: "0.05" },
  // Runs on until its numbers leave the range of a double: inf and nan in the cells.
  { epochs: "300", rate: "0.25" },
  { epochs: "40", rate: "0.1", patterns: ringAndBar },
];

for (const { epochs, rate, patterns } of csvRuns) {
  test(`Save trace as CSV… of ${epochs} epochs at ${rate}${patterns ? " on a pattern file" : ""} is deltapad-trace --csv`, async () => {
    const args = ["--csv", "--epochs", epochs, "--rate", rate];
    if (patterns) {
      const file = writeFile("ring.txt", patterns);
      await useSetFile(file);
      args.push("--patterns", file);
    } else {
      await useBuiltInDigits();
    }
    await run(epochs, rate);
    const { name, bytes } = await download("C");
    assert.equal(name, "학습기록.csv");
    assert.ok(bytes.equals(reference(args)), `${bytes.length} bytes`);
  });
}

// Runs held, stepped by epochs and stopped: the CSV holds the rows the desktop's grid holds, the
// rows so far of a run that fits it; where 12 × epochs + 1 rows wrap in 32-bit arithmetic, the
// fewer rows of the wrapped count, or none but the header when it wraps below 1.
const steppedRuns = [
  { epochs: "1000", epochsRun: 3, rows: 36 },
  // 12 × 1073741826 + 1 wraps to 25: a header and 24 rows.
  { epochs: "1073741826", epochsRun: 3, rows: 24 },
  { epochs: "178956971", epochsRun: 2, rows: 0 },
  // 4294967295 epochs: the count wraps to -11.
  { epochs: "-1", epochsRun: 1, rows: 0 },
];

for (const { epochs, epochsRun, rows } of steppedRuns) {
  test(`Save trace as CSV… of ${epochs} epochs stopped after ${epochsRun}: the desktop's ${rows} rows`, async () => {
    await useBuiltInDigits();
    await typeInto(page, "#Edit1", epochs);
    await typeInto(page, "#Edit2", "0.05");
    // Step epoch starts a held run; Stop ends it where it stands.
    for (let k = 0; k < epochsRun; ++k) await pressLabKey(page, "E");
    assert.equal(await page.evaluate(() => window.deltapad.running()), true);
    await expectRunEnd(page);
    await pressLabKey(page, "T");
    await runEnd(page);
    await pressLabKey(page, "P");
    assert.equal(await page.$eval("#RunControls [aria-pressed]", (button) => button.getAttribute("aria-pressed")), "false");
    const { bytes } = await download("C");
    // The rows of a run are the same whatever its epoch limit: those of a run of epochsRun epochs.
    const lines = reference(["--csv", "--epochs", String(epochsRun), "--rate", "0.05"]).toString("latin1").split("\r\n");
    assert.equal(lines.length, 12 * epochsRun + 2);
    assert.equal(bytes.toString("latin1"), `${lines.slice(0, rows + 1).join("\r\n")}\r\n`);
  });
}

// A stand-in for the browser's file picker that keeps what is written, part by part; the first
// write waits for hold to resolve when one is given, or fails when fail is.
async function fakePicker({ hold = false, fail = false } = {}) {
  await page.evaluate((holdFirst, failFirst) => {
    window.written = { parts: [], closed: false, aborted: false };
    let release;
    window.releaseWrite = new Promise((resolve) => (release = resolve));
    window.release = release;
    window.showSaveFilePicker = async (options) => {
      window.written.name = options.suggestedName;
      return {
        createWritable: async () => ({
          write: async (part) => {
            if (failFirst) throw new DOMException("The disk is full", "QuotaExceededError");
            // Kept as text, as the file would hold it; the page writes Blobs.
            window.written.parts.push(part instanceof Blob ? await part.text() : part);
            if (holdFirst && window.written.parts.length === 1) {
              window.firstWrite?.();
              await window.releaseWrite;
            }
          },
          close: async () => (window.written.closed = true),
          abort: async () => (window.written.aborted = true),
        }),
      };
    };
  }, hold, fail);
}

test("where the page may write a file, the trace goes to it in parts of about a megabyte", async () => {
  await useDownloads();
  await useBuiltInDigits();
  await run("1000", "0.05");
  await fakePicker();
  await pressLabKey(page, "C");
  await page.waitForFunction(() => window.written.closed);
  const written = await page.evaluate(() => ({ ...window.written, parts: window.written.parts.map((p) => p.length), text: window.written.parts.join("") }));
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
  assert.equal(written.name, "학습기록.csv");
  assert.equal(written.text, reference(["--csv", "--epochs", "1000", "--rate", "0.05"]).toString("latin1"));
  assert.ok(written.parts.length >= 3, String(written.parts));
  for (const length of written.parts) assert.ok(length < 1.5 * (1 << 20), String(written.parts));
});

// Saves the trace of a 1000-epoch run to a picked file whose first write is held; returns once
// that write has begun, the save's dialog open.
async function startHeldSave() {
  await useBuiltInDigits();
  await run("1000", "0.05");
  await fakePicker({ hold: true });
  await page.evaluate(() => {
    window.firstWritten = new Promise((resolve) => (window.firstWrite = resolve));
  });
  await pressLabKey(page, "C");
  await within(page.evaluate(() => window.firstWritten), 60, "the save's first write");
}

test("Cancel stops the save and leaves nothing written", async () => {
  await startHeldSave();
  assert.equal(await page.$eval("#TraceCsvProgress", (d) => d.open), true);
  await page.click("#TraceCsvCancel");
  await page.evaluate(() => window.release());
  await page.waitForFunction(() => window.written.aborted);
  await page.waitForSelector("#TraceCsvProgress:not([open])");
  assert.equal(await page.evaluate(() => window.written.closed), false);
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
});

test("while the save's dialog is open, the page's keys do nothing behind it, and the save ends whole", async () => {
  await startHeldSave();
  // Step and Step epoch would start a held run, Stop end one, Edit patterns… open its dialog.
  for (const key of ["S", "E", "T", "D", "C"]) await pressLabKey(page, key);
  assert.deepEqual(await page.$$eval("dialog[open]", (open) => open.map((dialog) => dialog.id)), ["TraceCsvProgress"]);
  assert.equal(await page.evaluate(() => window.deltapad.running()), false);
  await page.evaluate(() => window.release());
  await page.waitForFunction(() => window.written.closed || window.written.aborted);
  await page.waitForSelector("#TraceCsvProgress:not([open])");
  const written = await page.evaluate(() => ({ aborted: window.written.aborted, text: window.written.parts.join("") }));
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
  assert.equal(written.aborted, false);
  assert.equal(written.text, reference(["--csv", "--epochs", "1000", "--rate", "0.05"]).toString("latin1"));
  assert.equal(await page.evaluate(() => window.deltapad.running()), false);
  assert.equal(await page.$eval("#MessageBox", (box) => box.open), false);
});

test("a save that cannot be written ends with the desktop's message, not in silence", async () => {
  await useBuiltInDigits();
  await run("1000", "0.05");
  await fakePicker({ fail: true });
  await pressLabKey(page, "C");
  await page.waitForSelector("#MessageBox[open]");
  assert.equal(await page.$eval("#TraceCsvProgress", (dialog) => dialog.open), false);
  assert.equal(await page.$eval("#MessageBoxText", (p) => p.textContent), '학습 기록을 "학습기록.csv"에 저장하지 못했습니다: 입출력 오류');
  assert.deepEqual(await page.evaluate(() => window.written), { parts: [], closed: false, aborted: true, name: "학습기록.csv" });
  await page.keyboard.press("Enter");
  await page.evaluate(() => (window.showSaveFilePicker = undefined));
});

// Numbers as deltapad-trace prints them, to its 15 significant digits.
const digits = (text) => Number(text).toPrecision(15);

function assertSortedKeys(value, where = "") {
  if (Array.isArray(value)) return value.forEach((item, i) => assertSortedKeys(item, `${where}[${i}]`));
  if (value === null || typeof value !== "object") return;
  const keys = Object.keys(value);
  assert.deepEqual(keys, [...keys].sort(), where);
  for (const key of keys) assertSortedKeys(value[key], `${where}.${key}`);
}

// The desktop's layout: sorted keys, four spaces a level, each element on a line of its own.
async function saveSummary() {
  const { name, bytes } = await download("U");
  assert.equal(name, "실행요약.json");
  const text = bytes.toString("utf8");
  const summary = JSON.parse(text);
  assertSortedKeys(summary);
  assert.equal(text, `${JSON.stringify(summary, null, 4)}\n`);
  return summary;
}

async function documentedSummary() {
  await useSetFile(writeFile("ring.txt", ringAndBar));
  await run("4", "0.1");
  const summary = await saveSummary();
  const documented = /```json\n([\s\S]*?)```/.exec(readFileSync(join(root, "docs", "exporter.md"), "utf8"))[1];
  const version = /project\(deltapad VERSION ([0-9.]+)/.exec(readFileSync(join(root, "CMakeLists.txt"), "utf8"))[1];
  return { summary, expected: { ...JSON.parse(documented), version } };
}

test("Save run summary… of the documented run is the documented summary, bit for bit", async () => {
  const { summary, expected } = await documentedSummary();
  assert.deepEqual(summary, expected);
});

const summaryRuns = [
  { epochs: "100", rate: "0.05", end: "limit" },
  { epochs: "300", rate: "0.25", end: "diverged" },
  { epochs: "0", rate: "0.3", end: "limit" },
  // One lit pixel to answer 1 at rate 1: learnt exactly in the first epoch, TSS 0 in the second.
  { epochs: "10", rate: "1", end: "zero TSS", patterns: "target 1\n10000\n00000\n00000\n00000\n00000\n" },
];

for (const { epochs, rate, end, patterns } of summaryRuns) {
  test(`the run summary of ${epochs} epochs at ${rate}: ${end}, its numbers the desktop's`, async () => {
    const setArgs = [];
    if (patterns) {
      const file = writeFile("one.txt", patterns);
      await useSetFile(file);
      setArgs.push("--patterns", file);
    } else {
      await useBuiltInDigits();
    }
    await run(epochs, rate);
    const summary = await saveSummary();
    const rows = reference(["--csv", "--epochs", epochs, "--rate", rate, ...setArgs])
      .toString("latin1")
      .split("\r\n")
      .filter((line) => line !== "")
      .slice(1)
      .map((line) => line.split(","));
    const tssRows = rows.filter((row) => row[1] === "TSS Value");
    assert.equal(summary.end, end);
    assert.equal(summary.rate, rate);
    assert.equal(summary.epochsRun, tssRows.length);
    assert.equal(summary.program, "deltapad");
    if (tssRows.length > 0) {
      const tss = Number(summary.finalTss);
      const shown = Number.isNaN(tss) || tss >= 2 ** 31 ? 2 ** 31 - 1 : Math.trunc(tss);
      assert.equal(String(shown), tssRows.at(-1)[2]);
      const lastPatternRow = rows.at(-2);
      summary.weights.forEach((weight, k) => assert.equal(digits(weight), digits(lastPatternRow[5 + k]), `w${k}`));
    } else {
      assert.equal(summary.finalTss, null);
      assert.deepEqual(summary.weights, new Array(25).fill("0"));
    }

    const analysed = Object.fromEntries(
      reference(["--analyse", "--rate", rate, ...setArgs])
        .toString("utf8")
        .trim()
        .split("\n")
        .map((line) => line.split(": ")),
    );
    const figures = summary.analysis;
    assert.equal(String(figures.patterns), analysed.patterns);
    assert.equal(String(figures.rank), analysed.rank);
    assert.equal(figures.exactFit ? "yes" : "no", analysed["exact fit"]);
    const figuresAsPrinted = {
      criticalRate: analysed["critical rate"],
      fastestRate: analysed["fastest rate"],
      contractionAtFastestRate: analysed["contraction at fastest rate"],
      contractionAtRate: analysed["contraction at rate"],
      perPatternBound: analysed["per-pattern bound"],
      batchBound: analysed["batch bound"],
      limitTss: analysed["limit tss"],
      limitWeights: analysed["limit weights"].split(" "),
    };
    // deltapad-trace prints 15 significant digits; the summary keeps every bit.
    for (const [key, printed] of Object.entries(figuresAsPrinted)) {
      assert.deepEqual([figures[key]].flat().map(digits), [printed].flat().map(digits), key);
    }
  });
}
