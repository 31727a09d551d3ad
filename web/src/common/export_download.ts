// Hands a file to the browser's downloads.
export function downloadBlob(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download reads the blob after this returns; a minute is ample, then its memory goes.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
