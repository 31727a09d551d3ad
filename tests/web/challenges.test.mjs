// The Challenges panel: runs and recognition tests tick the challenges they meet, as in the
// window; the list reads in either language and passes axe.
import { test } from "node:test";
import assert from "node:assert/strict";
import { assertNoViolation, pressLabKey, trainAndWait, typeInto, usePage } from "./browser.mjs";

let page;
usePage((opened) => (page = opened), { viewport: { width: 1366, height: 768 } });

// The built-in digit 5, whose target is 50, as pad pixel numbers from 0.
const digitFive = [1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23];

const challenges = () => page.evaluate(() => window.deltapad.challenges());

async function runAt(epochs, rate) {
  await typeInto(page, "#Edit1", epochs);
  await typeInto(page, "#Edit2", rate);
  await trainAndWait(page);
}

test("runs and tests tick the challenges they meet", async () => {
  await pressLabKey(page, "H");
  assert.deepEqual((await challenges()).map(({ met }) => met), [false, false, false, false]);

  // Trained long at 0.05, the unit answers the digit 5 with about its target 50; its TSS fell
  // under 10 on the way.
  await runAt("1000", "0.05");
  for (const k of digitFive) await page.click(`#SpeedButton${k + 1}`);
  await page.click("#Button2");
  let items = await challenges();
  assert.deepEqual(items.map(({ met }) => met), [false, true, false, true]);
  assert.match(items[1].outcome, /^달성: 뉴런이 49\.99\d*이라고 답했습니다\.$/);
  assert.match(items[3].outcome, /^지금까지 최고: 학습률 0\.05에서 \d+ 에포크 만에 10 미만\.$/);

  // 0.17 is half a percent below the digits' critical rate 0.171.
  await runAt("100", "0.17");
  items = await challenges();
  assert.deepEqual(items.map(({ met }) => met), [true, true, false, true]);
  assert.equal(items[0].outcome, "달성: 0.17은 자리를 잡으며, 임계 학습률 0.171보다 0.57% 작습니다.");
  assert.equal(await page.$eval("#ChallengesPanel .challenge-tally", (p) => p.textContent), "도전 과제 4개 중 3개 달성");
  assert.equal(await page.$eval("#ChallengesPanel li", (li) => li.textContent.includes("달성")), true);
  await assertNoViolation(page, "challenges, three met");
  assert.deepEqual(await page.evaluate(() => [...window.deltapad.language.untranslated]), []);

  await page.evaluate(() => window.deltapad.language.choose("en"));
  items = await challenges();
  assert.equal(items[0].task, "Find the largest rate that still settles in 100 epochs, at most 2 % below the critical rate.");
  assert.equal(items[0].outcome, "Met: 0.17 settles, 0.57 % below the critical rate 0.171.");
});
