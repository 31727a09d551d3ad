// The learning views in the window's upper panel: the learning curve's exact TSS and its kept
// runs, the weight map's cells (weights, a selected row, contributions), classroom view, the
// pictures they save, and axe-core's audit of them in Korean and English.
import { test } from "node:test";
import assert from "node:assert/strict";
import { assertNoViolation, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";
import { referenceRun } from "./reference_run.mjs";
import { traceRows } from "./trace.mjs";

let page;
usePage((opened) => (page = opened));

const digitOne = [2, 6, 7, 12, 17, 21, 22, 23];

async function run(epochs, rate) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
  await nextFrame();
}

// The views redraw once per animation frame: two frames and their drawing is there.
async function nextFrame() {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The epoch TSS of the built-in digits' run, summed from the errors in pattern order as the engine
// sums it, and the weights at its end; the same arithmetic as reference_run.mjs.
function referenceTss(epochs, rate) {
  const lit = [
    [1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23], digitOne, [1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24],
    [1, 2, 3, 9, 11, 12, 13, 19, 21, 22, 23], [1, 3, 6, 8, 11, 12, 13, 14, 18, 23], [1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23],
    [1, 2, 3, 6, 11, 12, 13, 16, 18, 21, 22, 23], [1, 2, 3, 8, 13, 18, 23], [1, 2, 3, 5, 9, 11, 12, 13, 15, 19, 21, 22, 23],
    [1, 2, 3, 6, 8, 11, 12, 13, 18, 23], [0, 1, 2, 4, 7, 9, 10, 11, 12, 13, 14, 15, 17, 20, 22, 23, 24],
  ].map((pixels) => Array.from({ length: 25 }, (_, k) => (pixels.includes(k) ? 1 : 0)));
  const weights = new Array(25).fill(0);
  const tss = [];
  for (let epoch = 0; epoch < epochs; ++epoch) {
    let sum = 0;
    lit.forEach((pattern, p) => {
      let output = 0;
      for (let i = 0; i < 25; ++i) output += weights[i] * pattern[i];
      const error = 10 * p - output;
      sum += error * error;
      for (let i = 0; i < 25; ++i) weights[i] = error * rate * pattern[i] + weights[i];
    });
    tss.push(sum);
  }
  return { tss, weights };
}

// A number as the page writes it ("1.5E20"), read back.
const numberOf = (text) => Number(text.replace("E", "e"));

const curveNote = () => page.$eval("#LearningCurve1 .curve-note", (note) => note.firstChild?.nodeValue ?? "");
const description = (id) => page.$eval(`#${id}Description`, (p) => p.textContent);
const mapCellTexts = () => page.$$eval("#WeightMapCells .cell-value", (cells) => cells.map((c) => c.textContent));
const mapCaption = () => page.$eval("#WeightMap1 .map-caption", (t) => t.firstChild.nodeValue);

async function drawOnPad(lit) {
  await page.$$eval("#Pad button", (buttons, on) => buttons.forEach((b, k) => {
    if ((b.textContent === "1") !== on.includes(k)) b.click();
  }), lit);
}

test("the curve's latest point is the exact TSS of the run's last epoch, summed from its errors", async () => {
  for (const { rate } of [{ rate: "0.25" }, { rate: "0.05" }]) {
    await run("100", rate);
    const { tss, weights } = referenceTss(100, Number(rate));
    // The reference trains as the engine does, and its sum agrees with the desktop's errors.
    assert.deepEqual(weights, referenceRun(100, Number(rate)));
    const rows = traceRows("100", rate);
    const lastErrors = rows.slice(-12, -1).map((row) => Number(row[3]));
    const fromTrace = lastErrors.reduce((sum, error) => sum + error * error, 0);
    assert.ok(Math.abs(fromTrace - tss[99]) <= 1e-12 * tss[99], `rate ${rate}: ${fromTrace} vs ${tss[99]}`);

    const [epoch, shown] = (await curveNote()).split(": ");
    assert.equal(epoch, "에포크 99");
    // Exact, not the grid's whole number: the 15 digits of the number text.
    assert.equal(numberOf(shown), Number(tss[99].toPrecision(15)), `rate ${rate}`);
    assert.notEqual(shown, rows.at(-1)[1]);
    await page.waitForFunction((text) => document.getElementById("LearningCurveDescription").textContent.includes(text), {}, `마지막 TSS ${shown}`);
  }
  // The converging run has its predicted fall drawn; the legend names both runs and the line.
  assert.equal(await page.$$eval("#LearningCurve1 .predicted-fall", (lines) => lines.length), 1);
  assert.deepEqual(await page.$$eval("#LearningCurve1 .legend-entry", (b) => b.map((e) => e.getAttribute("aria-label"))), [
    "학습률 0.25, 100 에포크, 기본 숫자",
    "학습률 0.05, 100 에포크, 기본 숫자",
  ]);
});

test("the curve keeps the last 8 runs, not one without an epoch, and its legend hides and shows them", async () => {
  const rates = ["0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"];
  for (const rate of rates) {
    // No epoch ended: nothing to draw, and not kept once the next run starts.
    await run("0", rate);
    await run("1", rate);
  }
  const legend = () => page.$$eval("#LearningCurve1 .legend-entry", (b) => b.map((e) => [e.getAttribute("aria-label"), e.getAttribute("aria-pressed")]));
  const curves = () => page.$$eval("#LearningCurve1 polyline:not(.predicted-fall)", (lines) => lines.length);
  assert.deepEqual(await legend(), rates.slice(1).map((rate) => [`학습률 ${rate}, 1 에포크, 기본 숫자`, "true"]));
  assert.equal(await curves(), 8);

  await page.click("#LearningCurve1 .legend-entry");
  await nextFrame();
  assert.deepEqual((await legend())[0], ["학습률 0.02, 1 에포크, 기본 숫자", "false"]);
  assert.equal(await curves(), 7);
  await page.waitForFunction(() => document.getElementById("LearningCurveDescription").textContent.endsWith("실행 8개 중 7개를 보여 줍니다."));
  // By keyboard as well: the entry keeps the focus.
  await page.keyboard.press("Space");
  await nextFrame();
  assert.equal((await legend())[0][1], "true");
  assert.equal(await curves(), 8);
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "학습률 0.02, 1 에포크, 기본 숫자");
});

test("the curve fits the newest run, cuts a run that leaves its axis with an arrow, and fits all runs when asked", async () => {
  await run("100", "0.25");
  await run("100", "0.05");
  // The 0.05 run falls across most of the plot's height, not along its foot.
  const spread = () => page.$$eval("#LearningCurve1 polyline[stroke='#1f4ea0']", (lines) => {
    const ys = lines.flatMap((line) => line.getAttribute("points").split(" ").map((point) => Number(point.split(",")[1])));
    return Math.max(...ys) - Math.min(...ys);
  });
  // The plot's border is the tallest rectangle left unfilled.
  const plotHeight = await page.$$eval("#LearningCurve1 svg rect[fill='none']", (rects) => Math.max(...rects.map((r) => Number(r.getAttribute("height")))));
  assert.ok((await spread()) > plotHeight / 2, `${await spread()} of ${plotHeight}`);
  // The 0.25 run, climbing toward 1E116, leaves the top once, with its arrow.
  assert.equal(await page.$$eval("#LearningCurve1 .edge-mark", (marks) => marks.length), 1);
  // Each run's entry is its number in the session and its rate: the last two, one after the other.
  const entries = (await page.$$eval("#LearningCurve1 svg text", (texts) => texts.map((t) => t.textContent))).filter((text) => text.startsWith("#"));
  assert.equal(new Set(entries).size, entries.length);
  const [climb, fall] = entries.slice(-2).map((text) => text.split(" "));
  assert.deepEqual([climb[1], fall[1], Number(fall[0].slice(1)) - Number(climb[0].slice(1))], ["0.25", "0.05", 1]);

  const fitAll = "#LearningCurve1 .legend-switch";
  assert.equal(await page.$eval(fitAll, (b) => b.getAttribute("aria-pressed")), "false");
  await page.click(fitAll);
  await nextFrame();
  assert.equal(await page.$eval(fitAll, (b) => b.getAttribute("aria-pressed")), "true");
  assert.equal(await page.$$eval("#LearningCurve1 .edge-mark", (marks) => marks.length), 0);
  assert.ok((await spread()) < plotHeight / 4, "the 0.05 run squeezed by the climb");
  await page.click(fitAll);
});

test("the weight map shows the run's last weights, a selected row's with the cells its step changed, and contributions", async () => {
  await run("100", "0.05");
  const rows = traceRows("100", "0.05");
  assert.deepEqual(await mapCellTexts(), rows.at(-2).slice(4));
  assert.equal(await mapCaption(), "학습된 가중치");
  // The largest magnitude takes the scale's red end.
  const weights = rows.at(-2).slice(4).map(Number);
  const largest = weights.indexOf(Math.max(...weights.map(Math.abs)));
  assert.equal(await page.$$eval("#WeightMap1 .map-cell rect", (r, k) => r[k].getAttribute("fill"), largest), "#b2182b");

  // Row 2 is the digit 1's first step: every lit pixel's weight moved by 10 × 0.05.
  await page.evaluate(() => window.deltapad.selectRow(2));
  await nextFrame();
  assert.equal(await mapCaption(), "2행: 에포크 0, 패턴 1");
  assert.deepEqual(await mapCellTexts(), rows[1].slice(4));
  assert.equal(await page.$$eval("#WeightMap1 .changed-cell", (cells) => cells.length), digitOne.length);
  assert.equal(await page.$$eval("#LearningCurve1 .epoch-marker", (lines) => lines.length), 1);
  // A "TSS Value" row shows its epoch's last weights, nothing framed.
  await page.evaluate(() => window.deltapad.selectRow(12));
  await nextFrame();
  assert.equal(await mapCaption(), "12행: 에포크 0의 끝");
  assert.deepEqual(await mapCellTexts(), rows[10].slice(4));
  assert.equal(await page.$$eval("#WeightMap1 .changed-cell", (cells) => cells.length), 0);
  await page.evaluate(() => window.deltapad.selectRow(null));
  await nextFrame();
  assert.deepEqual(await mapCellTexts(), rows.at(-2).slice(4));
  assert.equal(await page.$$eval("#LearningCurve1 .epoch-marker", (lines) => lines.length), 0);

  assert.equal(await page.$eval("#WeightMapContributions", (b) => b.disabled), true);
  await drawOnPad(digitOne);
  await page.click("#Button2");
  await page.click("#WeightMapContributions");
  await nextFrame();
  assert.deepEqual(await mapCellTexts(), rows.at(-2).slice(4).map((w, k) => (digitOne.includes(k) ? w : "0")));
  // The cells add up to the result, exactly.
  const result = await page.$eval("#Label6", (l) => l.textContent);
  await page.waitForFunction((text) => document.getElementById("WeightMapDescription").textContent.startsWith(text), {}, `가중치 × 픽셀, 합 ${result},`);
  // A new run's weights have no test yet.
  await run("1", "0.05");
  assert.equal(await page.$eval("#WeightMapContributions", (b) => b.disabled), true);
  assert.equal(await page.$eval("#WeightMapWeights", (b) => b.checked), true);
});

test("after a rate that is no number the weight map and the curve show no run, as the window's, until the next run", async () => {
  await run("10", "0.05");
  await drawOnPad(digitOne);
  await page.click("#Button2");
  await page.click("#WeightMapContributions");
  await nextFrame();
  const contributions = await mapCaption();
  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  await page.waitForSelector("#MessageBox[open]");
  await page.keyboard.press("Enter");
  await nextFrame();
  assert.equal(await mapCaption(), "가중치: 실행 없음", `was "${contributions}"`);
  assert.deepEqual(await mapCellTexts(), new Array(25).fill(""));
  // Every cell grey, as before any run; the test's contributions are gone.
  assert.deepEqual(await page.$$eval("#WeightMap1 .map-cell rect", (cells) => [...new Set(cells.map((c) => c.getAttribute("fill")))]), ["#ebebeb"]);
  assert.equal(await page.$eval("#WeightMap1 .map-range", (t) => t.textContent), "");
  assert.equal(await page.$eval("#WeightMapContributions", (b) => b.disabled), true);
  assert.equal(await page.$eval("#WeightMapWeights", (b) => b.checked), true);
  assert.equal(await page.$eval("#WeightMapCells .cell-value", (value) => value.parentElement.textContent), " (픽셀 0, 1행 1열, 값 없음)");
  await page.waitForFunction(() => document.getElementById("WeightMapDescription").textContent === "가중치: 실행 없음.");
  // The curve sets the run aside, among the earlier runs it keeps for comparison.
  assert.equal(await curveNote(), "실행 없음");
  await page.waitForFunction(() => document.getElementById("LearningCurveDescription").textContent.includes("실행 없음"));

  await run("1", "0.05");
  assert.match(await curveNote(), /^에포크 0: \d/);
  assert.equal(await mapCaption(), "학습된 가중치");
  assert.deepEqual(await mapCellTexts(), traceRows("1", "0.05").at(-2).slice(4));
});

test("each step of a held run frames the cells it changed while the map follows the run", async () => {
  await typeInto(page, "#Edit1", "100");
  await typeInto(page, "#Edit2", "0.25");
  const framed = () => page.$$eval("#WeightMap1 .changed-cell", (cells) => cells.length);
  // Pattern 0 changes nothing (output 0, target 0); the digits 1 and 2 light 8 and 13 pixels.
  for (const [row, cells] of [[1, 0], [2, digitOne.length], [3, 13]]) {
    await pressLabKey(page, "S");
    const caption = `가중치, 에포크 0 패턴 ${row - 1}`;
    await page.waitForFunction((text) => document.querySelector("#WeightMap1 .map-caption")?.firstChild?.nodeValue === text, {}, caption);
    await nextFrame();
    assert.equal(await framed(), cells, `row ${row}`);
  }
  await pressLabKey(page, "T");
  await page.waitForFunction(() => !window.deltapad.running());
  await nextFrame();
  assert.equal(await framed(), 0, "a stopped run's weights are no step");
  await pressLabKey(page, "P");
});

test("a rate that is no number leaves the weight map with the run under way", async () => {
  // A run held after its first row by a step, which the click with a bad rate leaves going.
  await pressLabKey(page, "S");
  await nextFrame();
  assert.equal(await page.evaluate(() => window.deltapad.running()), true);
  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  await page.waitForSelector("#MessageBox[open]");
  await page.keyboard.press("Enter");
  await nextFrame();
  assert.equal(await mapCaption(), "가중치, 에포크 0 패턴 0");
  assert.equal((await mapCellTexts()).length, 25);
  await pressLabKey(page, "T");
  await pressLabKey(page, "P");
  await typeInto(page, "#Edit2", "0.05");
});

test("classroom view rounds the views' numbers to four digits, exact in their titles, and names the nearest target", async () => {
  await run("100", "0.05");
  await drawOnPad(digitOne);
  await page.click("#Button2");
  const { tss, weights } = referenceTss(100, 0.05);
  const four = (value) => String(Number(value.toPrecision(4)));
  await page.evaluate(() => window.deltapad.setClassroom(true));
  await nextFrame();
  assert.equal(await curveNote(), `에포크 99: ${four(tss[99])}`);
  const exact = await page.$eval("#LearningCurve1 .curve-note title", (t) => t.textContent);
  assert.equal(numberOf(exact.split(": ")[1]), Number(tss[99].toPrecision(15)));
  const range = await page.$eval("#WeightMap1 .map-range", (t) => [t.firstChild.nodeValue, t.querySelector("title").textContent]);
  assert.equal(range[0], `${four(Math.min(...weights))}부터 ${four(Math.max(...weights))}까지`);
  assert.match(range[1], /^-?\d+\.\d{10,}부터 \d+\.\d{10,}까지$/);
  // The result 9.81… is nearest to the digit 1's target.
  assert.equal(await page.$eval("#NearestTarget", (l) => (l.hidden ? "" : l.textContent)), "≈ 10, 패턴 1");
  // The pad's pixels as black and white squares, their captions kept.
  const pixel = (k) => page.$eval(`#SpeedButton${k + 1}`, (b) => [b.textContent, getComputedStyle(b).backgroundColor]);
  assert.deepEqual(await pixel(2), ["1", "rgb(0, 0, 0)"]);
  assert.deepEqual(await pixel(0), ["0", "rgb(255, 255, 255)"]);

  await page.evaluate(() => window.deltapad.setClassroom(false));
  await nextFrame();
  assert.equal(numberOf((await curveNote()).split(": ")[1]), Number(tss[99].toPrecision(15)));
  assert.equal(await page.$eval("#NearestTarget", (l) => l.hidden), true);
  assert.deepEqual(await pixel(2), ["1", "rgba(0, 0, 0, 0)"]);
});

test("Save picture downloads the learning curve as SVG and the weight map as PNG at twice the resolution", async () => {
  await page.evaluate(() => {
    window.downloads = [];
    HTMLAnchorElement.prototype.click = function () {
      window.downloads.push(fetch(this.href).then(async (response) => ({ name: this.download, type: response.headers.get("content-type"), bytes: Array.from(new Uint8Array(await response.arrayBuffer())) })));
    };
  });
  const save = async (choices) => {
    await pressLabKey(page, "G");
    assert.equal(await page.$eval("#PictureDialog", (d) => d.open), true);
    for (const [name, value] of choices) await page.click(`#PictureDialog input[name="${name}"][value="${value}"]`);
    const count = await page.evaluate(() => window.downloads.length);
    await page.click("#PictureDialog button[value='save']");
    await page.waitForFunction((before) => window.downloads.length > before, {}, count);
    return page.evaluate(() => window.downloads.at(-1));
  };

  const svg = await save([["PictureOf", 0], ["PictureFormat", 1]]);
  assert.equal(svg.name, "learning-curve.svg");
  const parsed = await page.evaluate((bytes) => {
    const doc = new DOMParser().parseFromString(new TextDecoder().decode(new Uint8Array(bytes)), "image/svg+xml");
    return { root: doc.documentElement.localName, errors: doc.getElementsByTagName("parsererror").length, curves: doc.querySelectorAll("polyline").length, width: doc.documentElement.getAttribute("width") };
  }, svg.bytes);
  assert.deepEqual(parsed, { root: "svg", errors: 0, curves: parsed.curves, width: "246" });
  assert.ok(parsed.curves >= 1);

  const png = await save([["PictureOf", 1], ["PictureFormat", 0], ["PictureSize", 1]]);
  assert.equal(png.name, "weight-map.png");
  assert.deepEqual(png.bytes.slice(1, 4), [0x50, 0x4e, 0x47]);
  const size = (at) => ((png.bytes[at] << 24) | (png.bytes[at + 1] << 16) | (png.bytes[at + 2] << 8) | png.bytes[at + 3]) >>> 0;
  assert.deepEqual([size(16), size(20)], [500, 480]);
});

// What the views show on screen and to a screen reader, as one text.
const viewTexts = () => page.$$eval("#WeightMap1, #LearningCurve1, #NearestTarget, #PictureDialog", (views) =>
  views.map((view) => `${view.textContent} ${Array.from(view.querySelectorAll("[aria-label], [title]"), (e) => `${e.getAttribute("aria-label") ?? ""} ${e.title ?? ""}`).join(" ")}`).join(" "));

test("no axe violation and no text of the other language in the views after runs, in Korean and English", async () => {
  for (const language of ["ko", "en"]) {
    await page.evaluate((code) => localStorage.setItem("deltapad.language", code), language);
    await page.reload();
    await page.waitForSelector("body[data-ready='true']");
    await run("100", "0.25");
    await run("100", "0.05");
    await drawOnPad(digitOne);
    await page.click("#Button2");
    await page.click("#WeightMapContributions");
    await page.evaluate(() => window.deltapad.setClassroom(true));
    await assertNoViolation(page, `views, ${language}`);
    const texts = await viewTexts();
    if (language === "ko") {
      // Beside numbers, only the names the Korean window keeps: TSS, PNG, SVG and the formula X⁺t.
      assert.deepEqual(texts.match(/[A-Za-z]{2,}/g)?.filter((word) => !["TSS", "PNG", "SVG"].includes(word)) ?? [], []);
      assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);
    } else {
      assert.doesNotMatch(texts, /[\uac00-\ud7a3]/);
    }
    await page.evaluate(() => window.deltapad.setClassroom(false));
  }
});
