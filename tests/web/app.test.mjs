// The page as an app a family installs: the browser's own installability check, a visit with no
// network after the first one, a new build taking over whole with the kept list untouched, and
// the question before a reload loses a series.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { chromium } from "playwright-core";
import {
  actUntil, browser, click, clickUntil, launchOptions, newContext, openPage, pageUrl, pointAt, screenPoint, trace,
  traceFile, waitForTrace,
} from "./page_helpers.mjs";

const root = new URL("../..", import.meta.url).pathname;
const webBuild = join(root, "build-web");

// Everything the page loaded, and every refusal by its content security policy.
async function watch(context) {
  await context.addInitScript(() => {
    window.pimuViolations = [];
    document.addEventListener("securitypolicyviolation", (e) =>
      window.pimuViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
}

function watchResponses(page) {
  const responses = [];
  page.on("response", (r) => responses.push({
    name: new URL(r.url()).pathname.split("/").pop(), status: r.status(), fromWorker: r.fromServiceWorker(),
  }));
  return responses;
}

async function underWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
}

// Played from the start to the opening question: the information page, a click, the greeting.
async function toOpeningQuestion(page) {
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  await pointAt(page, 320, 240);
  await clickUntil(page, (e) => e.event === "clear");
  return waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "19", 40_000);
}

// The files a build's worker keeps, read from its list.
function workerFiles(folder) {
  const worker = readFileSync(join(folder, "pimu-worker.js"), "utf8");
  return {
    build: worker.match(/const kBuild = "([0-9a-f]+)"/)[1],
    files: JSON.parse(worker.match(/const kFiles = (\[[^\]]*\])/)[1]),
  };
}

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".data": "application/octet-stream",
};

// A static server whose folder can be swapped, as when a new build is put on the server.
async function serveFolder(folder) {
  const served = { folder };
  const server = createServer((request, response) => {
    const name = new URL(request.url, "http://x").pathname.replace(/^\/$/, "/index.html").slice(1);
    if (name.includes("/") || name.startsWith(".")) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = readFileSync(join(served.folder, name));
      response.writeHead(200, { "Content-Type": kTypes[extname(name)] || "application/octet-stream" }).end(body);
    } catch (error) {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  served.url = `http://127.0.0.1:${server.address().port}/index.html`;
  served.close = () => new Promise((resolve) => server.close(resolve));
  return served;
}

test("the page installs as an app and, after one visit, plays with no network", { timeout: 180_000 }, async () => {
  const profile = mkdtempSync(join(tmpdir(), "pimu-profile-"));
  // Installability is judged for a profile of one's own, never for a passing incognito one.
  const context = await chromium.launchPersistentContext(profile, {
    ...launchOptions, viewport: { width: 1280, height: 900 },
  });
  try {
    await watch(context);
    const page = context.pages()[0] || (await context.newPage());
    const pageErrors = [];
    page.on("pageerror", (e) => pageErrors.push(e.message));
    const responses = watchResponses(page);
    await page.goto(`${pageUrl}?--trace=${traceFile}`);
    await underWorker(page);
    await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });

    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.short_name, "Pimu");
    assert.equal(manifest.lang, "de");
    assert.equal(manifest.display, "fullscreen");
    assert.ok(manifest.icons.some((i) => i.purpose === "maskable"));
    // The favicon is the face, and nothing the page asks for is missing.
    assert.deepEqual(responses.filter((r) => r.status >= 400), []);
    assert.ok(responses.some((r) => /^pimu-48\.[0-9a-f]+\.png$/.test(r.name)), "the favicon is loaded");

    // The second visit with no network at all.
    await context.setOffline(true);
    responses.length = 0;
    await page.reload();
    const question = await toOpeningQuestion(page);
    const firstPicture = await page.evaluate(() => pimuPage.state.firstPictureMs);
    console.log(`# offline, from the worker's cache: first picture ${firstPicture.toFixed(0)} ms after the start of loading`);
    assert.ok(question.text.length > 0);
    assert.ok(responses.length > 5);
    assert.deepEqual(responses.filter((r) => !r.fromWorker || r.status !== 200), []);
    assert.deepEqual(await page.evaluate(() => window.pimuViolations), []);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test("a new build takes over whole, and the kept list stays", { timeout: 120_000 }, async () => {
  const scratch = mkdtempSync(join(tmpdir(), "pimu-rebuild-"));
  const served = await serveFolder(join(webBuild, "page"));
  try {
    // The next build: the same program with one page file changed.
    const sources = join(scratch, "web");
    cpSync(join(root, "web"), sources, { recursive: true });
    const audio = join(sources, "pimu-audio.js");
    writeFileSync(audio, `${readFileSync(audio, "utf8")}\nglobalThis.pimuNextBuild = true;\n`);
    const next = join(scratch, "page");
    execFileSync("cmake", [
      `-DBUILT=${join(webBuild, "page-built")}`, `-DSOURCES=${sources}`,
      `-DICONS=${join(webBuild, "host-tools", "icons")}`, `-DPAGE=${next}`,
      "-P", join(root, "hosts", "page", "lay_out_page.cmake"),
    ]);
    const before = workerFiles(join(webBuild, "page"));
    const after = workerFiles(next);
    assert.notEqual(after.build, before.build);
    // The data and the program are the same bytes, and so the same names, in both.
    assert.ok(after.files.some((name) => /\.wasm$/.test(name) && before.files.includes(name)));

    const context = await newContext();
    await watch(context);
    const page = await context.newPage();
    const responses = watchResponses(page);
    await page.goto(served.url);
    await underWorker(page);
    await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
    // A list the game wrote on an earlier day.
    const list = "LENA\r\n 3 \r\n 2 \r\n 1 \r\n";
    await page.evaluate((text) => new Promise((resolve) => {
      FS.writeFile("/kept/4_brimol.lst", text);
      FS.syncfs(false, resolve);
    }), list);

    // The new build goes on the server; the next opening still shows the old one (all of it),
    // and the new worker takes its place meanwhile.
    served.folder = next;
    responses.length = 0;
    await page.reload();
    for (const end = Date.now() + 30_000; ;) {
      const taken = await page.evaluate(async (build) => {
        const registration = await navigator.serviceWorker.getRegistration();
        return (await caches.keys()).includes(`pimu-${build}`) && registration.active?.state === "activated" &&
          !registration.installing && !registration.waiting;
      }, after.build);
      if (taken) break;
      assert.ok(Date.now() < end, "the new build's worker did not take over");
      await new Promise((r) => setTimeout(r, 200));
    }
    const names = (list) => responses.map((r) => r.name).filter((n) => /\.[0-9a-f]{12}\./.test(n) && !list.includes(n));
    assert.deepEqual(names(before.files), [], "the first opening after the update is the old build whole");
    assert.equal(await page.evaluate(() => globalThis.pimuNextBuild), undefined);

    responses.length = 0;
    await page.reload();
    await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
    assert.equal(await page.evaluate(() => globalThis.pimuNextBuild), true);
    assert.deepEqual(names(after.files), [], "the next opening is the new build whole");
    assert.ok(responses.every((r) => r.fromWorker), "and all of it from the worker's cache");
    const restored = await page.evaluate(() => FS.readFile("/game/4_brimol.lst", { encoding: "utf8" }));
    assert.equal(restored, list);
    assert.deepEqual(await page.evaluate(() => window.pimuViolations), []);
    await context.close();
  } finally {
    await served.close();
    rmSync(scratch, { recursive: true, force: true });
  }
});

test("a reload asks first once a series is under way, and not before", { timeout: 240_000 }, async () => {
  const context = await newContext();
  const page = await openPage(context, `?--trace=${traceFile}`);
  const dialogs = [];
  page.on("dialog", (dialog) => {
    dialogs.push(dialog.type());
    dialog.dismiss();
  });
  // The browser asks only on a page that the hand has used: the parents' line is clicked.
  await page.locator("#bar p").click();
  await page.reload();
  assert.deepEqual(dialogs, []);

  const question = await toOpeningQuestion(page);
  await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);
  await click(page);
  // "Nein" to the rules, and the first game begins.
  const rules = await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "2", 60_000);
  await waitForTrace(page, (e) => e.seconds >= rules.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);
  await click(page, "right");
  await waitForTrace(page, (e) => e.event === "game", 30_000);
  const seconds = (await trace(page)).at(-1).seconds;
  // Dismissed, the page stays and the game goes on.
  await page.evaluate(() => location.reload());
  await page.waitForFunction(() => true);
  await waitForTrace(page, (e) => e.seconds > seconds + 1, 20_000);
  assert.deepEqual(dialogs, ["beforeunload"]);
  await context.close();
});

test("a hidden page stands still for a minute and goes on where it was, with no reminder", { timeout: 240_000 }, async () => {
  const context = await newContext();
  // The page's visibility as the tablet would change it (another app, the screen locked).
  await context.addInitScript(() => {
    window.pimuHidden = false;
    Object.defineProperty(document, "visibilityState", { get: () => (window.pimuHidden ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { get: () => window.pimuHidden });
  });
  const page = await openPage(context, `?--trace=${traceFile}`);
  const hide = (hidden) => page.evaluate((h) => {
    window.pimuHidden = h;
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const question = await toOpeningQuestion(page);
  await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);

  await hide(true);
  await page.waitForFunction(() => pimuPage.state.audio.context.state === "suspended", null, { timeout: 5_000 });
  const hiddenAt = await page.evaluate(() => pimuPage.state.virtualSeconds);
  // A minute is longer than Pimu waits for an answer before he reminds the child, and than
  // the reminders take to give up the question.
  await new Promise((r) => setTimeout(r, 60_000));
  const stillAt = await page.evaluate(() => pimuPage.state.virtualSeconds);
  assert.ok(stillAt - hiddenAt < 0.1, `the game ran on from ${hiddenAt} to ${stillAt} s while hidden`);

  await hide(false);
  await page.waitForFunction(() => pimuPage.state.audio.context.state === "running", null, { timeout: 5_000 });
  await page.waitForFunction((t) => pimuPage.state.virtualSeconds > t + 0.5, stillAt, { timeout: 10_000 });
  await click(page);
  const answer = await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "answer", 20_000);
  assert.equal(answer.text, "J");
  const between = (await trace(page)).filter((e) => e.seconds > question.seconds && e.seconds < answer.seconds);
  assert.deepEqual(between.filter((e) => e.event === "speak"), [], "no reminder came between question and answer");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("on a tablet a finger drawn over column 5 moves the disc there, and lifting drops it", { timeout: 240_000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await openPage(context, `?--trace=${traceFile}`);
  const cdp = await context.newCDPSession(page);
  const fingers = async (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const at = async (x, y, id = 0) => {
    const [px, py] = await screenPoint(page, x, y);
    return { x: px, y: py, id };
  };
  const tap = async (count = 1) => {
    const points = [];
    for (let i = 0; i < count; ++i) points.push(await at(320 + 40 * i, 240, i));
    await fingers("touchStart", points);
    await new Promise((r) => setTimeout(r, 80));
    await fingers("touchEnd", []);
  };
  // Taps until the trace shows what the tap should do; a tap that was seen is answered within
  // waitMs, so it is never given twice.
  const tapUntil = (predicate, count = 1, waitMs = 1_500) => actUntil(page, () => tap(count), predicate, waitMs);
  const questionAsked = async (situation) => {
    const q = await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === situation, 60_000);
    await waitForTrace(page, (e) => e.seconds >= q.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);
    return q;
  };

  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  await tapUntil((e) => e.event === "clear");
  const opening = await questionAsked("19");
  await tapUntil((e) => e.seconds > opening.seconds && e.event === "answer" && e.text === "J");
  // Two fingers: no rules, the first game, which the child begins.
  const rules = await questionAsked("2");
  await tapUntil((e) => e.seconds > rules.seconds && e.event === "answer" && e.text === "N", 2);
  const take = await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "8", 60_000);
  // The tap that takes the disc shows in the trace once the line and its pause are over; a second
  // tap before that would drop the disc at once.
  await tapUntil((e) => e.seconds > take.seconds && e.event === "answer" && e.text === "J", 1, 10_000);

  // The finger comes down over column 2, is drawn over to column 5 and lifted there.
  const [x2, x5, y] = [352, 480, 300];
  await fingers("touchStart", [await at(x2, y)]);
  for (let x = x2; x <= x5; x += 16) {
    await fingers("touchMove", [await at(x, y)]);
    await new Promise((r) => setTimeout(r, 60));
  }
  await new Promise((r) => setTimeout(r, 300));
  await fingers("touchEnd", []);
  const drop = await waitForTrace(page, (e) => e.seconds > take.seconds && e.event === "drop", 10_000);
  assert.deepEqual([drop.fields[0], drop.fields[2]], ["5", "2"], JSON.stringify(drop));
  // No page scroll, zoom or selection under the child's hands.
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale,
    String(window.getSelection())]), [0, 0, 1, ""]);
  assert.deepEqual(page.errors, []);
  await context.close();
});
