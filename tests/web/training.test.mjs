// Runs in the page against the desktop's rows (deltapad-trace), cell for cell: the edit boxes'
// rules and length, the end of a run, interrupting a run and a rate that is no number.
import { test } from "node:test";
import assert from "node:assert/strict";
import { gridRows, pressLabKey, shownRows, trainAndWait, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened));

const empty = new Array(29).fill("");

// The grid after a run of `epochs` epochs (as the exporter reads the text) is the exporter's
// rows, then empty rows up to the row count the window gives the run.
async function assertGridIsTrace(epochs, rate, rowCount) {
  assert.equal(await page.evaluate(() => window.deltapad.rowCount()), rowCount);
  const expected = traceRows(epochs, rate);
  const rows = await gridRows(page);
  assert.equal(rows.length, rowCount - 1);
  rows.forEach((row, i) => assert.deepEqual(row, expected[i] ?? empty, `row ${i + 1}`));
  return expected;
}

const runs = [
  // The default run diverges; its TSS leaves the 32-bit range in epoch 5.
  { epochs: "100", rate: "0.25", rowCount: 1201, rows: 1200 },
  { epochs: "100", rate: "0.05", rowCount: 1201, rows: 1200 },
  // Runs on to the end of the range of a double, where the run stops (epoch 267).
  { epochs: "300", rate: "0.25", rowCount: 3601, rows: 3216 },
  { epochs: " 7 ", rate: "0.25", rowCount: 85, rows: 84 },
  { epochs: "abc", rate: "0.05", rowCount: 1201, rows: 1200 },
  { epochs: "0", rate: "0.25", rowCount: 1, rows: 0 },
];

for (const run of runs) {
  test(`epochs "${run.epochs}", rate ${run.rate}: the grid holds the desktop's rows`, async () => {
    await typeInto(page, "#Edit1", run.epochs);
    await typeInto(page, "#Edit2", run.rate);
    await trainAndWait(page);
    const expected = await assertGridIsTrace(run.epochs, run.rate, run.rowCount);
    assert.equal(expected.length, run.rows);
    assert.equal(await page.$eval("#Button2", (b) => b.disabled), false);
    assert.equal(await page.$eval("#Label3", (l) => l.textContent), "미실시");
  });
}

test("the default run's first rows are the ones worked out by hand", async () => {
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.25");
  await trainAndWait(page);
  const rows = await gridRows(page);
  const lit = [2, 6, 7, 12, 17, 21, 22, 23];
  assert.deepEqual(rows[1], ["0", "1", "0", "10", ...Array.from({ length: 25 }, (_, k) => (lit.includes(k) ? "2.5" : "0"))]);
  assert.deepEqual(rows[2].slice(0, 4), ["0", "2", "12.5", "7.5"]);
  assert.deepEqual(rows[11], ["TSS Value", "6192", ...new Array(27).fill("")]);
});

test("the grid on screen shows the rows, at the top and after Ctrl+End", async () => {
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  const expected = traceRows("100", "0.05");
  const top = await shownRows(page);
  assert.equal(top[0].index, 1);
  for (const row of top.slice(1)) assert.deepEqual(row.texts, expected[row.index - 2]);

  await page.focus("#RunGrid");
  await page.keyboard.down("Control");
  await page.keyboard.press("End");
  await page.keyboard.up("Control");
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const bottom = await shownRows(page);
  assert.equal(bottom.at(-1).index, 1201);
  for (const row of bottom.slice(1)) assert.deepEqual(row.texts, expected[row.index - 2]);
  const active = await page.$eval("#RunGrid", (grid) => document.getElementById(grid.getAttribute("aria-activedescendant")).textContent);
  assert.equal(active, "TSS Value");
});

test("pressing 학습 하기 during a run ends it and starts the next from row 1", async () => {
  // -1 epochs at 0.05 would run about 4 billion epochs; its grid keeps a single row.
  await typeInto(page, "#Edit1", "-1");
  await typeInto(page, "#Edit2", "0.05");
  await page.click("#Button1");
  await page.waitForFunction(() => window.deltapad.running());
  assert.equal(await page.evaluate(() => window.deltapad.rowCount()), 1);
  assert.deepEqual(await page.evaluate(() => window.deltapad.cellTexts(0).slice(0, 4)), ["Ep", "Pat", "Output", "Error"]);
  assert.equal(await page.$eval("#Button2", (b) => b.disabled), true);

  await typeInto(page, "#Edit1", "5");
  await trainAndWait(page);
  await assertGridIsTrace("5", "0.05", 61);
  // The header row no longer stays on top once a run has had a single row.
  const header = await page.$eval("#RunGrid [role='row']", (row) => row.children[0].getAttribute("role"));
  assert.equal(header, "gridcell");
});

test("a rate that is no number: the message, the grid cleared, nothing else changed", async () => {
  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  await typeInto(page, "#Edit1", "3");
  await typeInto(page, "#Edit2", "0.25");
  await trainAndWait(page);
  await page.click("#SpeedButton13");
  await page.click("#Button2");
  const before = await page.$eval("#Label6", (l) => l.textContent);

  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  assert.equal(await page.$eval("#MessageBox", (d) => d.open), true);
  assert.equal(await page.$eval("#MessageBoxText", (p) => p.textContent), "'abc' is not a valid floating point value");
  assert.equal(await page.evaluate(() => window.deltapad.rowCount()), 37);
  const rows = await gridRows(page);
  rows.forEach((row) => assert.deepEqual(row, empty));
  assert.deepEqual(await page.evaluate(() => window.deltapad.cellTexts(0).slice(0, 4)), ["Ep", "Pat", "Output", "Error"]);
  assert.equal(await page.$eval("#Button2", (b) => b.disabled), true);
  assert.equal(await page.$eval("#Label6", (l) => l.textContent), before);
  assert.equal(await page.evaluate(() => window.deltapad.running()), false);

  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#MessageBox", (d) => d.open), false);
});

// A paste of megabytes: every edit box of the page keeps its first 300 characters, as the
// desktop's do, so that no key, no run's start and no message is slowed or flooded by it.
test("an edit box takes 300 characters of a long paste, and the rate's message quotes 60 of them", async () => {
  const boxes = [
    { box: "#Edit1", text: "9" },
    { box: "#PatternTarget", text: "1", dialog: "D" },
    { box: "#Edit2", text: "x" },
  ];
  for (const { box, text, dialog } of boxes) {
    if (dialog) await pressLabKey(page, dialog);
    await page.waitForSelector(box, { visible: true });
    await page.focus(box);
    await page.$eval(box, (element) => element.select());
    await page.keyboard.sendCharacter(text.repeat(100_000));
    assert.equal(await page.$eval(box, (element) => element.value), text.repeat(300), box);
    if (dialog) await page.keyboard.press("Escape");
  }
  await page.click("#Button1");
  // The message quotes the desktop's excerpt: the first 60 characters, marked as cut.
  const message = await page.$eval("#MessageBoxText", (p) => p.textContent);
  assert.equal(message, `'${"x".repeat(60)}...' is not a valid floating point value`);
  await page.keyboard.press("Enter");
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.25");
});

test("a rate that is no number leaves a run in progress going, its rows after the cleared ones", async () => {
  // The largest run whose row count fits the grid: 2147483641 rows, drawn a screenful at a time.
  await typeInto(page, "#Edit1", "178956970");
  await typeInto(page, "#Edit2", "0.05");
  await page.click("#Button1");
  assert.equal(await page.$eval("#RunGrid", (grid) => grid.getAttribute("aria-rowcount")), "2147483641");
  await page.waitForFunction(() => window.deltapad.cellTexts(1000)[0] !== "");
  await typeInto(page, "#Edit2", "x");
  await page.click("#Button1");
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => window.deltapad.running()), true);
  assert.deepEqual(await page.evaluate(() => window.deltapad.cellTexts(1000)), empty);
  // Rows computed after the clear fill in further down, numbered on from the run's start.
  await page.waitForFunction(
    () => {
      for (let row = 1000; row < 2 ** 31; row += 1_000_000) {
        if (window.deltapad.cellTexts(row)[0] !== "") return (window.shownAfterClear = row);
      }
      return false;
    },
    { timeout: 60_000 },
  );
  const row = await page.evaluate(() => window.shownAfterClear);
  const texts = await page.evaluate((r) => window.deltapad.cellTexts(r), row);
  assert.equal(texts[0], row % 12 === 0 ? "TSS Value" : String(Math.floor((row - 1) / 12)));
  assert.deepEqual(await page.evaluate(() => window.deltapad.cellTexts(1000)), empty);

  await typeInto(page, "#Edit1", "1");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  await assertGridIsTrace("1", "0.05", 13);
});

test("the longest run's grid goes by keyboard to its last row and back, a row at a time", async () => {
  await typeInto(page, "#Edit1", "178956970");
  await typeInto(page, "#Edit2", "0.05");
  await page.click("#Button1");
  await page.focus("#RunGrid");
  const activeRow = () =>
    page.$eval("#RunGrid", (grid) => {
      const cell = document.getElementById(grid.getAttribute("aria-activedescendant"));
      return Number(cell.parentElement.getAttribute("aria-rowindex"));
    });
  const press = async (key, modifier) => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
    await page.evaluate(() => new Promise(requestAnimationFrame));
  };
  await press("End", "Control");
  assert.equal(await activeRow(), 2147483641);
  assert.equal((await shownRows(page)).at(-1).index, 2147483641);
  await press("ArrowUp");
  await press("ArrowUp");
  assert.equal(await activeRow(), 2147483639);
  await press("Home", "Control");
  assert.equal(await activeRow(), 2);
  // The wheel moves by rows here too, though a pixel of the scroll bar stands for many rows.
  const topRow = async () => (await shownRows(page))[1].index;
  const before = await topRow();
  await page.hover("#RunGrid");
  await page.mouse.wheel({ deltaY: 100 });
  await page.waitForFunction((row) => {
    const rows = document.querySelectorAll("#RunGrid [role='row']");
    return Number(rows[1].getAttribute("aria-rowindex")) !== row;
  }, {}, before);
  assert.equal(await topRow(), before + 4);
  await page.mouse.wheel({ deltaY: -100 });
  await page.waitForFunction((row) => {
    const rows = document.querySelectorAll("#RunGrid [role='row']");
    return Number(rows[1].getAttribute("aria-rowindex")) === row;
  }, {}, before);

  await press("PageDown");
  const afterPage = await activeRow();
  assert.ok(afterPage > 2);
  assert.ok((await shownRows(page)).some((row) => row.index === afterPage));
  // The first rows of the run are on screen again, with their numbers.
  const firstEpochs = traceRows("2", "0.05");
  for (const row of (await shownRows(page)).slice(1)) assert.deepEqual(row.texts, firstEpochs[row.index - 2]);

  await typeInto(page, "#Edit1", "1");
  await trainAndWait(page);
});
