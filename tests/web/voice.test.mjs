// Pimu's voice comes after the page's first picture: the start does not wait for it, a child who
// clicks at once hears Pimu once it has come, and a voice that does not come is told to the parent
// and fetched again when the game starts again.
import { test } from "node:test";
import assert from "node:assert/strict";
import { clickUntil, newContext, openPage, pointAt, trace, traceFile, waitForTrace } from "./page_helpers.mjs";

const kVoice = /\/pimu-voice\.[0-9a-f]+\.data$/;

// The page's own fetches only (no worker fetching the files for offline play on the side).
const voiceContext = () => newContext({ serviceWorkers: "block" });

// Until the child has clicked, the title loop runs; the click starts the match, whose first line
// Pimu speaks from his voice.
async function startMatch(page) {
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  await pointAt(page, 320, 240);
  await clickUntil(page, (e) => e.event === "clear");
  return waitForTrace(page, (e) => e.event === "say" && !e.text.startsWith("#"), 20_000);
}

const loadingText = (page) =>
  page.evaluate(() => {
    const loading = document.getElementById("loading");
    return loading.hidden ? "" : loading.textContent;
  });

test("the first picture does not wait for Pimu's voice, and a quick child hears him once it has come", { timeout: 120_000 }, async () => {
  const context = await voiceContext();
  let asked = 0;
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  await context.route(kVoice, async (route) => {
    asked += 1;
    await released;
    await route.continue();
  });
  const page = await openPage(context, `?--trace=${traceFile}`);
  await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
  const line = await startMatch(page);
  // Pimu's first line waits for the voice: the game stands still meanwhile and the bar says why.
  await page.waitForFunction(() => /Stimme/.test(document.getElementById("loading").textContent) &&
    !document.getElementById("loading").hidden, null, { timeout: 10_000 });
  const before = (await trace(page)).length;
  await new Promise((resolve) => setTimeout(resolve, 1_000));
  const standing = await trace(page);
  assert.equal(standing.length, before, standing.slice(before).map(JSON.stringify).join("\n"));
  assert.equal(standing.at(-1).seconds, line.seconds);
  release();
  // Then he speaks and goes on to the opening question, from the voice fetched once.
  await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "19", 30_000);
  assert.equal(await loadingText(page), "");
  assert.equal(asked, 1);
  assert.equal(await page.locator("#again").isVisible(), false);
  assert.deepEqual(await page.evaluate(() => pimuPage.state.notices), []);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a voice that does not come is told to the parent and fetched again by \"Nochmal spielen\"", { timeout: 180_000 }, async () => {
  const context = await voiceContext();
  let failing = true;
  await context.route(kVoice, (route) =>
    failing ? route.fulfill({ status: 404, body: "" }) : route.continue());
  const page = await openPage(context, `?--trace=${traceFile}`);
  await startMatch(page);
  // The game ends naming the sample it could not read, the bar names the file that did not come.
  await page.locator("#again").waitFor({ state: "visible", timeout: 20_000 });
  const { notices, lastError } = await page.evaluate(() => pimuPage.state);
  assert.match(lastError, /^Datei nicht lesbar: TON_4BR\\SAY_\d{4}\.ton$/i);
  assert.ok(notices.some((n) => /Pimus Stimme ist nicht angekommen \(pimu-voice\.[0-9a-f]+\.data: 404/.test(n)),
    notices.join("\n"));
  assert.equal(await loadingText(page), "");
  // The network is back: the game starts again and Pimu speaks.
  failing = false;
  await page.locator("#again").click();
  // The trace begins again with the new run.
  await page.waitForFunction(() => pimuPage.state.runs === 1, null, { timeout: 20_000 });
  for (const end = Date.now() + 20_000; (await trace(page)).some((e) => e.event === "end");) {
    assert.ok(Date.now() < end, "the game did not start again");
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await startMatch(page);
  await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "19", 30_000);
  assert.equal(await page.locator("#again").isVisible(), false);
  assert.deepEqual(page.errors, []);
  await context.close();
});
