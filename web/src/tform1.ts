// The window: the train button starts a run of the built-in digits with the epoch count and the
// learning rate of the two boxes, the grid shows its rows as they come, and once the run has
// ended the test button shows the trained unit's output for the pattern on the pad.
class TForm1 {
  private TrainedWeights: number[] = [];
  private Mlp: PageRun | null = null;
  private readonly driver: RunDriver;

  constructor(
    private readonly core: DeltapadCore,
    Button1: HTMLButtonElement,
    private readonly Button2: HTMLButtonElement,
    private readonly Edit1: HTMLInputElement,
    private readonly Edit2: HTMLInputElement,
    private readonly Label3: HTMLElement,
    private readonly Label6: HTMLElement,
    private readonly RunGrid: TraceGrid,
    private readonly pad: PixelPad,
    private readonly messageBox: MessageBox,
  ) {
    this.driver = new RunDriver(
      () => this.RunGrid.rowsAdded(),
      () => this.OnStudyEnd(),
    );
    Button1.addEventListener("click", () => this.Button1Click());
    Button2.addEventListener("click", () => this.Button2Click());
  }

  running(): boolean {
    return this.driver.running();
  }

  private Button1Click(): void {
    this.RunGrid.clear();
    this.RunGrid.writeHeader();
    this.Button2.disabled = true;
    const epochs = this.core.epochCount(this.Edit1.value);
    const rate = this.core.readLearningRate(this.Edit2.value);
    if (rate.value === undefined) {
      // As a conversion error ends the click: the grid stays cleared, a run goes on.
      this.messageBox.show(rate.message ?? "");
      return;
    }
    this.RunGrid.setRowCount(this.core.gridRowsFor(epochs));
    // The run in progress, if any, stops here, before its end is reported.
    this.driver.stop();
    this.Mlp?.delete();
    this.Mlp = new this.core.PageRun(rate.value, epochs);
    this.RunGrid.showRun(this.Mlp);
    this.driver.start(this.Mlp);
    this.Label3.textContent = "미실시";
  }

  private OnStudyEnd(): void {
    if (this.Mlp === null) return;
    this.Button2.disabled = false;
    this.TrainedWeights = this.Mlp.weights();
    // For scripts that wait for a run: the end as it happens, with no polling.
    document.dispatchEvent(new CustomEvent("deltapad:runend"));
  }

  private Button2Click(): void {
    this.Label6.textContent = this.core.recognise(this.pad.captions(), this.TrainedWeights);
  }
}
