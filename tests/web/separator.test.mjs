// The decimal separator follows the browser's language, as the desktop's follows the locale.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { gridRows, launchBrowser, openPage, trainAndWait, typeInto } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

const browsers = [];
after(() => Promise.all(browsers.map((browser) => browser.close())));

async function pageIn(lang) {
  const browser = await launchBrowser({ lang });
  browsers.push(browser);
  return openPage(browser, {
    beforeLoad: (page) => page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, "language", { get: () => language });
    }, lang),
  });
}

test("in German the grid writes a comma and the rate box takes both 0,05 and 0.05", async () => {
  const page = await pageIn("de-DE");
  const expected = traceRows("20", "0.05").map((row) => row.map((cell) => cell.replace(".", ",")));
  for (const rate of ["0,05", "0.05"]) {
    await typeInto(page, "#Edit1", "20");
    await typeInto(page, "#Edit2", rate);
    await trainAndWait(page);
    assert.deepEqual(await gridRows(page), expected);
  }
  await page.click("#SpeedButton3");
  await page.click("#Button2");
  assert.match(await page.$eval("#Label6", (l) => l.textContent), /^-?\d+,\d+$/);
});

test("in Korean and English the grid writes a point", async () => {
  for (const lang of ["ko-KR", "en-US"]) {
    const page = await pageIn(lang);
    await typeInto(page, "#Edit1", "2");
    await trainAndWait(page);
    assert.deepEqual(await gridRows(page), traceRows("2", "0.25"));
  }
});
