// The files the page keeps: nothing the address names reaches them, a damaged store still gives
// a game with a notice for the parent, a browser that keeps nothing says so, and an address the
// page cannot read, or options the program refuses, lead back to a start that works.
import { test } from "node:test";
import assert from "node:assert/strict";
import { newContext, openPage, seedStore, trace, traceFile, waitForTrace } from "./page_helpers.mjs";

function listOf(names) {
  let text = "";
  names.forEach((name, i) => { text += `${name}\r\n 0 \r\n 3 \r\n ${1200 - 100 * i} \r\n`; });
  for (let i = names.length + 1; i <= 10; ++i) text += `noch unbesetzt......\r\n 0 \r\n 0 \r\n ${(11 - i) * 100} \r\n`;
  return text;
}

const noticeText = (page) => page.locator("#notice").textContent();

test("a hostile address leaves the list intact and shows the refusal", { timeout: 120_000 }, async () => {
  const context = await newContext();
  const list = listOf(["OLE", "MIA"]);
  await seedStore(context, { "4_brimol.lst": list });
  for (const query of ["?/SPEED&--trace=/kept/4_brimol.lst", "?--audio=/game/Pimu.par", "?--folder=/kept"]) {
    const page = await openPage(context, query);
    await page.waitForFunction(() => pimuPage.state.ended, null, { timeout: 30_000 });
    assert.match(await noticeText(page), /gehört zu den Dateien des Spiels/, query);
    assert.equal(await page.locator("#again").isVisible(), true, query);
    await page.close();
  }
  const page = await openPage(context, `?--trace=${traceFile}`);
  await waitForTrace(page, (e) => e.event === "calibrate", 30_000);
  assert.equal(await page.evaluate(() => FS.readFile("/game/4_brimol.lst", { encoding: "utf8" })), list);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a damaged store still gives a game and tells the parent", { timeout: 300_000 }, async () => {
  const good = listOf(["OLE", "MIA"]);
  const cases = [
    { what: "a cut list", files: { "4_brimol.lst": good.slice(0, 70) }, notice: /Bestenliste .* beschädigt/ },
    { what: "a Ctrl-Z in a name", files: { "4_brimol.lst": good.replace("MIA", "M\x1aA") }, notice: /beschädigt/ },
    { what: "a garbage Pimu.par", files: { "Pimu.par": "x" }, notice: /Pimu\.par ist beschädigt/ },
    { what: "a folder under a kept name", files: {}, folders: ["4_brimol.lst"], notice: null },
  ];
  await Promise.all(cases.map(async (c) => {
    const context = await newContext();
    await seedStore(context, c.files, c.folders);
    const page = await openPage(context, `?--trace=${traceFile}`);
    // The title loop's first list page reads the list; the information page follows it.
    if (c.notice) await waitForTrace(page, (e) => e.event === "notice", 60_000);
    await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 60_000);
    const lines = await trace(page);
    assert.ok(!lines.some((e) => e.event === "end"), `${c.what}: the game goes on`);
    if (c.notice) assert.match(await noticeText(page), c.notice, c.what);
    assert.deepEqual(page.errors, [], c.what);
    await context.close();
  }));
});

test("a browser that keeps nothing says so and Pimu still plays", { timeout: 120_000 }, async () => {
  const context = await newContext();
  // As with cookies blocked: the store cannot be opened.
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("denied", "SecurityError"); };
  });
  const page = await openPage(context, `?--trace=${traceFile}`);
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "title", 40_000);
  assert.match(await noticeText(page), /lässt die Seite nichts speichern/);
  assert.equal(await page.locator("#forget").isVisible(), false);
  await page.close();

  // The set-up screen's Enter does not stand as a save.
  const setup = await openPage(context, `?/SPEED&--trace=${traceFile}`);
  await waitForTrace(setup, (e) => e.event === "calibrate", 60_000);
  await setup.waitForTimeout(1000);
  await setup.keyboard.press("Enter");
  await waitForTrace(setup, (e) => e.event === "end", 30_000);
  await setup.waitForFunction(() => pimuPage.state.notices.some((n) => n.includes("Gespeichert ist nur")), null, { timeout: 10_000 });
  assert.deepEqual(setup.errors, []);
  await context.close();
});

test("an address the page cannot read, or options refused, lead back to a working start", { timeout: 120_000 }, async () => {
  const context = await newContext();
  for (const [query, reason] of [["?%", /Die Adresse ist ungültig/], ["?--bogus", /unbekannte Option: --bogus/]]) {
    const page = await openPage(context, query);
    await page.locator("#again").waitFor({ state: "visible", timeout: 30_000 });
    assert.match(await noticeText(page), reason, query);
    await page.locator("#again").click();
    await page.waitForURL((url) => url.search === "", { timeout: 10_000 });
    await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
    assert.deepEqual(page.errors, [], query);
    await page.close();
  }
  await context.close();
});
