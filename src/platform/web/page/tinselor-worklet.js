'use strict';
// Plays the frames the game's mixer thread writes into its ring in the wasm memory. This runs on
// the browser's audio thread, so it never waits, never allocates and never posts a message: when
// the mixer is late the quantum stays silent and is counted, and the mixer, woken by the moved read
// index, catches up.
//
// The ring, at `ring` in the shared memory: four 32-bit words, then int16 stereo frames.
//   [0] frames ever read  [1] frames ever written  [2] silent quanta  [3] capacity in frames
// The indexes wrap at 2^32. The capacity is a multiple of the quantum, so a quantum never
// straddles the ring's end; the slot is followed here rather than taken from the read index, whose
// wrap would otherwise jump slots with a capacity that is no power of two.
const Read = 0;
const Written = 1;
const SilentQuanta = 2;
const Capacity = 3;
const HeaderBytes = 16;

class RingPlayer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { memory, ring, tap } = options.processorOptions;
    this.header = new Int32Array(memory, ring, 4);
    const capacity = this.header[Capacity];
    this.capacity = capacity;
    this.slot = (this.header[Read] >>> 0) % capacity;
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
      for (let i = 0, at = this.slot * 2; i < quantum; ++i, at += 2) {
        left[i] = this.frames[at] / 32768;
        right[i] = this.frames[at + 1] / 32768;
      }
      this.slot = (this.slot + quantum) % this.capacity;
      Atomics.store(this.header, Read, (read + quantum) | 0);
    } else {
      left.fill(0);
      right.fill(0);
      // Before the mixer's first frame the game is still starting: nothing is missing yet.
      if (written !== 0) Atomics.add(this.header, SilentQuanta, 1);
    }
    Atomics.notify(this.header, Read);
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
