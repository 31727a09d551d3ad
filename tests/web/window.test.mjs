// The page as it opens: the window's controls, captions and layout, and no request at all.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUrl, shownRows, usePage } from "./browser.mjs";

let page;
const requests = [];

usePage((opened) => (page = opened), {
  beforeLoad: async (tab) => {
    await tab.setRequestInterception(true);
    tab.on("request", (request) => {
      const url = request.url();
      // The module's WebAssembly comes from a data: URL inside the page; anything but that and
      // the page itself would be a request leaving the page.
      if (url === pageUrl || url.startsWith("data:")) {
        request.continue();
      } else {
        requests.push(url);
        request.abort();
      }
    });
  },
});

test("the page loads from file:// and makes no request but for itself", async () => {
  assert.match(page.url(), /^file:\/\//);
  assert.deepEqual(requests, []);
  assert.deepEqual(page.errors, []);
});

test("the controls start as the window starts", async () => {
  const state = await page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const value = (id) => document.getElementById(id).value;
    const disabled = (id) => document.getElementById(id).disabled;
    return {
      title: document.title,
      heading: text("Label1"),
      Button1: [text("Button1"), disabled("Button1")],
      Button2: [text("Button2"), disabled("Button2")],
      Label4: text("Label4"),
      Edit1: value("Edit1"),
      Label5: text("Label5"),
      Edit2: value("Edit2"),
      Label2: text("Label2"),
      Label3: text("Label3"),
      Label6: text("Label6"),
      pad: Array.from(document.querySelectorAll("#Pad button"), (b) => b.textContent + b.getAttribute("aria-pressed")),
      rowCount: document.getElementById("RunGrid").getAttribute("aria-rowcount"),
      colCount: document.getElementById("RunGrid").getAttribute("aria-colcount"),
    };
  });
  assert.deepEqual(state, {
    title: "Form1",
    heading: "여기에 인식코자 하는 비트맵을 그리세요",
    Button1: ["학습 하기", false],
    Button2: ["인식 테스트", true],
    Label4: "반복횟수",
    Edit1: "100",
    Label5: "학습가중치",
    Edit2: "0.25",
    Label2: "결과값",
    Label3: "미실시",
    Label6: "Label6",
    pad: new Array(25).fill("0false"),
    rowCount: "10",
    colCount: "29",
  });
});

test("the grid shows its header row and nine empty rows", async () => {
  const rows = await shownRows(page);
  assert.deepEqual(rows[0], { index: 1, texts: ["Ep", "Pat", "Output", "Error", ...new Array(25).fill("")] });
  const body = rows.slice(1);
  assert.ok(body.length >= 7, `${body.length} rows on screen`);
  for (const row of body) assert.deepEqual(row.texts, new Array(29).fill(""));
  const header = await page.$$eval("#RunGrid [role='row'][aria-rowindex='1'] [role]", (cells) =>
    cells.map((cell) => [cell.getAttribute("role"), cell.textContent]),
  );
  // The weights' columns are named for a screen reader only.
  const names = ["Ep", "Pat", "Output", "Error", ...Array.from({ length: 25 }, (_, k) => `w${k}`)];
  assert.deepEqual(header, names.map((name) => ["columnheader", name]));
});

test("the controls stand where the window places them, in the window scaled as a whole", async () => {
  const boxes = await page.evaluate(() => {
    const form = document.getElementById("Form1").getBoundingClientRect();
    const scale = form.width / 796;
    // In the window's own pixels, from its top left corner.
    const round = (value) => Math.round(value * 100) / 100;
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left - form.left, r.top - form.top, r.width, r.height].map((value) => round(value / scale));
    };
    return {
      form: [round(form.width / scale), round(form.height / scale)],
      scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
      Panel4: box("Panel4"),
      Button1: box("Button1"),
      Button2: box("Button2"),
      Edit1: box("Edit1"),
      Edit2: box("Edit2"),
      firstPixel: box("SpeedButton1"),
      lastPixel: box("SpeedButton25"),
      splitter: box("Splitter1").filter((_, k) => k % 2 === 1),
      grid: box("RunGrid"),
    };
  });
  assert.deepEqual(boxes, {
    form: [796, 532],
    scrolls: false,
    Panel4: [1, 1, 794, 302],
    Button1: [9, 9, 81, 25],
    Button2: [9, 169, 89, 25],
    Edit1: [97, 49, 57, 21],
    Edit2: [97, 81, 57, 21],
    firstPixel: [428, 89, 20, 25],
    lastPixel: [508, 189, 20, 25],
    splitter: [304, 7],
    grid: [1, 312, 794, 219],
  });
});

test("the tab order follows the window's: train, test, the two boxes, the pad, the weight map, the bar and the grid", async () => {
  await page.focus("#Button1");
  const order = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  // The test button is disabled, so the tab passes it by; the weight map's three views are one
  // stop, as radio buttons are.
  assert.deepEqual(order, ["Edit1", "Edit2", "SpeedButton1", "WeightMapWeights", "Splitter1", "RunGrid"]);
});
