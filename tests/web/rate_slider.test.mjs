// The Rate slider panel: its moves preview the desktop's run at its rate in the learning curve
// and the weight map, letting go (or a key's step) writes the rate into the box, and Train trains
// with the box.
import { test } from "node:test";
import assert from "node:assert/strict";
import { assertNoViolation, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

async function showSliderPanel(shown) {
  if ((await page.$eval("#RateSliderPanel", (panel) => !panel.hidden)) !== shown) await pressLabKey(page, "J");
  if (shown) await page.waitForSelector("#RateSliderMarks .rate-slider-mark.critical");
}

// Drags the slider to a position: the input events of a drag, "change" only when let go.
async function dragSlider(position, letGo) {
  await page.evaluate((to, release) => {
    const slider = document.getElementById("RateSlider");
    slider.value = String(to);
    slider.dispatchEvent(new Event("input", { bubbles: true }));
    if (release) slider.dispatchEvent(new Event("change", { bubbles: true }));
  }, position, letGo);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// A TSS as the trace's "TSS Value" row shows it: cut to a whole number, at most 2^31 - 1.
const rowTss = (text) => String(Math.min(Math.trunc(Number(text)), 2147483647));
const curveNote = () => page.$eval("#LearningCurve1 .curve-note", (note) => note.firstChild.nodeValue);
const mapCaption = () => page.$eval("#WeightMap1 .map-caption", (caption) => caption.firstChild.nodeValue);
const mapCellTexts = () => page.$$eval("#WeightMapCells .cell-value", (cells) => cells.map((cell) => cell.textContent));

test("the rate slider previews the desktop's run at its rate, writes the box when let go, and Train trains with the box", async () => {
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.05");
  await showSliderPanel(true);
  const rowsBefore = await page.evaluate(() => window.deltapad.rowCount());
  // Position 200 is the rate 0.1 exactly.
  await dragSlider(200, false);
  const rows = traceRows("100", "0.1");
  const note = await curveNote();
  assert.ok(note.startsWith("미리 보기, 에포크 99: "), note);
  assert.deepEqual(await page.$$eval("#LearningCurve1 .legend-entry", (entries) => entries.map((entry) => entry.getAttribute("aria-label"))),
    ["학습률 0.1 미리 보기, 100 에포크, 기본 숫자"]);
  assert.equal(rowTss(note.split(": ")[1]), rows.at(-1)[1]);
  assert.equal(await mapCaption(), "학습률 0.1 미리 보기, 100 에포크");
  assert.deepEqual(await mapCellTexts(), rows.at(-2).slice(4));
  assert.equal(await page.$eval("#Edit2", (box) => box.value), "0.05", "the box waits for the slider to be let go");
  await dragSlider(230, true);
  assert.ok((await curveNote()).startsWith("미리 보기, 에포크 99: "), await curveNote());
  assert.equal(await mapCaption(), "학습률 0.2 미리 보기, 100 에포크");
  assert.equal(await page.$eval("#Edit2", (box) => box.value), "0.2");
  assert.equal(await page.evaluate(() => window.deltapad.rowCount()), rowsBefore, "the trace grid is not touched");

  await trainAndWait(page);
  const trained = traceRows("100", "0.2");
  const runNote = await curveNote();
  assert.ok(runNote.startsWith("에포크 99: "), runNote);
  assert.equal(rowTss(runNote.split(": ")[1]), trained.at(-1)[1]);
  assert.deepEqual(await mapCellTexts(), trained.at(-2).slice(4));
  assert.equal(await mapCaption(), "학습된 가중치");

  // Closing the panel after another move returns the views to the run.
  await dragSlider(100, true);
  assert.ok((await curveNote()).includes("미리 보기"));
  await showSliderPanel(false);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  assert.ok(!(await curveNote()).includes("미리 보기"), await curveNote());
  assert.equal(await mapCaption(), "학습된 가중치");
  assert.equal(await page.$eval("#Edit2", (box) => box.value), "0.01");
});

test("keys step the rate slider and write the box; it reads as the rate with its verdict and names its marks", async () => {
  await showSliderPanel(true);
  await typeInto(page, "#Edit2", "0.25");
  assert.equal(await page.$eval("#RateSlider", (slider) => slider.getAttribute("aria-valuetext")), "0.25, 끝없이 커짐",
    "the box's rate, not its position's 0.251");
  await typeInto(page, "#Edit2", "0.17");
  await page.focus("#RateSlider");
  const steps = [
    ["ArrowRight", "0.174", "0.174, 끝없이 커짐"],
    ["ArrowLeft", "0.17", "0.17, 자리를 잡음"],
    ["PageDown", "0.135", "0.135, 자리를 잡음"],
    ["PageUp", "0.17", "0.17, 자리를 잡음"],
    ["End", "1", "1, 끝없이 커짐"],
    ["Home", "0.001", "0.001, 자리를 잡음"],
  ];
  for (const [key, box, value] of steps) {
    await page.keyboard.press(key);
    assert.equal(await page.$eval("#Edit2", (edit) => edit.value), box, key);
    assert.equal(await page.$eval("#RateSlider", (slider) => slider.getAttribute("aria-valuetext")), value, key);
  }
  assert.equal(await page.$eval("#RateSliderMarks", (marks) => [...marks.querySelectorAll(".rate-slider-mark")].map((mark) => mark.textContent).join("; ")),
    "가장 빠른 학습률 0.0806; 임계 학습률 0.171");
  await assertNoViolation(page, "rate slider");
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);
  await showSliderPanel(false);
});
