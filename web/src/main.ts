// Builds the window and the lab around it once the page's document is parsed and the module is
// ready; the module compiles meanwhile.

import { type DeltapadCore, loadCore } from "./common/core_module";
import { browserDecimalSeparator } from "./common/decimal_separator";
import { Lab } from "./common/lab";
import { language } from "./common/language";
import { MessageBox } from "./common/message_box";
import { PixelPad } from "./common/pixel_pad";
import { ThrottledText } from "./common/timing";
import { CaptionFit } from "./frame/caption_fit";
import { setUpRateAndExplain } from "./frame/explain_setup";
import { setUpGridCells } from "./frame/grid_setup";
import { FormScale } from "./frame/form_scale";
import { HiddenControls } from "./frame/hidden_controls";
import { LabMenus } from "./frame/lab_menus";
import { LabPanels } from "./frame/lab_panels";
import { setUpLanguage } from "./frame/language_choice";
import { setUpLearningViews } from "./frame/learning_views";
import { LessonActions } from "./frame/lesson_actions";
import { LessonMenu } from "./frame/lesson_menu";
import { setUpOffline } from "./frame/offline";
import { setUpPatternsAndExports } from "./frame/pattern_menu";
import { PredictFirst } from "./frame/predict_first";
import { RunControls, setUpFollowNewestRow } from "./frame/run_controls";
import { RunStatus } from "./frame/run_status";
import { Splitter } from "./frame/splitter";
import { TForm1 } from "./frame/tform1";
import { TraceGrid } from "./frame/trace_grid";
import { ChallengesPanel } from "./views/challenges_panel";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

async function startPage(coreLoading: Promise<DeltapadCore>): Promise<void> {
  const core = await coreLoading;
  core.useDecimalSeparator(browserDecimalSeparator());
  const buttons = Array.from(document.querySelectorAll<HTMLButtonElement>("#Pad button"));
  const pad = new PixelPad(buttons, core);
  const lab = new Lab(core, pad);
  const menus = new LabMenus(byId("LabMenus"));
  const panels = new LabPanels(byId("LabPanels"), menus);
  new FormScale(byId("FormHost"), byId("Form1"), byId("LabPanels"), core);
  const grid = new TraceGrid(byId("RunGrid"));
  const messages = new MessageBox(byId("MessageBox"));
  setUpGridCells(lab, grid, byId("RunGrid"), messages);
  const form = new TForm1(
    lab,
    byId("Button1"),
    byId("Button2"),
    byId("Edit1"),
    byId("Edit2"),
    byId("Label3"),
    byId("Label6"),
    grid,
    pad,
    messages,
  );
  new Splitter(byId("Splitter1"), byId("Panel2"), byId("Form1"));
  new RunControls(byId("RunControls"), menus, form.pace(), form.commands());
  new RunStatus(byId("LabStatus"), lab, form.pace(), new ThrottledText(byId("LabAnnouncer")));
  // What scripts and tests read of the page: the grid's texts, whether a run goes on, the
  // module's memory, the lab's state the views follow, and the page's language.
  (window as unknown as { deltapad: object }).deltapad = {
    cellTexts: (row: number) => grid.cellTexts(row),
    rowCount: () => grid.totalRows(),
    running: () => form.running(),
    memoryBytes: () => core.memoryBytes(),
    setClassroom: (on: boolean) => lab.setClassroom(on),
    selectRow: (row: number | null) => lab.selectRow(row),
    selectedRow: () => lab.selectedRow,
    challenges: () => challenges.items(),
    language,
  };
  const controls = new HiddenControls();
  setUpPatternsAndExports(lab, menus, messages, controls);
  const curveRuns = setUpLearningViews(lab, menus);
  const explainPanel = setUpRateAndExplain(lab, menus, panels, grid, byId("Edit1"), byId("Edit2"));
  const challenges = new ChallengesPanel(lab, panels.add("ChallengesPanel", "Challenges", "H"), curveRuns);
  setUpFollowNewestRow(menus, form.pace(), grid);
  menus.add("view", {
    text: "&Classroom view",
    key: "K",
    checked: () => lab.classroom,
    action: () => lab.setClassroom(!lab.classroom),
  });
  controls.addMenuItem(menus);
  new PredictFirst(lab, form, byId("Edit1"), byId("Edit2"), menus, panels, explainPanel);
  setUpLanguage(menus);
  new CaptionFit(byId, core.windowLayout(), lab);
  // Last, so that a lesson the page opens with finds every part listening.
  const lessonPage = {
    lab,
    driver: form.pace(),
    commands: form.commands(),
    Edit1: byId<HTMLInputElement>("Edit1"),
    Edit2: byId<HTMLInputElement>("Edit2"),
    panels,
    controls,
  };
  new LessonMenu(core, new LessonActions(lessonPage), messages, menus);
  setUpOffline();
  document.body.dataset.ready = "true";
  performance.mark("deltapad-ready");
}

const coreLoading = loadCore();
if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", () => void startPage(coreLoading), { once: true });
} else {
  void startPage(coreLoading);
}
