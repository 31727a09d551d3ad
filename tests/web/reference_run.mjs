// The delta rule of the unit written out once more, for tests: the built-in digits (lit pixels of
// each, targets 0, 10, …, 100) trained from zero weights, every step in the engine's order, with
// the same double arithmetic.
const litPixels = [
  [1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23],
  [2, 6, 7, 12, 17, 21, 22, 23],
  [1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24],
  [1, 2, 3, 9, 11, 12, 13, 19, 21, 22, 23],
  [1, 3, 6, 8, 11, 12, 13, 14, 18, 23],
  [1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23],
  [1, 2, 3, 6, 11, 12, 13, 16, 18, 21, 22, 23],
  [1, 2, 3, 8, 13, 18, 23],
  [1, 2, 3, 5, 9, 11, 12, 13, 15, 19, 21, 22, 23],
  [1, 2, 3, 6, 8, 11, 12, 13, 18, 23],
  [0, 1, 2, 4, 7, 9, 10, 11, 12, 13, 14, 15, 17, 20, 22, 23, 24],
];
const patterns = litPixels.map((lit) => Array.from({ length: 25 }, (_, k) => (lit.includes(k) ? 1 : 0)));

// The weights after `epochs` epochs of a run that neither ends early nor diverges.
export function referenceRun(epochs, rate) {
  const weights = new Array(25).fill(0);
  for (let epoch = 0; epoch < epochs; ++epoch) {
    patterns.forEach((pattern, p) => {
      let output = 0;
      for (let i = 0; i < 25; ++i) output += weights[i] * pattern[i];
      const error = 10 * p - output;
      for (let i = 0; i < 25; ++i) weights[i] = error * rate * pattern[i] + weights[i];
    });
  }
  return weights;
}
