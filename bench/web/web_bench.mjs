// The web editor's speed in headless Chromium, each figure beside its native reference taken
// in the same run. Run by run_web_bench.sh, which gives the files:
//   node web_bench.mjs PAGE PROSE DOCUMENT DESKTOP_OPEN_MS NATIVE_CONVERT_MS RUNS
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const { launchOptions } = await import(pathToFileURL(path.join(root, 'tests/web/browsers.mjs')).href);

const [pagePath, prosePath, documentPath, desktopOpen, nativeConvert, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const browser = await puppeteer.launch(launchOptions('chromium'));
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 700 });
await page.goto(pathToFileURL(pagePath).href);
await page.evaluate(() => window.kvdWeb.ready);

// The files reach the page as base64, once, before anything is timed.
async function hand(name, file) {
  await page.evaluate((name, text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    window[name] = bytes;
  }, name, fs.readFileSync(file).toString('base64'));
}
await hand('benchProse', prosePath);
await hand('benchDocument', documentPath);

const converts = [];
for (let i = 0; i < runs; i++) {
  converts.push(await page.evaluate(() => {
    const start = performance.now();
    const result = window.kvdWeb.convert(window.benchProse, 'utf8', 'vgf');
    const time = performance.now() - start;
    return result.bytes.length > 0 ? time : -1;
  }));
}

// Open through #fileOpen until the text is in the page and painted, as the desktop's Open is
// timed until its page is painted and ready.
const opens = [];
for (let i = 0; i < runs; i++) {
  opens.push(await page.evaluate(async (i) => {
    const input = document.getElementById('fileOpen');
    const files = new DataTransfer();
    const name = `bench${i}.kvd`;
    files.items.add(new File([window.benchDocument], name));
    input.files = files.files;
    const start = performance.now();
    input.dispatchEvent(new Event('change'));
    while (document.title.indexOf(name) < 0 ||
           window.kvdPage.paintedChanges !== window.kvdPage.changes) {
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
    return performance.now() - start;
  }, i));
}
await browser.close();

const convertMs = median(converts);
const openMs = median(opens);
const mb = (file) => (fs.statSync(file).size / 1048576).toFixed(1);
console.log(`Medians of ${runs} runs (ms), headless Chromium:`);
console.log(`| what | web editor | native | ratio | target |`);
console.log(`|---|---:|---:|---:|---:|`);
console.log(`| ${mb(prosePath)} MB of Persian text to glyph text, one kvdWeb.convert / kvd-convert on one core | ${convertMs.toFixed(1)} | ${Number(nativeConvert).toFixed(1)} | ${(convertMs / nativeConvert).toFixed(2)} | 3 |`);
console.log(`| Open of a ${mb(documentPath)} MB document / the desktop page's Open | ${openMs.toFixed(1)} | ${Number(desktopOpen).toFixed(1)} | ${(openMs / desktopOpen).toFixed(2)} | 1.5 |`);
