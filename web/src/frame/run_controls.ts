// The run controls above the window and in the Run menu: pause, stop, one step, one epoch,
// slower, faster and the speed list, each with its key. Pace and speed stay as set from run to
// run; the page always starts at full speed.

import { language, tr } from "../common/language";
import { LabMenus } from "./lab_menus";
import type { RunDriver } from "./run_driver";
import type { TraceGrid } from "./trace_grid";

export interface RunCommands {
  train(): void;
  stop(): void;
  // With no run under way, these start one held first.
  step(): void;
  stepEpoch(): void;
}

export class RunControls {
  private readonly pause: HTMLButtonElement;
  private readonly stop: HTMLButtonElement;
  private readonly slower: HTMLButtonElement;
  private readonly faster: HTMLButtonElement;
  private readonly speedList: HTMLSelectElement;

  constructor(
    bar: HTMLElement,
    menus: LabMenus,
    private readonly driver: RunDriver,
    commands: RunCommands,
  ) {
    menus.add("run", { text: "&Train", action: () => commands.train() }).dataset.control = "train";
    const button = (text: string, tip: string, key: string, action: () => void, enabled?: () => boolean) => {
      const element = document.createElement("button");
      element.type = "button";
      element.dataset.text = text;
      element.dataset.tip = tip;
      element.setAttribute("aria-keyshortcuts", LabMenus.keyText(key));
      element.addEventListener("click", action);
      bar.append(element);
      menus.add("run", { text, key, action, enabled });
      return element;
    };
    const running = () => driver.running();
    this.pause = button("&Pause", "Pause or resume the run", "P", () => driver.setPaused(!driver.paused()));
    this.stop = button("S&top", "End the run now", "T", () => commands.stop(), running);
    button("&Step", "Show one more row, then pause", "S", () => commands.step());
    button("Step &epoch", "Show the rows up to the next TSS row, then pause", "E", () => commands.stepEpoch());
    this.slower = button("S&lower", "Show fewer rows per second", "L", () => driver.setSpeed(driver.speed() + 1),
      () => driver.speed() < driver.slowestSpeed);
    this.speedList = document.createElement("select");
    this.speedList.dataset.label = "Speed";
    this.speedList.addEventListener("change", () => driver.setSpeed(this.speedList.selectedIndex));
    this.slower.after(this.speedList);
    this.faster = button("&Faster", "Show more rows per second", "F", () => driver.setSpeed(driver.speed() - 1),
      () => driver.speed() > 0);
    this.pause.setAttribute("aria-pressed", "false");
    driver.onChange(() => this.update());
    language.onChange(() => this.translate());
    this.translate();
  }

  private update(): void {
    this.pause.setAttribute("aria-pressed", String(this.driver.paused()));
    this.stop.disabled = !this.driver.running();
    this.slower.disabled = this.driver.speed() >= this.driver.slowestSpeed;
    this.faster.disabled = this.driver.speed() <= 0;
    this.speedList.selectedIndex = this.driver.speed();
  }

  private translate(): void {
    const speeds = [tr("Full speed"), ...this.driver.rowsPerSecond.map((rate) => (rate === 1 ? tr("1 row/s") : tr("%1 rows/s", rate)))];
    this.speedList.replaceChildren(...speeds.map((text) => new Option(text)));
    language.translate(this.speedList.parentElement!);
    // The tips name the keys as well.
    for (const element of this.speedList.parentElement!.querySelectorAll<HTMLElement>("[aria-keyshortcuts]")) {
      element.title = `${element.title} (${element.getAttribute("aria-keyshortcuts")})`;
    }
    this.speedList.title = tr("Speed");
    this.update();
  }
}

// View > Follow the newest row: while a run is slowed down, paused or stepped, the grid keeps
// its newest row in view; at full speed the rows come too fast to read and it stays put.
export function setUpFollowNewestRow(menus: LabMenus, driver: RunDriver, grid: TraceGrid): void {
  let chosen = true;
  const apply = () => grid.followNewestRow(chosen && (driver.speed() > 0 || driver.paused()));
  menus.add("view", {
    text: "&Follow the newest row",
    checked: () => chosen,
    action: () => {
      chosen = !chosen;
      apply();
    },
  });
  driver.onChange(apply);
  apply();
}
