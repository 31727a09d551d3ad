// The bar between the upper panel and the grid: dragging it, or the arrow keys on it, change the
// upper panel's height; the grid's panel takes the rest and the grid follows its size.
export class Splitter {
  private static readonly minimumHeight = 30;
  private static readonly keyStep = 10;

  constructor(
    private readonly bar: HTMLElement,
    private readonly upper: HTMLElement,
    private readonly form: HTMLElement,
  ) {
    bar.addEventListener("pointerdown", (event) => this.drag(event));
    bar.addEventListener("keydown", (event) => this.key(event));
    this.setHeight(upper.offsetHeight);
  }

  private drag(down: PointerEvent): void {
    down.preventDefault();
    this.bar.setPointerCapture(down.pointerId);
    const startY = down.clientY;
    const startHeight = this.upper.offsetHeight;
    // The pointer moves in the page's pixels, the panel's height is in the scaled window's.
    const scale = this.form.getBoundingClientRect().height / this.form.offsetHeight || 1;
    const move = (event: PointerEvent) => this.setHeight(startHeight + (event.clientY - startY) / scale);
    const up = () => {
      this.bar.removeEventListener("pointermove", move);
      this.bar.removeEventListener("pointerup", up);
      this.bar.removeEventListener("pointercancel", up);
    };
    this.bar.addEventListener("pointermove", move);
    this.bar.addEventListener("pointerup", up);
    this.bar.addEventListener("pointercancel", up);
  }

  private key(event: KeyboardEvent): void {
    const steps: Record<string, number> = { ArrowUp: -Splitter.keyStep, ArrowDown: Splitter.keyStep };
    const step = steps[event.key];
    if (step === undefined) return;
    event.preventDefault();
    this.setHeight(this.upper.offsetHeight + step);
  }

  private setHeight(height: number): void {
    const maximum = Math.max(Splitter.minimumHeight, this.form.clientHeight - this.bar.offsetHeight - Splitter.minimumHeight);
    const clamped = Math.round(Math.min(Math.max(height, Splitter.minimumHeight), maximum));
    this.upper.style.height = `${clamped}px`;
    this.bar.setAttribute("aria-valuenow", String(clamped));
    this.bar.setAttribute("aria-valuemax", String(maximum));
  }
}
