// The page served by a plain static web server, as from a school's web space.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { launchBrowser, openPage, pagePath, trainAndWait } from "./browser.mjs";
import { traceRows } from "./trace.mjs";

let server;
let url;
let browser;

before(async () => {
  const html = readFileSync(pagePath);
  server = createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  url = `http://127.0.0.1:${server.address().port}/deltapad.html`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test("served over HTTP the page asks for nothing but itself and runs as from disk", async () => {
  const requests = [];
  const page = await openPage(browser, {
    url,
    beforeLoad: (tab) => tab.on("request", (request) => {
      if (!request.url().startsWith("data:")) requests.push(request.url());
    }),
  });
  await trainAndWait(page);
  const row = await page.evaluate(() => window.deltapad.cellTexts(12));
  assert.deepEqual(row, traceRows("100", "0.25")[11]);
  assert.deepEqual(requests, [url]);
  assert.deepEqual(page.errors, []);
});
