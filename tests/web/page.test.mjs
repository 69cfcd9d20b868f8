// Pimu's page in a headless Chromium: it loads, shows the same title picture as the headless
// program, a click (or a tap) starts the match and the opening question is answered.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  browser, click, clickUntil, newContext, openPage, pointAt, screenPoint, trace, traceFile, waitForTrace,
} from "./page_helpers.mjs";

const headless = process.env.PIMU_HEADLESS;

test("the page loads, shows a picture and asks for the first click", { timeout: 60_000 }, async () => {
  const context = await newContext();
  const page = await openPage(context);
  await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
  const state = await page.evaluate(() => pimuPage.state);
  console.log(`# first picture ${state.firstPictureMs.toFixed(0)} ms after the start of loading`);
  const loads = await page.evaluate(() =>
    performance.getEntriesByType("resource").filter((r) => /\/pimu\.[0-9a-f]+\.(js|wasm|data)$/.test(r.name))
      .map((r) => `${r.name.split("/").pop()} ${r.encodedBodySize} bytes in ${r.duration.toFixed(0)} ms`));
  console.log(`# loaded: ${loads.join(", ")}`);
  assert.equal(await page.locator("#klick").isVisible(), true);
  assert.equal(await page.locator("#again").isVisible(), false);
  // The picture fills the largest 4:3 area of the stage: 1400 wide, where a whole factor would
  // leave bars of 120.
  const fillsTheStage = async () => {
    const box = await page.locator("#screen").boundingBox();
    const stage = await page.locator("#stage").boundingBox();
    assert.equal(box.width, Math.floor(Math.min(stage.width, (stage.height * 4) / 3) / 4) * 4);
    assert.equal(box.width / box.height, 4 / 3);
    assert.equal(box.x + box.width / 2, stage.x + stage.width / 2);
    return box;
  };
  await fillsTheStage();
  // Turned on its side: fitted again, here to the width.
  await page.setViewportSize({ width: 900, height: 1300 });
  await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().width === 900);
  assert.equal((await fillsTheStage()).width, 900);
  // The browser's own action is held back only where the game needs the input.
  const blocked = await page.evaluate(() => {
    const prevented = (target, event) => !target.dispatchEvent(event);
    const key = (key, more = {}) => new KeyboardEvent("keydown", { key, cancelable: true, bubbles: true, ...more });
    const screen = document.getElementById("screen");
    return {
      contextMenu: prevented(screen, new MouseEvent("contextmenu", { cancelable: true, bubbles: true })),
      arrow: prevented(window, key("ArrowDown")),
      space: prevented(window, key(" ")),
      umlaut: prevented(window, key("ü")),
      reload: prevented(window, key("F5")),
      ctrlR: prevented(window, key("r", { ctrlKey: true })),
      tab: prevented(window, key("Tab")),
    };
  });
  assert.deepEqual(blocked, {
    contextMenu: true, arrow: true, space: true, umlaut: true, reload: false, ctrlR: false, tab: false,
  });
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A browser window and a tablet in landscape: the picture takes nearly all their height, in 4:3,
// where whole factors alone would leave it at 640 x 480 (two thirds of the tablet's height).
for (const [name, width, height, touch] of [["a 1280 x 900 browser window", 1280, 900, false],
  ["a 1024 x 768 tablet", 1024, 768, true]]) {
  test(`on ${name} the picture fills nine tenths of the height or more`, { timeout: 60_000 }, async () => {
    const context = await newContext({ viewport: { width, height }, hasTouch: touch });
    const page = await openPage(context);
    await page.waitForFunction(() => pimuPage.state.presents > 0, null, { timeout: 30_000 });
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.height >= 0.9 * height, `${box.width} x ${box.height} on ${width} x ${height}`);
    assert.equal(box.width / box.height, 4 / 3);
    assert.ok(box.x >= 0 && box.x + box.width <= width, "the picture lies wholly on the page");
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test("the title picture is the headless program's at the same virtual time", { timeout: 90_000 }, async () => {
  assert.ok(headless, "PIMU_HEADLESS names the headless program");
  const folder = mkdtempSync(join(tmpdir(), "pimu-page-"));
  try {
    const game = join(headless, "..");
    const run = (args) => execFileSync(headless, ["--headless", ...args], { cwd: game, timeout: 30_000 });
    run(["--until", "20", "--trace", join(folder, "t")]);
    const pages = readFileSync(join(folder, "t"), "utf8").split("\n").filter((l) => / page /.test(l));
    const title = Number(pages.find((l) => l.endsWith(" page title")).split(" ")[0]);
    const list = Number(pages.find((l) => l.endsWith(" page list")).split(" ")[0]);
    const middle = (title + list) / 2;
    run(["--until", "20", "--shot", `${middle}:${join(folder, "title.png")}`,
      "--shot", `${list + 2}:${join(folder, "list.png")}`]);

    const context = await newContext();
    const page = await openPage(context);
    await page.waitForFunction((t) => pimuPage.state.virtualSeconds >= t, middle, { timeout: 60_000 });
    const differing = async (png) =>
      page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const scratch = new OffscreenCanvas(640, 480).getContext("2d");
        scratch.drawImage(bitmap, 0, 0);
        const want = scratch.getImageData(0, 0, 640, 480).data;
        const have = pimuPage.picture.getContext("2d").getImageData(0, 0, 640, 480).data;
        // The canvas on the stage holds the picture enlarged by a whole factor: the middle of
        // each enlarged pixel is the picture's pixel.
        const screen = document.getElementById("screen");
        const factor = screen.width / 640;
        const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
        const middle = Math.floor(factor / 2);
        let count = 0;
        for (let i = 0; i < want.length; i += 4) {
          const x = (i / 4) % 640;
          const y = Math.floor(i / 4 / 640);
          const j = ((y * factor + middle) * screen.width + x * factor + middle) * 4;
          const d = Math.abs(want[i] - have[i]) + Math.abs(want[i + 1] - have[i + 1]) +
            Math.abs(want[i + 2] - have[i + 2]);
          const e = Math.abs(shown[j] - have[i]) + Math.abs(shown[j + 1] - have[i + 1]) +
            Math.abs(shown[j + 2] - have[i + 2]);
          if (d > 24 || e > 0) count += 1;
        }
        return count;
      }, readFileSync(png).toString("base64"));
    const fromTitle = await differing(join(folder, "title.png"));
    const readAt = await page.evaluate(() => pimuPage.state.virtualSeconds);
    const fromList = await differing(join(folder, "list.png"));
    assert.ok(readAt < list, `still the title page when read (${readAt} < ${list})`);
    // The game's own pointer may stand over the picture; nothing else may differ.
    const tolerance = 640 * 480 * 0.005;
    assert.ok(fromTitle <= tolerance, `${fromTitle} pixels differ from the title picture`);
    assert.ok(fromList > tolerance, `the list page differs too little (${fromList}) for the check to mean anything`);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a click starts the match and the left button answers the opening question", { timeout: 120_000 }, async () => {
  const context = await newContext();
  const page = await openPage(context, `?--trace=${traceFile}`);
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  await pointAt(page, 320, 240);
  // A click while the page is still being drawn goes by unseen, as in the game at home: the
  // child clicks again.
  await clickUntil(page, (e) => e.event === "clear");
  await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "18", 20_000);
  assert.equal(await page.locator("#klick").isVisible(), false);
  // The opening question ("Hast du Lust auf ein Spiel?" or one like it) stands in the bubble
  // again once Pimu waits for the answer.
  const question = await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "19", 30_000);
  assert.match(question.text, /links/i);
  await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);
  // Pimu waits in silence: two seconds after the question was heard the page's sound sleeps,
  // and nothing more is handed to it.
  await page.waitForFunction(() => pimuPage.state.audio.context.state === "suspended", null, { timeout: 8_000 });
  const asleep = await page.evaluate(async () => {
    const audio = pimuPage.state.audio;
    const pushed = audio.pushed;
    // From here on the test hears what is handed over (the player takes the samples' buffer).
    audio.heard = [];
    const push = audio.push;
    audio.push = (samples) => {
      if (audio.heard) audio.heard.push(...samples);
      push(samples);
    };
    await new Promise((resolve) => setTimeout(resolve, 1_000));
    return { pushed, later: audio.pushed, state: audio.context.state };
  });
  assert.deepEqual(asleep, { pushed: asleep.pushed, later: asleep.pushed, state: "suspended" });
  await click(page);
  const lines = await (async () => {
    await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "0", 20_000);
    return trace(page);
  })();
  // It wakes for what Pimu says next, ahead of it: the samples begin with a moment of quiet
  // before the line, which is played from its start on.
  const first = await page.evaluate(() => pimuPage.state.audio.heard.findIndex((v) => Math.abs(v) > 0.01));
  assert.ok(first > 0.005 * 48000, `the line's first sound is sample ${first} after the wake-up`);
  // The player goes on through it.
  await page.waitForFunction(({ since, first }) => pimuPage.state.audio.played - since > first + 24_000,
    { since: asleep.pushed, first }, { timeout: 10_000 });
  assert.equal(await page.evaluate(() => {
    const audio = pimuPage.state.audio;
    delete audio.heard;
    return audio.context.state;
  }), "running");
  // The first click started the sound: the player has played what Pimu said since.
  const audio = await page.evaluate(() => pimuPage.state.audio);
  assert.ok(audio && audio.rate > 0, "the page plays sound");
  const spokenSeconds = lines.at(-1).seconds - lines.find((e) => e.event === "clear").seconds;
  assert.ok(audio.played / audio.rate > spokenSeconds / 2, `${audio.played} samples played`);
  console.log(`# sound at ${audio.rate} Hz, ${audio.underruns} underruns`);
  const asked = lines.findIndex((e) => e.event === "speak" && e.fields[0] === "19");
  const answer = lines.slice(asked).find((e) => e.event === "answer");
  assert.equal(answer.text, "J", lines.slice(asked).map(JSON.stringify).join("\n"));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("on a tablet a tap starts the match and a two-finger tap answers \"Nein\"", { timeout: 120_000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  // A page from a school's server (not https) gets no audio worklet: the sound goes through a
  // script processor.
  await context.addInitScript(() => {
    delete window.AudioWorkletNode;
  });
  const page = await openPage(context, `?--trace=${traceFile}`);
  const cdp = await context.newCDPSession(page);
  const touch = async (fingers) => {
    const [x, y] = await screenPoint(page, 320, 240);
    const points = Array.from({ length: fingers }, (_, i) => ({ x: x + 40 * i, y, id: i }));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
    await new Promise((r) => setTimeout(r, 80));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 40_000);
  for (let i = 0; ; ++i) {
    await touch(1);
    try {
      await waitForTrace(page, (e) => e.event === "clear", 1_000);
      break;
    } catch (error) {
      if (i >= 4) throw error;
    }
  }
  const question = await waitForTrace(page, (e) => e.event === "speak" && e.fields[0] === "19", 40_000);
  // A finger was the first hand: Pimu speaks of tapping, and so does the parents' line.
  assert.match(question.text, /tipp/i);
  assert.match(await page.locator("#parents").textContent(), /zwei Fingern „Nein“/);
  await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "say" && e.text.startsWith("#"), 30_000);
  await touch(2);
  const answer = await waitForTrace(page, (e) => e.seconds >= question.seconds && e.event === "answer", 20_000);
  assert.equal(answer.text, "N");
  const audio = await page.evaluate(() => pimuPage.state.audio);
  assert.equal(audio.block, 2048);
  assert.ok(audio.played > audio.rate, `${audio.played} samples played`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

