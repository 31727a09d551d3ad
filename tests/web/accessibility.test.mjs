// axe-core's audit of the page in the states a class meets: as it opens, after a run and a test,
// with the error message shown, and during the longest run.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { trainAndWait, typeInto, usePage } from "./browser.mjs";

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

let page;
usePage((opened) => (page = opened));

async function assertNoViolation(state) {
  await page.evaluate(() => new Promise(requestAnimationFrame));
  if (!(await page.evaluate(() => typeof window.axe !== "undefined"))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run()).violations);
  const summary = violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  assert.deepEqual(summary, [], state);
}

test("no violation as the page opens", () => assertNoViolation("start-up"));

test("no violation after a run and a test", async () => {
  await trainAndWait(page);
  await page.click("#SpeedButton13");
  await page.click("#Button2");
  await page.focus("#RunGrid");
  await assertNoViolation("after a run");
});

test("no violation with the error message shown", async () => {
  await typeInto(page, "#Edit2", "abc");
  await page.click("#Button1");
  await assertNoViolation("message box");
  await page.keyboard.press("Enter");
});

test("no violation during the longest run, its header scrolling with the rows", async () => {
  await typeInto(page, "#Edit1", "0");
  await typeInto(page, "#Edit2", "0.05");
  await trainAndWait(page);
  await typeInto(page, "#Edit1", "178956970");
  await page.click("#Button1");
  await assertNoViolation("longest run");
});
