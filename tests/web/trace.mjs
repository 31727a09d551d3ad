// The desktop's reference: the rows of deltapad-trace, the window's run without a window.
import { execFileSync } from "node:child_process";
import { root } from "./browser.mjs";

const tracePath = process.env.DELTAPAD_TRACE ?? `${root}build/tools/deltapad-trace`;

// Rows 1 on of the trace grid, each as its 29 cells.
export function traceRows(epochs, rate, { csv = false, env = {} } = {}) {
  const args = ["--epochs", epochs, "--rate", rate, ...(csv ? ["--csv"] : [])];
  const text = execFileSync(tracePath, args, {
    encoding: "utf8",
    maxBuffer: 1 << 30,
    env: { ...process.env, LC_ALL: "C.UTF-8", ...env },
  });
  const lines = text.split(csv ? "\r\n" : "\n").filter((line) => line !== "");
  return csv ? lines.slice(1).map((line) => line.split(",")) : lines.map((line) => line.split("\t"));
}
