// Lessons in the page: a link (#lesson=…) opened or followed puts the page in the lesson's state
// and shows its note as plain text; a lesson the core refuses changes nothing and shows its
// message; Save lesson as… and Open lesson… give back the same state; Copy lesson link puts the
// link on the clipboard or, refused, shows it selected; the QR code encodes the link; View > Show
// all controls brings back what a lesson hides. No dialog of theirs breaks an axe rule.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertNoViolation, openPage, pageUrl, pressLabKey, typeInto, usePage, within } from "./browser.mjs";

const require = createRequire(new URL("../../web/package.json", import.meta.url));
const qrcode = require("qrcode-generator");

const folder = mkdtempSync(join(tmpdir(), "deltapad-lessons-"));
after(() => rmSync(folder, { recursive: true, force: true }));

let page;
usePage((opened) => (page = opened));

// A ring (rows 11111 10001 10001 10001 11111) with target 0 and a bar down the middle with -2.5.
const ringAndBar = "vhhhv:0,44444:-2.5";
const everyEntry =
  "lesson=1&title=Rates&note=Watch%20the%20curve%0A%3Cb%3Eclosely%3C%2Fb%3E&set=digits&epochs=30&rate=0.05" +
  "&speed=3&language=en&classroom=1&panels=rate,explain&hide=train,pad,patterns,runbar";

// What a lesson sets, as the page shows it.
function pageState(tab) {
  return tab.evaluate(() => {
    const hidden = (id) => getComputedStyle(document.getElementById(id)).visibility === "hidden";
    const shownItems = (menu) =>
      [...document.querySelectorAll(`#${menu} [role^='menuitem']`)].filter((item) => getComputedStyle(item).display !== "none").length;
    return {
      epochs: document.getElementById("Edit1").value,
      rate: document.getElementById("Edit2").value,
      speed: document.querySelector("#RunControls select").selectedIndex,
      classroom: document.body.classList.contains("classroom"),
      language: window.deltapad.language.current(),
      panels: ["LearningRatePanel", "ExplainStepPanel"].filter((id) => !document.getElementById(id).hidden),
      hidden: ["Button1", "Button2", "Pad", "RunGrid", "LearningCurve1", "WeightMap1", "RunControls"].filter(hidden),
      fileItems: shownItems("FileMenu"),
      runItems: shownItems("RunMenu"),
      running: window.deltapad.running(),
    };
  });
}

// The note dialog's title and text, closed after reading; null when none is open.
async function takeNote(tab) {
  if (!(await tab.$("#LessonNoteDialog[open]"))) return null;
  const note = await tab.$eval("#LessonNoteDialog", (dialog) => ({
    title: dialog.querySelector("h2").textContent,
    text: dialog.querySelector(".lesson-note").textContent,
    elements: dialog.querySelector(".lesson-note").children.length,
  }));
  await tab.keyboard.press("Escape");
  await tab.waitForSelector("#LessonNoteDialog:not([open])");
  return note;
}

async function messageShown(tab) {
  await tab.waitForSelector("#MessageBox[open]");
  const text = await tab.$eval("#MessageBoxText", (p) => p.textContent);
  await tab.keyboard.press("Enter");
  await tab.waitForSelector("#MessageBox:not([open])");
  return text;
}

async function chooseFileItem(tab, text) {
  await tab.click("#FileMenuButton");
  const clicked = await tab.$$eval(
    "#FileMenu [role='menuitem']",
    (items, wanted) => {
      const item = items.find((element) => element.textContent === wanted);
      item?.click();
      return item !== undefined;
    },
    text,
  );
  assert.ok(clicked, `no ${text} in the File menu`);
}

// Follows a link to the page already open: the fragment changes, the page stays and reads it.
async function follow(fragment) {
  await page.evaluate(
    (hash) =>
      new Promise((resolve) => {
        addEventListener("hashchange", resolve, { once: true });
        location.hash = hash;
      }),
    fragment,
  );
}

// A fresh tab opened at the lesson's link, with the set it took (or none).
async function openAt(fragment) {
  const tab = await openPage(page.browser(), {
    url: `${pageUrl}#${fragment}`,
    beforeLoad: (opening) =>
      opening.evaluateOnNewDocument(() =>
        document.addEventListener("deltapad:set", (event) => (window.lessonSet = event.detail)),
      ),
  });
  tab.set = await tab.evaluate(() => window.lessonSet ?? null);
  return tab;
}

test("a link applies the whole lesson as the page opens, and Show all controls brings the hidden back", async () => {
  const tab = await openAt(everyEntry);
  try {
    const state = await pageState(tab);
    const start = await pageState(page);
    assert.deepEqual(state, {
      epochs: "30",
      rate: "0.05",
      speed: 3,
      classroom: true,
      language: "en",
      panels: ["LearningRatePanel", "ExplainStepPanel"],
      hidden: ["Button1", "Pad", "RunControls"],
      fileItems: start.fileItems - 5,
      runItems: start.runItems - 1,
      running: false,
    });
    await assertNoViolation(tab, "a lesson's note");
    // The note is text: its <b> is shown as characters, not made bold.
    assert.deepEqual(await takeNote(tab), { title: "Rates", text: "Watch the curve\n<b>closely</b>", elements: 0 });
    await assertNoViolation(tab, "a lesson's hidden controls");

    // A hidden command's key does nothing; the hidden controls keep their places empty.
    await pressLabKey(tab, "D");
    assert.equal(await tab.$("#PatternEditor[open]"), null);
    const place = () => tab.$eval("#Button2", (button) => JSON.stringify(button.getBoundingClientRect()));
    const before = await place();
    await chooseViewItem(tab, "Show all controls");
    assert.deepEqual((await pageState(tab)).hidden, []);
    assert.equal(await place(), before);
    await tab.click("#ViewMenuButton");
    assert.equal(await itemDisabled(tab, "Show all controls"), "true");
    await tab.keyboard.press("Escape");
  } finally {
    await tab.close();
  }
});

async function chooseViewItem(tab, text) {
  await tab.click("#ViewMenuButton");
  assert.equal(await itemDisabled(tab, text), "false");
  await tab.$$eval("#ViewMenu [role^='menuitem']", (items, wanted) => items.find((item) => item.textContent === wanted).click(), text);
}

function itemDisabled(tab, text) {
  return tab.$$eval("#ViewMenu [role^='menuitem']", (items, wanted) =>
    items.find((item) => item.textContent === wanted).getAttribute("aria-disabled"), text);
}

test("a link followed in the open page stops the run, puts its own patterns in use and leaves the rest at start-up", async () => {
  await page.evaluate(() => window.deltapad.language.choose("en"));
  await follow("lesson=1&speed=10");
  await page.click("#Button1");
  assert.equal((await pageState(page)).running, true);
  const changed = page.evaluate(
    () => new Promise((resolve) => document.addEventListener("deltapad:set", (event) => resolve(event.detail), { once: true })),
  );
  await follow(`lesson=1&set=${ringAndBar}`);
  assert.deepEqual(await within(changed, 10, "the lesson's set"), { name: "lesson", edited: false, size: 2 });
  const state = await pageState(page);
  assert.deepEqual([state.epochs, state.rate, state.speed, state.classroom, state.panels, state.hidden, state.running],
    ["100", "0.25", 0, false, [], [], false]);
  // With neither title nor note there is nothing to show.
  assert.equal(await takeNote(page), null);
});

test("a lesson the core refuses changes nothing, starts nothing and says why, in the page's language", async () => {
  await page.evaluate(() => window.deltapad.language.choose("en"));
  // A slow run goes on behind the refused lessons.
  await follow("lesson=1&epochs=7&rate=0.5&speed=10");
  await page.click("#Button1");
  const before = await pageState(page);
  assert.equal(before.running, true);
  // Each refused link and a word its message holds: the key, the position or the version.
  const cases = [
    { fragment: "lesson=2&epochs=9", names: "2" },
    { fragment: "lesson=1&colour=red", names: "colour" },
    { fragment: "lesson=1&epochs=9&epochs=9", names: "epochs" },
    { fragment: "lesson=1&rate=%ZZ", names: "rate" },
    { fragment: "lesson=1&set=vhhhv:0,444", names: "set" },
    { fragment: "lesson=1&set=vhhhv:0,44z44:1", names: "44z44" },
    { fragment: "lesson=1&hide=train,clock", names: "clock" },
    { fragment: "lesson=1&note=%3Cb%3E%07", names: "note" },
  ];
  for (const { fragment, names } of cases) {
    await follow(fragment);
    const message = await messageShown(page);
    assert.ok(message.startsWith("The lesson of this link cannot be used: "), message);
    assert.ok(message.includes(names), `${fragment}: ${message}`);
    assert.deepEqual(await pageState(page), before, fragment);
    assert.equal(await takeNote(page), null);
  }
  await page.evaluate(() => window.deltapad.language.choose("ko"));
  await follow("lesson=1&colour=blue");
  const korean = await messageShown(page);
  assert.match(korean, /^이 링크의 수업을 사용할 수 없습니다: /);
  assert.match(korean, /colour/);
  await page.evaluate(() => window.deltapad.language.choose("en"));
});

// The file's text once the download the File menu's item starts has completed.
async function downloaded(start) {
  const session = await page.browser().target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => {
    let name;
    session.on("Browser.downloadWillBegin", (event) => (name = event.suggestedFilename));
    session.on("Browser.downloadProgress", (event) => event.state === "completed" && resolve(name));
  });
  await start();
  const name = await within(done, 60, "the download");
  await session.detach();
  return { name, path: join(folder, name), text: readFileSync(join(folder, name), "utf8") };
}

test("Save lesson as… writes the page's state with the title and note typed, and Open lesson… gives it back", async () => {
  await page.evaluate(() => window.deltapad.language.choose("en"));
  await follow(`lesson=1&set=${ringAndBar}&hide=grid`);
  await typeInto(page, "#Edit1", "25");
  await typeInto(page, "#Edit2", "0.125");
  await page.$eval("#RunControls select", (list) => {
    list.selectedIndex = 1;
    list.dispatchEvent(new Event("change"));
  });
  await pressLabKey(page, "X");
  const saved = await pageState(page);

  await chooseFileItem(page, "Save lesson as…");
  await page.waitForSelector("#LessonSaveDialog[open]");
  await assertNoViolation(page, "the save dialog");
  await page.keyboard.type("Ring & bar");
  await page.focus("#LessonNote");
  await page.keyboard.type("First line");
  await page.keyboard.press("Enter");
  await page.keyboard.type("<i>second</i>");
  const file = await downloaded(() => page.click("#LessonSaveDialog button[value='save']"));
  assert.equal(file.name, "Ring & bar.deltapad-lesson");
  assert.match(file.text, /^# deltapad lesson\nlesson=1\ntitle=Ring & bar\nnote=First line\\n<i>second<\/i>\n/);

  // Back to the start-up state, then the file.
  await chooseViewItem(page, "Show all controls");
  await follow("lesson=1&language=en");
  assert.deepEqual((await pageState(page)).panels, []);
  await (await page.$("#LessonFileInput")).uploadFile(file.path);
  assert.deepEqual(await within(takeNoteWhenShown(), 10, "the lesson's note"), {
    title: "Ring & bar",
    text: "First line\n<i>second</i>",
    elements: 0,
  });
  assert.deepEqual(await pageState(page), saved);
});

async function takeNoteWhenShown() {
  await page.waitForSelector("#LessonNoteDialog[open]");
  return takeNote(page);
}

test("Copy lesson link puts the page's link on the clipboard, or shows it selected when refused", async () => {
  await page.evaluate(() => window.deltapad.language.choose("en"));
  await follow("lesson=1&epochs=12&classroom=1");
  await page.evaluate(() => {
    window.copiedLinks = [];
    const writeText = async (text) => void window.copiedLinks.push(text);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  });
  await chooseFileItem(page, "Copy lesson link");
  await page.waitForSelector("#LessonLinkDialog[open]");
  const link = await page.$eval("#LessonLinkText", (box) => box.value);
  assert.deepEqual(await page.evaluate(() => window.copiedLinks), [link]);
  assert.match(link, new RegExp(`^${pageUrl.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}#lesson=1&`));
  assert.match(link, /epochs=12/);
  assert.match(link, /classroom=1/);
  assert.equal(await page.$eval("#LessonLinkState", (p) => p.textContent), "The link is copied to the clipboard.");
  await page.keyboard.press("Escape");

  // The link opens the same state in a new tab.
  const tab = await openAt(link.split("#")[1]);
  try {
    assert.deepEqual(await pageState(tab), await pageState(page));
  } finally {
    await tab.close();
  }

  await page.evaluate(() => {
    const writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  });
  await chooseFileItem(page, "Copy lesson link");
  await page.waitForSelector("#LessonLinkDialog[open]");
  const shown = await page.$eval("#LessonLinkText", (box) => ({
    focused: document.activeElement === box,
    selected: box.value.slice(box.selectionStart, box.selectionEnd),
  }));
  assert.deepEqual(shown, { focused: true, selected: link });
  assert.match(await page.$eval("#LessonLinkState", (p) => p.textContent), /did not let the page copy/);
  await assertNoViolation(page, "the link dialog");
  await page.keyboard.press("Escape");

  // A box's text that would not read back makes no link.
  await typeInto(page, "#Edit1", "12a");
  await chooseFileItem(page, "Copy lesson link");
  assert.equal(await messageShown(page), "The lesson cannot be saved: Bad value of the entry epochs");
  assert.equal(await page.$("#LessonLinkDialog[open]"), null);
});

// The dark modules the page draws, as "column,row" inside the quiet zone.
function drawnModules(path) {
  return [...path.matchAll(/M(\d+) (\d+)h1v1h-1z/g)].map(([, x, y]) => `${x - 4},${y - 4}`).sort();
}

function libraryModules(text) {
  const code = qrcode(0, "M");
  code.addData(text, "Byte");
  code.make();
  const modules = [];
  for (let row = 0; row < code.getModuleCount(); ++row) {
    for (let column = 0; column < code.getModuleCount(); ++column) if (code.isDark(row, column)) modules.push(`${column},${row}`);
  }
  return modules.sort();
}

test("the QR code encodes the lesson's link, large; a link too long for one gives a message", async () => {
  await page.setViewport({ width: 1280, height: 720 });
  await page.evaluate(() => window.deltapad.language.choose("ko"));
  await follow(`lesson=1&set=${ringAndBar}&speed=1`);
  await chooseFileItem(page, "수업 QR 코드…");
  await page.waitForSelector("#LessonQrDialog[open]");
  const shown = await page.$eval("#LessonQrDialog", (dialog) => ({
    link: dialog.querySelector("#LessonQrLink").textContent,
    path: dialog.querySelector("#LessonQrCode path").getAttribute("d"),
    width: dialog.querySelector("#LessonQrCode").getBoundingClientRect().width,
  }));
  assert.equal(shown.link, `${pageUrl}#lesson=1&set=${ringAndBar}&speed=1&language=ko`);
  assert.deepEqual(drawnModules(shown.path), libraryModules(shown.link));
  assert.ok(shown.width >= 400, `${shown.width} px`);
  await assertNoViolation(page, "the QR code");
  await page.keyboard.press("Escape");

  // 400 Hangul syllables are 3600 characters of link, more than a QR code holds.
  await follow(`lesson=1&note=${"%EA%B0%80".repeat(400)}`);
  await takeNote(page);
  await chooseFileItem(page, "수업 QR 코드…");
  assert.match(await messageShown(page), /QR 코드에 담기에 너무 깁니다\(\d{4}자\)/);
  assert.equal(await page.$("#LessonQrDialog[open]"), null);
  await page.setViewport({ width: 796, height: 532 });
  // Every text of the lessons' menus and dialogs has its Korean.
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);
});
