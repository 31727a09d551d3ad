// The pad by mouse, keyboard and touch, and the recognition test against the trained weights.
import { test } from "node:test";
import assert from "node:assert/strict";
import { trainAndWait, typeInto, usePage } from "./browser.mjs";
import { referenceRun } from "./reference_run.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened), { viewport: { width: 796, height: 532, hasTouch: true } });

const pad = () => page.$$eval("#Pad button", (buttons) => buttons.map((b) => b.textContent + (b.getAttribute("aria-pressed") === "true" ? "+" : "-")));

test("a click, a tap or Space flips one pixel, and flips it back", async () => {
  await page.click("#SpeedButton7");
  await page.tap("#SpeedButton19");
  await page.focus("#SpeedButton1");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Space");
  const lit = await pad();
  assert.deepEqual(
    lit.map((text, k) => (text === "1+" ? k : -1)).filter((k) => k >= 0),
    [6, 11, 18],
  );
  assert.ok(lit.every((text) => text === "1+" || text === "0-"));
  await page.click("#SpeedButton7");
  await page.tap("#SpeedButton19");
  await page.focus("#SpeedButton12");
  await page.keyboard.press("Enter");
  assert.deepEqual(await pad(), new Array(25).fill("0-"));
});

test("the pad is one stop of the tab order, at the pixel last moved to", async () => {
  await page.focus("#SpeedButton1");
  await page.keyboard.press("End");
  await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await page.evaluate(() => document.activeElement.id), "SpeedButton5");
});

test("Ctrl+End and Ctrl+Home go to the pad's last and first pixel, End and Home to the row's", async () => {
  const focusedAfter = async (key, control) => {
    if (control) await page.keyboard.down("Control");
    await page.keyboard.press(key);
    if (control) await page.keyboard.up("Control");
    return page.evaluate(() => document.activeElement.id);
  };
  await page.focus("#SpeedButton13");
  assert.equal(await focusedAfter("End", true), "SpeedButton25");
  assert.equal(await focusedAfter("Home", false), "SpeedButton21");
  assert.equal(await focusedAfter("Home", true), "SpeedButton1");
});


test("the test shows the weighted sum of the drawn pixels with the trained weights", async () => {
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  const weights = referenceRun(100, 0.05);
  // The reference agrees with the desktop's last row to the 15 digits the row shows.
  const lastRow = traceRows("100", "0.05").at(-2);
  assert.deepEqual(lastRow.slice(4).map(Number), weights.map((w) => Number(w.toPrecision(15))));

  const digitOne = [2, 6, 7, 12, 17, 21, 22, 23];
  const cases = [
    { lit: [], expected: 0 },
    { lit: [12], expected: weights[12] },
    { lit: digitOne, expected: digitOne.reduce((sum, k) => sum + weights[k], 0) },
    { lit: Array.from({ length: 25 }, (_, k) => k), expected: weights.reduce((sum, w) => sum + w, 0) },
  ];
  for (const { lit, expected } of cases) {
    await page.$$eval("#Pad button", (buttons, on) => buttons.forEach((b, k) => {
      if ((b.textContent === "1") !== on.includes(k)) b.click();
    }), lit);
    await page.click("#Button2");
    const shown = await page.$eval("#Label6", (l) => l.textContent);
    // The sum added in pixel order, as the window adds it, shown to 15 significant digits.
    assert.equal(Number(shown), Number(expected.toPrecision(15)), `pixels ${lit}`);
    assert.equal(await page.$eval("#Label3", (l) => l.textContent), "미실시");
  }
});

test("a run of 0 epochs leaves all-zero weights, so every test shows 0", async () => {
  await typeInto(page, "#Edit1", "0");
  await trainAndWait(page);
  await page.click("#Button2");
  assert.equal(await page.$eval("#Label6", (l) => l.textContent), "0");
});

test("the page answers while a long run goes on", async () => {
  await typeInto(page, "#Edit1", "178956970");
  await typeInto(page, "#Edit2", "0.05");
  await page.click("#Button1");
  const before = await page.$eval("#SpeedButton25", (b) => b.textContent);
  await page.click("#SpeedButton25");
  await typeInto(page, "#Edit1", "12");
  assert.notEqual(await page.$eval("#SpeedButton25", (b) => b.textContent), before);
  assert.equal(await page.$eval("#Edit1", (e) => e.value), "12");
  assert.equal(await page.evaluate(() => window.deltapad.running()), true);
  assert.equal(await page.$eval("#Button2", (b) => b.disabled), true);
});
