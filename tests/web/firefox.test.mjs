// The page in Firefox as well: it opens from file://, runs the desktop's rows, tests a drawing and
// shows the conversion's message.
import { test } from "node:test";
import assert from "node:assert/strict";
import { gridRows, launchFirefox, trainAndWait, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened), { launch: launchFirefox });

test("in Firefox the page starts as the window starts", async () => {
  const state = await page.evaluate(() => ({
    disabled: document.getElementById("Button2").disabled,
    Label6: document.getElementById("Label6").textContent,
    header: window.deltapad.cellTexts(0).slice(0, 5),
  }));
  assert.deepEqual(state, { disabled: true, Label6: "Label6", header: ["Ep", "Pat", "Output", "Error", ""] });
  assert.deepEqual(page.errors, []);
});

test("in Firefox a run fills the grid with the desktop's rows and the test writes its number", async () => {
  await typeInto(page, "#Edit1", "30");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  assert.deepEqual(await gridRows(page), traceRows("30", "0.05"));
  await page.click("#SpeedButton13");
  await page.click("#Button2");
  assert.match(await page.$eval("#Label6", (l) => l.textContent), /^-?\d+\.\d+$/);

  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  assert.equal(await page.$eval("#MessageBoxText", (p) => p.textContent), "'abc' is not a valid floating point value");
});
