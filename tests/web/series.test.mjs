// Pimu's page in a headless Chromium: a whole visit, in two tabs at once, that ends with the
// series and a name in the high-score list, which is still there after a reload with the other
// tab's; and the start again after the end.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { newContext, openPage, seedStore, trace, traceFile, waitForTrace } from "./page_helpers.mjs";

// The package test's recorded visit: two games won and "Lena" typed into the list. It runs in
// virtual time, so it plays in the page as it does headless, only at the pace of the wall clock.
const visitScript = readFileSync(new URL("../package/visit.script", import.meta.url), "utf8");
const visitSeed = 2;

// The script reaches the page's file system before the program starts.
async function withScript(context, text) {
  await context.addInitScript((script) => {
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.preRun.push(() => FS.writeFile("/visit.script", script));
      },
    });
  }, text);
}

// Two tabs play the same visit side by side and save at about the same moment: each save waits
// for the other's and sorts its entry into the list the other saved, so both names are kept.
test("the high-score list of a finished series is still there after a reload, with the other tab's", { timeout: 900_000 }, async () => {
  const context = await newContext();
  // A list whose places all score below the visit's, so that both Lenas have room in it.
  let low = "";
  for (let i = 1; i <= 10; ++i) low += `KIND${i}\r\n 0 \r\n 1 \r\n ${110 - 10 * i} \r\n`;
  await seedStore(context, { "4_brimol.lst": low });
  await withScript(context, visitScript);
  const query = `?--seed=${visitSeed}&--script=/visit.script&--trace=${traceFile}`;
  const page = await openPage(context, query);
  const other = await openPage(context, query);
  const started = Date.now();
  const [end, otherEnd] = await Promise.all([page, other].map((p) => waitForTrace(p, (e) => e.event === "end", 800_000)));
  console.log(`# the visits took ${((Date.now() - started) / 1000).toFixed(0)} s`);
  assert.equal(end.fields[0], "series");
  assert.equal(otherEnd.fields[0], "series");
  const lines = await trace(page);
  assert.ok(lines.some((e) => e.event === "write" && e.fields[0] === "4_brimol.lst"));
  for (const p of [page, other]) {
    await p.waitForFunction(() => pimuPage.state.ended && pimuPage.state.keptWrites > 0, null, { timeout: 10_000 });
  }
  assert.equal(await page.locator("#again").isVisible(), true);
  await other.close();

  // A new visit: the game folder is made afresh, and the list comes back from the browser with
  // both tabs' Lena.
  await page.reload();
  await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
  const restored = await page.evaluate(() => FS.readFile("/game/4_brimol.lst", { encoding: "utf8" }));
  assert.equal(restored.match(/^LENA\r$/gm)?.length, 2, restored);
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
