// The lab around the window: its texts in Korean or English, the choice remembered, and the
// window scaled whole into what the lab leaves it on the screens of a class, never covered; and
// its keys, which act only while no dialog is open.
import { test } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, openPage, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";

let page;
usePage((opened) => (page = opened));

// Every text a user can see or a screen reader reads, with the element it belongs to.
const visibleTexts = (tab) =>
  tab.evaluate(() => {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const element = walker.currentNode.parentElement;
      const text = walker.currentNode.textContent.trim();
      if (text && element.checkVisibility() && !element.closest(".screen-reader-only")) texts.push(text);
    }
    for (const element of document.querySelectorAll("[aria-label], [title]")) {
      if (!element.checkVisibility()) continue;
      for (const name of ["aria-label", "title"]) if (element.getAttribute(name)) texts.push(element.getAttribute(name));
    }
    texts.push(document.getElementById("LabAnnouncer").textContent);
    return texts.filter((text) => text !== "");
  });

// Words of the other script that may stand in either language: the grid's column names, the
// window's own "Label6", the number texts INF and NAN, the key names and "English" naming itself
// in the language choice. Numbers such as 1E10 and the formula X⁺t are no words.
const everywhere = /^(Ep|Pat|Output|Error|TSS|Value|Label6|INF|NAN|Alt|Shift|English|deltapad|CSV|PNG|SVG|JSON|w\d+)$/;

async function assertOneLanguage(tab, code) {
  const texts = await visibleTexts(tab);
  const foreign = code === "en"
    ? texts.filter((text) => /[\u3131-\uD79D]/.test(text))
    : texts
        .map((text) => text.replace(/(?<![A-Za-z\d])[-+]?\d[\d.,]*(E[-+]?\d+)?|X⁺t/g, " "))
        .flatMap((text) => text.match(/[A-Za-z]+\d*/g) ?? [])
        .filter((word) => !everywhere.test(word));
  assert.deepEqual(foreign, [], `${code}: ${foreign.join(" | ")}`);
  assert.deepEqual(await tab.evaluate(() => [...window.deltapad.language.untranslated]), []);
}

async function chooseLanguage(tab, name) {
  await tab.click("#ViewMenuButton");
  const items = await tab.$$("#ViewMenu [role='menuitemcheckbox']");
  for (const item of items) {
    if ((await item.evaluate((element) => element.textContent)) === name) return item.click();
  }
  throw new Error(`no ${name} in the View menu`);
}

test("the page is Korean at first, switches to English as a whole, and keeps the choice", async () => {
  await trainAndWait(page);
  await assertOneLanguage(page, "ko");
  await chooseLanguage(page, "English");
  const captions = await page.$$eval("#Button1, #Button2, #Label4, #Label5, #Label2, #Label3, #Label1", (elements) =>
    elements.map((element) => element.textContent));
  assert.deepEqual(captions, ["Draw the bitmap to recognise here", "Train", "Recognition test", "Number of epochs",
    "Learning rate", "Result", "Not run"]);
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await assertOneLanguage(page, "en");

  await page.reload();
  await page.waitForSelector("body[data-ready='true']");
  assert.equal(await page.$eval("#Button1", (button) => button.textContent), "Train");
  await assertOneLanguage(page, "en");
  await chooseLanguage(page, "Korean");
  assert.equal(await page.$eval("#Button1", (button) => button.textContent), "학습 하기");
  await assertOneLanguage(page, "ko");
});

test("an English caption fits beside its box, the Korean layout stays exact", async () => {
  const boxes = () => page.evaluate(() => ["Label4", "Label5", "Edit1", "Edit2", "Button1", "Button2"].map((id) => {
    const element = document.getElementById(id);
    return [element.offsetLeft, element.offsetTop, element.offsetWidth, element.offsetHeight];
  }));
  const korean = await boxes();
  await chooseLanguage(page, "English");
  const [label4, label5, edit1, edit2, button1, button2] = await boxes();
  const shown = JSON.stringify({ label4, label5, edit1, edit2, button1, button2 });
  for (const [label, edit] of [[label4, edit1], [label5, edit2]]) assert.ok(label[0] + label[2] <= edit[0], shown);
  assert.ok(label4[1] + label4[3] <= label5[1], shown);
  for (const button of [button1, button2]) assert.ok(button[0] + button[2] <= 166, shown);
  await chooseLanguage(page, "Korean");
  assert.deepEqual(await boxes(), korean);
});

for (const [width, height] of [[1366, 768], [1024, 768], [1280, 720], [796, 532]]) {
  test(`at ${width} × ${height} the window is whole and nothing lies over it, every panel open`, async () => {
    const browser = await launchBrowser({ viewport: { width, height } });
    try {
      const tab = await openPage(browser);
      await tab.$$eval("#ViewMenu [data-panel]", (items) => items.forEach((item) => item.click()));
      // The window is scaled to its new room as the next frame is laid out, before it is painted.
      await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const layout = await tab.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect();
        const form = rect(document.getElementById("Form1"));
        const overlaps = (r) => r.width > 0 && r.height > 0 &&
          r.left < form.right - 0.5 && r.right > form.left + 0.5 && r.top < form.bottom - 0.5 && r.bottom > form.top + 0.5;
        const outside = [...document.querySelectorAll("#LabBar *, #LabPanels, #LabStatus")]
          .filter((element) => element.checkVisibility() && overlaps(rect(element)))
          .map((element) => element.id || element.className || element.tagName);
        const controls = [...document.querySelectorAll("#Form1 button, #Form1 input, #LabBar button, #LabBar select, #LabPanels button")]
          .filter((element) => element.checkVisibility())
          .filter((element) => {
            const r = rect(element);
            return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5;
          })
          .map((element) => element.id || element.textContent);
        return { form: [form.left, form.top, form.right, form.bottom], scale: form.width / 796, outside, controls };
      });
      assert.deepEqual(layout.outside, [], JSON.stringify(layout));
      assert.deepEqual(layout.controls, [], JSON.stringify(layout));
      assert.ok(Math.abs(layout.form[3] - layout.form[1] - 532 * layout.scale) < 1);
      if (width >= 1024) assert.ok(layout.scale >= 0.7, `scale ${layout.scale}`);
    } finally {
      await browser.close();
    }
  });
}

// Behind an open dialog no key of the page acts: Step would start a held run, R show a panel, K
// turn on classroom view, D and G open another dialog. Escape, the dialog's own key, closes it,
// and the page's keys act again.
const dialogs = [
  {
    id: "MessageBox",
    open: async () => {
      await typeInto(page, "#Edit2", "abc");
      await page.click("#Button1");
    },
  },
  { id: "PatternEditor", open: () => pressLabKey(page, "D") },
  { id: "PictureDialog", open: () => pressLabKey(page, "G") },
];

for (const { id, open } of dialogs) {
  test(`while #${id} is open, the page's keys do nothing behind it`, async () => {
    const state = () =>
      page.evaluate(() => ({
        running: window.deltapad.running(),
        rows: window.deltapad.rowCount(),
        classroom: document.body.classList.contains("classroom"),
        panels: [...document.querySelectorAll(".lab-panel:not([hidden])")].map((panel) => panel.id),
        dialogs: [...document.querySelectorAll("dialog[open]")].map((dialog) => dialog.id),
      }));
    await open();
    await page.waitForSelector(`#${id}[open]`);
    const before = await state();
    assert.deepEqual(before.dialogs, [id]);
    for (const key of ["S", "R", "K", "D", "G"]) await pressLabKey(page, key);
    assert.deepEqual(await state(), before);
    await page.keyboard.press("Escape");
    await page.waitForSelector(`#${id}:not([open])`);
    await pressLabKey(page, "K");
    assert.equal(await page.evaluate(() => document.body.classList.contains("classroom")), !before.classroom);
    await pressLabKey(page, "K");
    await typeInto(page, "#Edit2", "0.25");
  });
}
