// "The unit": the unit itself for the row the explanation shows, as the window draws it — its 25
// inputs where the pad's pixels sit, each with its weight before the step, the lit ones joined
// to the sum that is the output, then the target, the error and every weight's change. Where
// each part goes and what it says is the core's (lab::neuron_diagram); a screen reader reads the
// step's explanation, the same equation in words.

import type { NeuronDiagram, NeuronLayout } from "../common/core_module";
import type { Lab } from "../common/lab";
import { captionText, language, tr } from "../common/language";
import { svgNode } from "../common/svg_node";
import { FrameRedraw } from "../common/timing";
import type { LabPanel } from "../frame/lab_panels";
import { classroomTypeScale, TextMeasure, viewFontFamily } from "./view_drawing";

export class NeuronPanel {
  private static readonly fontSize = 12;
  private static readonly lineSpacing = 4;
  private readonly svg: SVGSVGElement;
  private readonly description: HTMLElement;
  private readonly englishPhrases: string[];
  private readonly redraw = new FrameRedraw(() => this.draw());
  private drawn: NeuronDiagram | null = null;

  constructor(
    private readonly lab: Lab,
    private readonly panel: LabPanel,
  ) {
    this.englishPhrases = lab.core.explainPhrases();
    this.svg = svgNode("svg", { class: "neuron-drawing", "aria-hidden": "true" });
    this.description = document.createElement("div");
    this.description.className = "screen-reader-only";
    panel.body.append(this.svg, this.description);

    const request = () => {
      if (panel.shown()) this.redraw.request();
    };
    for (const event of ["select", "runstart", "runend", "cleared", "classroom"] as const) lab.on(event, request);
    lab.on("rows", () => {
      if (lab.selectedRow === null) request();
    });
    language.onChange(request);
    panel.onShownChange(request);
    new ResizeObserver(request).observe(panel.body);
  }

  // What the view shows, for scripts and tests: its lines top to bottom, none without a step.
  lines(): string[] {
    const diagram = this.drawn;
    if (diagram === null) return [];
    return [captionText([diagram.heading]), captionText([diagram.shown.output]), ...diagram.shown.lines.map((line) => captionText([line]))];
  }

  private fontSize(): number {
    return NeuronPanel.fontSize * (this.lab.classroom ? classroomTypeScale : 1);
  }

  private draw(): void {
    const run = this.lab.runInUse;
    const row = this.lab.explainedRow();
    this.drawn =
      run === null || row < 1
        ? null
        : this.lab.core.neuronDiagram(run.run, run.set, run.rate, row, this.englishPhrases.map((phrase) => tr(phrase)), this.lab.classroom);
    const width = Math.max(0, Math.floor(this.panel.body.clientWidth) - 8);
    const line = Math.round(this.fontSize() * 1.25) + NeuronPanel.lineSpacing;
    const height = Math.round(Math.min(Math.max(width * 0.75, 12 * line), 24 * line));
    this.svg.setAttribute("width", String(width));
    this.svg.setAttribute("height", String(height));
    this.svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    if (this.drawn === null) {
      const prompt = captionText([this.lab.core.neuronNothingToDraw()]);
      this.svg.replaceChildren(...this.wrappedText(prompt, width, height));
      this.description.textContent = prompt;
      return;
    }
    const layout = this.lab.core.neuronLayout(width, height, line, this.lab.classroom ? classroomTypeScale : 1);
    this.svg.replaceChildren(...this.parts(this.drawn, layout));
    this.description.textContent = this.drawn.plain.join("\n");
  }

  private wrappedText(text: string, width: number, height: number): SVGElement[] {
    const size = this.fontSize();
    const lines = TextMeasure.wrapped(text, width - 16, size);
    const top = height / 2 - ((lines.length - 1) * size * 1.3) / 2;
    return lines.map((line, i) => this.text(width / 2, top + i * size * 1.3, line, size, { "text-anchor": "middle" }));
  }

  private parts(diagram: NeuronDiagram, layout: NeuronLayout): SVGElement[] {
    const size = this.fontSize();
    const nodes: SVGElement[] = [];
    const heading = layout.heading;
    nodes.push(this.text(heading.left, heading.top + heading.height / 2, TextMeasure.elided(captionText([diagram.heading]), heading.width, size), size, { "font-weight": "bold" }));
    if (layout.cell > 0) nodes.push(...this.sumAndInputs(diagram, layout));
    const line = (place: { left: number; top: number; width: number; height: number }, shown: string, exact: string) => {
      const node = this.text(place.left, place.top + place.height / 2, TextMeasure.elided(shown, place.width, size), size);
      node.append(svgNode("title", {}, exact));
      return node;
    };
    nodes.push(line(layout.output, captionText([diagram.shown.output]), captionText([diagram.exact.output])));
    diagram.shown.lines.forEach((caption, i) => nodes.push(line(layout.lines[i], captionText([caption]), captionText([diagram.exact.lines[i]]))));
    return nodes;
  }

  // The lit inputs' lines to the sum under the cells, the cells with their weights, the sum's
  // circle and its arrow to the output.
  private sumAndInputs(diagram: NeuronDiagram, layout: NeuronLayout): SVGElement[] {
    const nodes: SVGElement[] = [];
    const sum = layout.sum;
    const entryY = sum.top + sum.height / 2;
    layout.inputs.forEach((cell, k) => {
      if (!diagram.lit[k]) return;
      nodes.push(svgNode("line", { x1: cell.left + cell.width / 2, y1: cell.top + cell.height / 2, x2: sum.left, y2: entryY, stroke: layout.lineColour }));
    });
    const cellSize = layout.cellTextSize;
    const room = layout.cell - 4;
    const width = (text: string) => TextMeasure.width(text, cellSize);
    layout.inputs.forEach((cell, k) => {
      const group = svgNode("g");
      group.append(
        svgNode("rect", { x: cell.left + 0.5, y: cell.top + 0.5, width: cell.width - 1, height: cell.height - 1, fill: diagram.lit[k] ? layout.litColour : layout.unlitColour, stroke: layout.cellLineColour }),
        this.text(cell.left + cell.width / 2, cell.top + cell.height / 2, this.lab.core.gridCellText(diagram.weights[k], room, width, false).text, cellSize, { "text-anchor": "middle" }),
        svgNode("title", {}, diagram.exactWeights[k]),
      );
      nodes.push(group);
    });
    const radius = sum.width / 2;
    const centreX = sum.left + radius;
    const tip = layout.output.left - 4;
    nodes.push(
      svgNode("circle", { cx: centreX, cy: entryY, r: radius - 1, fill: "#ffffff", stroke: "#000000", "stroke-width": 2 }),
      this.text(centreX, entryY, diagram.sum, Math.max(8, Math.floor(sum.height / 2)), { "text-anchor": "middle" }),
      svgNode("line", { x1: sum.left + sum.width, y1: entryY, x2: tip - 6, y2: entryY, stroke: "#000000", "stroke-width": 2 }),
      svgNode("path", { d: `M ${tip} ${entryY} l -6 -4 v 8 z`, fill: "#000000" }),
    );
    return nodes;
  }

  private text(x: number, y: number, content: string, size: number, attributes: Record<string, string | number> = {}): SVGTextElement {
    return svgNode("text", { x, y, "font-size": size, "font-family": viewFontFamily, "dominant-baseline": "central", ...attributes }, content);
  }
}
