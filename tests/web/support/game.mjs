// Playing the browser build by real key presses, each sent only once the game's trace shows the
// line that answers the one before, however slowly the game runs; and reading the frames it played.

const TraceWait = 30000;

// The number of trace lines that match `pattern` (a RegExp source) now.
export function traceCount(page, pattern) {
  return page.evaluate((source) => TinselorPage.trace.filter((line) => new RegExp(source).test(line)).length,
                       pattern);
}

// Waits until the trace holds `count` lines matching `pattern`; returns the last one.
export async function waitForTrace(page, pattern, count = 1) {
  try {
    const handle = await page.waitForFunction((source, count) => {
      const found = TinselorPage.trace.filter((line) => new RegExp(source).test(line));
      return found.length >= count && found[count - 1];
    }, { timeout: TraceWait, polling: 20 }, pattern, count);
    return handle.jsonValue();
  } catch (error) {
    const trace = await page.evaluate(() => TinselorPage.trace.slice(-30).join('\n'));
    throw new Error(`the trace never showed /${pattern}/ ${count} time(s); its last lines:\n${trace}`);
  }
}

// Does `act` and waits for a line matching `pattern` to come after it; returns that line.
export async function send(page, pattern, act) {
  const before = await page.evaluate(() => TinselorPage.trace.length);
  await act();
  try {
    const handle = await page.waitForFunction((source, before) =>
      TinselorPage.trace.slice(before).find((line) => new RegExp(source).test(line)),
    { timeout: TraceWait, polling: 20 }, pattern, before);
    return handle.jsonValue();
  } catch (error) {
    const trace = await page.evaluate((before) => TinselorPage.trace.slice(before).join('\n'), before);
    throw new Error(`nothing answered with /${pattern}/; the trace since:\n${trace}`);
  }
}

// Frames the worklet has played so far.
export function framesPlayed(page) {
  return page.evaluate(() => Atomics.load(TinselorPage.tap.header, 0));
}

// The root mean square of each channel over tapped frames [from, to), in full scale.
export function loudness(page, from, to) {
  return page.evaluate((from, to) => {
    const samples = TinselorPage.tap.samples;
    let left = 0;
    let right = 0;
    for (let i = Math.max(0, from); i < to; ++i) {
      left += samples[2 * i] ** 2;
      right += samples[2 * i + 1] ** 2;
    }
    const count = Math.max(1, to - Math.max(0, from));
    return { left: Math.sqrt(left / count), right: Math.sqrt(right / count) };
  }, from, to);
}

// Waits until the tap holds `frames` more frames than now; returns the range [from, to).
export async function listen(page, seconds) {
  const from = await framesPlayed(page);
  const to = from + Math.round(seconds * 44100);
  await page.waitForFunction((to) => Atomics.load(TinselorPage.tap.header, 0) >= to, { timeout: TraceWait }, to);
  return [from, to];
}

// A frame louder than this is sound: the least step of 16-bit samples.
export const Silence = 1 / 32768;

// Waits until the last `seconds` played were silent, so that the next sound's first frame is its own.
export function waitForQuiet(page, seconds) {
  return page.waitForFunction((frames, silence) => {
    const count = Atomics.load(TinselorPage.tap.header, 0);
    if (count < frames) return false;
    const samples = TinselorPage.tap.samples;
    for (let i = 2 * (count - frames); i < 2 * count; ++i) if (Math.abs(samples[i]) > silence) return false;
    return true;
  }, { timeout: TraceWait, polling: 10 }, Math.round(seconds * 44100), Silence);
}

// Settings as the game keeps them in the page's storage, set before it starts (then reloads the
// page, which reads them at its start).
export async function keepSettings(page, settings) {
  await page.evaluate((settings) => {
    for (const [key, value] of Object.entries(settings)) {
      localStorage.setItem(`tinselor-settings:Quillmoor, QM/Tinselor/${key}`, value);
    }
  }, settings);
  await page.reload({ waitUntil: 'load' });
}
