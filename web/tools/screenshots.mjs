// Makes the browser edition's pictures of docs/images from the built page in headless Chromium,
// in Korean and in English (after scripts/web). Not a test.
// Usage: node web/tools/screenshots.mjs [output directory]
import { mkdirSync } from "node:fs";
import { launchBrowser, openPage, pressLabKey, root, trainAndWait, typeInto } from "../../tests/web/browser.mjs";

const out = process.argv[2] ?? `${root}docs/images`;
mkdirSync(out, { recursive: true });

async function settle(page) {
  await new Promise((resolve) => setTimeout(resolve, 1200));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// A fresh page in the language, on the screen given.
async function open(browser, code, screen) {
  const page = await openPage(browser);
  await page.setViewport(screen);
  await page.waitForSelector("body[data-ready='true']");
  await page.evaluate((chosen) => window.deltapad.language.choose(chosen), code);
  return page;
}

// The digit 1 on the pad, as the built-in set draws it.
async function drawOne(page) {
  for (const pixel of [2, 6, 7, 12, 17, 21, 22, 23]) await page.click(`#SpeedButton${pixel + 1}`);
}

// Opens the View menu's panels with these ids.
async function showPanels(page, ...ids) {
  for (const id of ids) await page.$eval(`#ViewMenu [data-panel='${id}']`, (item) => item.click());
}

// Chooses the View menu's item whose text starts with the text of this source.
async function chooseViewItem(page, source) {
  await page.click("#ViewMenuButton");
  await page.$$eval(
    "#ViewMenu [role^='menuitem']",
    (items, text) => items.find((item) => item.textContent.startsWith(window.deltapad.language.text(text))).click(),
    source,
  );
}

const pictures = {
  // The lab after a run at 0.05 with the digit 1 tested, Learning rate and Explain step open, the
  // second row explained.
  async lab(page) {
    await typeInto(page, "#Edit2", "0.05");
    await trainAndWait(page);
    await drawOne(page);
    await page.click("#Button2");
    await showPanels(page, "LearningRatePanel", "ExplainStepPanel");
    await page.click("#RunGrid-2-0");
  },
  // The Rate slider moved to 0.17 after a run at 0.05: the curve and the weight map show its
  // preview.
  async slider(page) {
    await typeInto(page, "#Edit2", "0.05");
    await trainAndWait(page);
    await showPanels(page, "RateSliderPanel");
    await page.$eval("#RateSliderPanel input[type='range']", (slider) => {
      slider.value = "223"; // 0.001 × 10^(223 / 100) ≈ 0.17
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    });
  },
  // The challenges after a long run at 0.05, the digit 5 tested, and a run at 0.17.
  async challenges(page) {
    await typeInto(page, "#Edit1", "1000");
    await typeInto(page, "#Edit2", "0.05");
    await trainAndWait(page);
    for (const pixel of [1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23]) await page.click(`#SpeedButton${pixel + 1}`);
    await page.click("#Button2");
    await typeInto(page, "#Edit1", "100");
    await typeInto(page, "#Edit2", "0.17");
    await trainAndWait(page);
    await showPanels(page, "ChallengesPanel");
  },
  // Predict first: the question before the first step of a paused run.
  async predict(page) {
    await chooseViewItem(page, "&Predict first");
    await typeInto(page, "#Edit2", "0.05");
    await pressLabKey(page, "P");
    await pressLabKey(page, "S");
    await page.waitForSelector("#PredictionDialog[open]");
  },
  // A run started paused, after five steps and one epoch step.
  async steps(page) {
    await pressLabKey(page, "P");
    await page.click("#Button1");
    for (let step = 0; step < 5; ++step) await pressLabKey(page, "S");
    await pressLabKey(page, "E");
  },
  // Classroom view on a projector after a run at 0.05 with the digit 1 tested.
  async classroom(page) {
    await typeInto(page, "#Edit2", "0.05");
    await trainAndWait(page);
    await drawOne(page);
    await page.click("#Button2");
    await pressLabKey(page, "K");
  },
  // A phone held upright after a run with the digit 1 tested: the window's controls in one column.
  async phone(page) {
    await trainAndWait(page);
    await drawOne(page);
    await page.click("#Button2");
  },
  // The pattern editor with the built-in digits, the digit 1 selected.
  async patterns(page) {
    await pressLabKey(page, "D");
    await page.waitForSelector("dialog[open]");
    await page.keyboard.press("ArrowDown");
  },
};

// The screen each picture is taken on: a class's screens, a projector, a phone held upright.
const screens = {
  lab: { width: 1366, height: 768 },
  slider: { width: 1366, height: 768 },
  challenges: { width: 1366, height: 768 },
  predict: { width: 1366, height: 768 },
  classroom: { width: 1280, height: 720 },
  phone: { width: 390, height: 844, hasTouch: true, isMobile: true },
};

const browser = await launchBrowser();
for (const [name, make] of Object.entries(pictures)) {
  for (const code of ["ko", "en"]) {
    const page = await open(browser, code, screens[name] ?? { width: 1024, height: 768 });
    await make(page);
    await settle(page);
    const path = `${out}/browser-${name}${code === "en" ? "-en" : ""}.png`;
    await page.screenshot({ path });
    console.log(path);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
}
await browser.close();
