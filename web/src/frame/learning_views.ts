// The learning views inside the window's upper panel, as the desktop places them: the weight map
// between the edit boxes and the pad, the learning curve right of the pad. Their numbers come
// from web/module/views_bindings.cpp; this file wires them to the lab.

import type { LearningCurveRuns } from "../common/core_module";
import type { Lab } from "../common/lab";
import { PictureDialog } from "../exports/picture_dialog";
import { ClassroomNearestTarget } from "../views/classroom_nearest_target";
import { LearningCurveView } from "../views/learning_curve";
import { WeightMapView } from "../views/weight_map";
import type { LabMenus } from "./lab_menus";

// The views, the nearest target of classroom view and the picture dialog, set up from main.ts;
// the learning curve's runs, which the challenges read.
export function setUpLearningViews(lab: Lab, menus: LabMenus): LearningCurveRuns {
  const panel = document.getElementById("Panel4")!;
  const map = new WeightMapView(lab, panel, lab.core.weightMapPlace(panel.clientHeight));
  const curve = new LearningCurveView(lab, panel, lab.core.learningCurvePlace(panel.clientWidth, panel.clientHeight));
  new ClassroomNearestTarget(lab, panel);
  const pictures = new PictureDialog([
    { name: "Learning curve", file: "learning-curve", view: () => curve.picture() },
    { name: "Weight map", file: "weight-map", view: () => map.picture() },
  ]);
  menus.add("file", { text: "Save &picture…", key: "G", action: () => pictures.open() });
  return curve.runs;
}
