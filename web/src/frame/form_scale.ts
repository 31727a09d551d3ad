// Gives the window its client area and scales it as a whole to the room the lab leaves it: its
// controls keep their places and proportions at any screen size, larger on a projector, smaller
// on a tablet, never cut off.

import type { WindowLayout } from "../common/core_module";

export class FormScale {
  constructor(
    private readonly host: HTMLElement,
    private readonly form: HTMLElement,
    private readonly layout: WindowLayout,
  ) {
    form.style.width = `${layout.clientWidth}px`;
    form.style.height = `${layout.clientHeight}px`;
    new ResizeObserver(() => this.fit()).observe(host);
    this.fit();
  }

  private fit(): void {
    const { clientWidth: width, clientHeight: height } = this.layout;
    const fitting = Math.min(this.host.clientWidth / width, this.host.clientHeight / height);
    const scale = fitting > 0 ? fitting : 1;
    this.form.style.transform = scale === 1 ? "" : `scale(${scale})`;
    // The transformed window takes no room of its own; this wrapper takes its scaled size.
    const frame = this.form.parentElement!;
    frame.style.width = `${width * scale}px`;
    frame.style.height = `${height * scale}px`;
  }
}
