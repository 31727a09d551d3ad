// The trace grid's cells: a number too wide for its column keeps its sign, magnitude and exponent,
// marked "≈", with its exact text in its tip, its accessible name and its copy; classroom view's
// four digits in columns that grow with the type; a column widened by dragging its header's edge
// or by Ctrl+Shift+Right and Ctrl+Shift+Left;
// Ctrl+A and Ctrl+C copying the trace and not the page; the highlighted cell following the row
// Explain step explains.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

// A diverging run: its last rows' numbers reach E57.
const epochs = "100";
const rate = "0.25";
const header = ["Ep", "Pat", "Output", "Error", ...new Array(25).fill("")];

const nextFrame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function withControl(key) {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
}

// Each written cell on screen: what it holds, what it shows, its tip, and whether the shown text
// fits its column in the cell's type.
function cellsOnScreen() {
  return page.$$eval("#RunGrid [role='gridcell']", (cells) => {
    const measure = document.createElement("canvas").getContext("2d");
    return cells
      .filter((cell) => cell.textContent !== "")
      .map((cell) => {
        const [, row, col] = cell.id.split("-").map(Number);
        const shown = cell.dataset.shown ?? cell.textContent;
        measure.font = getComputedStyle(cell).font;
        const fits = measure.measureText(shown).width <= cell.clientWidth - 3;
        return { row, col, exact: cell.textContent, shown, tip: cell.title, fits, width: cell.offsetWidth };
      });
  });
}

async function showEndOfRun() {
  await page.focus("#RunGrid");
  await withControl("End");
  await nextFrame();
}

test("a number too wide keeps its exponent, marked rounded; its tip, name and copy are exact", async () => {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
  await showEndOfRun();
  const expected = traceRows(epochs, rate);
  const cells = await cellsOnScreen();
  const rounded = cells.filter((cell) => cell.shown !== cell.exact);
  assert.ok(rounded.length > 20, `${rounded.length} cells rounded`);
  for (const cell of cells) {
    assert.equal(cell.exact, expected[cell.row - 1][cell.col], `row ${cell.row} col ${cell.col}`);
    assert.ok(cell.fits, `${cell.shown} fits`);
  }
  for (const cell of rounded) {
    assert.match(cell.shown, /^-?\d(\.\d+)?E\d+≈$/);
    const [value, shown] = [Number(cell.exact), Number(cell.shown.slice(0, -1))];
    assert.ok(Math.abs(shown - value) <= Math.abs(value) * 0.05, `${cell.shown} for ${cell.exact}`);
    assert.equal(cell.tip, cell.exact);
  }
  const { row, col, exact } = rounded[0];
  const named = await page.accessibility.snapshot({ root: await page.$(`#RunGrid-${row}-${col}`), interestingOnly: false });
  assert.equal(named.name, exact);
});

test("classroom view keeps the key row readable in wider columns, four digits shown", async () => {
  await showEndOfRun();
  await page.evaluate(() => window.deltapad.setClassroom(true));
  await nextFrame();
  const cells = await cellsOnScreen();
  const tss = cells.filter((cell) => cell.row === Number(epochs) * 12);
  assert.deepEqual(tss.map((cell) => cell.shown).slice(0, 1), ["TSS Value"]);
  for (const cell of cells) {
    assert.ok(cell.fits, `${cell.shown} fits`);
    assert.ok(cell.width > 65, `column ${cell.col} is ${cell.width} wide`);
    if (cell.col === 0 && cell.exact === "TSS Value") continue;
    // Four significant digits, though a whole number that fits keeps them all.
    const [, mantissa, exponent, mark] = cell.shown.match(/^-?([\d.]+)(E\d+)?(≈?)$/);
    if (mantissa.includes(".") || exponent || mark) assert.ok(mantissa.replace(".", "").replace(/^0+/, "").length <= 4, cell.shown);
    if (cell.shown !== cell.exact) assert.equal(cell.tip, cell.exact);
  }
  await page.evaluate(() => window.deltapad.setClassroom(false));
  await nextFrame();
});

test("dragging a header edge widens the column, which then shows its numbers whole", async () => {
  await showEndOfRun();
  const box = await (await page.$("#RunGrid-0-2")).boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + box.width - 1, y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 159, y, { steps: 4 });
  await page.mouse.up();
  await nextFrame();
  // The edge follows the pointer, also in a window the page scales.
  const widened = await (await page.$("#RunGrid-0-2")).boundingBox();
  assert.ok(Math.abs(widened.width - (box.width + 160)) <= 1, `${box.width} widened to ${widened.width}`);
  const outputs = (await cellsOnScreen()).filter((cell) => cell.col === 2);
  assert.ok(outputs.length > 5);
  for (const cell of outputs) assert.equal(cell.shown, cell.exact);
  const row = await page.$eval("#RunGrid", (grid) => grid.getAttribute("aria-activedescendant"));
  assert.doesNotMatch(row, /^RunGrid-0-/, "a drag in the header chooses no row");
});

test("Ctrl+Shift+Right and Ctrl+Shift+Left widen and narrow the current column by the core's steps", async () => {
  await showEndOfRun();
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowRight");
  const current = await page.$eval("#RunGrid", (grid) => grid.getAttribute("aria-activedescendant"));
  assert.match(current, /-3$/);
  const width = (col) => page.$eval(`#RunGrid-0-${col}`, (cell) => cell.offsetWidth);
  const first = await width(3);
  // Widths with the line after the column; the narrowest is 16 pixels and its line.
  for (const [key, presses, expected] of [["ArrowRight", 1, first + 8], ["ArrowRight", 2, first + 24], ["ArrowLeft", 1, first + 16], ["ArrowLeft", 30, 17]]) {
    await page.keyboard.down("Control");
    await page.keyboard.down("Shift");
    for (let press = 0; press < presses; ++press) await page.keyboard.press(key);
    await page.keyboard.up("Shift");
    await page.keyboard.up("Control");
    await nextFrame();
    assert.equal(await width(3), expected, `${key} ×${presses}`);
    assert.equal(await width(4), first, "the next column keeps its width");
    assert.equal(await page.$eval("#RunGrid", (grid) => grid.getAttribute("aria-activedescendant")), current, "the current cell stays");
  }
});

test("Ctrl+A and Ctrl+C select and copy the trace's rows as tab-separated lines, not the page", async () => {
  await page.evaluate(() => {
    window.copied = [];
    document.addEventListener("copy", (event) => window.copied.push(event.clipboardData.getData("text/plain")));
  });
  await page.focus("#RunGrid");
  await withControl("KeyA");
  assert.equal(await page.evaluate(() => window.getSelection().toString()), "");
  await withControl("KeyC");
  const expected = [header, ...traceRows(epochs, rate)].map((cells) => `${cells.join("\t")}\n`).join("");
  assert.equal((await page.evaluate(() => window.copied))[0], expected);

  // Moving makes the current cell the selection again.
  await withControl("Home");
  await withControl("KeyC");
  assert.equal((await page.evaluate(() => window.copied))[1], "0\n");
  assert.equal(await page.evaluate(() => window.getSelection().toString()), "");
});

test("the highlighted cell follows the row Explain step explains while a run is stepped", async () => {
  await pressLabKey(page, "X");
  await pressLabKey(page, "P");
  await page.click("#Button1");
  for (let step = 1; step <= 5; ++step) await pressLabKey(page, "S");
  await nextFrame();
  const explained = await page.evaluate(() => window.deltapadPanels.explained().row);
  assert.equal(explained, 5);
  const highlighted = await page.$eval("#RunGrid [aria-selected='true']", (cell) => cell.id);
  assert.match(highlighted, /^RunGrid-5-/);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
  await pressLabKey(page, "X");
});
