// The controls a lesson hides, by the names of the lesson's vocabulary, and View > Show all
// controls, which brings every one back so that a student is never stuck. A hidden control's
// place stays empty: nothing else of the window moves. A hidden menu item leaves its menu, and
// its key does nothing.

import type { Lesson } from "../common/core_module";
import type { LabMenus } from "./lab_menus";

type ControlName = Lesson["hide"][number];

// The elements of each control that are not menu items; those carry data-control="name".
const controlElements: Record<ControlName, string[]> = {
  train: ["Button1"],
  test: ["Button2"],
  pad: ["Pad"],
  grid: ["RunGrid"],
  curve: ["LearningCurve1"],
  weights: ["WeightMap1"],
  patterns: [],
  runbar: ["RunControls"],
};

export class HiddenControls {
  private hidden: ControlName[] = [];

  addMenuItem(menus: LabMenus): void {
    menus.add("view", {
      text: "Show &all controls",
      action: () => this.hideExactly([]),
      enabled: () => this.hidden.length > 0,
    });
  }

  // Hides exactly the controls named and shows the others.
  hideExactly(names: readonly ControlName[]): void {
    this.hidden = [...names];
    for (const name of Object.keys(controlElements) as ControlName[]) {
      const hide = this.hidden.includes(name);
      for (const element of HiddenControls.elements(name)) element.classList.toggle("lesson-hidden", hide);
    }
  }

  names(): ControlName[] {
    return [...this.hidden];
  }

  hides(name: ControlName): boolean {
    return this.hidden.includes(name);
  }

  private static elements(name: ControlName): HTMLElement[] {
    const byId = controlElements[name].map((id) => document.getElementById(id)).filter((element) => element !== null);
    return [...byId, ...document.querySelectorAll<HTMLElement>(`[data-control="${name}"]`)];
  }
}
