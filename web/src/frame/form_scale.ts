// Scales the window as a whole to the room the lab leaves it: its controls keep their places and
// proportions at any screen size, larger on a projector, smaller on a tablet, never cut off.
export class FormScale {
  static readonly width = 796;
  static readonly height = 532;

  constructor(
    private readonly host: HTMLElement,
    private readonly form: HTMLElement,
  ) {
    new ResizeObserver(() => this.fit()).observe(host);
    this.fit();
  }

  private fit(): void {
    const fitting = Math.min(this.host.clientWidth / FormScale.width, this.host.clientHeight / FormScale.height);
    const scale = fitting > 0 ? fitting : 1;
    this.form.style.transform = scale === 1 ? "" : `scale(${scale})`;
    // The transformed window takes no room of its own; this wrapper takes its scaled size.
    const frame = this.form.parentElement!;
    frame.style.width = `${FormScale.width * scale}px`;
    frame.style.height = `${FormScale.height * scale}px`;
  }
}
