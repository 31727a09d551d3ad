// "Challenges": short tasks for a class, each ticked when a run or a recognition test meets it,
// kept while the page is open. Which are met and what the list says is the core's
// (lab::challenges), as in the window.

import type { Challenges, LearningCurveRuns } from "../common/core_module";
import type { Lab } from "../common/lab";
import { captionText, language, tr } from "../common/language";
import type { LabPanel } from "../frame/lab_panels";

export class ChallengesPanel {
  private readonly challenges: Challenges;
  private readonly tally: HTMLElement;
  private readonly list: HTMLUListElement;

  constructor(lab: Lab, panel: LabPanel, curve: LearningCurveRuns) {
    this.challenges = new lab.core.Challenges();
    this.tally = document.createElement("p");
    this.tally.className = "challenge-tally";
    this.list = document.createElement("ul");
    this.list.className = "challenge-list";
    panel.body.append(this.tally, this.list);

    this.challenges.setInUse(lab.set);
    lab.on("set", () => {
      this.challenges.setInUse(lab.set);
      this.show();
    });
    lab.on("runend", (run) => {
      this.challenges.runEnded(curve, run.set, run.rate, run.epochs);
      this.show();
    });
    lab.on("tested", (output) => {
      this.challenges.tested(output);
      this.show();
    });
    language.onChange(() => this.show());
    this.show();
  }

  // What the list shows, for scripts and tests: each task, whether it is met and how.
  items(): { task: string; met: boolean; outcome: string }[] {
    return [...Array(this.challenges.size()).keys()].map((i) => {
      const outcome = this.challenges.outcome(i);
      return { task: captionText([this.challenges.task(i)]), met: this.challenges.met(i), outcome: outcome ? captionText([outcome]) : "" };
    });
  }

  // Each task with a tick once met (said as "met" or "not met yet" to a screen reader), and
  // how it was met below it.
  private show(): void {
    this.tally.textContent = captionText([this.challenges.tally()]);
    this.list.replaceChildren(
      ...this.items().map(({ task, met, outcome }) => {
        const item = document.createElement("li");
        item.dataset.met = String(met);
        const mark = document.createElement("span");
        mark.className = "challenge-mark";
        mark.setAttribute("aria-hidden", "true");
        mark.textContent = met ? "☑" : "☐";
        const state = document.createElement("span");
        state.className = "screen-reader-only";
        state.textContent = met ? tr("met") : tr("not met yet");
        const text = document.createElement("span");
        text.textContent = task;
        item.append(mark, state, text);
        if (outcome !== "") {
          const how = document.createElement("span");
          how.className = "challenge-outcome";
          how.textContent = outcome;
          item.append(how);
        }
        return item;
      }),
    );
  }
}
