// SVG elements for the lab's drawings: the learning views and the rate sweep plot.
export const svgNamespace = "http://www.w3.org/2000/svg";

// An SVG element with its attributes and, when given, its text.
export function svgNode<K extends keyof SVGElementTagNameMap>(
  tag: K,
  attributes: Record<string, string | number> = {},
  text?: string,
): SVGElementTagNameMap[K] {
  const node = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}
