// The web editor in a real browser, against the native kvd-convert of the same build:
//   node --test web_editor_test.mjs  with KVD_BROWSER (chromium or firefox), KVD_WEB_PAGE and
//   KVD_CONVERT set.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { launchOptions } from './browsers.mjs';

const browserName = process.env.KVD_BROWSER;
const pagePath = process.env.KVD_WEB_PAGE;
const kvdConvert = process.env.KVD_CONVERT;

// kvd-convert on the bytes: its output and its left-out lines without "kvd-convert: ".
function native(bytes, from, to) {
  const run = spawnSync(kvdConvert, ['--from', from, '--to', to], { input: Buffer.from(bytes) });
  assert.equal(run.status, 0, `kvd-convert --from ${from} --to ${to}: ${run.stderr}`);
  const lines = run.stderr.toString('utf8').replace(/\n$/, '');
  return { bytes: [...run.stdout], message: lines.replace(/^kvd-convert: /gm, '') };
}

const utf8 = (text) => [...Buffer.from(text, 'utf8')];

// A shaped line that no reading shapes back to ("12 (abc) ب" with its brackets turned), which
// reads back in an order that is not certain.
const uncertainLine = '12 )abc( \uFE8F';

// Inputs read in every format, so that each reader meets text it expects and text it does not.
const inputs = {
  'Persian with digits, Latin and line ends': utf8('سلام دنیا ۱۲۳ 45\r\nکتاب‌ها abc\rپژوهش\nگ'),
  'references and an unmapped character': utf8('&#1575;&#x644;&amp;lt; &#8204;\u{1F600}x\uFEFFب'),
  'a byte order mark': utf8('\uFEFFفارسی\r\n'),
  'every byte value': Array.from({ length: 256 }, (_, i) => i),
  'a code stream': utf8('0065018208204\r\n01990010\r\n'),
  'glyph text': [0x31, 0x32, 0x20, 0x49, 0xc3, 0xba, 0x6a, 0x0d, 0x0a, 0xb3, 0x49],
  'a shaped line read back uncertainly': utf8('ab\r\n' + uncertainLine),
  empty: []
};
const fromFormats = ['kvd', 'utf8', 'utf8-number', 'stream', 'vgf', 'vgf-ascii', 'forms'];
const toFormats = ['vgf', 'utf8', 'utf8-number', 'html', 'html-number', 'kvd', 'stream', 'forms'];

describe(`the web editor in ${browserName}`, () => {
  let browser;
  let page;
  const requested = [];

  before(async () => {
    assert.ok(fs.existsSync(pagePath), `no web editor at ${pagePath}: build the web preset first`);
    browser = await puppeteer.launch(launchOptions(browserName));
    if (browserName === 'chromium') {
      // The cases read the clipboard as a paste would; Firefox is told so by a preference.
      const session = await browser.target().createCDPSession();
      await session.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    }
    page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('request', (request) => requested.push(request.url()));
    // The page's own policy refuses anything from elsewhere; each refusal is noted here.
    await page.evaluateOnNewDocument(() => {
      window.kvdRefused = [];
      document.addEventListener('securitypolicyviolation', (event) => window.kvdRefused.push(event.blockedURI));
    });
    await page.goto(pathToFileURL(pagePath).href);
    await page.evaluate(() => window.kvdWeb.ready);
    assert.deepEqual(errors, []);
  });

  after(async () => {
    await browser?.close();
  });

  test('kvdWeb.convert gives kvd-convert\'s bytes and left-out line for every pair of formats', async () => {
    for (const [name, bytes] of Object.entries(inputs)) {
      const web = await page.evaluate((bytes, fromFormats, toFormats) => {
        const out = {};
        for (const from of fromFormats) {
          for (const to of toFormats) {
            const result = window.kvdWeb.convert(new Uint8Array(bytes), from, to);
            out[`${from}>${to}`] = { bytes: [...result.bytes], leftOut: result.leftOut, message: result.message };
          }
        }
        return out;
      }, bytes, fromFormats, toFormats);
      for (const from of fromFormats) {
        for (const to of toFormats) {
          const got = web[`${from}>${to}`];
          const want = native(bytes, from, to);
          const what = `${name}, ${from} to ${to}`;
          assert.deepEqual(got.bytes, want.bytes, what);
          assert.equal(got.message, want.message, what);
          // The lines read back uncertainly are told, but nothing is left out of them.
          assert.equal(got.leftOut > 0, / left out, /.test(want.message), what);
        }
      }
    }
  });

  test('the page loads nothing but itself and tries nothing else', async () => {
    const self = pathToFileURL(pagePath).href;
    assert.deepEqual(requested.filter((url) => url !== self && !url.startsWith('data:')), []);
    assert.deepEqual(await page.evaluate(() => window.kvdRefused), []);
  });

  test('kvdWeb.convert refuses a format kvd-convert does not know', async () => {
    const error = await page.evaluate(() => {
      try {
        window.kvdWeb.convert(new Uint8Array([65]), 'utf8', 'pdf');
        return '';
      } catch (e) {
        return e.name;
      }
    });
    assert.equal(error, 'RangeError');
  });

  // Pastes text into the emptied editing area from the clipboard with Ctrl+V, then converts it
  // with the convert list's entry.
  async function pasteAndConvert(text, entry) {
    await page.evaluate(() => window.kvdPage.setText(''));
    await page.click('#txtPersian');
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.kvdPage.text() !== '');
    return page.evaluate((entry) => {
      const list = document.getElementById('cmbConvert');
      list.selectedIndex = [...list.options].findIndex((o) => o.textContent === entry);
      document.getElementById('cmdConvert').click();
      const shown = !document.getElementById('frmConvert').hidden;
      const bytes = window.kvdWeb.converted();
      document.getElementById('cmdExit').click();
      return { shown, bytes: bytes && [...bytes] };
    }, entry);
  }

  test('the convert list offers the desktop\'s two entries in order', async () => {
    const entries = await page.$$eval('#cmbConvert option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(entries, ['Persian VGF Convert', 'UTF8 (Numbers)']);
    assert.equal(await page.$eval('#cmdConvert', (b) => b.textContent), 'Ok');
  });

  test('text pasted and converted with either entry gives the native bytes', async () => {
    const texts = ['سلام دنیا ۱۲۳\r\nکتاب‌ها (abc)\r\n\r\nپایان', 'لا ۴۵ گچ\nژ'];
    for (const text of texts) {
      for (const [entry, to] of [['Persian VGF Convert', 'vgf'], ['UTF8 (Numbers)', 'utf8-number']]) {
        const result = await pasteAndConvert(text, entry);
        assert.ok(result.shown, `${entry} shows the Convert window`);
        let want = native(utf8(text), 'utf8', to).bytes;
        // The export ends its last line as every line; the Convert result has no line end there.
        if (to === 'utf8-number') want = want.slice(0, -2);
        assert.deepEqual(result.bytes, want, `${entry}: ${text}`);
      }
    }
  });

  // Opens the document through #fileOpen, then saves it and gives the bytes Save offered.
  async function openAndSave(name, bytes) {
    return page.evaluate(async (name, bytes) => {
      const input = document.getElementById('fileOpen');
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], name));
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
      const caption = 'Kelvane Persian VGF Editor - File: ' + name;
      for (let i = 0; i < 200 && document.title !== caption; i++) {
        await new Promise((resolve) => setTimeout(resolve, 25));
      }
      const title = document.title;
      const notice = document.getElementById('kvdNotice').textContent;
      const offered = [];
      const createObjectURL = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        offered.push(blob);
        return createObjectURL.call(URL, blob);
      };
      const downloads = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () { downloads.push(this.download); };
      try {
        document.getElementById('mnuFileSave').click();
      } finally {
        URL.createObjectURL = createObjectURL;
        HTMLAnchorElement.prototype.click = click;
      }
      const saved = offered.length ? [...new Uint8Array(await offered[0].arrayBuffer())] : null;
      return { title, notice, downloads, saved };
    }, name, bytes);
  }

  test('a document opened through #fileOpen and saved comes back as the same bytes', async () => {
    const document = native(utf8('سلام دنیا ۱۲۳\r\nکتاب‌ها abc <b>&amp;\r\n\r\nپایان'), 'utf8', 'kvd').bytes;
    const result = await openAndSave('نامه.kvd', document);
    assert.equal(result.title, 'Kelvane Persian VGF Editor - File: نامه.kvd');
    assert.deepEqual(result.downloads, ['نامه.kvd']);
    assert.deepEqual(result.saved, document);
  });

  test('a document with bytes the page cannot keep saves as the desktop saves it', async () => {
    // Every byte value, lone CRs and LFs among them, and line ends at the end that Open drops.
    const document = [...Array.from({ length: 256 }, (_, i) => i), 0x41, 0x0a, 0x0d, 0x0d, 0x0a, 0x0a, 0x0d, 0x0a];
    const result = await openAndSave('odd.kvd', document);
    assert.deepEqual(result.saved, native(document, 'kvd', 'kvd').bytes);
    // NUL and 210-255, the first on line 1, told as the desktop's Open tells them.
    assert.match(result.notice, /^47 bytes of this document cannot be kept \(the first: 0x00 at line 1\)/);
  });
  // Runs a command of the menus and gives the bytes it offered for download, by name.
  async function downloadsOf(itemId) {
    return page.evaluate(async (itemId) => {
      const offered = [];
      const createObjectURL = URL.createObjectURL;
      const click = HTMLAnchorElement.prototype.click;
      URL.createObjectURL = (blob) => {
        offered.push(blob);
        return createObjectURL.call(URL, blob);
      };
      const names = [];
      HTMLAnchorElement.prototype.click = function () { names.push(this.download); };
      try {
        document.getElementById(itemId).click();
      } finally {
        URL.createObjectURL = createObjectURL;
        HTMLAnchorElement.prototype.click = click;
      }
      const files = {};
      for (let i = 0; i < offered.length; i++) files[names[i]] = [...new Uint8Array(await offered[i].arrayBuffer())];
      return files;
    }, itemId);
  }

  test('VGF glyph text imported through the file input reads back as kvd-convert reads it', async () => {
    const glyphs = native(utf8('سلام دنیا ۱۲۳\r\nکتاب‌ها'), 'utf8', 'vgf').bytes.concat([0xff]);
    await openAndSave('before.kvd', native(utf8('ب'), 'utf8', 'kvd').bytes);
    const result = await page.evaluate(async (glyphs) => {
      document.getElementById('mnuFileImportVGF').click();
      const input = document.getElementById('fileImport');
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(glyphs)], 'glyphs.txt'));
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
      while (document.title.indexOf('Untitled') < 0) await new Promise((resolve) => setTimeout(resolve, 10));
      return { title: document.title, notice: document.getElementById('kvdNotice').textContent };
    }, glyphs);
    assert.equal(result.title, 'Kelvane Persian VGF Editor - File: Untitled');
    assert.equal(result.notice, '1 position was left out: glyph text never holds it.');
    const exported = await downloadsOf('mnuFileExportUTF8Char');
    assert.deepEqual(exported, { 'Untitled.txt': native(glyphs, 'vgf', 'utf8').bytes });
  });

  // Text with Latin words, numbers and brackets beside the Persian, whose order the shaping changes.
  const shapedSource = 'سلام (abc 12) دنیا «۳۴»\r\nلا کتاب‌ها [x] 5%\r\n\r\nپایان';
  const readClipboardText = () => page.evaluate(() => navigator.clipboard.readText());

  test('Export > UTF-8 (Shaped) and Copy Shaped Text give kvd-convert\'s forms of the text', async () => {
    await page.evaluate((text) => {
      document.getElementById('mnuFileNew').click();
      window.kvdPage.setText(text);
    }, shapedSource);
    const forms = native(utf8(shapedSource), 'utf8', 'forms').bytes;
    assert.deepEqual(await downloadsOf('mnuFileExportUTF8Shaped'), { 'Untitled.txt': forms });
    // Without a selection, by its shortcut: the whole text, without the export's last line end.
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await page.click('#txtPersian');
    await page.evaluate(() => window.kvdPage.select(0, 0));
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => navigator.clipboard.readText().then((text) => text !== ''));
    assert.equal(await readClipboardText(), Buffer.from(forms.slice(0, -2)).toString('utf8'));
    // A selection: only its text, shaped as a line of its own.
    await page.evaluate(() => {
      window.kvdPage.select(5, 15);
      document.getElementById('mnuEditCopyShaped').click();
    });
    const selected = await page.evaluate(() => window.kvdPage.command('copy'));
    assert.equal(selected, shapedSource.slice(5, 15));
    await page.waitForFunction((previous) => navigator.clipboard.readText().then((text) => text !== previous),
                               {}, Buffer.from(forms.slice(0, -2)).toString('utf8'));
    assert.equal(await readClipboardText(),
                 Buffer.from(native(utf8(selected), 'utf8', 'forms').bytes.slice(0, -2)).toString('utf8'));
  });

  // Pastes shaped text into a new document with Paste Shaped Text and checks that the page took
  // what kvd-convert --from forms reads; gives the page's notice.
  async function pasteShaped(shaped) {
    await page.evaluate(async (text) => {
      document.getElementById('mnuFileNew').click();
      await navigator.clipboard.writeText(text);
      document.getElementById('mnuEditPasteShaped').click();
    }, shaped);
    await page.waitForFunction(() => window.kvdPage.text() !== '');
    const notice = await page.$eval('#kvdNotice', (element) => element.textContent);
    assert.deepEqual(await downloadsOf('mnuFileExportUTF8Char'),
                     { 'Untitled.txt': native(utf8(shaped), 'forms', 'utf8').bytes });
    return notice;
  }

  test('Paste Shaped Text reads the clipboard as kvd-convert --from forms and tells what it left out', async () => {
    // Shaped text as kvd-convert writes it, and a character the editor has no code for.
    const shaped = Buffer.from(native(utf8(shapedSource), 'utf8', 'forms').bytes).toString('utf8') + '\u{1F600}';
    assert.equal(await pasteShaped(shaped), '1 character was left out: the editor has no code for it.');
  });

  test('Paste Shaped Text names the lines that may have come back in another order', async () => {
    assert.equal(await pasteShaped('ab\u2028' + uncertainLine + '\r\n' + uncertainLine),
                 '2 lines of the pasted text may have come back in another order (the first is line 2): ' +
                 'their Latin words, numbers or punctuation could not be put back with certainty.');
  });

  test('the page tells its keyboard state and removed characters in the browser\'s language', async () => {
    const tell = async (language) => {
      const other = await browser.newPage();
      await other.evaluateOnNewDocument((first) => {
        Object.defineProperty(navigator, 'language', { get: () => first });
        Object.defineProperty(navigator, 'languages', { get: () => [first] });
      }, language);
      await other.goto(pathToFileURL(pagePath).href);
      await other.evaluate(() => window.kvdWeb.ready);
      const told = await other.evaluate(() => {
        window.kvdPage.persianKeyboard = true;
        window.kvdPage.insertText('ab\u00E9');
        const line = document.getElementById('kvdKeyboard');
        return {
          keyboard: line.textContent,
          notice: document.getElementById('kvdNotice').textContent,
          direction: getComputedStyle(line.parentNode).direction
        };
      });
      await other.close();
      return told;
    };
    assert.deepEqual(await tell('fa-IR'), {
      keyboard: 'صفحه\u200Cکلید فارسی: روشن (F2 آن را خاموش می\u200Cکند)',
      notice: '۱ نویسه حذف شد: é (U+00E9)',
      direction: 'rtl'
    });
    assert.deepEqual(await tell('en-GB'), {
      keyboard: 'Persian keyboard: on (F2 switches it off)',
      notice: '1 character removed: é (U+00E9)',
      direction: 'ltr'
    });
  });

  test('Help > Keyboard shows the picture of the Persian keyboard, which closes again', async () => {
    const shown = await page.evaluate(() => {
      document.getElementById('mnuHelp').click();
      document.getElementById('mnuHelpKeyboard').click();
      const window_ = document.getElementById('frmKeyboard');
      const picture = window_.querySelector('svg');
      const result = { shown: !window_.hidden, width: picture ? picture.getBoundingClientRect().width > 200 : false };
      window_.querySelector('.kvdClose').click();
      return { ...result, closed: window_.hidden };
    });
    assert.deepEqual(shown, { shown: true, width: true, closed: true });
  });

  test('Options and the status bar are kept in the browser across a reload', async () => {
    await page.evaluate(() => {
      document.getElementById('mnuViewOptions').click();
      document.getElementById('cmbOptionsFontSize').selectedIndex = 4;
      document.getElementById('txtOptionsTextColor').value = '#123456';
      document.getElementById('cmdOptionsOk').click();
      document.getElementById('mnuViewStatusBar').click();
    });
    await page.reload();
    await page.evaluate(() => window.kvdWeb.ready);
    const shown = await page.evaluate(() => {
      const persian = getComputedStyle(document.getElementById('txtPersian'));
      const result = {
        size: persian.fontSize,
        color: persian.color,
        statusBar: getComputedStyle(document.getElementById('sbStatusBar')).display
      };
      localStorage.clear();
      return result;
    });
    assert.deepEqual(shown, { size: '15px', color: 'rgb(18, 52, 86)', statusBar: 'none' });
    await page.reload();
    await page.evaluate(() => window.kvdWeb.ready);
  });

  test('at 360 pixels wide everything fits, and the Latin controls read left to right', async () => {
    await page.setViewport({ width: 360, height: 640 });
    // As the user sees it: once a frame has laid the page out at its new width.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const layout = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      document.getElementById('cmdConvert').click();
      const result = {
        overflow: document.documentElement.scrollWidth > window.innerWidth,
        editorBelowBars: box('txtPersian').top >= box('kvdBars').bottom - 1,
        convertFits: box('cmdConvert').right <= window.innerWidth && box('frmConvert').right <= window.innerWidth,
        directions: ['cmbConvert', 'txtConvert', 'cmbFontSize', 'mnuFile'].map((id) =>
          getComputedStyle(document.getElementById(id)).direction)
      };
      document.getElementById('cmdExit').click();
      return result;
    });
    await page.setViewport({ width: 800, height: 600 });
    assert.deepEqual(layout, { overflow: false, editorBelowBars: true, convertFits: true, directions: ['ltr', 'ltr', 'ltr', 'ltr'] });
  });
  // The keyboard and undo cases of the desktop editing test, from the same table, run the way
  // its harness runs them: each case on an empty page with the Persian keyboard on.
  const sharedCases = JSON.parse(fs.readFileSync(new URL('../editing_cases.json', import.meta.url))).cases;
  const known = new Set(['note', 'lines', 'type', 'press', 'layoutText', 'paste', 'select', 'pause', 'wait', 'text',
    'textLength', 'textAt', 'stream', 'notice', 'clipboard', 'removedTotal', 'lastRemoved', 'keyboard', 'keyboardState']);

  // Windows virtual key codes of the keys the cases press, which Chromium's protocol wants.
  function virtualKey(code) {
    if (/^(Key[A-Z]|Digit[0-9])$/.test(code)) return code.charCodeAt(code.length - 1);
    return { Backquote: 192, Minus: 189, Equal: 187, BracketLeft: 219, BracketRight: 221, Backslash: 220,
      Semicolon: 186, Quote: 222, Comma: 188, Period: 190, Slash: 191, Space: 32 }[code];
  }

  // A key that gives text, as a layout of the system's own does: Chromium's protocol takes the
  // key's code (empty for a key that names nothing) and its character apart; WebDriver BiDi
  // names a key by its character alone, so there the character comes as a key of its own.
  async function keyWithText(code, text, shift) {
    if (browserName !== 'chromium') {
      await page.keyboard.press(text);
      return;
    }
    const client = await page.createCDPSession();
    const event = { code, key: text, modifiers: shift ? 8 : 0, windowsVirtualKeyCode: virtualKey(code) || 0 };
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', text, unmodifiedText: text, ...event });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await client.detach();
  }

  // A step's "press": a physical key by its code, "Ctrl+" and "Shift+" held; with layoutText,
  // the character a layout of the system's own gives for it.
  async function press(name, layoutText) {
    const parts = name.split('+');
    const code = parts.pop();
    const held = parts.map((part) => (part === 'Ctrl' ? 'Control' : part));
    for (const key of held) await page.keyboard.down(key);
    if (layoutText !== undefined) {
      await keyWithText(code, layoutText, held.includes('Shift'));
    } else {
      await page.keyboard.press(code === 'Space' ? ' ' : code);
    }
    for (const key of held.reverse()) await page.keyboard.up(key);
  }

  async function runStep(step, where) {
    for (const name of Object.keys(step)) assert.ok(known.has(name), `${where}: unknown in a step: ${name}`);
    if ('clipboard' in step) await page.evaluate(() => navigator.clipboard.writeText(''));
    if ('lines' in step) {
      await page.evaluate((count) => window.kvdPage.setText(Array.from({ length: count }, (_, i) => i + ':').join('\n')), step.lines);
    }
    for (const c of step.type || '') await keyWithText('', c, false);
    if ('press' in step) await press(step.press, step.layoutText);
    if ('paste' in step) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), step.paste);
      await press('Ctrl+KeyV');
    }
    if ('select' in step) await page.evaluate((range) => window.kvdPage.select(range[0], range[1]), step.select);
    if ('pause' in step) {
      await page.evaluate(() => { window.kvdPage.runPause = 50; });
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    if ('wait' in step) await new Promise((resolve) => setTimeout(resolve, step.wait));

    const checks = {
      text: (want) => window.kvdPage.text() === want,
      textLength: (want) => window.kvdPage.text().length === want,
      textAt: (want) => window.kvdPage.text().substr(want[0], want[1].length) === want[1],
      stream: (want) => {
        document.getElementById('txtPersian').onchange();
        return document.getElementById('txtMessage').value === want;
      },
      notice: (want) => document.getElementById('kvdNotice').textContent === want,
      removedTotal: (want) => window.kvdPage.removedTotal === want,
      lastRemoved: (want) => window.kvdPage.lastRemoved === want,
      keyboard: (want) => window.kvdPage.persianKeyboard === want,
      keyboardState: (want) => document.getElementById('kvdKeyboard').textContent.includes(want)
    };
    const reads = {
      text: () => window.kvdPage.text(),
      textLength: () => window.kvdPage.text().length,
      textAt: (want) => [want[0], window.kvdPage.text().substr(want[0], want[1].length)],
      stream: () => {
        document.getElementById('txtPersian').onchange();
        return document.getElementById('txtMessage').value;
      },
      notice: () => document.getElementById('kvdNotice').textContent,
      removedTotal: () => window.kvdPage.removedTotal,
      lastRemoved: () => window.kvdPage.lastRemoved,
      keyboard: () => window.kvdPage.persianKeyboard,
      keyboardState: (want) => (document.getElementById('kvdKeyboard').textContent.includes(want) ? want : document.getElementById('kvdKeyboard').textContent)
    };
    for (const name of Object.keys(checks)) {
      if (!(name in step)) continue;
      await page.waitForFunction(checks[name], { timeout: 3000, polling: 20 }, step[name]).catch(() => {});
      assert.deepEqual(await page.evaluate(reads[name], step[name]), step[name], `${where}: ${name}`);
    }
    if ('clipboard' in step) {
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), step.clipboard, `${where}: clipboard`);
    }
  }

  // A key whose physical place matters while its character is another layout's (the German
  // u umlaut key is BracketLeft): WebDriver BiDi cannot send the two apart, so only Chromium
  // runs those cases; a Persian layout's character passes untouched wherever it comes from.
  const needsPlaceAndCharacter = (c) =>
    browserName !== 'chromium' && c.steps.some((step) => step.layoutText !== undefined && !/[\u0600-\u06FF]/.test(step.layoutText));

  test('the keyboard and undo cases shared with the desktop editing test pass', async (t) => {
    for (const c of sharedCases) {
      if (needsPlaceAndCharacter(c)) {
        t.diagnostic(`in Chromium only: ${c.name}`);
        continue;
      }
      await page.evaluate(() => localStorage.clear()); // the keyboard starts on
      await page.reload();
      await page.evaluate(() => window.kvdWeb.ready);
      await page.evaluate(() => { window.kvdPage.runPause = 600000; }); // runs end only at a pause
      await page.click('#txtPersian');
      for (let i = 0; i < c.steps.length; i++) await runStep(c.steps[i], `${c.name}, step ${i + 1}`);
    }
  });
});
