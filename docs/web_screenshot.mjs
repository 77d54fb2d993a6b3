// Takes docs/web-editor.png: the web editor in headless Chromium with a short Persian document
// opened through its file input and its Convert window showing the glyph text's preview.
// Needs the web preset's build and "npm ci" in tests/web.
// Usage: node docs/web_screenshot.mjs [page] [output]
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const { launchOptions } = await import(pathToFileURL(path.join(root, 'tests/web/browsers.mjs')).href);
const page = process.argv[2] || path.join(root, 'build-web/web/kelvane-web.html');
const output = process.argv[3] || path.join(root, 'docs/web-editor.png');

// Three lines of Persian, as UTF-8; the page's own mapping makes the document of them.
const text = [
  'به ویرایشگر کلوانه خوش آمدید: متن فارسی را اینجا بنویسید.',
  'فهرست تبدیل را انتخاب کنید و «Ok» را بزنید تا متن VGF ساخته شود.',
  'سندها را با پسوند kvd ذخیره کنید؛ همه چیز در همین مرورگر می‌ماند.'
].join('\r\n');

const browser = await puppeteer.launch(launchOptions('chromium'));
const tab = await browser.newPage();
await tab.setViewport({ width: 900, height: 640 });
await tab.goto(pathToFileURL(page).href);
// The largest of the Options' sizes, kept as the page keeps its options.
await tab.evaluate(() => localStorage.setItem('kvdWebOptions', JSON.stringify({ fontSize: 4 })));
await tab.reload();
await tab.evaluate(() => window.kvdWeb.ready);
await tab.evaluate(async (text) => {
  const document_ = window.kvdWeb.convert(new TextEncoder().encode(text), 'utf8', 'kvd').bytes;
  const input = document.getElementById('fileOpen');
  const files = new DataTransfer();
  files.items.add(new File([document_], 'Sample document.kvd'));
  input.files = files.files;
  input.dispatchEvent(new Event('change'));
  while (document.title.indexOf('Sample document.kvd') < 0) {
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  document.getElementById('chkPreview').checked = true;
  document.getElementById('cmdConvert').click();
  document.getElementById('chkPreview').dispatchEvent(new Event('change'));
  // Below the document, so that both show.
  document.getElementById('frmConvert').style.top = '110px';
}, text);
await new Promise((resolve) => setTimeout(resolve, 300));
await tab.screenshot({ path: output });
await browser.close();
console.log(`wrote ${output} (${fs.statSync(output).size} bytes)`);
