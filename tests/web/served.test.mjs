// The page served by a plain static web server, as from a school's web space: it runs as from
// disk, can be installed as an app, and opens and runs offline once it has been opened.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { launchBrowser, openPage, pagePath, trainAndWait } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

const site = join(dirname(pagePath), "site");
const types = { html: "text/html; charset=utf-8", js: "text/javascript", webmanifest: "application/manifest+json", svg: "image/svg+xml" };

let server;
let origin;
let browser;
const served = [];

before(async () => {
  server = createServer((request, response) => {
    const name = request.url === "/" ? "index.html" : request.url.slice(1);
    served.push(request.url);
    try {
      const body = readFileSync(join(site, name));
      response.writeHead(200, { "Content-Type": types[name.split(".").pop()] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const row12 = (page) => page.evaluate(() => window.deltapad.cellTexts(12));

test("served over HTTP the page asks only for itself, its manifest, icon and worker, and runs as from disk", async () => {
  const page = await openPage(browser, { url: `${origin}/` });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await trainAndWait(page);
  assert.deepEqual(await row12(page), traceRows("100", "0.25")[11]);
  assert.deepEqual(new Set(served), new Set(["/", "/manifest.webmanifest", "/icon.svg", "/service-worker.js"]));
  assert.deepEqual(page.errors, []);

  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  await session.detach();
  await page.close();
});

test("once opened, the page opens and runs with the server gone", async () => {
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  const page = await openPage(browser, { url: `${origin}/` });
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await trainAndWait(page);
  assert.deepEqual(await row12(page), traceRows("100", "0.25")[11]);
  await page.close();
});
