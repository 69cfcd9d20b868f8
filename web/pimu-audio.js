// The speaker of the page: plays the samples the game hands over, in order, and counts what it
// has played, so that the game can pace itself by it. When the game falls behind, the sound
// fades out and waits; it fades in again where it stopped, so nothing is skipped.
// Loaded twice: as the audio worklet (where registerProcessor exists) and as a plain script for
// browsers that play through a script processor instead.
class SpeakerQueue {
  constructor() {
    this.blocks = [];
    this.offset = 0;
    this.played = 0;
    this.underruns = 0;
    this.last = 0;
    this.rampLeft = 0;
  }

  push(samples) {
    this.blocks.push(samples);
  }

  // Drops what waits unplayed (the page goes to sleep in silence), counting it as played.
  flush() {
    for (const block of this.blocks) this.played += block.length;
    this.played -= this.offset;
    this.blocks = [];
    this.offset = 0;
  }

  // Fills out; returns nothing.
  fill(out) {
    const kFade = 0.98; // about a millisecond
    const kRamp = 96; // two milliseconds at 48 kHz
    let i = 0;
    while (i < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const n = Math.min(out.length - i, block.length - this.offset);
      const from = this.offset;
      let k = 0;
      for (; k < n && this.rampLeft > 0; ++k, --this.rampLeft) {
        out[i + k] = block[from + k] * ((kRamp - this.rampLeft) / kRamp);
      }
      for (; k < n; ++k) out[i + k] = block[from + k];
      i += n;
      this.offset += n;
      this.played += n;
      if (this.offset >= block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    if (i > 0) this.last = out[i - 1];
    if (i < out.length) {
      if (this.played > 0) ++this.underruns;
      for (; i < out.length; ++i) {
        this.last *= kFade;
        out[i] = this.last;
      }
      this.rampLeft = kRamp;
    }
  }
}

if (typeof registerProcessor === "function") {
  const kReportEvery = 2048; // samples
  class PimuSpeaker extends AudioWorkletProcessor {
    constructor() {
      super();
      this.queue = new SpeakerQueue();
      this.sinceReport = 0;
      this.port.onmessage = (e) => {
        if (e.data === "flush") {
          this.queue.flush();
          this.report();
        } else {
          this.queue.push(e.data);
        }
      };
    }

    report() {
      this.port.postMessage({ played: this.queue.played, underruns: this.queue.underruns });
    }

    // The game reckons the sound between two reports on its own, so a report every 43 ms at
    // 48 kHz is enough; each one wakes the page.
    process(inputs, outputs) {
      const out = outputs[0][0];
      this.queue.fill(out);
      this.sinceReport += out.length;
      if (this.sinceReport >= kReportEvery) {
        this.sinceReport = 0;
        this.report();
      }
      return true;
    }
  }
  registerProcessor("pimu-speaker", PimuSpeaker);
} else {
  globalThis.SpeakerQueue = SpeakerQueue;
}
