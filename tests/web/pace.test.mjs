// The run's pace: a run started paused, stepped a row and an epoch at a time, stopped, slowed
// down; the rows are the desktop's whatever the pace, and a paused page does no work.
import { test } from "node:test";
import assert from "node:assert/strict";
import { expectRunEnd, pressLabKey, runEnd, shownRows, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened));

const shownRowCount = () => page.evaluate(() => {
  let count = 0;
  while (window.deltapad.cellTexts(count + 1).some((text) => text !== "")) ++count;
  return count;
});

const status = () => page.$$eval("#LabStatus > span", (fields) => fields.map((field) => field.textContent));

test("a run started paused shows rows 1 to 5 on five steps, up to row 12 on an epoch step, and stops", async () => {
  const reference = traceRows(100, 0.05);
  await typeInto(page, "#Edit2", "0.05");
  await pressLabKey(page, "P");
  await page.click("#Button1");
  assert.equal(await shownRowCount(), 0);
  assert.equal((await status())[0], "일시 정지됨");
  for (let step = 1; step <= 5; ++step) {
    await pressLabKey(page, "S");
    assert.equal(await shownRowCount(), step);
  }
  const rows = await page.evaluate(() => [1, 2, 3, 4, 5].map((row) => window.deltapad.cellTexts(row)));
  assert.deepEqual(rows, reference.slice(0, 5));

  await pressLabKey(page, "E");
  assert.equal(await shownRowCount(), 12);
  assert.deepEqual(await page.evaluate(() => window.deltapad.cellTexts(12)), reference[11]);
  assert.deepEqual(await status(), ["일시 정지됨", "에포크 1/100", "12행", "초당 0행", "기본 숫자, 패턴 11개"]);
  // A second epoch step goes on to the next "TSS Value" row.
  await pressLabKey(page, "E");
  assert.equal(await shownRowCount(), 24);
  assert.equal(await page.$eval("#Button2", (button) => button.disabled), true);

  await pressLabKey(page, "T");
  assert.equal(await page.evaluate(() => window.deltapad.running()), false);
  assert.equal(await shownRowCount(), 24);
  assert.deepEqual(await status(), ["중지됨", "에포크 2/100", "24행", "", "기본 숫자, 패턴 11개"]);
  // The test uses the weights of the last pattern row shown: one lit pixel answers its weight.
  await page.click("#SpeedButton8");
  await page.click("#Button2");
  assert.equal(await page.$eval("#Label6", (label) => label.textContent), reference[22][4 + 7]);
  await page.click("#SpeedButton8");
  await pressLabKey(page, "P");
});

test("a step with no run under way starts one held and shows its first row", async () => {
  await typeInto(page, "#Edit2", "0.25");
  await pressLabKey(page, "S");
  assert.equal(await shownRowCount(), 1);
  assert.equal(await page.$eval("#RunControls button[aria-pressed]", (button) => button.getAttribute("aria-pressed")), "true");
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
  assert.equal(await page.$eval("#RunControls button[aria-pressed]", (button) => button.getAttribute("aria-pressed")), "false");
});

test("a paused run does no work: its page runs no script between two readings", async () => {
  await pressLabKey(page, "P");
  await page.click("#Button1");
  await pressLabKey(page, "S");
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const scriptSeconds = async () =>
    (await session.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "ScriptDuration").value;
  const before = await scriptSeconds();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const during = (await scriptSeconds()) - before;
  assert.ok(during < 0.01, `${during} s of script in a second of pause`);
  assert.equal(await shownRowCount(), 1);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
  await session.detach();
});

test("slowed down, the run shows the same rows; the speed list and its keys agree", async () => {
  const reference = traceRows(100, 0.25);
  await pressLabKey(page, "L");
  assert.equal(await page.$eval("#RunControls select", (list) => list.value), "초당 5000행");
  await expectRunEnd(page);
  await page.click("#Button1");
  assert.equal(await page.evaluate(() => window.deltapad.running()), true);
  await runEnd(page);
  assert.deepEqual(await page.evaluate(() => [...Array(1200)].map((_, k) => window.deltapad.cellTexts(k + 1))), reference);
  assert.equal((await status())[0], "끝남");
  await pressLabKey(page, "F");
  assert.equal(await page.$eval("#RunControls select", (list) => list.selectedIndex), 0);
  assert.equal(await page.$eval("#RunControls button:last-of-type", (button) => button.disabled), true);
});

test("the Run menu works by keyboard: open, move, choose", async () => {
  await pressLabKey(page, "P");
  await page.click("#Button1");
  await page.focus("#RunMenuButton");
  await page.keyboard.press("Enter");
  const items = await page.$$eval("#RunMenu [role^='menuitem']", (elements) => elements.map((item) => item.textContent));
  assert.deepEqual(items.slice(0, 4), ["학습 하기", "일시 정지Alt+Shift+P", "중지Alt+Shift+T", "한 단계Alt+Shift+S"]);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "한 단계Alt+Shift+S");
  await page.keyboard.press("Enter");
  assert.equal(await shownRowCount(), 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), "RunMenuButton");
  assert.equal(await page.$eval("#RunMenu", (menu) => menu.hidden), true);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
});

test("a paced run keeps its newest row in view until the grid is scrolled by hand", async () => {
  const rowsOnScreen = async () => (await shownRows(page)).map((row) => row.index - 1).filter((row) => row > 0);
  await pressLabKey(page, "P");
  await page.click("#Button1");
  for (let epoch = 0; epoch < 3; ++epoch) await pressLabKey(page, "E");
  await page.waitForFunction(() => document.querySelector("#RunGrid [aria-rowindex='37']") !== null);
  assert.ok((await rowsOnScreen()).includes(36));
  await page.$eval("#RunGrid", (grid) => (grid.scrollTop = 0));
  await page.waitForFunction(() => document.querySelector("#RunGrid [aria-rowindex='2']") !== null);
  await pressLabKey(page, "E");
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const shown = await rowsOnScreen();
  assert.ok(shown.includes(1) && !shown.includes(48), `${shown}`);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
});

test("moving the current cell among the rows in view leaves the grid following the run, as in the window", async () => {
  const rowsOnScreen = async () => (await shownRows(page)).map((row) => row.index - 1).filter((row) => row > 0);
  await pressLabKey(page, "P");
  await page.click("#Button1");
  for (let epoch = 0; epoch < 3; ++epoch) await pressLabKey(page, "E");
  await page.waitForFunction(() => document.querySelector("#RunGrid [aria-rowindex='37']") !== null);
  const top = Math.min(...(await rowsOnScreen()));
  await page.click(`#RunGrid-${top + 1}-0`);
  await page.keyboard.press("ArrowUp");
  assert.equal(await page.$eval("#RunGrid [aria-selected='true']", (cell) => cell.id), `RunGrid-${top}-0`);
  await pressLabKey(page, "E");
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.ok((await rowsOnScreen()).includes(48), `${await rowsOnScreen()}`);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
});
