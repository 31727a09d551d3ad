// axe-core's audit of the page in the states a class meets: as it opens, after a run and a test,
// with the error message shown, during the longest run, and the lab's states in both languages:
// each menu open, a run paused, every panel open, classroom view.
import { test } from "node:test";
import { assertNoViolation, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";

let page;
usePage((opened) => (page = opened));

test("no violation as the page opens", () => assertNoViolation(page, "start-up"));

test("no violation after a run and a test", async () => {
  await trainAndWait(page);
  await page.click("#SpeedButton13");
  await page.click("#Button2");
  await page.focus("#RunGrid");
  await assertNoViolation(page, "after a run");
});

test("no violation with the error message shown", async () => {
  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  await assertNoViolation(page, "message box");
  await page.keyboard.press("Enter");
});

test("no violation during the longest run, its header scrolling with the rows", async () => {
  await typeInto(page, "#Edit1", "0");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  await typeInto(page, "#Edit1", "178956970");
  await page.click("#Button1");
  await assertNoViolation(page, "longest run");
});

for (const language of ["ko", "en"]) {
  test(`no violation in the lab's states, ${language}`, async () => {
    await page.evaluate((code) => window.deltapad.language.choose(code), language);
    await typeInto(page, "#Edit1", "100");
    for (const menu of ["FileMenuButton", "RunMenuButton", "ViewMenuButton"]) {
      await page.click(`#${menu}`);
      await assertNoViolation(page, `${language}: ${menu} open`);
      await page.keyboard.press("Escape");
    }
    await pressLabKey(page, "P");
    await page.click("#Button1");
    await pressLabKey(page, "S");
    await assertNoViolation(page, `${language}: a run paused`);
    await pressLabKey(page, "T");
    await pressLabKey(page, "P");
    await page.$$eval("#ViewMenu [data-panel]", (items) => items.forEach((item) => item.click()));
    await trainAndWait(page);
    await assertNoViolation(page, `${language}: every panel open after a run`);
    await pressLabKey(page, "K");
    await assertNoViolation(page, `${language}: classroom view`);
    await pressLabKey(page, "K");
    await page.$$eval("#ViewMenu [data-panel]", (items) => items.forEach((item) => item.click()));
  });
}

test("no violation on a phone, its panel below the window", async () => {
  await page.setViewport({ width: 390, height: 844 });
  await pressLabKey(page, "R");
  await assertNoViolation(page, "phone, Learning rate panel open");
  await pressLabKey(page, "R");
  await page.setViewport({ width: 796, height: 532 });
});
