// The page on the screens of a class and in a pocket: at each size, with no panel, each panel and
// both, in normal and classroom view, the window is whole on screen and nothing lies over it or
// over another panel; classroom view on a projector reads from the back of the room; a phone or
// an upright tablet has the window's controls and the views' buttons in one column at touch size;
// a picture for slides has twice the pixels of one at the screen's resolution. One page, its
// viewport changed from case to case.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pressLabKey, trainAndWait, usePage } from "./browser.mjs";

let page;
usePage((opened) => (page = opened));

const screens = [
  { width: 1280, height: 720 },
  { width: 1366, height: 768 },
  { width: 1280, height: 1024 },
  { width: 1920, height: 1080 },
  { width: 390, height: 844, touch: true },
  { width: 768, height: 1024, touch: true },
  { width: 1024, height: 768, touch: true },
];
const panelStates = [[], ["LearningRatePanel"], ["ExplainStepPanel"], ["LearningRatePanel", "ExplainStepPanel"]];
const digitOne = [2, 6, 7, 12, 17, 21, 22, 23];

// What a case measures, in CSS pixels of the page.
function measure() {
  const rect = (element) => element.getBoundingClientRect();
  const name = (element) => element.id || element.getAttribute("aria-label") || element.textContent.trim();
  const visible = (selector) => [...document.querySelectorAll(selector)].filter((element) => element.checkVisibility());
  const form = document.getElementById("Form1");
  const formBox = rect(form);
  const scale = formBox.width / form.offsetWidth;
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  const column = document.body.dataset.arrangement === "column";
  // The lab's parts that must keep clear of the window and of one another. In the column the
  // window scrolls under the menus and the status line, so only the panels are compared.
  const parts = [["Form1", formBox], ...visible(".lab-panel").map((panel) => [panel.id, rect(panel)])];
  if (!column) parts.push(["LabBar", rect(document.getElementById("LabBar"))], ["LabStatus", rect(document.getElementById("LabStatus"))]);
  const overlaps = [];
  for (let i = 0; i < parts.length; ++i) {
    for (let j = i + 1; j < parts.length; ++j) if (overlap(parts[i][1], parts[j][1])) overlaps.push(`${parts[i][0]} ${parts[j][0]}`);
  }
  // Whole on screen: the window's own box, and in the column every control of it across the width.
  const offScreen = [["Form1", formBox], ...visible("#Form1 button, #Form1 input").map((element) => [name(element), rect(element)])]
    .filter(([, box]) => box.left < -0.5 || box.right > innerWidth + 0.5 || (!column && (box.top < -0.5 || box.bottom > innerHeight + 0.5)))
    .map(([id]) => id);
  const fontPixels = (element) => parseFloat(getComputedStyle(element).fontSize) * (column ? 1 : scale);
  // The height of the digits as drawn in the element's font, on the page.
  const digitHeight = (element) => {
    const context = document.createElement("canvas").getContext("2d");
    context.font = getComputedStyle(element).font;
    const metrics = context.measureText("0123456789");
    return (metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent) * scale;
  };
  // Cut: a caption's text reaching out of its control, or anything out of the window's panel.
  const panel = rect(document.getElementById("Panel4"));
  const inside = (inner, outer) => inner.left >= outer.left - 1 && inner.right <= outer.right + 1 && inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
  const textBox = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    return range.getBoundingClientRect();
  };
  const cut = visible("#Button1, #Button2, #Edit1, #Edit2, #Label1, #Label2, #Label3, #Label4, #Label5, #Label6, #NearestTarget, #Pad")
    .filter((element) => !inside(rect(element), panel) || (element.tagName === "BUTTON" && !inside(textBox(element), rect(element))))
    .map(name)
    // The weight map's caption, range line and view buttons, whole inside the map.
    .concat(visible("#WeightMap1 .map-caption, #WeightMap1 .map-range, #WeightMap1 .map-modes label")
      .filter((element) => !inside(rect(element), rect(document.getElementById("WeightMap1"))))
      .map(name));
  const pad = visible("#Pad button").map(rect);
  const gridCell = document.querySelector("#RunGrid .cell");
  // Touch: every control of the window and of the lab's bars and panels (the learning views'
  // own small controls aside), and the text of the window's controls, labels and grid.
  const targets = visible("#Form1 button, #Form1 input, #LabBar button, #LabBar select, .panel-close")
    .filter((element) => !element.closest(".learning-view"))
    .map((element) => [name(element), rect(element)]);
  const texts = visible("#Panel4 > :not(.learning-view, #Pad), #Pad button").concat(gridCell);
  // The learning views' own controls: the map's view buttons at full touch size, the curve's
  // legend entries in rows of the least touch size (WCAG 2.5.8), none over another.
  const viewTargets = (selector) => visible(selector).map((element) => [name(element) || element.className, rect(element)]);
  const mapButtons = viewTargets("#WeightMap1 .map-modes label");
  const legend = viewTargets("#LearningCurve1 .curve-legend button");
  const viewOverlaps = [...mapButtons, ...legend].flatMap(([a, boxA], i, all) =>
    all.slice(i + 1).filter(([, boxB]) => overlap(boxA, boxB)).map(([b]) => `${a} ${b}`));
  return {
    column,
    overlaps,
    offScreen,
    classroom: {
      pad: [Math.min(...pad.map((box) => box.width)), Math.min(...pad.map((box) => box.height))],
      result: digitHeight(document.getElementById("Label6")),
      captions: Math.min(fontPixels(document.getElementById("Button1")), fontPixels(document.getElementById("Button2"))),
      grid: fontPixels(gridCell),
      cut,
    },
    smallTargets: targets.concat(mapButtons).filter(([, box]) => box.width < 44 || box.height < 44).map(([id]) => id)
      .concat(legend.filter(([, box]) => box.width < 24 || box.height < 24).map(([id]) => id)),
    viewControls: [mapButtons.length, legend.length],
    viewOverlaps,
    smallTexts: texts.filter((element) => fontPixels(element) < 16).map(name),
  };
}

async function show(panels, classroom) {
  await page.evaluate(
    (wanted, on) => {
      for (const item of document.querySelectorAll("#ViewMenu [data-panel]")) {
        if (wanted.includes(item.dataset.panel) === document.getElementById(item.dataset.panel).hidden) item.click();
      }
      window.deltapad.setClassroom(on);
    },
    panels,
    classroom,
  );
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

test("at every screen size, with every panel and in classroom view, the window is whole, uncovered and readable", async () => {
  await trainAndWait(page);
  for (const pixel of digitOne) await page.click(`#SpeedButton${pixel + 1}`);
  await page.click("#Button2");
  for (const screen of screens) {
    await page.setViewport({ width: screen.width, height: screen.height, hasTouch: screen.touch ?? false, isMobile: screen.touch ?? false });
    await page.waitForSelector("body[data-ready='true']");
    // A touch screen opens the page anew: two runs there, which the learning curve's legend names.
    if (screen.touch) {
      await trainAndWait(page);
      await trainAndWait(page);
    }
    for (const panels of panelStates) {
      for (const classroom of [false, true]) {
        await show(panels, classroom);
        const m = await page.evaluate(measure);
        const state = `${screen.width}×${screen.height}, panels [${panels}], classroom ${classroom}: ${JSON.stringify(m)}`;
        assert.deepEqual(m.overlaps, [], state);
        assert.deepEqual(m.offScreen, [], state);
        // Phones and upright tablets reflow; the landscape tablet and the class's screens keep the window.
        assert.equal(m.column, screen.width < 796 || screen.height > screen.width, state);
        if (m.column) {
          assert.deepEqual(m.smallTargets, [], state);
          // Three view buttons; the runs' legend entries and "fit all runs".
          assert.equal(m.viewControls[0], 3, state);
          assert.ok(m.viewControls[1] >= 3, state);
          assert.deepEqual(m.viewOverlaps, [], state);
          assert.deepEqual(m.smallTexts, [], state);
        } else if (classroom && panels.length === 0) {
          const { pad, result, captions, grid, cut } = m.classroom;
          assert.ok(pad[0] >= 40 && pad[1] >= 40, state);
          assert.ok(result >= 28 && captions >= 20 && grid >= 20, state);
          assert.deepEqual(cut, [], state);
        }
      }
    }
  }
  await show([], false);
});

test("on a phone the menus and a panel work by touch", async () => {
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.waitForSelector("body[data-ready='true']");
  await page.tap("#ViewMenuButton");
  await page.tap("#ViewMenu [data-panel='LearningRatePanel']");
  assert.equal(await page.$eval("#LearningRatePanel", (panel) => panel.hidden), false);
  await page.tap("#LearningRatePanel .panel-close");
  assert.equal(await page.$eval("#LearningRatePanel", (panel) => panel.hidden), true);
});

test("a picture for slides has twice the pixels each way of one at the screen's resolution, the window scaled up", async () => {
  await page.setViewport({ width: 1366, height: 768 });
  await page.waitForSelector("body[data-ready='true']");
  await page.evaluate(() => {
    window.pictureSizes = [];
    // A PNG's width and height, from its header, instead of a download.
    HTMLAnchorElement.prototype.click = function () {
      window.pictureSizes.push(fetch(this.href).then(async (response) => {
        const header = new DataView(await response.arrayBuffer());
        return [header.getUint32(16), header.getUint32(20)];
      }));
    };
  });
  const weightMapPng = async (size) => {
    await pressLabKey(page, "G");
    for (const [name, value] of [["PictureOf", 1], ["PictureFormat", 0], ["PictureSize", size]]) {
      await page.click(`#PictureDialog input[name="${name}"][value="${value}"]`);
    }
    const count = await page.evaluate(() => window.pictureSizes.length);
    await page.click("#PictureDialog button[value='save']");
    await page.waitForFunction((before) => window.pictureSizes.length > before, {}, count);
    return page.evaluate(() => window.pictureSizes.at(-1));
  };
  const screen = await weightMapPng(0);
  const slides = await weightMapPng(1);
  assert.ok(screen[0] > 250, `the window is scaled up: ${screen}`);
  assert.ok(Math.abs(slides[0] - 2 * screen[0]) <= 1 && Math.abs(slides[1] - 2 * screen[1]) <= 1, `${screen} and ${slides}`);
});
