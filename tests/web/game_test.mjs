// The browser build played as a player would, in headless Chromium, served by the real score
// service: real key presses start it, give a name, walk the main menu, start a game and catch a
// gift, post the score and hear the board read. The frames the page played show each sound and
// the side the falling gift was heard on; the live region's texts show what was said.
// Usage: node game_test.mjs TINSELOR_SCORES PLAY_FOLDER
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { keepSettings, listen, loudness, send, waitForQuiet, waitForTrace } from './support/game.mjs';
import { openServedGame } from './support/served_game.mjs';

const [scoresProgram, playDir] = process.argv.slice(2);
// Quieter than any sound the game makes, louder than rounding.
const Audible = 0.003;

let game;
let service;
let page;
before(async () => {
  game = await openServedGame(scoresProgram, playDir, 300);
  ({ service, page } = game);
  // The menu's music off, so that each entry is heard alone.
  await keepSettings(page, { menuvol: '-10000' });
  // What the player's screen reader is given: every text the live region is set to.
  await page.evaluate(() => {
    const live = document.getElementById('live');
    globalThis.liveTexts = [];
    new MutationObserver(() => { if (live.textContent) liveTexts.push(live.textContent); })
      .observe(live, { childList: true, characterData: true, subtree: true });
    // Which keys the page kept from the browser: this listener runs after the page's own.
    globalThis.keptKeys = {};
    addEventListener('keydown', (event) => { keptKeys[event.code] = event.defaultPrevented; });
  });
});
after(async () => {
  await game?.close();
});

const press = (key) => () => page.keyboard.press(key);
const textsSaid = () => page.evaluate(() => liveTexts.slice());
let postedScore;

async function assertHeard(what, seconds = 0.3) {
  const [from, to] = await listen(page, seconds);
  const level = await loudness(page, from, to);
  assert.ok(level.left > Audible && level.right > Audible, `${what} was not heard: ${JSON.stringify(level)}`);
}

describe('a game in the browser', { concurrency: false }, () => {
  it('starts on the first key and asks a new player for a name, spoken back as typed', async () => {
    await send(page, '^\\d+ play spost/pen\\.wav', press('Space'));
    await assertHeard('the question for a name');
    // At a typist's pace: texts given to the live region within one task of the page reach it
    // as the last of them alone.
    await page.keyboard.type('Ann', { delay: 150 });
    await page.waitForFunction(() => liveTexts.join('|').endsWith('A|n|n'), { timeout: 5000 })
      .catch(async () => assert.fail(`the letters were not said as typed: ${JSON.stringify(await textsSaid())}`));
    await send(page, '^\\d+ play help/firsttime\\.wav', press('Enter'));
    await waitForTrace(page, '^\\d+ play intro\\.mp3');
    await assertHeard('the opening music');
  });

  it('walks the main menu', async () => {
    await send(page, '^\\d+ stop intro\\.mp3', press('Space'));
    await waitForTrace(page, '^\\d+ play menu/main1\\.wav');
    await waitForQuiet(page, 0.1);
    await send(page, '^\\d+ play menu/main2\\.wav', press('ArrowDown'));
    await assertHeard('the second entry');
    await send(page, '^\\d+ play menu/main6\\.wav', press('End'));
    await send(page, '^\\d+ play menu/main1\\.wav', press('Home'));
  });

  it('starts a game and catches a gift heard on its side', async () => {
    await send(page, '^\\d+ play menu/dif1\\.wav', press('Enter'));
    await send(page, '^\\d+ place game', press('Enter'));
    const fall = await waitForTrace(page, '^\\d+ play gifts/gift[1-4]\\.wav flags=1');
    // Its pan tells how many squares it is from the player, 200 a square.
    const pan = Number(/ pan=(-?\d+)/.exec(fall)[1]);
    if (pan !== 0) {
      const [from, to] = await listen(page, 0.3);
      const level = await loudness(page, from, to);
      const [near, far] = pan < 0 ? [level.left, level.right] : [level.right, level.left];
      assert.ok(near > far, `a gift panned ${pan} was not louder on its side: ${JSON.stringify(level)}`);
    }
    const [key, code] = pan < 0 ? ['ArrowLeft', 37] : ['ArrowRight', 39];
    for (let step = 0; step < Math.abs(pan / 200); ++step) {
      await send(page, `^\\d+ key up ${code} `, press(key));
    }
    await send(page, '^\\d+ play whiphit\\.wav', press('ControlLeft'));
  });

  it('posts the score to the service that serves the page', async () => {
    await send(page, '^\\d+ play info/ars\\.wav', press('Escape'));
    await send(page, '^\\d+ play endings/lose\\.mp3', press('Enter'));
    await send(page, '^\\d+ stop endings/lose\\.mp3', press('Space'));
    await waitForTrace(page, '^\\d+ play info/tgc\\.wav');
    // Entry 5 posts the last score.
    await waitForTrace(page, '^\\d+ play menu/main1\\.wav', 3);
    await send(page, '^\\d+ play menu/main6\\.wav', press('End'));
    await send(page, '^\\d+ play menu/main5\\.wav', press('ArrowUp'));
    await send(page, '^\\d+ play spost/ayc\\.wav', press('Enter'));
    const posted = await send(page, ' -> 1$', press('KeyY'));
    const [, score] = /^\d+ http (?:.*)\/hiscore\/hiscore\.php\?action=addNew&gameID=tinselore&userID=Ann&score=(\d+) -> 1$/
      .exec(posted) ?? assert.fail(`not the post expected: ${posted}`);
    await waitForTrace(page, '^\\d+ play spost/yss\\.wav');
    const board = await fetch(`${service.base}/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false`);
    assert.match(await board.text(), new RegExp(`^Ann,${score}\\b`));
    postedScore = score;
  });

  it('reads the easy board aloud through the live region', async () => {
    await waitForTrace(page, '^\\d+ play menu/main1\\.wav', 4);
    await send(page, '^\\d+ play menu/main6\\.wav', press('End'));
    await send(page, '^\\d+ play menu/main5\\.wav', press('ArrowUp'));
    await send(page, '^\\d+ play menu/main4\\.wav', press('ArrowUp'));
    await send(page, '^\\d+ play menu/dif1\\.wav', press('Enter'));
    const line = `position 1. Ann , with ${postedScore} points.`;
    await send(page, `^\\d+ speak ${line.replace(/\./g, '\\.')}$`, press('Enter'));
    await page.waitForFunction((line) => liveTexts.includes(line), { timeout: 5000 }, line)
      .catch(async () => assert.fail(`the live region never said "${line}": ${JSON.stringify(await textsSaid())}`));
    // The embedded voice, the game's own as the options have it at first, reads it aloud through
    // the game's mixer: a browser without voices of its own says it too.
    assert.ok((await page.evaluate(() => Module.embeddedVoiceTexts)).includes(line), 'the embedded voice was not given the line');
    await assertHeard('the board read by the embedded voice', 1.5);
  });

  it('keeps the keys it uses from the browser, and leaves it the others', async () => {
    await page.evaluate(() => { keptKeys = {}; });
    for (const key of ['Tab', 'F1', 'ArrowUp', 'MetaLeft']) await page.keyboard.press(key);
    assert.deepEqual(await page.evaluate(() => keptKeys), { Tab: true, F1: true, ArrowUp: true, MetaLeft: false });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'game', 'Tab left the game');
  });
});
