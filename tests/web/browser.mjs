// Opens the built page in Debian's Chromium, headless, through puppeteer-core (which downloads no
// browser). Every test of the page starts here.
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";
import { existsSync, readFileSync } from "node:fs";
import assert from "node:assert/strict";
import { after, before } from "node:test";

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

export const root = fileURLToPath(new URL("../../", import.meta.url));
export const pagePath = process.env.DELTAPAD_PAGE ?? `${root}build-web/deltapad.html`;
export const pageUrl = pathToFileURL(pagePath).href;
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";

export async function launchBrowser(options = {}) {
  if (!existsSync(pagePath)) throw new Error(`${pagePath} is missing: build it with scripts/web`);
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // As root the sandbox cannot start; the page under test is our own file.
    args: ["--no-sandbox", "--disable-gpu", `--lang=${options.lang ?? "ko-KR"}`, ...(options.args ?? [])],
    defaultViewport: options.viewport ?? { width: 796, height: 532 },
    env: { ...process.env, LANGUAGE: options.lang ?? "ko-KR" },
  });
}

// Debian's Firefox ESR, driven through WebDriver BiDi.
export async function launchFirefox() {
  if (!existsSync(pagePath)) throw new Error(`${pagePath} is missing: build it with scripts/web`);
  return puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    defaultViewport: { width: 796, height: 532 },
  });
}

// A new tab with the page loaded and its module ready.
export async function openPage(browser, { url = pageUrl, beforeLoad } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(new Error(message.text()));
  });
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  await page.waitForSelector("body[data-ready='true']");
  page.errors = errors;
  return page;
}

// One browser and one page for a file's tests: opened before the first, closed after the last.
// take receives the page; options go to launch (launchBrowser unless given) and to openPage.
export function usePage(take, { launch = launchBrowser, ...options } = {}) {
  let browser;
  before(async () => {
    browser = await launch(options);
    take(await openPage(browser, options));
  });
  after(() => browser?.close());
}

// Presses one of the lab's keys, Alt+Shift with a letter.
export async function pressLabKey(page, letter) {
  await page.keyboard.down("Alt");
  await page.keyboard.down("Shift");
  await page.keyboard.press(`Key${letter}`);
  await page.keyboard.up("Shift");
  await page.keyboard.up("Alt");
}

// Types text into an edit box as a user would, replacing what it holds.
export async function typeInto(page, selector, text) {
  await page.click(selector);
  await page.$eval(selector, (box) => box.select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

// The promise's value, or a failure naming what did not happen within the seconds given: no wait
// of a test lasts without end.
export function within(promise, seconds, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not happen within ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Makes the page keep a promise of the current or next run's end, for runEnd.
export function expectRunEnd(page) {
  return page.evaluate(() => {
    window.runEnded = new Promise((resolve) => document.addEventListener("deltapad:runend", resolve, { once: true }));
  });
}

// Waits for the run's end that expectRunEnd made the page expect.
export function runEnd(page, seconds = 120) {
  return within(page.evaluate(() => window.runEnded), seconds, "the run's end");
}

// Presses "학습 하기" and waits for the run's end.
export async function trainAndWait(page) {
  await expectRunEnd(page);
  await page.click("#Button1");
  await runEnd(page);
}

// Every row of the grid from row 1, each as its 29 texts.
export function gridRows(page) {
  return page.evaluate(() => {
    const rows = [];
    for (let row = 1; row < window.deltapad.rowCount(); ++row) rows.push(window.deltapad.cellTexts(row));
    return rows;
  });
}

// The texts the grid's cells show on screen, row by row, with each row's aria-rowindex; a name
// only a screen reader reads is left out.
export function shownRows(page) {
  return page.$$eval("#RunGrid [role='row']", (rows) =>
    rows.map((row) => ({
      index: Number(row.getAttribute("aria-rowindex")),
      texts: Array.from(row.children, (cell) => (cell.querySelector(".screen-reader-only") ? "" : cell.textContent)),
    })),
  );
}

const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// axe-core's audit of the page as it stands after its next frame: no violation, or a list of
// them naming the state.
export async function assertNoViolation(page, state) {
  await page.evaluate(() => new Promise(requestAnimationFrame));
  if (!(await page.evaluate(() => typeof window.axe !== "undefined"))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run()).violations);
  const summary = violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  assert.deepEqual(summary, [], state);
}
