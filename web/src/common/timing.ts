// How the page spreads its work over time, so that it answers every click and key and a run
// keeps its pace: work at the page's next turn, drawing once a frame, and tasks and texts for a
// screen reader at most once a second.

// Runs a task at the page's next turn, after the events already waiting. Asking again before it
// has run asks once. A message, unlike a zero timeout, is not throttled to 4 ms when it repeats.
export class NextTurn {
  private readonly channel = new MessageChannel();
  private pending = false;

  constructor(task: () => void) {
    this.channel.port1.onmessage = () => {
      this.pending = false;
      task();
    };
  }

  request(): void {
    if (this.pending) return;
    this.pending = true;
    this.channel.port2.postMessage(null);
  }
}

// Draws at the next animation frame, once however often it is asked; paced, while a run's rows
// come, at most about 30 times a second, as the desktop's views repaint, so that the run keeps
// the time.
export class FrameRedraw {
  private static readonly pacedMilliseconds = 33;
  private frameAsked = false;
  private timer: number | null = null;
  private lastDrawn = -Infinity;

  constructor(private readonly draw: () => void) {}

  request(): void {
    this.schedule(0);
  }

  requestPaced(): void {
    this.schedule(this.lastDrawn + FrameRedraw.pacedMilliseconds - performance.now());
  }

  private schedule(wait: number): void {
    if (this.frameAsked) return;
    if (wait > 0) {
      this.timer ??= window.setTimeout(() => {
        this.timer = null;
        this.askFrame();
      }, wait);
      return;
    }
    if (this.timer !== null) window.clearTimeout(this.timer);
    this.timer = null;
    this.askFrame();
  }

  private askFrame(): void {
    this.frameAsked = true;
    requestAnimationFrame(() => {
      this.frameAsked = false;
      this.lastDrawn = performance.now();
      this.draw();
    });
  }
}

// A task run at most once an interval, for what changes many times a second but is read far less
// often (a screen reader's texts, tooltips): asked within the interval, it runs once at its end.
export class Throttle {
  private lastRun = -Infinity;
  private timer: number | null = null;

  constructor(
    private readonly task: () => void,
    private readonly milliseconds = 1000,
  ) {}

  request(): void {
    if (this.timer !== null) return;
    const wait = this.lastRun + this.milliseconds - performance.now();
    if (wait <= 0) {
      this.run();
    } else {
      this.timer = window.setTimeout(() => this.run(), wait);
    }
  }

  // Drops a run asked for, for a caller about to do the task itself.
  cancel(): void {
    if (this.timer !== null) window.clearTimeout(this.timer);
    this.timer = null;
  }

  private run(): void {
    this.timer = null;
    this.lastRun = performance.now();
    this.task();
  }
}

// A text for a screen reader, written into its element at most once a second so that a run does
// not flood the reader, and its latest state within a second.
export class ThrottledText {
  private text = "";
  private readonly writing = new Throttle(() => this.write());

  constructor(private readonly element: HTMLElement) {}

  offer(text: string): void {
    this.text = text;
    this.writing.request();
  }

  // Forgets what was said: the next text is written as it comes.
  clear(): void {
    this.writing.cancel();
    this.text = "";
    this.element.textContent = "";
  }

  private write(): void {
    if (this.element.textContent !== this.text) this.element.textContent = this.text;
  }
}
