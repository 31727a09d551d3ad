// The Learning rate panel: its figures are the desktop's analysis (deltapad-trace --analyse),
// its sweep's points the TSS of the desktop's runs, computed only while the panel is shown, and
// always of the set in use.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertNoViolation, pressLabKey, root, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

const tracePath = process.env.DELTAPAD_TRACE ?? `${root}build/tools/deltapad-trace`;

const sweepCount = 241;

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

function analyse(rate, patternFile) {
  const args = ["--analyse", "--rate", rate, ...(patternFile ? ["--patterns", patternFile] : [])];
  return execFileSync(tracePath, args, { encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } });
}

async function showPanel(shown) {
  if ((await page.$eval("#LearningRatePanel", (panel) => !panel.hidden)) !== shown) await pressLabKey(page, "R");
}

// Types the rate and the epochs and waits for the whole sweep of them.
async function sweep(rate, epochs) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await page.waitForFunction((count) => window.deltapadPanels.sweepTss().length === count, { timeout: 120_000 }, sweepCount);
}

test("the figures are deltapad-trace's analysis, and the panel writes its numbers", async () => {
  await showPanel(true);
  for (const rate of ["0.25", "0.05"]) {
    await sweep(rate, "100");
    const expected = analyse(rate);
    assert.equal(await page.evaluate(() => window.deltapadPanels.rateReport()), expected, rate);
    const figures = Object.fromEntries(expected.trim().split("\n").map((line) => line.split(": ")));
    const shown = await page.$eval("#LearningRatePanel .rate-figures", (box) => box.textContent);
    for (const key of ["critical rate", "fastest rate", "contraction at fastest rate", "contraction at rate", "per-pattern bound", "batch bound"]) {
      assert.ok(shown.includes(figures[key]), `${rate}: ${key} ${figures[key]} in ${shown}`);
    }
  }
});

test("at rate 0 the panel says the run stays at the TSS before learning", async () => {
  await showPanel(true);
  await typeInto(page, "#Edit2", "0");
  await page.waitForFunction(() => document.querySelector("#LearningRatePanel .rate-figures").textContent.includes("칸의 학습률(0)"));
  const shown = await page.$eval("#LearningRatePanel .rate-figures", (box) => box.textContent);
  assert.ok(shown.includes("자리 잡지도 발산하지도 않고, TSS는 처음 값 38500에 머뭅니다."), shown);
  assert.ok(!shown.includes("발산합니다"), shown);
});

test("a sweep point is the TSS of the desktop's run at that rate", async () => {
  await showPanel(true);
  await sweep("0.05", "100");
  const tss = await page.evaluate(() => window.deltapadPanels.sweepTss());
  assert.equal(tss.length, sweepCount);
  // Points 80 and 160 are the rates 0.01 and 0.1 exactly; the trace's TSS row is the TSS cut
  // to a whole number.
  for (const [index, rate] of [[80, "0.01"], [160, "0.1"]]) {
    const rows = traceRows(100, rate);
    const lastTss = rows.at(-1);
    assert.equal(lastTss[0], "TSS Value");
    assert.equal(String(Math.trunc(tss[index])), lastTss[1], rate);
  }
});

test("the plot's point picked by key gives its rate and TSS in text", async () => {
  await showPanel(true);
  await sweep("0.05", "100");
  await page.focus("#LearningRatePanel [role='slider']");
  const valueText = () => page.$eval("#LearningRatePanel [role='slider']", (slider) => slider.getAttribute("aria-valuetext"));
  await page.keyboard.press("Home");
  assert.match(await valueText(), /^학습률 0\.001: TSS [\d.]+$/);
  for (let k = 0; k < 80; ++k) await page.keyboard.press("ArrowRight");
  const tss = await page.evaluate(() => window.deltapadPanels.sweepTss()[80]);
  const text = await valueText();
  assert.ok(text.startsWith("학습률 0.01: TSS "), text);
  assert.equal(Number(text.split("TSS ")[1]), tss);
  await page.keyboard.press("End");
  assert.match(await valueText(), /^학습률 1: TSS .*\(발산\)$/);
  assert.match(await page.$eval("#RateSweepDescription", (p) => p.textContent), /^0\.001부터 1까지 학습률 241개.*; 선택: 학습률 1: TSS INF \(발산\)\.$/);
});

test("a hidden panel computes nothing and catches up when shown; new inputs start over", async () => {
  await showPanel(true);
  await sweep("0.05", "100");
  // The rate changes and the panel closes before the first slice of the new sweep runs.
  await page.evaluate(() => {
    const box = document.getElementById("Edit2");
    box.value = "0.1";
    box.dispatchEvent(new Event("input"));
    document.querySelector("#LearningRatePanel .panel-close").click();
  });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.equal(await page.evaluate(() => window.deltapadPanels.sweepTss().length), 0);
  await showPanel(true);
  await page.waitForFunction((count) => window.deltapadPanels.sweepTss().length === count, { timeout: 120_000 }, sweepCount);
  assert.equal(await page.evaluate(() => window.deltapadPanels.rateReport()), analyse("0.1"));
  // Text that is no number leaves the figures as they were.
  await typeInto(page, "#Edit2", "0.1x");
  assert.equal(await page.evaluate(() => window.deltapadPanels.rateReport()), analyse("0.1"));
});

test("no axe violation with the panel open, in Korean and in English", async () => {
  await showPanel(true);
  await sweep("0.05", "100");
  await assertNoViolation(page, "Korean");
  const texts = await page.$eval("#LearningRatePanel", (panel) => panel.textContent);
  assert.doesNotMatch(texts.replace(/TSS|1E\d+|X⁺t|λmax\(XᵀX\)|max‖x‖²/g, ""), /[A-Za-z]/);
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);
  await page.evaluate(() => localStorage.setItem("deltapad.language", "en"));
  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  await showPanel(true);
  await page.waitForFunction((count) => window.deltapadPanels.sweepTss().length === count, { timeout: 120_000 }, sweepCount);
  await assertNoViolation(page, "English");
  const english = await page.$eval("#LearningRatePanel", (panel) => panel.textContent);
  assert.doesNotMatch(english, /[\uac00-\ud7a3]/);
  assert.match(english, /Critical rate 0\.170974328643339/);
});

// A hundred patterns, each the bits of its number over the pad: at 1000 epochs a sweep of many
// slices, so that the next set comes while it is under way.
function hundredPatterns() {
  let text = "";
  for (let k = 0; k < 100; ++k) {
    text += `target ${k % 10}\n`;
    for (let row = 0; row < 5; ++row) {
      text += `${[0, 1, 2, 3, 4].map((col) => (k >> ((row * 5 + col) % 7)) & 1).join("")}\n`;
    }
  }
  return text;
}

// The look-alikes example comes in while the sweep of a hundred patterns is under way, the rate
// box holding text that is no number or a number: the figures and every point are the new set's.
for (const rateText of ["abc", "0.05"]) {
  test(`a new set brings its own figures and whole sweep, the rate box holding ${rateText}`, async () => {
    const folder = mkdtempSync(join(tmpdir(), "deltapad-rate-"));
    try {
      const file = join(folder, "hundred.txt");
      writeFileSync(file, hundredPatterns());
      await showPanel(true);
      await page.evaluate(() => {
        window.setChanged = new Promise((resolve) => document.addEventListener("deltapad:set", resolve, { once: true }));
      });
      await (await page.$("#PatternFileInput")).uploadFile(file);
      await page.evaluate(() => window.setChanged);
      await typeInto(page, "#Edit2", "0.05");
      await typeInto(page, "#Edit1", "1000");
      const pointsBefore = await page.evaluate(async (text) => {
        const sweepTss = () => window.deltapadPanels.sweepTss();
        await new Promise((resolve) => {
          const wait = () => (sweepTss().length > 0 ? resolve() : setTimeout(wait, 0));
          wait();
        });
        const points = sweepTss().length;
        const box = document.getElementById("Edit2");
        box.value = text;
        box.dispatchEvent(new Event("input"));
        [...document.querySelectorAll("#FileMenu [role='menuitem']")].find((item) => /닮은꼴|Look-alikes/.test(item.textContent)).click();
        return points;
      }, rateText);
      assert.ok(pointsBefore < sweepCount, `${pointsBefore} points before the new set`);
      await page.waitForFunction((count) => window.deltapadPanels.sweepTss().length === count, { timeout: 120_000 }, sweepCount);
      assert.equal(await page.evaluate(() => window.deltapadPanels.rateReport()), analyse("0.05", join(root, "examples", "look-alikes.txt")));
      const sweepOfNewSet = await page.evaluate(() => window.deltapadPanels.sweepTss());
      // The same sweep again from its start: the epoch box typed anew goes through other counts.
      await typeInto(page, "#Edit1", "1000");
      await page.waitForFunction((count) => window.deltapadPanels.sweepTss().length === count, { timeout: 120_000 }, sweepCount);
      assert.deepEqual(sweepOfNewSet, await page.evaluate(() => window.deltapadPanels.sweepTss()));
    } finally {
      rmSync(folder, { recursive: true, force: true });
      await typeInto(page, "#Edit2", "0.05");
    }
  });
}
