// "Rate slider": a slider over the learning rates from 0.001 to 1 on a log scale, the set's
// fastest and critical rates marked on it, the rate it stands at with what a run there does, and
// a line on how to use it. Every move runs the set in use at its rate for the epochs in the box
// and shows the preview in the learning curve and the weight map; letting go (or a key's step)
// writes the rate into the rate box, which stays what a run trains with. Closing the panel
// returns the views to the trace's runs; a run that starts does so by itself.

import type { RateSliderMarks } from "../common/core_module";
import type { Lab } from "../common/lab";
import { captionText, language, tr } from "../common/language";
import type { LabPanel } from "../frame/lab_panels";

export class RateSliderPanel {
  // Half the width of the slider's thumb, which the track's ends lie inside of (rate-slider.css).
  private static readonly thumbHalf = 8;

  private readonly value: HTMLElement;
  private readonly slider: HTMLInputElement;
  private readonly track: HTMLElement;
  private readonly marksList: HTMLElement;
  private readonly ends: HTMLElement;
  private marks: RateSliderMarks | null = null;
  // The box's rate while the slider stands where the box put it: read out rather than the
  // position's.
  private boxRate: number | null = null;
  // True while the panel writes the box itself.
  private writing = false;

  constructor(
    private readonly lab: Lab,
    private readonly panel: LabPanel,
    private readonly Edit1: HTMLInputElement,
    private readonly Edit2: HTMLInputElement,
  ) {
    const scale = lab.core.rateSliderScale();
    this.value = document.createElement("p");
    this.value.id = "RateSliderValue";
    this.value.className = "rate-slider-value";
    this.slider = document.createElement("input");
    this.slider.type = "range";
    this.slider.id = "RateSlider";
    this.slider.min = "0";
    this.slider.max = String(scale.lastPosition);
    this.slider.step = "1";
    this.slider.dataset.label = "Learning rate";
    this.slider.setAttribute("aria-describedby", "RateSliderMarks");
    this.track = document.createElement("div");
    this.track.className = "rate-slider-track";
    this.marksList = document.createElement("div");
    this.marksList.id = "RateSliderMarks";
    this.marksList.className = "rate-slider-marks";
    this.track.append(this.slider, this.marksList);
    this.ends = document.createElement("p");
    this.ends.className = "rate-slider-ends";
    const hint = document.createElement("p");
    hint.className = "rate-slider-hint";
    hint.dataset.text =
      "Moving the slider runs the training set at its rate for the epochs in the box and draws the learning curve and the weight map as a preview. Letting go writes the rate into the rate box; the Train button trains with the box.";
    panel.body.append(this.value, this.track, this.ends, hint);
    language.translate(panel.body);

    this.slider.addEventListener("input", () => this.moved());
    this.slider.addEventListener("change", () => this.letGo());
    this.slider.addEventListener("keydown", (event) => this.pageKey(event, scale.pageStep));
    Edit2.addEventListener("input", () => this.followBox());
    lab.on("set", () => this.readMarks());
    panel.onShownChange((shown) => {
      if (shown) this.readMarks();
      else lab.showPreview(null);
    });
    language.onChange(() => this.showMarks());
    new ResizeObserver(() => this.placeMarks()).observe(this.track);
    this.followBox();
    this.showMarks();
  }

  private position(): number {
    return Number(this.slider.value);
  }

  private moved(): void {
    this.boxRate = null;
    this.showValue();
    const rate = this.lab.core.rateSliderRate(this.position());
    const epochs = this.lab.core.epochCount(this.Edit1.value);
    this.lab.showPreview(this.lab.core.ratePreview(this.lab.set, rate, epochs));
  }

  // The box takes the rate as the window's rate box reads it; the page's parts that follow the box
  // hear of it as of typing.
  private letGo(): void {
    this.writing = true;
    this.Edit2.value = this.lab.core.rateSliderText(this.position());
    this.Edit2.dispatchEvent(new Event("input", { bubbles: true }));
    this.writing = false;
  }

  // Page Up and Page Down step a tenth of a decade, as on the desktop, rather than the browser's
  // tenth of the range.
  private pageKey(event: KeyboardEvent, pageStep: number): void {
    if (event.key !== "PageUp" && event.key !== "PageDown") return;
    event.preventDefault();
    const step = event.key === "PageUp" ? pageStep : -pageStep;
    const next = Math.min(Number(this.slider.max), Math.max(0, this.position() + step));
    if (next === this.position()) return;
    this.slider.value = String(next);
    this.moved();
    this.letGo();
  }

  // A rate typed into the box moves the slider, without a preview of its own.
  private followBox(): void {
    if (this.writing) return;
    const reading = this.lab.core.readLearningRate(this.Edit2.value);
    if (reading.value === undefined) return;
    this.slider.value = String(this.lab.core.rateSliderPosition(reading.value));
    this.boxRate = reading.value;
    this.showValue();
  }

  // The marks belong to the set in use: worked out while the panel is shown.
  private readMarks(): void {
    if (!this.panel.shown()) return;
    this.marks = this.lab.core.rateSliderMarks(this.lab.set);
    this.showMarks();
  }

  private showMarks(): void {
    const core = this.lab.core;
    this.ends.textContent = tr("from %1 to %2, a logarithmic scale", core.rateSliderText(0), core.rateSliderText(Number(this.slider.max)));
    const nodes: HTMLElement[] = [];
    for (const mark of this.marks?.marks ?? []) {
      const tick = document.createElement("span");
      tick.className = `rate-slider-tick ${mark.kind}`;
      tick.dataset.place = String(mark.place);
      tick.setAttribute("aria-hidden", "true");
      const name = document.createElement("span");
      name.className = `rate-slider-mark ${mark.kind}`;
      name.dataset.place = String(mark.place);
      name.textContent = captionText([mark.name]);
      nodes.push(tick, name);
    }
    const critical = this.marks?.marks.find((mark) => mark.kind === "critical");
    if (critical) {
      const band = document.createElement("span");
      band.className = "rate-slider-beyond";
      band.dataset.place = String(critical.place);
      band.setAttribute("aria-hidden", "true");
      nodes.push(band);
    }
    this.marksList.replaceChildren(...nodes);
    this.placeMarks();
    this.showValue();
  }

  // Each name at its tick, inside the track: the fastest rate's ends at its tick above the slider,
  // the critical rate's starts at its tick below it, so that two marks close together do not meet.
  private placeMarks(): void {
    const width = this.track.clientWidth;
    const half = RateSliderPanel.thumbHalf;
    for (const node of this.marksList.children) {
      const element = node as HTMLElement;
      const x = half + Number(element.dataset.place) * (width - 2 * half);
      if (element.classList.contains("rate-slider-beyond")) {
        element.style.left = `${x}px`;
        element.style.width = `${Math.max(0, width - half - x)}px`;
      } else if (element.classList.contains("rate-slider-tick")) {
        element.style.left = `${x - 1}px`;
      } else {
        const textWidth = element.offsetWidth;
        const left = element.classList.contains("fastest") ? x - textWidth : x;
        element.style.left = `${Math.max(0, Math.min(width - textWidth, left))}px`;
      }
    }
  }

  private showValue(): void {
    const core = this.lab.core;
    const rate = this.boxRate ?? core.rateSliderRate(this.position());
    const text = this.marks
      ? captionText([core.rateSliderValue(rate, this.marks.criticalRate)])
      : core.rateSliderText(core.rateSliderPosition(rate));
    this.slider.setAttribute("aria-valuetext", text);
    this.value.textContent = tr("Rate %1", text);
  }
}
