// What the views' drawings share: classroom view's type, the window's font, text measured in it,
// and a drawing updated in place.

import type { ViewPlace } from "../common/core_module";

// Classroom view's type, as the desktop's kClassroomTypeScale.
export const classroomTypeScale = 1.5;
// The window's font, which the desktop's views inherit.
export const viewFontFamily = '"MS Sans Serif", "DejaVu Sans", Arial, sans-serif';

// Text widths for laying out a drawing, in the view's font.
export class TextMeasure {
  private static context: CanvasRenderingContext2D | null = null;
  // The canvas parses a font each time it is set: the views measure many texts in one.
  private static font = "";

  static width(text: string, fontSize: number, bold = false): number {
    TextMeasure.context ??= document.createElement("canvas").getContext("2d");
    const context = TextMeasure.context;
    if (!context) return text.length * fontSize * 0.6;
    const font = `${bold ? "bold " : ""}${fontSize}px ${viewFontFamily}`;
    if (font !== TextMeasure.font) context.font = TextMeasure.font = font;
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

// Puts nodes in place of parent's children, changing only what differs: a view redrawn for every
// row of a slow run then costs the browser the layout of the few numbers that changed, not of
// the whole drawing.
export function replaceChildrenChanged(parent: Element, nodes: Element[]): void {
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

// Puts a view where the core's window layout places it inside its panel.
export function placeView(element: HTMLElement, place: ViewPlace): void {
  element.style.left = `${place.left}px`;
  element.style.top = `${place.top}px`;
  element.style.width = `${place.width}px`;
  element.style.height = `${place.height}px`;
}
