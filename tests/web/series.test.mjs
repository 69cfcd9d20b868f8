// Pimu's page in a headless Chromium: a whole short series, whose high-score list is still there
// after a reload, and the start again after the end.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  click, clickUntil, newContext, openPage, pointAt, trace, traceFile, waitForTrace,
} from "./page_helpers.mjs";

// A child who plays one short game: "Ja" to the opening question, "Nein" to the rules, takes a
// disc whenever Pimu asks, drops it into the middle, says "Nein" to another game and types a name
// into the high-score list. Pimu hears a click only while he prints a line or waits after it, so
// the child, like a real one, clicks again now and then until something happens.
async function playOneSeries(page) {
  const replies = { 19: "left", 2: "right", 13: "right" };
  const kTakeADisc = "8";
  const kGoodBye = "14";
  const kPlayerChild = "2";
  let seen = 0;
  let situation = "";
  let want = null; // "take" a disc, "drop" it, or "name"
  let lastTry = 0;
  // A game can fill the board: 36 discs, about six minutes with everything Pimu says.
  const deadline = Date.now() + 560_000;
  for (;;) {
    const lines = await trace(page);
    if (Date.now() > deadline) {
      throw new Error(`the series did not end in time:\n${lines.map(JSON.stringify).join("\n")}`);
    }
    if (lines.some((e) => e.event === "end")) return lines;
    for (const e of lines.slice(seen)) {
      if (e.event === "speak") {
        situation = e.fields[0];
        if (situation === kTakeADisc && want !== "drop") want = "take";
        if (situation === kGoodBye) want = "name";
      } else if (e.event === "say" && e.text.startsWith("#")) {
        // The question stands in the bubble again: Pimu waits for the answer.
        await click(page, replies[situation] || "left");
      } else if (e.event === "answer" && want === "take" && e.text) {
        want = "drop";
        lastTry = 0;
      } else if (e.event === "drop" && e.fields[2] === kPlayerChild) {
        want = null;
      }
    }
    seen = lines.length;
    if (want && Date.now() - lastTry > 1500) {
      lastTry = Date.now();
      if (want === "take") {
        await click(page, "left", 300);
      } else if (want === "drop") {
        await pointAt(page, 336 + 32 * 2 + 16, 261);
        await click(page, "left", 300);
      } else if (want === "name") {
        // The list asks "Deine Name ?" after the good-bye.
        await page.keyboard.type("Lena", { delay: 150 });
        await page.keyboard.press("Enter");
        lastTry += 3000;
      }
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

test("the high-score list of a finished series is still there after a reload", { timeout: 660_000 }, async () => {
  const context = await newContext();
  const page = await openPage(context, `?--trace=${traceFile}&--seed=7`);
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  await pointAt(page, 320, 240);
  await clickUntil(page, (e) => e.event === "clear");
  const started = Date.now();
  const lines = await playOneSeries(page);
  console.log(`# one series in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.equal(lines.at(-1).event, "end");
  assert.equal(lines.at(-1).fields[0], "series");
  assert.ok(lines.some((e) => e.event === "write" && e.fields[0] === "4_brimol.lst"));
  await page.waitForFunction(() => pimuPage.state.ended && pimuPage.state.keptWrites > 0, null, { timeout: 10_000 });
  assert.equal(await page.locator("#again").isVisible(), true);
  const written = await page.evaluate(() => FS.readFile("/game/4_brimol.lst", { encoding: "utf8" }));
  assert.match(written, /LENA/);

  // A new visit: the game folder is made afresh, and the list comes back from the browser.
  await page.reload();
  await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
  const restored = await page.evaluate(() => FS.readFile("/game/4_brimol.lst", { encoding: "utf8" }));
  assert.equal(restored, written);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("after the end, \"Nochmal spielen\" starts the game again", { timeout: 120_000 }, async () => {
  const context = await newContext();
  const page = await openPage(context, `?--trace=${traceFile}`);
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "title", 40_000);
  // Escape leaves through the high-score list.
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => pimuPage.state.ended, null, { timeout: 60_000 });
  assert.equal((await trace(page)).at(-1).fields[0], "escape");
  const presents = await page.evaluate(() => pimuPage.state.presents);
  await page.locator("#again").click();
  await page.waitForFunction((n) => pimuPage.state.runs === 1 && pimuPage.state.presents > n, presents, { timeout: 20_000 });
  assert.equal(await page.locator("#again").isVisible(), false);
  // The trace begins again: a new run from the start.
  await waitForTrace(page, (e) => e.event === "calibrate", 20_000);
  assert.ok(!(await trace(page)).some((e) => e.event === "end"));
  assert.deepEqual(page.errors, []);
  await context.close();
});
