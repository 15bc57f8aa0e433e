// Drives the web page in Debian's Firefox ESR through WebDriver BiDi (npm's puppeteer-core):
// opens the page from file://, types the keys it is given and prints, as one JSON line each,
// the game's picture at each shot, the page's layout where asked and, at the end, the stored
// progress. Run by firefox_test.py.
//
//   node firefox_page.mjs FIREFOX CROSSWORD_HTML STEPS_JSON
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require(path.join(path.dirname(new URL(import.meta.url).pathname), 'tools/node_modules/puppeteer-core'));

const [firefox, page, stepsFile] = process.argv.slice(2);
const steps = JSON.parse(fs.readFileSync(stepsFile, 'utf8'));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossword-firefox-'));
const say = (value) => process.stdout.write(JSON.stringify(value) + '\n');

const browser = await puppeteer.launch({browser: 'firefox', executablePath: firefox, headless: true,
                                        userDataDir: profile, protocol: 'webDriverBiDi'});
try {
  const tab = await browser.newPage();
  await tab.setViewport({width: 1400, height: 1100});
  await tab.evaluateOnNewDocument(fs.readFileSync(new URL('page_timing.js', import.meta.url), 'utf8'));
  await tab.goto('file://' + page);
  await tab.waitForFunction(() => window.crosswordTiming && window.crosswordTiming.shown.length > 0);
  for (const step of steps) {
    if (step.key) {
      const [key, shift] = step.key;
      if (shift) await tab.keyboard.down('Shift');
      await tab.keyboard.press(key);
      if (shift) await tab.keyboard.up('Shift');
    } else if (step.shot) {
      say({shot: step.shot, picture: await tab.evaluate(() => window.crosswordPicture.toDataURL('image/png'))});
    } else if (step.wait) {
      await new Promise((resolve) => setTimeout(resolve, step.wait));
    } else if (step.layout) {
      await tab.setViewport({width: step.layout[0], height: step.layout[1]});
      await new Promise((resolve) => setTimeout(resolve, 300));
      if (step.keys) await tab.click('#keys');
      await new Promise((resolve) => setTimeout(resolve, 100));
      say({layout: step.layout, boxes: await tab.evaluate(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom, e.id || e.textContent]; };
        const shown = Array.from(document.querySelectorAll('#screen, #pad button, #bar button')).filter((e) => e.offsetParent);
        const root = document.documentElement;
        return {scroll: [root.scrollWidth, root.scrollHeight, innerWidth, innerHeight], items: shown.map(box)};
      })});
    }
  }
  say({stored: await tab.evaluate(() => localStorage.getItem('ruzud7.sav'))});
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
