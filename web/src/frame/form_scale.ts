// Arranges the page on its screen as the core's page layout decides. On a screen that holds the
// window readably, the window keeps its client area and is scaled as a whole into the room the
// panels leave it: its controls keep their places and proportions, larger on a projector, never
// cut off. On a phone or an upright tablet its controls reflow into one column at touch size
// (the styles of body[data-arrangement="column"]) and are not scaled.

import type { DeltapadCore } from "../common/core_module";

export class FormScale {
  private readonly room: HTMLElement;

  constructor(
    private readonly host: HTMLElement,
    private readonly form: HTMLElement,
    private readonly panels: HTMLElement,
    private readonly core: DeltapadCore,
  ) {
    this.room = host.parentElement!;
    const root = document.documentElement.style;
    root.setProperty("--touch-target", `${core.touchTargetPixels}px`);
    root.setProperty("--touch-text", `${core.touchTextPixels}px`);
    // The views inside the window are made at its own size: the page opens in the window's
    // layout, and takes the column, if it must, once it is laid out, before it is painted.
    this.scale(core.pageFittingScale(host.clientWidth, host.clientHeight));
    const observer = new ResizeObserver(() => this.arrange());
    observer.observe(host);
    observer.observe(this.room);
  }

  private arrange(): void {
    const arrangement = this.core.pageArrangement(innerWidth, innerHeight);
    document.body.dataset.arrangement = arrangement;
    if (arrangement === "column") {
      this.panels.style.flexBasis = "";
      this.scale(null);
      return;
    }
    const panelWidth = this.core.pagePanelWidth(innerWidth, this.room.clientWidth, this.room.clientHeight);
    this.panels.style.flexBasis = `${panelWidth}px`;
    this.scale(this.core.pageFittingScale(this.host.clientWidth, this.host.clientHeight));
  }

  // The window at its client area's size scaled by the factor given, or in the column's flow.
  private scale(factor: number | null): void {
    const { clientWidth: width, clientHeight: height } = this.core.windowLayout();
    const frame = this.form.parentElement!.style;
    const form = this.form.style;
    if (factor === null) {
      form.width = form.height = form.transform = frame.width = frame.height = "";
      return;
    }
    form.width = `${width}px`;
    form.height = `${height}px`;
    form.transform = factor === 1 ? "" : `scale(${factor})`;
    // The transformed window takes no room of its own; this wrapper takes its scaled size.
    frame.width = `${width * factor}px`;
    frame.height = `${height * factor}px`;
  }
}
