// Classroom view's line below the result of the recognition test, as the core words it: the
// target of the set in use nearest to the result and its pattern ("≈ 10, pattern 1"), or why a
// blank pad answers 0; where the desktop places it.
// Cleared when a run starts, as the result belongs to the last run's weights.

import type { Caption } from "../common/core_module";
import type { Lab } from "../common/lab";
import { captionText, language } from "../common/language";

export class ClassroomNearestTarget {
  private readonly element: HTMLElement;
  private nearest: Caption | null = null;

  constructor(
    private readonly lab: Lab,
    panel: HTMLElement,
  ) {
    this.element = document.createElement("output");
    this.element.id = "NearestTarget";
    this.element.hidden = !lab.classroom;
    panel.append(this.element);
    document.getElementById("Button2")!.addEventListener("click", () => this.tested());
    lab.on("runstart", () => this.show(null));
    lab.on("classroom", (on) => (this.element.hidden = !on));
    language.onChange(() => this.show(this.nearest));
  }

  private tested(): void {
    const run = this.lab.runInUse;
    if (!run || !run.run.ended()) return;
    this.show(this.lab.core.viewsNearestTarget(this.lab.set, this.lab.pad.captions(), run.run.weights()));
  }

  private show(nearest: Caption | null): void {
    this.nearest = nearest;
    this.element.textContent = nearest ? captionText([nearest]) : "";
  }
}
