// The Explain step panel: the row the user selects in the grid (by pointer or by key) explained
// by the core, Page Up/Down stepping by one epoch, Escape and "Follow the run" back to the run;
// and The unit panel, which draws the step of the same row.
import { test } from "node:test";
import assert from "node:assert/strict";
import { assertNoViolation, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";

// The built-in digits: 11 pattern rows and a TSS row an epoch.
const rowsPerEpoch = 12;

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

async function showPanel() {
  if (await page.$eval("#ExplainStepPanel", (panel) => panel.hidden)) await pressLabKey(page, "X");
}

// Makes a row current by keyboard, from the first row down.
async function chooseRow(row) {
  await page.focus("#RunGrid");
  await withControl("Home");
  for (let r = 1; r < row; ++r) await page.keyboard.press("ArrowDown");
}

async function withControl(key) {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
}

const explained = () => page.evaluate(() => window.deltapadPanels.explained());
const announced = () => page.$eval("#ExplainStepPanel [role='status']", (status) => status.textContent);

async function runAt(rate, epochs = "100") {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
}

test("a clicked pattern row is explained, its pattern pictured, and announced", async () => {
  await showPanel();
  await runAt("0.05");
  await page.click("#RunGrid-2-0");
  const { row, plain } = await explained();
  assert.equal(row, 2);
  const lines = plain.split("\n");
  assert.equal(lines[0], "2행.");
  assert.equal(lines[1], "에포크 0, 패턴 1, 목표값 10.");
  assert.ok(lines.includes("출력: y = w2 + w6 + w7 + w12 + w17 + w21 + w22 + w23 = 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 = 0"), plain);
  assert.ok(lines.includes("오차: e = t − y = 10 − 0 = 10"), plain);
  assert.ok(lines.includes("켜진 픽셀마다의 가중치 변화: (e × η) × 1 = (10 × 0.05) × 1 = 0.5"), plain);
  assert.equal(await announced(), plain);
  // The picture: pattern 1's eight lit pixels, in the pad's order.
  const lit = await page.$$eval("#ExplainStepPanel .explain-picture span", (cells) =>
    cells.flatMap((cell, k) => (cell.classList.contains("lit") ? [k] : [])),
  );
  assert.deepEqual(lit, [2, 6, 7, 12, 17, 21, 22, 23]);
  const heading = await page.$eval("#ExplainStepPanel .explain-heading", (p) => p.textContent);
  assert.equal(heading, "2행: 에포크 0, 패턴 1, 목표값 10.");
  // HTML from the core: weights with their index below the line.
  assert.ok(await page.$eval("#ExplainStepPanel .explain-text", (text) => text.innerHTML.includes("w<sub>2</sub>")));
});

test("a TSS row is explained as the epoch's sum of squared errors", async () => {
  await showPanel();
  await chooseRow(rowsPerEpoch);
  const { row, plain } = await explained();
  assert.equal(row, rowsPerEpoch);
  const cells = await page.evaluate((r) => window.deltapad.cellTexts(r), rowsPerEpoch);
  assert.equal(cells[0], "TSS Value");
  const lines = plain.split("\n");
  assert.equal(lines[1], "에포크 0의 TSS Value: 이 에포크에 보여 준 패턴들의 오차 제곱합입니다.");
  assert.match(lines[2], /^TSS = e0² \+ e1² .* = [\d.]+$/);
  assert.ok(lines[3].startsWith(`표에 보이는 값은 ${cells[1]}입니다.`), lines[3]);
  assert.ok(await page.$eval("#ExplainStepPanel .explain-picture", (picture) => picture.hidden));
});

test("Page Down and Page Up step by one epoch, Escape follows the run again", async () => {
  await showPanel();
  await chooseRow(2);
  await page.keyboard.press("PageDown");
  assert.equal((await explained()).row, 2 + rowsPerEpoch);
  await page.keyboard.press("PageDown");
  await page.keyboard.press("PageUp");
  assert.equal((await explained()).row, 2 + rowsPerEpoch);
  await page.keyboard.press("ArrowDown");
  assert.equal((await explained()).row, 3 + rowsPerEpoch);
  // Paging stops at the run's last row.
  await withControl("End");
  await page.keyboard.press("PageDown");
  const last = await page.evaluate(() => window.deltapad.rowCount() - 1);
  assert.equal((await explained()).row, last);
  await chooseRow(5);
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => window.deltapadPanels.explained().row), last);
  assert.ok(await page.$eval("#ExplainStepPanel .explain-follow", (button) => button.disabled));
});

test("Follow the run, and a new run, drop the selection", async () => {
  await showPanel();
  await runAt("0.05", "10");
  await chooseRow(3);
  assert.equal((await explained()).row, 3);
  await page.click("#ExplainStepPanel .explain-follow");
  const last = await page.evaluate(() => window.deltapad.rowCount() - 1);
  assert.equal((await explained()).row, last);
  await chooseRow(3);
  await pressLabKey(page, "W");
  assert.equal((await explained()).row, last);

  await chooseRow(3);
  const before = await announced();
  await runAt("0.05", "2");
  assert.equal((await explained()).row, 2 * rowsPerEpoch);
  // The run's rows are not read out as they come.
  assert.equal(await announced(), before);

  // Closing the panel lets the views follow the run; with it closed a row chosen selects nothing.
  await chooseRow(3);
  await pressLabKey(page, "X");
  assert.equal(await page.evaluate(() => window.deltapad.selectedRow()), null);
  await page.click("#RunGrid-2-0");
  assert.equal(await page.evaluate(() => window.deltapad.selectedRow()), null);
});

test("with no run the panel asks for a row; no axe violation in Korean and English", async () => {
  await page.evaluate(() => localStorage.setItem("deltapad.language", "ko"));
  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  await showPanel();
  assert.equal((await explained()).row, -1);
  assert.match(await page.$eval("#ExplainStepPanel .explain-text", (text) => text.textContent), /^학습 기록에서/);
  await assertNoViolation(page, "Korean, no run");
  await runAt("0.05", "3");
  await page.click("#RunGrid-2-0");
  await assertNoViolation(page, "Korean, a row selected");
  const korean = await page.$eval("#ExplainStepPanel", (panel) => panel.textContent);
  assert.doesNotMatch(korean.replace(/TSS Value|TSS|w\d+|[eyt]\b|[×η−=+()²]/g, ""), /[A-Za-z]/);
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);

  await page.evaluate(() => localStorage.setItem("deltapad.language", "en"));
  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  await showPanel();
  await runAt("0.05", "3");
  await page.click("#RunGrid-2-0");
  await assertNoViolation(page, "English, a row selected");
  const english = await page.$eval("#ExplainStepPanel", (panel) => panel.textContent);
  assert.doesNotMatch(english, /[\uac00-\ud7a3]/);
  assert.match((await explained()).plain, /^Row 2\.\nEpoch 0, pattern 1, target 10\./);
});

// Open on its own, The unit draws the run's newest step, a chosen pattern row's step and for a
// TSS row the epoch's last step, as the window does; its description is the step's explanation.
test("The unit panel draws the step of the row shown, and reads it as the explanation", async () => {
  await page.evaluate(() => localStorage.setItem("deltapad.language", "ko"));
  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  await pressLabKey(page, "N");
  const unitLines = () => page.evaluate(() => window.deltapadPanels.unitLines());
  await runAt("0.05", "3");
  await page.waitForFunction(() => window.deltapadPanels.unitLines()[0] === "에포크 2, 패턴 10");
  const cases = [
    { row: 2, heading: "에포크 0, 패턴 1", output: "y = 0", error: "오차 e = t − y = 10" },
    { row: rowsPerEpoch, heading: "에포크 0, 패턴 10", drawnRow: rowsPerEpoch - 1 },
  ];
  for (const c of cases) {
    await chooseRow(c.row);
    await page.waitForFunction((heading) => window.deltapadPanels.unitLines()[0] === heading, {}, c.heading);
    const lines = await unitLines();
    const drawnRow = c.drawnRow ?? c.row;
    const output = await page.$eval(`#RunGrid-${drawnRow}-2`, (cell) => cell.textContent);
    assert.equal(lines[1], c.output ?? `y = ${output}`, c.heading);
    if (c.error) assert.equal(lines[3], c.error);
    const description = await page.$eval("#NeuronPanel .screen-reader-only", (text) => text.textContent);
    assert.match(description, new RegExp(`^${c.heading}, 목표값 `), c.heading);
  }
  await assertNoViolation(page, "the unit drawn");
  await page.focus("#RunGrid");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.deltapadPanels.unitLines()[0] === "에포크 2, 패턴 10");
});
