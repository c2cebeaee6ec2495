// The page alone, served by the real score service: its first screen, what a start that cannot
// load the game says, and the worklet playing a ring of frames written here.
// Usage: node page_test.mjs TINSELOR_SCORES PAGE_FOLDER
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launchBrowser, spokenText } from './support/browser.mjs';
import { startService } from './support/service.mjs';

const [scoresProgram, pageFolder] = process.argv.slice(2);
// Only the page: the game's build is not there, as on a host that copied half the folder.
const playDir = mkdtempSync(join(tmpdir(), 'tinselor-play-'));
cpSync(pageFolder, playDir, { recursive: true });

let service;
let chromium;
before(async () => {
  service = await startService(scoresProgram, playDir);
  chromium = await launchBrowser();
});
after(async () => {
  await chromium?.close();
  await service?.stop();
  rmSync(playDir, { recursive: true, force: true });
});

async function openPage(query = '') {
  const page = await chromium.browser.newPage();
  await page.goto(`${service.base}/play/${query}`, { waitUntil: 'load' });
  return page;
}

describe('the first screen', () => {
  it('is an isolated application that says, in text and aloud, to press a key', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => crossOriginIsolated), true, 'threads need a cross-origin isolated page');
    assert.equal(await page.$eval('#first-screen', (e) => e.textContent), 'Press any key to start');
    assert.equal(await spokenText(page), 'Press any key to start');
    // Hidden from sight, the live region must still reach the screen reader.
    const live = await page.accessibility.snapshot({ root: await page.$('#live'), interestingOnly: false });
    assert.equal(live?.children?.[0]?.name, 'Press any key to start', JSON.stringify(live));
    const tree = await page.accessibility.snapshot();
    const application = tree.children.find((node) => node.role === 'application');
    assert.ok(application, JSON.stringify(tree));
    assert.equal(application.description, 'Press any key to start');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'game', 'keys go to the game at once');
    await page.close();
  });

  it('keeps Tab on the page and says so when the game cannot be loaded', async () => {
    const page = await openPage();
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.querySelector('#first-screen').textContent !== 'Starting');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'game');
    assert.equal(await spokenText(page), 'The game could not be started here. Reload the page to try again.');
    // The start gesture made the audio, even though the game is missing.
    assert.equal(await page.evaluate(() => TinselorPage.context.state), 'running');
    await page.close();
  });
});

// A ring as the mixer thread lays it out, filled here with a ramp: the left channel counts up from
// 1, the right counts down from -1, so a lost, repeated or swapped frame shows.
function ringTest({ capacity, firstRead, frames }) {
  return async (page) => page.evaluate(async (capacity, firstRead, frames) => {
    const memory = new SharedArrayBuffer(64 + 16 + capacity * 4);
    const ring = 64;  // not at the start of the memory, as in the wasm heap
    const header = new Int32Array(memory, ring, 4);
    const samples = new Int16Array(memory, ring + 16, capacity * 2);
    for (let i = 0; i < frames; ++i) {
      const at = (((firstRead + i) >>> 0) % capacity) * 2;
      samples[at] = i + 1;
      samples[at + 1] = -(i + 1);
    }
    header[0] = firstRead | 0;
    header[1] = (firstRead + frames) | 0;
    header[3] = capacity;
    const context = await TinselorPage.startAudio();
    TinselorPage.openAudio({ buffer: memory, address: ring, frames: capacity });
    // Until the ring has run dry for a tenth of a second.
    while (Atomics.load(TinselorPage.tap.header, 0) < frames + context.sampleRate / 10) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    const copied = Atomics.load(TinselorPage.tap.header, 0);
    const tapped = TinselorPage.tap.samples.subarray(0, copied * 2);
    const firstSound = tapped.findIndex((s) => s !== 0) >> 1;
    const played = [];
    for (let i = firstSound; i < copied; ++i) played.push([tapped[2 * i] * 32768, tapped[2 * i + 1] * 32768]);
    return { played, read: header[0], silent: header[2] };
  }, capacity, firstRead, frames);
}

describe('the worklet', () => {
  const cases = [
    { name: 'plays a full ring frame by frame, then counts the silent quanta', capacity: 1024, firstRead: 0, frames: 1024 },
    { name: 'follows its indexes over their wrap at 2^32', capacity: 256, firstRead: 2 ** 32 - 128, frames: 256 },
    { name: 'reads across the end of a ring of any multiple of the quantum', capacity: 384, firstRead: 256, frames: 384 },
  ];
  for (const { name, ...ring } of cases) {
    it(name, async () => {
      const page = await openPage('?tap=2');
      const { played, read, silent } = await ringTest(ring)(page);
      const expected = Array.from({ length: ring.frames }, (_, i) => [i + 1, -(i + 1)]);
      assert.deepEqual(played.slice(0, ring.frames), expected);
      assert.ok(played.slice(ring.frames).every(([l, r]) => l === 0 && r === 0), 'silence once the ring is empty');
      assert.equal(read, (ring.firstRead + ring.frames) | 0, 'the read index moves by what was played');
      // A tenth of a second is 34 quanta; the first check may come a little later.
      assert.ok(silent >= 34, `${silent} silent quanta counted`);
      await page.close();
    });
  }
});
