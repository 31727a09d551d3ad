// A lesson applied to the page, and the page's state taken into a lesson, as the window does
// both: a lesson sets the training set, the two boxes, the speed, classroom view, the language,
// the panels open and the controls hidden, and starts nothing.

import type { Lesson } from "../common/core_module";
import type { Lab } from "../common/lab";
import { language } from "../common/language";
import type { HiddenControls } from "./hidden_controls";
import type { LabPanels } from "./lab_panels";
import type { RunCommands } from "./run_controls";
import type { RunDriver } from "./run_driver";

type PanelName = Lesson["panels"][number];

// The lesson's names of the panels, and the page's.
const panelIds: Record<PanelName, string> = {
  rate: "LearningRatePanel",
  slider: "RateSliderPanel",
  explain: "ExplainStepPanel",
  unit: "NeuronPanel",
  challenges: "ChallengesPanel",
};
const panelNames = Object.keys(panelIds) as PanelName[];

export interface LessonPage {
  lab: Lab;
  driver: RunDriver;
  commands: RunCommands;
  Edit1: HTMLInputElement;
  Edit2: HTMLInputElement;
  panels: LabPanels;
  controls: HiddenControls;
}

export class LessonActions {
  constructor(private readonly page: LessonPage) {}

  // setName names a set of the lesson's own patterns, in the status line and the saved files.
  apply(lesson: Lesson, setName: string): void {
    const { lab, driver, commands, panels, controls } = this.page;
    // As pressing "학습 하기" again would stop it, but no run starts.
    if (driver.running()) commands.stop();
    lab.useSet(lesson.set, lab.core.isBuiltInDigits(lesson.set) ? "" : setName, false);
    this.setBox(this.page.Edit1, lesson.epochs);
    this.setBox(this.page.Edit2, lesson.rate);
    driver.setSpeed(lesson.speed);
    lab.setClassroom(lesson.classroom);
    if (lesson.language !== null) language.choose(lesson.language);
    for (const name of panelNames) panels.panel(panelIds[name])?.setShown(lesson.panels.includes(name));
    controls.hideExactly(lesson.hide);
  }

  // The page as it stands, with the title and note given; the set stays the lab's.
  take(title: string, note: string): Lesson {
    const { lab, driver, panels, controls } = this.page;
    return {
      title,
      note,
      set: lab.set,
      epochs: this.page.Edit1.value,
      rate: this.page.Edit2.value,
      speed: driver.speed(),
      language: language.current(),
      classroom: lab.classroom,
      panels: panelNames.filter((name) => panels.panel(panelIds[name])?.shown()),
      hide: controls.names(),
    };
  }

  // The box's new text, as typing it would tell those that follow the box.
  private setBox(box: HTMLInputElement, text: string): void {
    if (box.value === text) return;
    box.value = text;
    box.dispatchEvent(new Event("input"));
  }
}
