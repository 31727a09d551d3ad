// Served over HTTP, the page can be installed as an app and works offline afterwards: its
// manifest and service worker lie beside it (build-web/site). Opened from a file, it needs
// neither and asks for neither.
export function setUpOffline(): void {
  if (location.protocol !== "http:" && location.protocol !== "https:") return;
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {
      // Served without the worker beside it: the page works, only not offline.
    });
  }
}
