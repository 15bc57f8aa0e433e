// Two tabs of the web page in one real browser (Chromium or Firefox ESR, driven through npm's
// puppeteer-core): the second tab shows "Play here" in place of the picture and never the
// Restore question while the first plays; "Play here" stops the first, which then shows it,
// and the first tab's letters reach the second through the usual Restore question, also when
// the turn is asked for while a Restore question is open. Each of four ways: crossword.html
// from disk and the site served on 127.0.0.1, each with the browser's Web Locks and
// BroadcastChannel and with both taken away before the page's script runs (the page then
// goes through localStorage; there a tab that crashed leaves its name behind). Prints one line
// per way and PASS, or FAIL lines; exit status 1 on a failure.
//
//   node tabs_page.mjs chrome|firefox EXECUTABLE CROSSWORD_HTML SITE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

import {serve} from './site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(import.meta.url);
const puppeteer = require(path.join(here, 'tools/node_modules/puppeteer-core'));

const [kind, executable, pageFile, siteDir] = process.argv.slice(2);
const timing = fs.readFileSync(path.join(here, 'page_timing.js'), 'utf8');
const withoutLocks = 'delete Navigator.prototype.locks; delete window.BroadcastChannel;';
const kRecovery = 'ruzud7.sav.unsaved';

class Failure extends Error {}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
// How long a wait for something a tab does may take: a hang guard, not a measure.
const kWaitTimeout = 20000;

// Calls `check` every 50 ms until it gives a true value, and returns that value; fails naming
// `what` (and what `describe` says of the last value) when `timeout` passes first.
async function waitUntil(check, what, timeout = kWaitTimeout, describe = () => '') {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Failure(`timed out waiting for ${what}${describe()}`);
    await sleep(50);
  }
}

// What a tab shows: the notice and its button, the Restore question, the pictures drawn.
function look(tab) {
  return tab.evaluate(() => {
    const notice = document.getElementById('elsewhere');
    const question = document.getElementById('question');
    const canvas = document.getElementById('screen');
    const leave = new Event('beforeunload', {cancelable: true});
    window.dispatchEvent(leave);
    return {
      notice: !!notice && !notice.hidden,
      noticeText: notice ? notice.textContent : '',
      button: notice && notice.querySelector('button') ? notice.querySelector('button').textContent : null,
      question: !question.hidden,
      questionText: question.textContent,
      pictures: window.crosswordTiming.shown.length,
      canvasShown: getComputedStyle(canvas).display !== 'none',
      importEnabled: !document.getElementById('import').disabled,
      asksBeforeLeaving: leave.defaultPrevented,
    };
  });
}

async function until(tab, test, what, timeout = kWaitTimeout) {
  let seen;
  await waitUntil(async () => test(seen = await look(tab)), what, timeout,
                  () => ` (the tab shows ${JSON.stringify(seen)})`);
  return seen;
}

const playing = (seen) => seen.pictures > 0 && !seen.notice && seen.canvasShown && seen.importEnabled;
// Import is off where it would store a game that the playing tab's next save replaces.
const noticeShown = (seen) => seen.notice && seen.button === 'Play here' && !seen.canvasShown && !seen.question &&
    !seen.importEnabled;
const restoreAsked = (seen) => seen.question && seen.questionText.includes('Restore') && !seen.notice;

// A hash of the game's own pixels, the same in any tab for the same picture.
function pictureHash(tab) {
  return tab.evaluate(() => {
    const picture = window.crosswordPicture;
    const data = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
    return `${picture.width}x${picture.height}:${hash}`;
  });
}

async function samePicture(tab, expected, what) {
  await waitUntil(async () => (await pictureHash(tab)) === expected, what);
}

// Presses each key once the tab has taken the one before and drawn what it led to: each key
// typed here draws (the board, a letter).
async function keys(tab, names) {
  const counts = () => tab.evaluate(() => [window.crosswordTiming.keyDowns, window.crosswordTiming.shown.length]);
  for (const name of names) {
    const [taken, drawn] = await counts();
    await tab.keyboard.press(name);
    await waitUntil(async () => {
      const [takenNow, drawnNow] = await counts();
      return takenNow > taken && drawnNow > drawn;
    }, `the tab to take and draw the key ${JSON.stringify(name)}`);
  }
}

const click = (tab, selector) => tab.evaluate((s) => document.querySelector(s).click(), selector);
const stored = (tab, name) => tab.evaluate((n) => localStorage.getItem(n), name);

async function oneWay(url, locks) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-tabs-'));
  const options = {executablePath: executable, headless: true, userDataDir: profile};
  if (kind === 'firefox') Object.assign(options, {browser: 'firefox', protocol: 'webDriverBiDi'});
  else options.args = ['--disable-gpu', '--no-first-run', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])];
  const browser = await puppeteer.launch(options);
  const open = async () => {
    const tab = await browser.newPage();
    await tab.setViewport({width: 1000, height: 800});
    await tab.evaluateOnNewDocument(timing);
    if (!locks) await tab.evaluateOnNewDocument(withoutLocks);
    await tab.goto(url);
    return tab;
  };
  try {
    // A plays, also after a reload: the lock of the page that left is free again.
    const a = await open();
    await until(a, playing, 'tab A to play');
    await a.reload();
    await until(a, playing, 'tab A to play again after a reload');
    await keys(a, [' ', 'c', 'a']);
    // The copy is written two seconds after the last change.
    await waitUntil(async () => await stored(a, kRecovery) !== null, 'tab A to keep a copy of its letters');

    // B opens while A plays: the notice, no picture, no question about A's live copy.
    const b = await open();
    await until(b, noticeShown, 'tab B to show "Play here"');
    // That B does nothing more is seen only over a time: a fixed wait by nature.
    await sleep(500);
    const seenB = await look(b);
    if (!noticeShown(seenB) || seenB.pictures !== 0) {
      throw new Failure(`tab B did more than show "Play here" while A plays: ${JSON.stringify(seenB)}`);
    }
    // A still plays; its last letter is not in the copy yet when B asks for the game.
    await a.bringToFront();
    await keys(a, ['t']);
    const lettersOfA = await pictureHash(a);
    await click(b, '#elsewhere button');
    const seenA = await until(a, noticeShown, 'tab A to show "Play here" once B plays');
    if (seenA.asksBeforeLeaving) throw new Failure('tab A still asks before leaving once its letters are kept');
    await until(b, restoreAsked, "tab B's Restore question");
    await click(b, '#question-yes');
    await b.bringToFront();
    await keys(b, [' ']);
    await samePicture(b, lettersOfA, "A's letters did not reach B: B's board after Restore is not A's");

    // Back to A, and the turn asked for again while A's Restore question is open: the question
    // closes unanswered, the copy stays, and B is asked again.
    await keys(b, ['s']);
    const lettersOfB = await pictureHash(b);
    await click(a, '#elsewhere button');
    await until(b, noticeShown, 'tab B to show "Play here" once A plays again');
    await until(a, restoreAsked, "tab A's Restore question");
    const copy = await stored(a, kRecovery);
    await click(b, '#elsewhere button');
    await until(a, noticeShown, 'tab A to close its question and show "Play here"');
    await until(b, restoreAsked, "tab B's Restore question again");
    if (await stored(b, kRecovery) !== copy) throw new Failure('a question closed unanswered changed the copy');
    await click(b, '#question-yes');
    await b.bringToFront();
    await keys(b, [' ']);
    await samePicture(b, lettersOfB, "B's letters did not come back to B after the turn went to A and back");

    // A reloaded while B plays shows the notice again; B closed, A's "Play here" plays at once.
    await a.reload();
    await until(a, noticeShown, 'tab A, reloaded, to show "Play here"');
    await b.close({runBeforeUnload: false});
    await click(a, '#elsewhere button');
    await until(a, restoreAsked, "tab A's Restore question once B is closed", 5000);

    if (!locks) {
      // A tab that crashed left its name: a new tab finds nobody answering, and plays.
      await click(a, '#question-no');
      await a.evaluate(() => localStorage.setItem('crossword.playing', 'a-tab-that-crashed'));
      await a.close({runBeforeUnload: false});
      const c = await open();
      await until(c, playing, 'tab C to play over the name of a crashed tab', 5000);
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const server = await serve(path.resolve(siteDir));
const site = `http://127.0.0.1:${server.address().port}/`;
let failed = false;
try {
  for (const [place, url] of [['from disk', 'file://' + path.resolve(pageFile)], ['served', site]]) {
    for (const locks of [true, false]) {
      const way = `${kind}, ${place}, ${locks ? 'Web Locks and BroadcastChannel' : 'localStorage only'}`;
      try {
        await oneWay(url, locks);
        console.log(`${way}: B shows "Play here" while A plays, A shows it once B plays, the letters go with the turn`);
      } catch (error) {
        failed = true;
        console.log(`FAIL: ${way}: ${error instanceof Failure ? error.message : error.stack}`);
      }
    }
  }
} finally {
  server.close();
}
console.log(failed ? 'FAIL' : 'PASS');
process.exit(failed ? 1 : 0);
