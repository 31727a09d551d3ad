// The decimal separator of the browser's language, as the desktop takes its locale's: the core
// uses it where it can be read back and the point otherwise.
export function browserDecimalSeparator(): string {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  return parts.find((part) => part.type === "decimal")?.value ?? ".";
}
