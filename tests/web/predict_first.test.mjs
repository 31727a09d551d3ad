// View > Predict first: Train, Step and the recognition test ask first in a dialog, Cancel does
// nothing, and the Predictions panel sets each answer beside its prediction with the tally.
import { test } from "node:test";
import assert from "node:assert/strict";
import { assertNoViolation, expectRunEnd, pressLabKey, runEnd, typeInto, usePage, within } from "./browser.mjs";

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

const dialogOpen = () => page.$eval("#PredictionDialog", (dialog) => dialog.open);
const entries = () => page.$$eval("#PredictionsPanel .prediction-log li", (items) => items.map((item) => item.innerText));
const tally = () => page.$eval("#PredictionsPanel .prediction-tally", (p) => p.textContent);

async function choosePredictFirst() {
  await page.click("#ViewMenuButton");
  await page.$$eval("#ViewMenu [role='menuitemcheckbox']", (items) =>
    items.find((item) => item.textContent.startsWith(window.deltapad.language.text("&Predict first"))).click(),
  );
}

// Answers the open dialog: the number typed, the verdict chosen, then OK or Cancel.
async function answer({ number = "", verdict = null, ok = true }) {
  await within(page.waitForSelector("#PredictionDialog[open]"), 10, "the question");
  if (verdict) await page.click(`#${verdict}`);
  if (number) await typeInto(page, "#PredictionNumber", number);
  await page.click(`#PredictionDialog button[value='${ok ? "ok" : "cancel"}']`);
}

async function waitForEntries(count) {
  await within(page.waitForFunction((n) => document.querySelectorAll("#PredictionsPanel .prediction-log li").length === n, {}, count), 10, `${count} answers`);
}

test("off at start: nothing asks", async () => {
  await page.evaluate(() => window.deltapad.language.choose("en"));
  await typeInto(page, "#Edit1", "5");
  await typeInto(page, "#Edit2", "0.05");
  await expectRunEnd(page);
  await page.click("#Button1");
  await runEnd(page);
  await page.click("#Button2");
  assert.equal(await dialogOpen(), false);
  assert.equal(await page.$eval("#PredictionsPanel", (panel) => panel.hidden), true);
});

test("Cancel is as if the button had not been pressed", async () => {
  await choosePredictFirst();
  assert.equal(await page.$eval("#PredictionsPanel", (panel) => panel.hidden), false);
  const result = await page.$eval("#Label6", (label) => label.textContent);
  const rows = await page.evaluate(() => window.deltapad.rowCount());
  for (const press of [() => page.click("#Button1"), () => pressLabKey(page, "S"), () => page.click("#Button2")]) {
    await press();
    await answer({ ok: false });
  }
  assert.equal(await page.evaluate(() => window.deltapad.running()), false);
  assert.equal(await page.evaluate(() => window.deltapad.rowCount()), rows);
  assert.equal(await page.$eval("#Label6", (label) => label.textContent), result);
  assert.deepEqual(await entries(), []);
  assert.equal(await tally(), "0 of 0 predictions right");
});

// From all-zero weights the unit answers 0 for the first patterns, whose target 0 leaves them so.
test("a step predicted right or wrong is answered and explained", async () => {
  const cases = [
    { number: "3", verdict: "Right (within 5).", tally: "1 of 1 predictions right" },
    { number: "-7.5", verdict: "Not right (more than 5 off).", tally: "1 of 2 predictions right" },
  ];
  for (const [k, c] of cases.entries()) {
    await pressLabKey(page, "S");
    await answer({ number: c.number });
    await waitForEntries(k + 1);
    const entry = (await entries())[k];
    assert.match(entry, new RegExp(`What will the unit answer for epoch 0, pattern ${k} \\(target ${10 * k}\\)\\?`));
    assert.ok(entry.includes(`You predicted ${c.number}; the unit answered 0 (error `), entry);
    assert.ok(entry.trim().endsWith(c.verdict), entry);
    assert.equal(await tally(), c.tally);
  }
  assert.equal(await page.$eval("#ExplainStepPanel", (panel) => panel.hidden), false, "the step's row explained");
  // Stopped, and no longer held, for the next run.
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
});

// 0.25 lies above the digits' critical rate: the run grows, its TSS far from 1.
test("a run's verdict and the test's gap are answered", async () => {
  await typeInto(page, "#Edit2", "0.25");
  await expectRunEnd(page);
  await page.click("#Button1");
  await answer({ verdict: "PredictionGrows", number: "1" });
  await runEnd(page);
  await waitForEntries(3);
  const run = (await entries())[2];
  assert.ok(run.includes("Will the rate 0.25 settle or grow without bound?"), run);
  assert.ok(run.includes("You predicted that the rate 0.25 grows without bound. It grows without bound: this set's critical rate is 0.171. Right. You guessed the TSS 1;"), run);
  assert.ok(run.trim().endsWith("Not right (more than 10% off)."), run);
  assert.equal(await tally(), "2 of 4 predictions right");

  await page.click("#Button2");
  await answer({ number: "2" });
  await waitForEntries(4);
  const tested = (await entries())[3];
  assert.ok(tested.includes("What will the unit answer for your drawing?"), tested);
  assert.ok(tested.trim().endsWith("You predicted 2 for your drawing; the unit answered 0 (gap 2). Right (within 5)."), tested);
  assert.equal(await tally(), "3 of 5 predictions right");
});

test("in Korean every text is translated, and the dialog and panel pass axe", async () => {
  await page.evaluate(() => window.deltapad.language.choose("ko"));
  assert.equal(await tally(), "예측 5개 중 3개 맞음");
  await page.click("#Button1");
  await within(page.waitForSelector("#PredictionDialog[open]"), 10, "the question");
  await assertNoViolation(page, "the run's question");
  await answer({ ok: false });
  await assertNoViolation(page, "the Predictions panel");
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);
});
