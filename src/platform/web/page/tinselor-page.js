'use strict';
// The page around the game: the first screen, the keys, the live region the player's screen reader
// reads, and the audio graph that plays the frames the game's mixer thread leaves in its ring.
// The game itself (tinselor.js and its wasm) calls back into `TinselorPage`.
(() => {
  const MixerRate = 44100;
  const query = new URLSearchParams(location.search);
  // The tests and the benchmark: `?trace` hands the game's trace lines to the page, `?tap=SECONDS`
  // keeps a copy of the first SECONDS of frames played.
  const traced = query.has('trace');
  const tapSeconds = Number(query.get('tap')) || 0;
  const firstScreen = document.getElementById('first-screen');
  const live = document.getElementById('live');
  const game = document.getElementById('game');

  let state = 'waiting';  // then 'starting', 'running' or 'failed'
  // Codes whose keydown reached the game: the key that started it must not end with a lone keyup.
  const held = new Set();
  let runtimeReady;
  const runtime = new Promise((resolve, reject) => { runtimeReady = { resolve, reject }; });

  const page = {
    context: null,
    node: null,
    // The ring's four words: read, written, silent quanta, capacity.
    ring: null,
    trace: [],
    tap: null,
    // Each key given to the game, with the clocks then, for the latency benchmark: the page's,
    // the audio clock's next frame to render, and where the device's output then was.
    keyTimes: [],

    // As the game does: emptied first, so the same text twice is read twice.
    say(text) {
      live.textContent = '';
      live.textContent = text;
    },

    // Called on the first key: a browser starts audio only from a gesture.
    async startAudio() {
      const context = new AudioContext({ sampleRate: MixerRate, latencyHint: 'interactive' });
      page.context = context;
      await context.audioWorklet.addModule('tinselor-worklet.js');
      await context.resume();
      return context;
    },

    // The game's mixer thread has made its ring in the wasm memory: { buffer, address, frames }.
    openAudio(ring) {
      const options = { memory: ring.buffer, ring: ring.address, tap: null };
      page.ring = new Int32Array(ring.buffer, ring.address, 4);
      if (tapSeconds > 0) {
        const frames = Math.ceil(tapSeconds * MixerRate / 128) * 128;
        page.tap = {
          // [frames copied so far, the audio clock's frame of the first one]
          header: new Int32Array(new SharedArrayBuffer(8)),
          samples: new Float32Array(new SharedArrayBuffer(frames * 2 * 4)),
          rate: MixerRate,
        };
        options.tap = { header: page.tap.header.buffer, samples: page.tap.samples.buffer };
      }
      page.node = new AudioWorkletNode(page.context, 'tinselor-ring', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [2],
        processorOptions: options,
      });
      page.node.connect(page.context.destination);
    },

    audioFacts() {
      const context = page.context;
      return context && {
        sampleRate: context.sampleRate,
        baseLatency: context.baseLatency,
        outputLatency: context.outputLatency,
        silentQuanta: page.ring && Atomics.load(page.ring, 2),
      };
    },
  };
  globalThis.TinselorPage = page;

  globalThis.Module = {
    arguments: traced ? ['--trace', '/dev/stdout'] : [],
    print(line) {
      if (traced) page.trace.push(line);
    },
    printErr(line) { console.warn(line); },
    onRuntimeInitialized() { runtimeReady.resolve(); },
    tinselorAudio(ring) {
      page.openAudio(ring);
      return true;
    },
  };

  function fail(message) {
    state = 'failed';
    firstScreen.textContent = message;
    page.say(message);
  }

  const script = document.createElement('script');
  script.src = 'tinselor.js';
  script.onerror = () => runtimeReady.reject(new Error('tinselor.js did not load'));
  document.body.append(script);

  async function start() {
    state = 'starting';
    firstScreen.textContent = 'Starting';
    try {
      await page.startAudio();
      await runtime;
    } catch (error) {
      console.warn(error);
      fail('The game could not be started here. Reload the page to try again.');
      return;
    }
    firstScreen.textContent = '';
    state = 'running';
    Module._tinselor_web_start();
  }

  // NumLock matters only on the numeric pad, where it makes digits of the arrows.
  function modifiersOf(event) {
    const numLock = event.code.startsWith('Numpad') && event.getModifierState('NumLock');
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (numLock ? 8 : 0);
  }

  // A letter, digit or sign as typed (Shift included): the name dialog reads them as text.
  function typedText(event) {
    if ([...event.key].length !== 1) return null;
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    return event.key;
  }

  function onKey(event, down) {
    if (state === 'waiting' || state === 'starting') {
      // Everything before the game runs is the start gesture; Tab must not leave the page yet.
      event.preventDefault();
      if (down && state === 'waiting') start();
      return;
    }
    if (state !== 'running') return;
    if (!down && !held.delete(event.code)) return;
    const used = Module.ccall('tinselor_web_key', 'number', ['string', 'number', 'number'],
                              [event.code, down ? 1 : 0, modifiersOf(event)]);
    const text = down ? typedText(event) : null;
    if (down) {
      held.add(event.code);
      if (page.tap) {
        page.keyTimes.push({ code: event.code, eventTime: event.timeStamp, contextTime: page.context.currentTime,
                             output: page.context.getOutputTimestamp() });
      }
    }
    if (text !== null) Module.ccall('tinselor_web_text', null, ['string'], [text]);
    if (used || text !== null) event.preventDefault();
  }

  document.addEventListener('keydown', (event) => onKey(event, true));
  document.addEventListener('keyup', (event) => onKey(event, false));
  // A pointer is a gesture too, for a sighted helper starting the game for a player.
  game.addEventListener('pointerdown', () => { if (state === 'waiting') start(); });
  // The game pauses while the player is away from its page.
  function tellFocus(focused) {
    if (state === 'running') Module._tinselor_web_focus(focused ? 1 : 0);
  }
  window.addEventListener('blur', () => tellFocus(false));
  window.addEventListener('focus', () => tellFocus(true));
  document.addEventListener('visibilitychange', () => tellFocus(document.visibilityState === 'visible'));
  game.focus();
  page.say(firstScreen.textContent);
})();
