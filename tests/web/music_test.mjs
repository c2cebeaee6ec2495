// The browser build's long music, served as MP3 and decoded by the browser, reaches the game as the
// recording it was made from: the rate, channel count and length of the desktop's WAV, heard in the
// main menu, and looping from its last frame straight back to its first.
// Usage: node music_test.mjs TINSELOR_SCORES PLAY_FOLDER SOUNDS_FOLDER
//   SOUNDS_FOLDER: the desktop's sound folder (build/sounds), whose WAVs the MP3s were made from.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { framesPlayed, keepSettings, listen, send, waitForTrace } from './support/game.mjs';
import { openServedGame } from './support/served_game.mjs';

const [scoresProgram, playDir, soundsDir] = process.argv.slice(2);
const Rate = 44100;
// Quieter than any music the game plays, louder than rounding.
const Audible = 0.003;
// How far the trace can be from the music's first frame out of the page: the trace line reaches
// the test some polls after the game started the music.
const StartUncertainty = Math.round(0.5 * Rate);
// The stretch compared on either side of the loop's join, and how far from the end's place its
// start is looked for.
const Window = Math.round(0.2 * Rate);
const JoinSearch = 300;
// An MP3 is not the recording sample for sample; the same music correlates far above this,
// music shifted by a gap of even a few samples falls below it at its high notes.
const SameMusic = 0.9;

// A 16-bit PCM WAV file: its format and its samples.
function readWav(path) {
  const file = readFileSync(path);
  const wav = { rate: 0, channels: 0, samples: null };
  for (let at = 12; at + 8 <= file.length; at += 8 + file.readUInt32LE(at + 4) + (file.readUInt32LE(at + 4) & 1)) {
    const id = file.toString('latin1', at, at + 4);
    const size = file.readUInt32LE(at + 4);
    if (id === 'fmt ') {
      wav.channels = file.readUInt16LE(at + 10);
      wav.rate = file.readUInt32LE(at + 12);
    } else if (id === 'data') {
      wav.samples = new Int16Array(file.buffer.slice(file.byteOffset + at + 8, file.byteOffset + at + 8 + size));
    }
  }
  wav.frames = wav.samples.length / wav.channels;
  return wav;
}

// The frames played since `from` (the start of a quantum), without the quanta the worklet left
// silent for want of data, which a loaded machine gives anywhere and which would move the music's
// join from where its length puts it: those are all zero, which the music at its level never is.
// Their left channel, [first, last) of them, in full scale; or, when fewer are there yet, their count.
async function soundingLeft(page, from, first, last) {
  const found = await page.evaluate((from, first, last) => {
    const samples = TinselorPage.tap.samples;
    const played = Atomics.load(TinselorPage.tap.header, 0);
    const sounding = [];
    for (let at = from; at + 128 <= played; at += 128) {
      for (let i = 2 * at; i < 2 * (at + 128); ++i) {
        if (samples[i] !== 0) {
          sounding.push(at);
          break;
        }
      }
    }
    if (sounding.length * 128 < last) return { count: sounding.length * 128 };
    const left = new Float32Array(last - first);
    for (let i = 0; i < left.length; ++i) {
      const frame = first + i;
      left[i] = samples[2 * (sounding[Math.floor(frame / 128)] + frame % 128)];
    }
    const bytes = new Uint8Array(left.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return { left: btoa(text) };
  }, from, first, last);
  if (found.left === undefined) return found.count;
  const bytes = Buffer.from(found.left, 'base64');
  return new Float32Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
}

// How alike `played` from `at` and the first channel of `wav` from `from` are over `length` frames:
// 1 for the same music at any level.
function likeness(played, at, wav, from, length) {
  let both = 0;
  let playedEnergy = 0;
  let wavEnergy = 0;
  for (let i = 0; i < length; ++i) {
    const p = played[at + i];
    const w = wav.samples[(from + i) * wav.channels];
    both += p * w;
    playedEnergy += p * p;
    wavEnergy += w * w;
  }
  return both / Math.sqrt(playedEnergy * wavEnergy || 1);
}

// Where in `played`, within [first, last], the wav's frames from `from` fit best.
function bestFit(played, first, last, wav, from, length) {
  let best = { at: first, likeness: -Infinity };
  for (let at = first; at <= last; ++at) {
    const found = likeness(played, at, wav, from, length);
    if (found > best.likeness) best = { at, likeness: found };
  }
  return best;
}

function rms(frames) {
  return Math.sqrt(frames.reduce((sum, sample) => sum + sample * sample, 0) / Math.max(1, frames.length));
}

let game;
let page;
before(async () => {
  game = await openServedGame(scoresProgram, playDir, 60);
  page = game.page;
  // A player who has been here before: straight to the opening music, then the main menu.
  await keepSettings(page, { username: 'Ann' });
});
after(async () => {
  await game?.close();
});

const press = (key) => () => page.keyboard.press(key);
const musicLoaded = (url) => page.evaluate((url) => (Module.musicLoaded || []).find((music) => music.url === url), url);

function assertTheRecording(loaded, wav, url) {
  assert.ok(loaded, `${url} never reached the game`);
  assert.deepEqual({ frames: loaded.frames, rate: loaded.rate, channels: loaded.channels },
                   { frames: wav.frames, rate: wav.rate, channels: wav.channels },
                   `${url} did not reach the game as the WAV it was made from`);
}

describe('the music served as MP3', { concurrency: false }, () => {
  it('plays in the main menu as its recording, and loops from its end to its start without a gap', async () => {
    const wav = readWav(join(soundsDir, 'menu/menu.wav'));
    await send(page, '^\\d+ play intro\\.mp3', press('Space'));
    // As a player does: the opening music heard a moment before it is skipped.
    await listen(page, 0.3);
    await send(page, '^\\d+ stop intro\\.mp3', press('Space'));
    await waitForTrace(page, '^\\d+ play menu/menu\\.wav');
    const heardAbout = await framesPlayed(page);
    assertTheRecording(await musicLoaded('sounds/menu/menu.mp3'), wav, 'sounds/menu/menu.mp3');

    // Around the join: where the music's last frames were played, if it started as the trace says.
    const from = Math.max(0, Math.floor((heardAbout - StartUncertainty) / 128) * 128);
    const first = wav.frames - Window;
    const last = heardAbout - from + StartUncertainty + wav.frames + 2 * Window + JoinSearch;
    const deadline = Date.now() + (wav.frames / Rate + 30) * 1000;
    let played;
    while (!((played = await soundingLeft(page, from, first, last)) instanceof Float32Array)) {
      assert.ok(Date.now() < deadline, `the menu music stopped after ${played} frames`);
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    assert.ok(rms(played) > Audible, `the menu music was not heard: ${rms(played)}`);

    const end = bestFit(played, 0, played.length - 2 * Window - JoinSearch, wav, wav.frames - Window, Window);
    assert.ok(end.likeness > SameMusic, `the menu music's end was not heard: likeness ${end.likeness}`);
    const joinAt = end.at + Window;
    const start = bestFit(played, joinAt - JoinSearch, joinAt + JoinSearch, wav, 0, Window);
    assert.ok(start.likeness > SameMusic, `the menu music's start did not follow its end: likeness ${start.likeness}`);
    assert.equal(start.at - joinAt, 0, 'frames were lost or added where the menu music loops');
  });

  it('gives a game its background music as the recording too', async () => {
    const wav = readWav(join(soundsDir, 'background.wav'));
    await send(page, '^\\d+ play menu/dif1\\.wav', press('Enter'));
    await send(page, '^\\d+ place game', press('Enter'));
    await waitForTrace(page, '^\\d+ play background\\.wav');
    assertTheRecording(await musicLoaded('sounds/background.mp3'), wav, 'sounds/background.mp3');
    const served = await page.evaluate(() => Module.soundsLoaded);
    assert.ok(!served.some((url) => /(menu\/menu|background)\.wav$/.test(url)), `a music WAV was fetched: ${served}`);
  });
});
