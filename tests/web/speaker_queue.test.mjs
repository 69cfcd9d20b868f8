// The page's speaker queue (web/pimu-audio.js) on its own, without a browser: what the game hands
// over comes out complete and in order, however the blocks fall across the player's quanta, and
// a queue run dry fades out and comes back where it stopped.
import { test } from "node:test";
import assert from "node:assert/strict";
import "../../web/pimu-audio.js";

const { SpeakerQueue } = globalThis;
const kQuantum = 128;
const kRamp = 96;

// The samples 1, 2, 3, ... cut into blocks of the given lengths.
function blocks(lengths) {
  let next = 1;
  return lengths.map((n) => Float32Array.from({ length: n }, () => next++ / 1024));
}

function play(queue, quanta) {
  const heard = [];
  for (let q = 0; q < quanta; ++q) {
    const out = new Float32Array(kQuantum);
    queue.fill(out);
    heard.push(...out);
  }
  return heard;
}

for (const [name, lengths] of [
  ["one block a quantum", [128, 128, 128]],
  ["blocks shorter than a quantum", [1, 5, 50, 72, 3, 125]],
  ["one block over many quanta", [1000]],
  ["blocks across quantum edges", [200, 77, 311, 180]],
]) {
  test(`the speaker plays every sample in order: ${name}`, () => {
    const queue = new SpeakerQueue();
    const given = blocks(lengths);
    for (const block of given) queue.push(block);
    const total = lengths.reduce((a, b) => a + b, 0);
    const heard = play(queue, Math.floor(total / kQuantum));
    const expected = given.flatMap((block) => [...block]).slice(0, heard.length);
    assert.deepEqual(heard, expected);
    assert.equal(queue.played, heard.length);
    assert.equal(queue.underruns, 0);
  });
}

test("a speaker run dry fades out, then plays on from where it stopped, faded in", () => {
  const queue = new SpeakerQueue();
  const [first, second] = blocks([kQuantum + 28, 3 * kQuantum]);
  queue.push(first);
  const dry = play(queue, 2).slice(kQuantum);
  // The last 100 samples of the second quantum fade from the last one heard, with no jump.
  assert.deepEqual(dry.slice(0, 28), [...first.slice(kQuantum)]);
  const fade = dry.slice(28);
  assert.ok(fade[0] < first.at(-1) && fade[0] > 0.9 * first.at(-1), `fade starts at ${fade[0]}`);
  for (let i = 1; i < fade.length; ++i) assert.ok(fade[i] < fade[i - 1]);
  assert.equal(queue.underruns, 1);
  assert.equal(queue.played, first.length);

  queue.push(second);
  const back = play(queue, 3);
  // Nothing of the new block is skipped: it rises from nothing over the ramp, then is exact.
  assert.equal(back[0], 0);
  for (let i = 1; i < kRamp; ++i) {
    assert.ok(Math.abs(back[i] - (second[i] * i) / kRamp) < 1e-6, `sample ${i} of the ramp`);
  }
  assert.deepEqual(back.slice(kRamp), [...second.slice(kRamp)]);
  assert.equal(queue.played, first.length + second.length);
  assert.equal(queue.underruns, 1);
});

test("a flushed speaker counts what it dropped as played and starts afresh", () => {
  const queue = new SpeakerQueue();
  for (const block of blocks([300, 200])) queue.push(block);
  play(queue, 1);
  queue.flush();
  assert.equal(queue.played, 500);
  const [next] = blocks([kQuantum]);
  queue.push(next);
  // It never ran dry: the next sound comes exactly as given.
  assert.deepEqual(play(queue, 1), [...next]);
  assert.equal(queue.played, 500 + kQuantum);
});
