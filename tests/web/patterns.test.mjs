// Own patterns in the page against the desktop's reading of them: a pattern file opened through
// File > Open patterns… trains as `deltapad-trace --patterns` does, a file that cannot be used
// changes nothing and names its line, Save patterns as… writes the file back, and the pattern
// editor works by keyboard, in both languages, without an accessibility violation.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertNoViolation, gridRows, pressLabKey, root, trainAndWait, typeInto, usePage, within } from "./browser.mjs";
import { ringAndBar } from "./pattern_fixtures.mjs";

const tracePath = process.env.DELTAPAD_TRACE ?? `${root}build/tools/deltapad-trace`;

const folder = mkdtempSync(join(tmpdir(), "deltapad-patterns-"));
after(() => rmSync(folder, { recursive: true, force: true }));

let page;
usePage((opened) => (page = opened));

function writeFile(name, text) {
  const path = join(folder, name);
  writeFileSync(path, text);
  return path;
}

// Rows 1 on of the desktop's trace of a pattern file, each as its 29 cells.
function referenceRows(file, epochs, rate) {
  const text = execFileSync(tracePath, ["--patterns", file, "--epochs", epochs, "--rate", rate], {
    encoding: "utf8",
    env: { ...process.env, LC_ALL: "C.UTF-8" },
  });
  return text.split("\n").filter((line) => line !== "").map((line) => line.split("\t"));
}

// Resolves with the set's {name, edited, size} once a new set is in use.
async function armSetChange() {
  await page.evaluate(() => {
    window.setChanged = new Promise((resolve) =>
      document.addEventListener("deltapad:set", (event) => resolve(event.detail), { once: true }),
    );
  });
  return () => page.evaluate(() => window.setChanged);
}

async function openThroughInput(path) {
  const changed = await armSetChange();
  const input = await page.$("#PatternFileInput");
  await input.uploadFile(path);
  return changed;
}

async function assertRunIsReference(file, epochs, rate) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
  const expected = referenceRows(file, epochs, rate);
  const rows = (await gridRows(page)).filter((row) => row.some((cell) => cell !== ""));
  assert.equal(rows.length, expected.length);
  rows.forEach((row, i) => assert.deepEqual(row, expected[i], `row ${i + 1}`));
}

async function messageShown() {
  await page.waitForSelector("#MessageBox[open]");
  const text = await page.$eval("#MessageBoxText", (p) => p.textContent);
  await page.keyboard.press("Enter");
  await page.waitForSelector("#MessageBox:not([open])");
  return text;
}

async function chooseLanguage(code) {
  await page.evaluate((c) => window.deltapad.language.choose(c), code);
}

test("a pattern file opened through File > Open patterns… trains cell for cell as the desktop", async () => {
  const file = writeFile("ring.txt", ringAndBar);
  const done = await openThroughInput(file);
  assert.deepEqual(await done(), { name: "ring.txt", edited: false, size: 2 });
  await assertRunIsReference(file, "40", "0.1");

  // An example of examples/ from the File menu trains as its file does.
  const example = join(root, "examples", "look-alikes.txt");
  const changed = await armSetChange();
  await page.click("#FileMenuButton");
  const items = await page.$$eval("#FileMenu [role='menuitem']", (list) => list.map((item) => item.textContent));
  const index = items.findIndex((text) => text.includes("닮은꼴"));
  assert.ok(index >= 0, items.join(" | "));
  await page.evaluate((i) => document.querySelectorAll("#FileMenu [role='menuitem']")[i].click(), index);
  assert.equal((await changed()).name, "look-alikes.txt");
  await assertRunIsReference(example, "30", "0.05");
});

test("a file that cannot be used changes nothing and names its line, in both languages", async () => {
  const good = writeFile("ring.txt", ringAndBar);
  await (await openThroughInput(good))();
  const cases = [
    { name: "bad.txt", text: "target 1\n01110\n01a10\n", message: "line 3: expected five pixels 0 or 1, found '01a10'" },
    { name: "comma.txt", text: "# x\ntarget 2,5\n", message: "line 2: target is not a number, found '2,5'" },
    { name: "huge.txt", text: "target 1e999\n", message: "line 1: target is beyond the range of a double, found '1e999'" },
    { name: "short.txt", text: "target 1\n00000\n", message: "line 1: the pattern has only 1 of its five rows" },
    { name: "latin1.txt", text: Buffer.from([0x74, 0x0a, 0xe9, 0x0a]), message: "line 1: expected 'target <number>', found 't'" },
    { name: "big.txt", text: `#${"x".repeat(1 << 20)}\n`, message: "larger than 1 MiB" },
  ];
  await chooseLanguage("en");
  for (const { name, text, message } of cases) {
    await (await page.$("#PatternFileInput")).uploadFile(writeFile(name, text));
    assert.equal(await messageShown(), `The patterns of "${name}" cannot be used: ${message}`);
  }
  await chooseLanguage("ko");
  await (await page.$("#PatternFileInput")).uploadFile(join(folder, "bad.txt"));
  const korean = await messageShown();
  assert.match(korean, /"bad\.txt"/);
  assert.match(korean, /line 3/);
  assert.match(korean, /[가-힣]/);
  // The ring and bar are still in use.
  await assertRunIsReference(good, "5", "0.1");
});

test("a file dropped on the page is opened, with a hint while it is dragged", async () => {
  const changed = await armSetChange();
  const hintShown = await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], "dropped.txt", { type: "text/plain" }));
    document.body.dispatchEvent(new DragEvent("dragenter", { dataTransfer: transfer, bubbles: true }));
    const shown = !document.getElementById("PatternDropHint").hidden;
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    return shown && document.getElementById("PatternDropHint").hidden;
  }, ringAndBar);
  assert.ok(hintShown);
  assert.deepEqual(await changed(), { name: "dropped.txt", edited: false, size: 2 });
});

test("Save patterns as… downloads the set in use as the file it was opened from", async () => {
  const session = await page.browser().target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  const file = writeFile("ring.txt", ringAndBar);
  await (await openThroughInput(file))();
  rmSync(file);
  const completed = new Promise((resolve) =>
    session.on("Browser.downloadProgress", (event) => event.state === "completed" && resolve()),
  );
  await pressLabKey(page, "A");
  await within(completed, 60, "the download of the saved patterns");
  assert.ok(existsSync(file));
  assert.equal(readFileSync(file, "utf8"), ringAndBar);
  await session.detach();
});

async function pressKeys(...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

test("the pattern editor by keyboard: a drawn pattern with its target is trained", async () => {
  const example = join(root, "examples", "look-alikes.txt");
  await (await openThroughInput(example))();
  await chooseLanguage("en");
  await pressLabKey(page, "D");
  await page.waitForSelector("#PatternEditor[open]");
  assert.equal(await page.evaluate(() => document.activeElement.id), "PatternList");

  // Add a blank pattern at the end: Tab from the list to the pixels, the target, then Add.
  await pressKeys("Tab", "Tab", "Tab");
  assert.equal(await page.evaluate(() => document.activeElement.dataset.action), "add");
  await page.keyboard.press("Enter");
  // Draw a diagonal: Space on pixel (1,1), then down-right four times.
  await page.focus("#PatternList");
  await pressKeys("End", "Tab", "Space");
  for (let step = 0; step < 4; step += 1) await pressKeys("ArrowDown", "ArrowRight", "Space");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "PatternTarget");

  // A comma hints at the decimal point and OK waits; the list says the target is not a number.
  await page.$eval("#PatternTarget", (box) => box.select());
  await page.keyboard.type("7,5");
  assert.equal(await page.$eval("#PatternTargetNote", (p) => p.textContent), "Write the target with a decimal point, as in 2.5");
  assert.equal(await page.$eval("#PatternTarget", (box) => box.getAttribute("aria-invalid")), "true");
  assert.equal(await page.$eval("[data-action='ok']", (b) => b.disabled), true);
  assert.equal(await page.$eval("#PatternOption3", (o) => o.textContent), "Pattern 2: target not a number");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#PatternEditor", (d) => d.open), true);
  await page.$eval("#PatternTarget", (box) => box.select());
  await page.keyboard.type("1e999");
  assert.equal(await page.$eval("#PatternTargetNote", (p) => p.textContent), "Not a number: type a number such as 12.5 or -3");

  await page.$eval("#PatternTarget", (box) => box.select());
  await page.keyboard.type("7.5");
  assert.equal(await page.$eval("#PatternOption3", (o) => o.textContent), "Pattern 2: target 7.5");
  const changed = await armSetChange();
  await page.keyboard.press("Enter");
  assert.deepEqual(await changed(), { name: "look-alikes.txt", edited: true, size: 3 });

  const diagonal = "\ntarget 7.5\n10000\n01000\n00100\n00010\n00001\n";
  const edited = writeFile("edited.txt", readFileSync(example, "utf8") + diagonal);
  await assertRunIsReference(edited, "20", "0.05");
});

test("the editor's buttons keep the set between 1 and 100 patterns and Cancel changes nothing", async () => {
  await pressLabKey(page, "D");
  await page.waitForSelector("#PatternEditor[open]");
  const state = () =>
    page.evaluate(() => ({
      count: document.querySelectorAll("#PatternList [role='option']").length,
      selected: document.querySelector("#PatternList [aria-selected='true']").textContent,
      disabled: Array.from(document.querySelectorAll("#PatternEditor [data-action]"))
        .filter((b) => b.disabled)
        .map((b) => b.dataset.action),
    }));
  const click = (action) => page.click(`#PatternEditor [data-action='${action}']`);
  assert.deepEqual(await state(), { count: 3, selected: "Pattern 0: target 0", disabled: ["up"] });
  await click("delete");
  await click("delete");
  assert.deepEqual(await state(), { count: 1, selected: "Pattern 0: target 7.5", disabled: ["delete", "up", "down"] });
  for (let i = 1; i < 100; i += 1) await click("duplicate");
  assert.deepEqual(await state(), { count: 100, selected: "Pattern 99: target 7.5", disabled: ["add", "duplicate", "down", "drawing"] });
  await click("up");
  assert.equal((await state()).selected, "Pattern 98: target 7.5");
  await click("builtin");
  assert.equal((await state()).count, 11);
  await page.keyboard.press("Escape");
  await page.waitForSelector("#PatternEditor:not([open])");
  // Still the three patterns of the edited set: a run has 3 pattern rows an epoch.
  await typeInto(page, "#Edit1", "1");
  await trainAndWait(page);
  assert.equal((await gridRows(page)).filter((row) => row[0] !== "").length, 4);
});

test("the editor's texts in both languages and no accessibility violation with it open", async () => {
  const dialogText = () =>
    page.$eval("#PatternEditor", (dialog) =>
      [dialog.innerText, ...Array.from(dialog.querySelectorAll("[aria-label], [title]"), (e) => `${e.getAttribute("aria-label") ?? ""} ${e.title}`)].join(" "),
    );
  await page.evaluate(() => document.querySelector("#FileMenu [aria-keyshortcuts='Alt+Shift+D']").click());
  await page.waitForSelector("#PatternEditor[open]");
  await page.$eval("#PatternTarget", (box) => box.select());
  await page.type("#PatternTarget", "1,5");

  await chooseLanguage("ko");
  const korean = await dialogText();
  assert.match(korean, /패턴 편집/);
  assert.match(korean, /소수점/);
  assert.doesNotMatch(korean, /[A-Za-z]/, korean);
  assert.deepEqual(await page.evaluate(() => Array.from(window.deltapad.language.untranslated)), []);

  await chooseLanguage("en");
  const english = await dialogText();
  assert.match(english, /Edit patterns/);
  assert.doesNotMatch(english, /[가-힣]/, english);

  await chooseLanguage("ko");
  await assertNoViolation(page, "the editor open");
  await page.keyboard.press("Escape");
});
