// How soon a key is heard in the browser build, in Debian's headless Chromium, served by the real
// score service: the time from a key reaching the page to the first frame of its sound leaving
// the worklet, and the quanta the worklet had to leave silent for want of frames over a minute of
// play. Times are read on the audio clock (a worklet has no other): the page notes
// AudioContext.currentTime, the next frame to be rendered, at each keydown, and the tap tells the
// audio clock's frame of every frame played. The browser's own outputLatency comes on top. Also
// how long the very first key takes to be heard, the game's start and its first download included.
// Usage: node key_latency.mjs TINSELOR_SCORES PLAY_FOLDER [KEYS [PLAY_SECONDS]]
// (bench/key-latency runs it after the native bench, in the same run.)
import { launchBrowser } from '../../tests/web/support/browser.mjs';
import { framesPlayed, keepSettings, send, Silence, waitForQuiet, waitForTrace } from '../../tests/web/support/game.mjs';
import { startService } from '../../tests/web/support/service.mjs';

const [scoresProgram, playDir, keysArg, secondsArg] = process.argv.slice(2);
const Keys = Number(keysArg) || 100;
const PlaySeconds = Number(secondsArg) || 60;
const Rate = 44100;
function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const ms = (v) => `${v.toFixed(2)} ms`;
  return `count ${sorted.length}, p50 ${ms(percentile(sorted, 50))}, p90 ${ms(percentile(sorted, 90))}, ` +
         `p99 ${ms(percentile(sorted, 99))}, max ${ms(sorted.at(-1))}`;
}

// From the last key noted to the first sounding frame after it, in milliseconds: `rendered` on the
// audio clock, to the frame's turn to be rendered; `heard` on the page's clock, to the frame
// leaving the device, by where the output was at the key (output latency included).
function lastKeyToSound(page) {
  return page.waitForFunction((silence, rate) => {
    const key = TinselorPage.keyTimes.at(-1);
    const tap = TinselorPage.tap;
    const firstFrame = tap.header[1];
    const count = Atomics.load(tap.header, 0);
    const from = Math.max(0, Math.floor(key.contextTime * rate) - firstFrame);
    for (let i = from; i < count; ++i) {
      if (Math.abs(tap.samples[2 * i]) > silence || Math.abs(tap.samples[2 * i + 1]) > silence) {
        const frameTime = (firstFrame + i) / rate;
        return {
          rendered: (frameTime - key.contextTime) * 1000,
          heard: key.output.performanceTime + (frameTime - key.output.contextTime) * 1000 - key.eventTime,
        };
      }
    }
    return false;
  }, { timeout: 10000, polling: 5 }, Silence, Rate).then((handle) => handle.jsonValue());
}

// From `since` on the page's clock to the first sounding frame the page played coming out of the
// device, in milliseconds.
function firstSoundHeard(page, since) {
  return page.waitForFunction((since, silence, rate) => {
    const tap = TinselorPage.tap;
    if (!tap) return false;
    const count = Atomics.load(tap.header, 0);
    for (let i = 0; i < count; ++i) {
      if (Math.abs(tap.samples[2 * i]) > silence || Math.abs(tap.samples[2 * i + 1]) > silence) {
        const output = TinselorPage.context.getOutputTimestamp();
        return output.performanceTime + ((tap.header[1] + i) / rate - output.contextTime) * 1000 - since;
      }
    }
    return false;
  }, { timeout: 30000, polling: 5 }, since, Silence, Rate).then((handle) => handle.jsonValue());
}

const service = await startService(scoresProgram, playDir);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.goto(`${service.base}/play/?trace&tap=${Math.ceil(Keys * 1.5 + PlaySeconds + 60)}`);
  // A player who has been here: named, the menu's music off, so that each entry is heard alone.
  await keepSettings(page, { username: 'Ann', menuvol: '-10000' });
  const press = (key) => () => page.keyboard.press(key);
  const firstKey = await page.evaluate(() => performance.now());
  await send(page, ' play intro\\.mp3', press('Space'));
  const firstSound = await firstSoundHeard(page, firstKey);
  await send(page, ' stop intro\\.mp3', press('Space'));
  await waitForTrace(page, ' play menu/main1\\.wav');

  const latencies = [];
  for (let i = 0; i < Keys; ++i) {
    await waitForQuiet(page, 0.1);
    // At a random moment within a quantum or two, as a player's key would land.
    await new Promise((resolve) => setTimeout(resolve, Math.random() * 10));
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    latencies.push(await lastKeyToSound(page));
  }

  // A minute of an easy game, walking and whipping at random moments.
  await send(page, ' play menu/dif1\\.wav', press('Enter'));
  await send(page, ' place game', press('Enter'));
  const silentBefore = (await page.evaluate(() => TinselorPage.audioFacts())).silentQuanta;
  const framesBefore = await framesPlayed(page);
  const end = Date.now() + PlaySeconds * 1000;
  const gameKeys = ['ArrowLeft', 'ArrowRight', 'ControlLeft'];
  while (Date.now() < end) {
    await page.keyboard.press(gameKeys[Math.floor(Math.random() * gameKeys.length)]);
    await new Promise((resolve) => setTimeout(resolve, 100 + Math.random() * 400));
  }
  const facts = await page.evaluate(() => TinselorPage.audioFacts());
  const quanta = Math.round((await framesPlayed(page) - framesBefore) / 128);

  console.log(`browser: Chromium ${await chromium.browser.version()}, sample rate ${facts.sampleRate} Hz, ` +
              `baseLatency ${(facts.baseLatency * 1000).toFixed(2)} ms, outputLatency ${(facts.outputLatency * 1000).toFixed(2)} ms`);
  console.log(`browser: first key, on the loaded page (the audio, the worklet, the game's start, its first sound fetched and decoded) -> first sound out of the device: ${firstSound.toFixed(1)} ms`);
  console.log(`browser: menu key -> its first non-silent frame's turn on the audio clock: ${summary(latencies.map((l) => l.rendered))}`);
  console.log(`browser: menu key -> its first non-silent frame out of the device (outputLatency included): ${summary(latencies.map((l) => l.heard))}`);
  console.log(`browser: ${PlaySeconds} s of a game: ${facts.silentQuanta - silentBefore} of ${quanta} quanta silent for want of frames`);
} finally {
  await chromium.close();
  await service.stop();
}
