// What a crash of the browser leaves of the served page's game: the browser (Chromium or
// Firefox ESR, started here through npm's puppeteer-core, each run with a profile of its own)
// is killed with SIGKILL, with its whole process group, a given time after the last letter was
// typed or after Y saved the game; then it is started again on the same profile and the page
// opened. Prints, for each case and delay, in how many runs the letters came back (the Restore
// question) or the saved game was there.
//
//   node bench/web_crash.mjs chrome|firefox EXECUTABLE SITE_DIR [RUNS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

import {serve} from '../tests/web/site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const tests = path.join(here, '..', 'tests', 'web');
const require = createRequire(import.meta.url);
const puppeteer = require(path.join(tests, 'tools/node_modules/puppeteer-core'));
const [kind, executable, siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const timing = fs.readFileSync(path.join(tests, 'page_timing.js'), 'utf8');
const kDelays = [0.5, 1, 2, 4];

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
async function until(check, what, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check().catch(() => false);
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

async function launch(profile) {
  const options = {executablePath: executable, headless: true, userDataDir: profile, handleSIGINT: false};
  if (kind === 'firefox') Object.assign(options, {browser: 'firefox', protocol: 'webDriverBiDi'});
  else options.args = ['--disable-gpu', '--no-first-run', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])];
  const browser = await puppeteer.launch(options);
  const tab = (await browser.pages())[0] || await browser.newPage();
  await tab.evaluateOnNewDocument(timing);
  return {browser, tab};
}

const started = (tab) => tab.evaluate(() => (window.crosswordTiming && window.crosswordTiming.shown.length > 0) ||
                                            !document.getElementById('question').hidden);

// One run: letters typed (and saved with Y when `save`), the browser killed `delay` seconds
// after the last key, started again. Returns whether the letters or the saved game came back,
// and for a save whether the page had said "saved" before the kill.
async function once(url, save, delay) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-crash-'));
  try {
    let {browser, tab} = await launch(profile);
    await tab.goto(url);
    await until(() => started(tab), 'the page');
    for (const key of [' ', 'c', 'ArrowRight', 'a', 'ArrowRight', 't']) {
      await tab.keyboard.press(key);
      await sleep(60);
    }
    if (save) {
      await tab.keyboard.press('Escape');
      await sleep(60);
      await tab.keyboard.press('y');
    }
    const last = Date.now();
    await sleep(delay * 1000 - (Date.now() - last));
    const told = save ? await tab.evaluate(() => document.getElementById('message').textContent) : '';
    const pid = browser.process().pid;
    // The browser's whole process group, which puppeteer started: this run's only.
    process.kill(-pid, 'SIGKILL');
    await until(async () => {
      try {
        process.kill(pid, 0);
        return false;
      } catch (error) {
        return true;
      }
    }, 'the browser to end');
    browser.disconnect().catch(() => {});
    ({browser, tab} = await launch(profile));
    try {
      await tab.goto(url);
      await until(() => started(tab), 'the page again');
      const [question, stored] = await tab.evaluate(() => [!document.getElementById('question').hidden,
                                                           localStorage.getItem('ruzud7.sav')]);
      const back = save ? stored !== null && atob(stored).startsWith('CAT') : question;
      return {back, told: told.includes('saved')};
    } finally {
      await browser.close().catch(() => {});
    }
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const server = await serve(path.resolve(siteDir));
const url = `http://127.0.0.1:${server.address().port}/`;
try {
  for (const save of [false, true]) {
    for (const delay of kDelays) {
      let back = 0;
      let told = 0;
      for (let run = 0; run < runs; ++run) {
        const result = await once(url, save, delay);
        back += result.back ? 1 : 0;
        told += result.told ? 1 : 0;
      }
      const what = save ? `saved game, kill ${delay} s after Y` : `letters, kill ${delay} s after the last one`;
      console.log(`${kind}: ${what}: back in ${back} of ${runs}` + (save ? ` ("saved" shown before the kill in ${told})` : ''));
    }
  }
} finally {
  server.close();
}
