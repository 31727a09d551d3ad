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

const pictures = {
  // The lab after a run at 0.05 with the digit 1 tested, both panels open, the second row explained.
  async lab(page) {
    await typeInto(page, "#Edit2", "0.05");
    await trainAndWait(page);
    await drawOne(page);
    await page.click("#Button2");
    await page.$$eval("#ViewMenu [data-panel]", (items) => items.forEach((item) => item.click()));
    await page.click("#RunGrid-2-0");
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
