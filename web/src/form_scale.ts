// Scales the window as a whole to the room the lab leaves it: its controls keep their places and
// proportions at any screen size, larger on a projector, smaller on a tablet, never cut off.
class FormScale {
  static readonly width = 796;
  static readonly height = 532;
  private scale = 1;

  constructor(
    private readonly host: HTMLElement,
    private readonly form: HTMLElement,
  ) {
    new ResizeObserver(() => this.fit()).observe(host);
    this.fit();
  }

  current(): number {
    return this.scale;
  }

  private fit(): void {
    const scale = Math.min(this.host.clientWidth / FormScale.width, this.host.clientHeight / FormScale.height);
    this.scale = scale > 0 ? scale : 1;
    this.form.style.transform = this.scale === 1 ? "" : `scale(${this.scale})`;
    // The transformed window takes no room of its own; this wrapper takes its scaled size.
    const frame = this.form.parentElement!;
    frame.style.width = `${FormScale.width * this.scale}px`;
    frame.style.height = `${FormScale.height * this.scale}px`;
  }
}
