// The browser build served by a real tinselor-scores and opened in headless Chromium with the
// tests' hooks on: the game's trace, and a copy of the first `tapSeconds` of frames played.
import { launchBrowser } from './browser.mjs';
import { startService } from './service.mjs';

export async function openServedGame(scoresProgram, playDir, tapSeconds) {
  const service = await startService(scoresProgram, playDir);
  let chromium;
  const close = async () => {
    await chromium?.close();
    await service.stop();
  };
  try {
    chromium = await launchBrowser();
    const page = await chromium.browser.newPage();
    page.on('console', (message) => console.log(`page: ${message.text()}`));
    await page.goto(`${service.base}/play/?trace&tap=${tapSeconds}`, { waitUntil: 'load' });
    return { service, page, close };
  } catch (error) {
    await close();
    throw error;
  }
}
