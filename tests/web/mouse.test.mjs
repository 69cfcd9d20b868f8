// Children with a mouse on the page play a whole series: the game's pointer is where the
// child's pointer is, also after Pimu put the disc back over the middle for a new turn and when
// the child's pointer strays off the picture onto the stage around it.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { click, clickUntil, newContext, openPage, pointAt, trace, traceFile, waitForTrace } from "./page_helpers.mjs";

// Wider than the picture: black bars at both sides of it, where a child's pointer can stray.
const viewport = { width: 1600, height: 1000 };
// Over the board the game keeps its pointer between x 336 and 522; columns are 32 pixels wide.
const rangeLeft = 336;
const rangeRight = 522;
const columnWidth = 32;
const boardRow = 250; // a screen row above the board, where the disc is aimed

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The column the game's disc stands over when the child's pointer is at page x.
function columnUnder(box, pageX) {
  const screenX = Math.min(Math.max(Math.floor(((Math.round(pageX) - box.x) * 640) / box.width), 0), 639);
  return Math.floor((Math.min(Math.max(screenX, rangeLeft), rangeRight) - rangeLeft) / columnWidth) + 1;
}

// The page x over the middle of a column.
function columnMiddle(box, column) {
  return Math.round(box.x + ((rangeLeft + (column - 1) * columnWidth + 16.5) * box.width) / 640);
}

// How a child moves the mouse for a turn: from where the hand was, to the page x it aims at.
const children = {
  // Three columns to the right every turn; at the stage's right edge the hand is brought back
  // to its left edge. A full column: a column further on.
  threeColumnsRight: (box, handX, full) => {
    const step = (columnWidth * box.width) / 640;
    let x = handX + 3 * step;
    for (let tries = 0; ; ++tries) {
      if (x >= viewport.width) x -= viewport.width;
      if (!full(columnUnder(box, x)) || tries > 12) return x;
      x += step;
    }
  },
  // Always column 6, aimed at from the black bar right of the picture; when it is full, the
  // open column nearest to it.
  columnSix: (box, handX, full) => {
    if (!full(6)) return box.x + box.width + 40;
    for (let column = 5; column >= 1; --column) if (!full(column)) return columnMiddle(box, column);
    return handX;
  },
};

async function playSeries(name) {
  const context = await newContext({ viewport });
  const page = await openPage(context, `?--seed=4&--trace=${traceFile}`);
  try {
    await waitForTrace(page, (e) => e.event === "page" && e.fields[0] === "information", 60_000);
    await pointAt(page, 320, 240);
    await clickUntil(page, (e) => e.event === "clear");
    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.x >= 100, `bars beside the picture (picture at ${box.x})`);

    // Yes to playing, no to the rules, no to a second game.
    const questions = { 19: "left", 2: "right", 13: "right" };
    const discs = [0, 0, 0, 0, 0, 0, 0];
    const full = (column) => discs[column] >= 6;
    let handX = await page.evaluate(() => innerWidth / 2);
    const handY = Math.round(box.y + ((boardRow + 0.5) * box.height) / 480);
    const aimed = [];
    const dropped = [];
    const reminders = [];
    let question = null;
    let seen = 0;
    let end = null;
    let goodBye = -1; // where the good-bye stands in the trace
    let typedName = false;
    const deadline = Date.now() + 800_000;
    while (!end) {
      assert.ok(Date.now() < deadline, `${name}: the series did not end`);
      const lines = await trace(page);
      for (; seen < lines.length && !end; ++seen) {
        const e = lines[seen];
        if (e.event === "speak" && questions[e.fields[0]]) question = questions[e.fields[0]];
        if (e.event === "say" && e.text.startsWith("#") && question) {
          await click(page, question);
          question = null;
        }
        if (e.event === "speak" && e.fields[0] === "5") reminders.push(e.seconds);
        if (e.event === "speak" && e.fields[0] === "14") goodBye = seen;
        if (e.event === "drop") {
          discs[Number(e.fields[0])] += 1;
          if (e.fields[2] === "2") dropped.push(Number(e.fields[0]));
        }
        if (e.event === "end") end = e;
        // Pimu asks for a disc: taken with a click while he still speaks.
        if (e.event === "speak" && e.fields[0] === "8") {
          await sleep(400);
          await click(page);
          // The disc is in the child's hand once the game's pointer is held above the board.
          await page.waitForFunction(() => {
            const [, y] = pimuPage.state.pointer;
            return y >= 260 && y <= 262;
          }, null, { timeout: 20_000 });
          const target = children[name](box, handX, full);
          // The hand moves from where it was, and a little even when it is there already.
          await page.mouse.move(handX, handY - 12);
          await page.mouse.move(target, handY, { steps: 6 });
          handX = target;
          aimed.push(columnUnder(box, target));
          await sleep(300);
          await click(page);
        }
      }
      // The high-score list, shown after the good-bye (both scores drawn again), asks for the
      // name; a key then ends the program.
      if (goodBye >= 0 && !typedName && lines.slice(goodBye).filter((e) => e.event === "score").length >= 2) {
        await sleep(2000);
        await page.keyboard.type("Lena", { delay: 150 });
        await page.keyboard.press("Enter");
        typedName = true;
      } else if (typedName) {
        await page.keyboard.press("Space");
      }
      await sleep(typedName ? 2000 : 150);
    }
    assert.equal(end.fields[0], "series");
    assert.ok(dropped.length >= 5, `${name}: ${dropped.length} discs of the child`);
    assert.deepEqual(dropped, aimed.slice(0, dropped.length), `${name}: discs where the child aimed`);
    assert.deepEqual(reminders, [], `${name}: no reminder to take a disc`);
    assert.deepEqual(page.errors, []);
    console.log(`# ${name}: ${dropped.length} discs, columns ${dropped.join(" ")}`);
  } finally {
    await context.close();
  }
}

describe("a mouse child plays a whole series", { concurrency: true }, () => {
  test("moving three columns right on every turn", { timeout: 900_000 }, () => playSeries("threeColumnsRight"));
  test("always aiming at column 6", { timeout: 900_000 }, () => playSeries("columnSix"));
});
