// The Learning rate, Explain step, The unit and Rate slider panels beside the window, and what
// ties them to it: the boxes the rate panels read and write, and the grid, whose current row the
// user picks for the explanation and the unit drawn and whose Page keys then step by epochs.
// Returns the Explain step panel, which Predict first opens after a step.

import type { Lab } from "../common/lab";
import { ExplainPanel } from "../views/explain_panel";
import { NeuronPanel } from "../views/neuron_panel";
import { RatePanel } from "../views/rate_panel";
import { RateSliderPanel } from "../views/rate_slider_panel";
import type { LabMenus } from "./lab_menus";
import type { LabPanel, LabPanels } from "./lab_panels";
import type { TraceGrid } from "./trace_grid";

export function setUpRateAndExplain(
  lab: Lab,
  menus: LabMenus,
  panels: LabPanels,
  grid: TraceGrid,
  Edit1: HTMLInputElement,
  Edit2: HTMLInputElement,
): LabPanel {
  const rate = new RatePanel(lab, panels.add("LearningRatePanel", "Learning rate", "R"), Edit1, Edit2);
  const explainPanel = panels.add("ExplainStepPanel", "Explain step", "X");
  const explain = new ExplainPanel(lab, explainPanel);
  const neuronPanel = panels.add("NeuronPanel", "The unit", "N");
  const neuron = new NeuronPanel(lab, neuronPanel);
  // The panels that show the explained row: the explanation and the unit drawn.
  const stepShown = () => explainPanel.shown() || neuronPanel.shown();
  new RateSliderPanel(lab, panels.add("RateSliderPanel", "Rate slider", "J"), Edit1, Edit2);
  menus.add("view", {
    text: "Follow the &run",
    key: "W",
    action: () => lab.followRun(),
    enabled: () => lab.selectedRow !== null,
  });
  // As on the desktop, the views follow a chosen row only while its explanation or the unit is
  // shown; closing the panels lets them follow the run again.
  grid.onRowChosen((row) => {
    if (stepShown()) lab.selectRow(row);
  });
  // While the explanation follows the run, the grid's current cell is on the row it explains.
  const showExplainedRow = () => {
    if (stepShown() && lab.selectedRow === null && lab.runInUse) grid.showRow(lab.explainedRow());
  };
  for (const panel of [explainPanel, neuronPanel]) {
    panel.onShownChange(() => {
      if (!stepShown()) lab.selectRow(null);
    });
    panel.onShownChange(showExplainedRow);
  }
  lab.on("rows", showExplainedRow);
  lab.on("select", showExplainedRow);
  grid.useStepKeys({
    rowsPerEpoch: () => (stepShown() && lab.runInUse ? lab.runInUse.run.rowsPerEpoch() : 0),
    // Grid row i + 1 shows the run's row i.
    lastRow: () => lab.runInUse?.run.rowCount() ?? 0,
    followRun: () => stepShown() && lab.followRun(),
  });
  // What scripts and tests read of the panels: the analysis report, the sweep so far, the row
  // explained and the unit's lines.
  (window as unknown as { deltapadPanels: object }).deltapadPanels = {
    rateReport: () => rate.report(),
    sweepTss: () => rate.sweepTss(),
    explained: () => explain.explained(),
    unitLines: () => neuron.lines(),
  };
  return explainPanel;
}
