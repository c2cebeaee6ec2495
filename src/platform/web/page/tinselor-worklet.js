'use strict';
// Plays the frames the game's mixer thread writes into its ring in the wasm memory. This runs on
// the browser's audio thread, so it never waits, never allocates and never posts a message: when
// the mixer is late the quantum stays silent and is counted, and the mixer, woken by the moved read
// index, catches up.
//
// The ring, at `ring` in the shared memory: four 32-bit words, then int16 stereo frames.
//   [0] frames ever written  [1] frames ever read  [2] silent quanta  [3] capacity in frames
// The indexes wrap at 2^32; the capacity is a power of two of at least one quantum, so a quantum
// never straddles the ring's end.
const Written = 0;
const Read = 1;
const SilentQuanta = 2;
const Capacity = 3;
const HeaderBytes = 16;

class RingPlayer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { memory, ring, tap } = options.processorOptions;
    this.header = new Int32Array(memory, ring, 4);
    const capacity = this.header[Capacity];
    this.mask = capacity - 1;
    this.frames = new Int16Array(memory, ring + HeaderBytes, capacity * 2);
    // The tests' copy of what was played: [0] frames copied, [1] the audio clock's first frame.
    this.tapHeader = tap && new Int32Array(tap.header);
    this.tapSamples = tap && new Float32Array(tap.samples);
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1];
    const quantum = left.length;
    const written = Atomics.load(this.header, Written);
    const read = Atomics.load(this.header, Read);
    if (((written - read) | 0) >= quantum) {
      let at = (read & this.mask) * 2;
      for (let i = 0; i < quantum; ++i, at += 2) {
        left[i] = this.frames[at] / 32768;
        right[i] = this.frames[at + 1] / 32768;
      }
      Atomics.store(this.header, Read, (read + quantum) | 0);
      Atomics.notify(this.header, Read);
    } else {
      left.fill(0);
      right.fill(0);
      // Before the mixer's first frame the game is still starting: nothing is missing yet.
      if (written !== 0) Atomics.add(this.header, SilentQuanta, 1);
    }
    if (this.tapHeader) this.copyToTap(left, right);
    return true;
  }

  copyToTap(left, right) {
    const copied = this.tapHeader[0];
    if (copied === 0) this.tapHeader[1] = currentFrame;
    const room = this.tapSamples.length / 2 - copied;
    const count = Math.min(room, left.length);
    for (let i = 0, at = copied * 2; i < count; ++i, at += 2) {
      this.tapSamples[at] = left[i];
      this.tapSamples[at + 1] = right[i];
    }
    Atomics.store(this.tapHeader, 0, copied + count);
  }
}

registerProcessor('tinselor-ring', RingPlayer);
