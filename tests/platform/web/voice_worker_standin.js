// The page's voice worker and the browser's decoder, stood in for under node, where neither exists
// (node's own Worker is emscripten's, for its threads): each text is "rendered" as 100 samples a
// character at 22050 Hz, a WAV file as the real worker sends, and "decoded" at the rate asked for
// (so twice as many frames at 44100 Hz), all at half scale. `tinselorVoiceStandIn.fail` makes the
// worker fail as one that cannot be loaded; `started` counts the workers made.
if (typeof OfflineAudioContext === 'undefined' && typeof process === 'object') {
  globalThis.tinselorVoiceStandIn = { fail: false, started: 0 };
  const standIn = globalThis.tinselorVoiceStandIn;
  class StandInWorker {
    constructor() {
      standIn.started += 1;
    }
    postMessage(request) {
      setTimeout(() => {
        if (standIn.fail) return this.onerror({ message: 'the stand-in worker was told to fail' });
        const count = request.text.length * 100;
        const wav = new ArrayBuffer(44 + count * 2);
        const header = new DataView(wav);
        header.setUint32(24, 22050, true);
        header.setUint32(40, count * 2, true);
        this.onmessage({ data: { id: request.id, wav } });
      }, 0);
    }
  }
  Module.startVoiceWorker = () => new StandInWorker();
  globalThis.OfflineAudioContext = class {
    constructor(channels, length, rate) {
      this.rate = rate;
    }
    decodeAudioData(wav) {
      const header = new DataView(wav);
      const frames = header.getUint32(40, true) / 2 * this.rate / header.getUint32(24, true);
      return Promise.resolve({
        numberOfChannels: 1,
        length: frames,
        getChannelData: () => new Float32Array(frames).fill(0.5),
      });
    }
  };
}
