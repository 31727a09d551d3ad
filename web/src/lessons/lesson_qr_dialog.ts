// File > Lesson QR code: the lesson's link as a QR code a phone reads across a room (dark on
// light, as large as the screen allows, with its quiet zone), the link as text under it.

import qrcode from "qrcode-generator";
import { svgNode } from "../common/svg_node";
import { LessonDialog } from "./lesson_dialog";

export class LessonQrDialog {
  // The margin every reader expects, in modules.
  private static readonly quietZone = 4;
  private readonly box = new LessonDialog("LessonQrDialog", "Lesson QR code", [["ok", "Close"]]);
  private readonly picture = svgNode("svg", { id: "LessonQrCode", role: "img", "shape-rendering": "crispEdges" });
  private readonly link = document.createElement("p");

  constructor() {
    this.picture.dataset.label = "QR code of the lesson's link";
    this.link.id = "LessonQrLink";
    const hint = document.createElement("p");
    hint.dataset.text = "A phone's camera opens the lesson from this code.";
    this.box.insert(hint, this.picture, this.link);
  }

  // False when the link is too long for any QR code.
  show(link: string): boolean {
    const code = LessonQrDialog.code(link);
    if (code === null) return false;
    this.draw(code);
    this.link.textContent = link;
    void this.box.open();
    return true;
  }

  // The smallest code at the medium error correction, else at the lowest, which holds the most.
  private static code(link: string): ReturnType<typeof qrcode> | null {
    for (const level of ["M", "L"] as const) {
      const code = qrcode(0, level);
      code.addData(link, "Byte");
      try {
        code.make();
        return code;
      } catch {
        // Too long at this level.
      }
    }
    return null;
  }

  // One path of unit squares on a light ground, scaled by the style to the room there is.
  private draw(code: ReturnType<typeof qrcode>): void {
    const count = code.getModuleCount();
    const side = count + 2 * LessonQrDialog.quietZone;
    let path = "";
    for (let row = 0; row < count; ++row) {
      for (let column = 0; column < count; ++column) {
        if (code.isDark(row, column)) path += `M${column + LessonQrDialog.quietZone} ${row + LessonQrDialog.quietZone}h1v1h-1z`;
      }
    }
    this.picture.setAttribute("viewBox", `0 0 ${side} ${side}`);
    this.picture.replaceChildren(
      svgNode("rect", { width: String(side), height: String(side), fill: "#ffffff" }),
      svgNode("path", { d: path, fill: "#000000" }),
    );
  }
}
