// The learning views inside the window's upper panel, as the desktop places them: the weight map
// between the edit boxes and the pad, the learning curve right of the pad. Their numbers come
// from web/module/views_bindings.cpp; this file wires them to the lab and holds what both share.

interface RangeOfValues {
  min: number;
  max: number;
}

interface KeptCurveRun {
  rate: number;
  epochs: number;
  setName: string;
  serial: number;
  shown: boolean;
  epochCount: number;
  last: number;
  positive: RangeOfValues | null;
  divergedAt: number | null;
}

interface CurveAxes {
  lo: number;
  hi: number;
  span: number;
}

interface CurvePrediction {
  contraction: number;
  settledTss: number;
  distanceFactor: number;
  slope: number;
}

interface LearningCurveRuns {
  begin(run: PageRun, rate: number, epochs: number, setName: string): void;
  // Reads the run's new rows; true when the curve changed.
  follow(): boolean;
  count(): number;
  run(index: number): KeptCurveRun;
  setShown(index: number, shown: boolean): void;
  axes(): CurveAxes;
  // [max, min] log positions per pixel column, NaN for an empty one.
  columns(index: number, columns: number, span: number, lo: number, hi: number): number[];
  sampleAt(index: number, epoch: number): { epoch: number; tss: number } | null;
  exactAt(epoch: number): number | null;
  setFall(fall: { contraction: number; settledTss: number }): void;
  prediction(): CurvePrediction | null;
  // [epoch, log position] pairs of the dashed line.
  predictionPath(epochStep: number, lo: number, hi: number): number[];
}

interface RowWeights {
  tss: boolean;
  epoch: number;
  pattern: number;
  weights: number[];
}

interface MapCell {
  colour: string;
  dark: boolean;
  exact: string;
  two: string;
  four: string;
}

interface MapCells {
  limit: number;
  cells: MapCell[];
  range: RangeOfValues | null;
  allFinite: boolean;
}

interface RateFiguresOfViews {
  limitWeights: number[];
  contraction: number;
  settledTss: number;
}

interface DeltapadCore {
  LearningCurveRuns: new () => LearningCurveRuns;
  viewsRowWeights(run: PageRun, index: number): RowWeights | null;
  viewsStepChanges(run: PageRun, set: PatternSet, rate: number, index: number): boolean[];
  viewsContributions(captions: string[], weights: number[]): { values: number[]; sum: number };
  viewsNearestTarget(set: PatternSet, captions: string[], weights: number[]): { target: string; pattern: number } | null;
  viewsMapCells(values: number[]): MapCells;
  viewsScaleColour(value: number, limit: number): string;
  viewsAnalyse(set: PatternSet, rate: number): RateFiguresOfViews;
}

// Classroom view's type, as the desktop's kClassroomTypeScale.
const classroomTypeScale = 1.5;
// The window's font, which the desktop's views inherit.
const viewFontFamily = '"MS Sans Serif", "DejaVu Sans", Arial, sans-serif';

// Text widths for laying out a drawing, in the view's font.
class TextMeasure {
  private static context: CanvasRenderingContext2D | null = null;

  static width(text: string, fontSize: number, bold = false): number {
    TextMeasure.context ??= document.createElement("canvas").getContext("2d");
    const context = TextMeasure.context;
    if (!context) return text.length * fontSize * 0.6;
    context.font = `${bold ? "bold " : ""}${fontSize}px ${viewFontFamily}`;
    return context.measureText(text).width;
  }

  // The text cut to a width with "…" at its end.
  static elided(text: string, width: number, fontSize: number): string {
    if (TextMeasure.width(text, fontSize) <= width) return text;
    let shown = text;
    while (shown.length > 0 && TextMeasure.width(`${shown}…`, fontSize) > width) shown = shown.slice(0, -1);
    return `${shown}…`;
  }

  // The text broken into lines no wider than width, at spaces.
  static wrapped(text: string, width: number, fontSize: number): string[] {
    const lines: string[] = [];
    let line = "";
    for (const word of text.split(" ")) {
      const longer = line === "" ? word : `${line} ${word}`;
      if (line !== "" && TextMeasure.width(longer, fontSize) > width) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    if (line !== "") lines.push(line);
    return lines;
  }
}

// The views, the nearest target of classroom view and the picture dialog, set up from main.ts.
function setUpLearningViews(lab: Lab, menus: LabMenus): void {
  const panel = document.getElementById("Panel4")!;
  const map = new WeightMapView(lab, panel);
  const curve = new LearningCurveView(lab, panel);
  new ClassroomNearestTarget(lab, panel);
  const pictures = new PictureDialog([
    { name: "Learning curve", file: "learning-curve", view: () => curve.picture() },
    { name: "Weight map", file: "weight-map", view: () => map.picture() },
  ]);
  menus.add("file", { text: "Save &picture…", key: "G", action: () => pictures.open() });
}

// Puts nodes in place of parent's children, changing only what differs: a view redrawn for every
// row of a slow run then costs the browser the layout of the few numbers that changed, not of
// the whole drawing.
function replaceChildrenChanged(parent: Element, nodes: Element[]): void {
  const old = parent.children;
  if (old.length !== nodes.length) {
    parent.replaceChildren(...nodes);
    return;
  }
  nodes.forEach((node, i) => {
    const current = old[i];
    if (current.tagName !== node.tagName || current.namespaceURI !== node.namespaceURI) {
      current.replaceWith(node);
      return;
    }
    for (const name of current.getAttributeNames()) if (!node.hasAttribute(name)) current.removeAttribute(name);
    for (const name of node.getAttributeNames()) {
      const value = node.getAttribute(name)!;
      if (current.getAttribute(name) !== value) current.setAttribute(name, value);
    }
    if (node.children.length > 0 || current.children.length > 0) {
      if (node.childNodes.length === node.children.length && current.childNodes.length === current.children.length) {
        replaceChildrenChanged(current, Array.from(node.children));
      } else {
        current.replaceChildren(...Array.from(node.childNodes));
      }
    } else if (current.textContent !== node.textContent) {
      current.textContent = node.textContent;
    }
  });
}
