// What the page's tests share: the system's Chromium, a page of its own, the program's trace
// read from the page, and the hand at the mouse.
import { before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

export const pageUrl = process.env.PIMU_PAGE;
export const traceFile = "/pimu.trace";

// The system's Chromium, found on PATH: no browser is ever downloaded.
export const launchOptions = {
  executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  args: [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required",
  ],
};

export let browser;
// Every test file has a browser of its own.
before(async () => {
  assert.ok(pageUrl, "PIMU_PAGE names the served page");
  browser = await chromium.launch(launchOptions);
});
after(async () => browser && (await browser.close()));

// A page of its own (its own stored files) with the port's options in the address.
export async function openPage(context, query = "") {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${pageUrl}${query}`);
  page.errors = errors;
  return page;
}

export async function newContext(options = {}) {
  return browser.newContext({ viewport: { width: 1400, height: 1100 }, ...options });
}

// The trace lines the program has written so far, taken apart.
export async function trace(page) {
  const text = await page.evaluate((file) => {
    try {
      return FS.readFile(file, { encoding: "utf8" });
    } catch (e) {
      return "";
    }
  }, traceFile);
  return text.split("\n").filter(Boolean).map((line) => {
    const quote = line.indexOf('"');
    const head = (quote < 0 ? line : line.slice(0, quote)).trim().split(" ");
    return {
      seconds: Number(head[0]),
      event: head[1],
      fields: head.slice(2),
      text: quote < 0 ? "" : line.slice(quote + 1, line.lastIndexOf('"')),
    };
  });
}

export async function waitForTrace(page, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const lines = await trace(page);
    const found = lines.find(predicate);
    if (found) return found;
    if (Date.now() > end) {
      throw new Error(`not in the trace after ${timeoutMs} ms:\n${lines.slice(-8).map(JSON.stringify).join("\n")}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

// A point of the canvas in page coordinates, from a screen pixel.
export async function screenPoint(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
}

// The mouse comes from outside onto the screen pixel (x, y): the game's pointer goes there.
export async function pointAt(page, x, y) {
  await page.mouse.move(2, 2);
  const [px, py] = await screenPoint(page, x, y);
  await page.mouse.move(px, py);
}

export async function click(page, button = "left", holdMs = 120) {
  await page.mouse.down({ button });
  await new Promise((r) => setTimeout(r, holdMs));
  await page.mouse.up({ button });
}

// Does what the hand does, up to five times waitMs apart, until the trace shows what it should do.
export async function actUntil(page, act, predicate, waitMs = 1_000) {
  for (let i = 0; ; ++i) {
    await act();
    try {
      return await waitForTrace(page, predicate, waitMs);
    } catch (error) {
      if (i >= 4) throw error;
    }
  }
}

// Clicks, up to five times a second apart, until the trace shows what the click should do.
export async function clickUntil(page, predicate) {
  return actUntil(page, () => click(page), predicate);
}

// Puts files into the page's store (as a former visit would have), then leaves the page.
export async function seedStore(context, files, folders = []) {
  const page = await openPage(context);
  await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
  await page.evaluate(async ({ files, folders }) => {
    for (const [name, codes] of Object.entries(files)) FS.writeFile(`/kept/${name}`, new Uint8Array(codes));
    for (const name of folders) FS.mkdir(`/kept/${name}`);
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, { files: Object.fromEntries(Object.entries(files).map(([k, v]) => [k, [...v].map((c) => c.charCodeAt(0))])), folders });
  await page.close();
}
