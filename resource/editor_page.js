// The editor page's script: the text mapping that turns what the page shows into the code
// stream, the removal of characters without a code, and the standard Persian keyboard
// (ISIRI 9147) for users whose system has no Persian layout.
'use strict';

(function () {
  // Editor codes 128-209 in order: the code of CODE_POINTS[i] is 128 + i.
  var CODE_POINTS = [
    0x05F3, 0x05F4, 0x060C, 0x061B, 0x061F, 0x0621, 0x0622, 0x0623,
    0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B,
    0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633,
    0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0640,
    0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648,
    0x0649, 0x064A, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650,
    0x0651, 0x0652, 0x0660, 0x0661, 0x0662, 0x0663, 0x0664, 0x0665,
    0x0666, 0x0667, 0x0668, 0x0669, 0x066B, 0x066C, 0x066D, 0x067E,
    0x0686, 0x0698, 0x06A4, 0x06A9, 0x06AF, 0x06C0, 0x06CC, 0x06D5,
    0x06F0, 0x06F1, 0x06F2, 0x06F3, 0x06F4, 0x06F5, 0x06F6, 0x06F7,
    0x06F8, 0x06F9,
  ];
  var ZWNJ = 0x200C;
  var ZWNJ_GROUP = '08204';
  var LINE_BREAK = '\r\n';

  function groupText(code) {
    return ('000' + code).slice(-4);
  }

  function isLineBreak(c) {
    return c === 0x0A || c === 0x0D || c === 0x2028 || c === 0x2029;
  }

  // GROUPS[c]: the groups of the BMP code point c, undefined when it has no code. Line breaks
  // are handled apart.
  var GROUPS = new Array(0x10000);
  (function buildGroups() {
    var c, i;
    for (c = 0x01; c <= 0x7F; c++) {
      if (!isLineBreak(c)) GROUPS[c] = groupText(c);
    }
    for (i = 0; i < CODE_POINTS.length; i++) GROUPS[CODE_POINTS[i]] = groupText(128 + i);
    // Both sets of digits take the codes 178-187, so that code 200 stays the zero-width
    // non-joiner of documents.
    for (i = 0; i < 10; i++) {
      GROUPS[0x0660 + i] = groupText(178 + i);
      GROUPS[0x06F0 + i] = groupText(178 + i);
    }
    GROUPS[ZWNJ] = ZWNJ_GROUP;

    // A presentation form stands for the characters of its compatibility decomposition; it
    // has a code only when every one of them has.
    var forms = window.KVD_PRESENTATION_FORMS;
    function partsOf(form) {
      if (forms) return forms[form] || null;
      var text = String.fromCharCode(form).normalize('NFKC');
      if (text === String.fromCharCode(form)) return null;
      var parts = [];
      for (var k = 0; k < text.length; k++) parts.push(text.charCodeAt(k));
      return parts;
    }
    function addForms(first, last) {
      for (var form = first; form <= last; form++) {
        var parts = partsOf(form);
        if (!parts || parts.length === 0) continue;
        var groups = '';
        for (var k = 0; k < parts.length; k++) {
          var part = parts[k];
          if (part > 0xFFFF || isLineBreak(part) || GROUPS[part] === undefined ||
              (part >= 0xFB50 && part <= 0xFDFF) || (part >= 0xFE70 && part <= 0xFEFF)) {
            groups = null;
            break;
          }
          groups += GROUPS[part];
        }
        if (groups) GROUPS[form] = groups;
      }
    }
    addForms(0xFB50, 0xFDFF);
    addForms(0xFE70, 0xFEFF);
  })();

  // The code stream of text: four-digit groups, "08204" for the zero-width non-joiner, CR LF
  // for each line break (CR LF, CR, LF, U+2028, U+2029). Characters without a code give
  // nothing; the page never holds them for long.
  function streamOf(text) {
    var pieces = [];
    var piece = '';
    for (var i = 0, n = text.length; i < n; i++) {
      var c = text.charCodeAt(i);
      if (c === 0x0D) {
        piece += LINE_BREAK;
        if (text.charCodeAt(i + 1) === 0x0A) i++;
      } else if (isLineBreak(c)) {
        piece += LINE_BREAK;
      } else {
        var groups = GROUPS[c];
        if (groups !== undefined) piece += groups;
      }
      if (piece.length >= 65536) {
        pieces.push(piece);
        piece = '';
      }
    }
    pieces.push(piece);
    return pieces.join('');
  }

  function hasCode(c) {
    return isLineBreak(c) || GROUPS[c] !== undefined;
  }

  // The text without its characters that have no code, and how many there were (a pair of
  // surrogates is one character).
  function removeUnmapped(text) {
    var n = text.length;
    var i = 0;
    while (i < n && hasCode(text.charCodeAt(i))) i++;
    if (i === n) return { text: text, removed: 0 };
    var kept = [text.slice(0, i)];
    var removed = 0;
    var start = -1;
    for (; i < n; i++) {
      var c = text.charCodeAt(i);
      if (hasCode(c)) {
        if (start < 0) start = i;
        continue;
      }
      if (start >= 0) {
        kept.push(text.slice(start, i));
        start = -1;
      }
      removed++;
      if (c >= 0xD800 && c <= 0xDBFF) {
        var next = text.charCodeAt(i + 1);
        if (next >= 0xDC00 && next <= 0xDFFF) i++;
      }
    }
    if (start >= 0) kept.push(text.slice(start));
    return { text: kept.join(''), removed: removed };
  }

  // ISIRI 9147, by physical key: [without Shift, with Shift].
  var PERSIAN_KEYS = {
    Backquote: ['\u200D', '\u00F7'],
    Digit1: ['\u06F1', '!'], Digit2: ['\u06F2', '\u066C'], Digit3: ['\u06F3', '\u066B'],
    Digit4: ['\u06F4', '\uFDFC'], Digit5: ['\u06F5', '\u066A'], Digit6: ['\u06F6', '\u00D7'],
    Digit7: ['\u06F7', '\u060C'], Digit8: ['\u06F8', '*'], Digit9: ['\u06F9', ')'],
    Digit0: ['\u06F0', '('], Minus: ['-', '\u0640'], Equal: ['=', '+'],
    KeyQ: ['\u0636', '\u0652'], KeyW: ['\u0635', '\u064C'], KeyE: ['\u062B', '\u064D'],
    KeyR: ['\u0642', '\u064B'], KeyT: ['\u0641', '\u064F'], KeyY: ['\u063A', '\u0650'],
    KeyU: ['\u0639', '\u064E'], KeyI: ['\u0647', '\u0651'], KeyO: ['\u062E', ']'],
    KeyP: ['\u062D', '['], BracketLeft: ['\u062C', '}'], BracketRight: ['\u0686', '{'],
    KeyA: ['\u0634', '\u0624'], KeyS: ['\u0633', '\u0626'], KeyD: ['\u06CC', '\u064A'],
    KeyF: ['\u0628', '\u0625'], KeyG: ['\u0644', '\u0623'], KeyH: ['\u0627', '\u0622'],
    KeyJ: ['\u062A', '\u0629'], KeyK: ['\u0646', '\u00BB'], KeyL: ['\u0645', '\u00AB'],
    Semicolon: ['\u06A9', ':'], Quote: ['\u06AF', '\u061B'],
    KeyZ: ['\u0638', '\u0643'], KeyX: ['\u0637', '\u0653'], KeyC: ['\u0632', '\u0698'],
    KeyV: ['\u0631', '\u0670'], KeyB: ['\u0630', '\u200C'], KeyN: ['\u062F', '\u0654'],
    KeyM: ['\u067E', '\u0621'], Comma: ['\u0648', '>'], Period: ['.', '<'],
    Slash: ['/', '\u061F'], Backslash: ['\\', '|'], Space: [' ', '\u200C']
  };
  var TOGGLE_KEY = 'F2';
  var STORAGE_KEY = 'kvdPersianKeyboard';

  var page = {
    streamOf: streamOf,
    removeUnmapped: removeUnmapped,
    groupsOf: function (c) {
      return isLineBreak(c) ? LINE_BREAK : GROUPS[c] === undefined ? null : GROUPS[c];
    },
    persianKeyboard: true,
    removedTotal: 0,
    lastRemoved: 0
  };
  window.kvdPage = page;

  try {
    if (window.localStorage.getItem(STORAGE_KEY) === 'off') page.persianKeyboard = false;
  } catch (e) {
    // no storage for local pages: the keyboard starts on every time
  }

  function start() {
    var persian = document.getElementById('txtPersian');
    var message = document.getElementById('txtMessage');
    var keyboard = document.getElementById('kvdKeyboard');
    var notice = document.getElementById('kvdNotice');
    var noticeTimer = 0;

    function showKeyboardState() {
      keyboard.textContent = 'Persian keyboard: ' + (page.persianKeyboard ? 'on' : 'off') +
          ' (' + TOGGLE_KEY + ' switches it ' + (page.persianKeyboard ? 'off' : 'on') + ')';
    }

    function tellRemoved(count) {
      if (count <= 0) return;
      page.lastRemoved = count;
      page.removedTotal += count;
      notice.textContent = (count === 1 ? '1 character was' : count + ' characters were') +
          ' removed: the editor has no code for ' + (count === 1 ? 'it' : 'them') + '.';
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(function () { notice.textContent = ''; }, 8000);
    }

    // Inserts at the caret through the editing commands, so that Undo takes it back.
    function insert(text) {
      var clean = removeUnmapped(text);
      tellRemoved(clean.removed);
      if (clean.text.length > 0) document.execCommand('insertText', false, clean.text);
    }

    // Takes out characters without a code that reached the text some other way (an input
    // method, a drop), keeping the caret where it was.
    function cleanWholeText() {
      var clean = removeUnmapped(persian.value);
      if (clean.removed === 0) return;
      var caret = persian.selectionEnd - (persian.value.length - clean.text.length);
      persian.value = clean.text;
      caret = Math.max(0, Math.min(caret, clean.text.length));
      persian.setSelectionRange(caret, caret);
      tellRemoved(clean.removed);
    }

    // The change handler the program fires before it reads txtMessage.
    persian.onchange = function () {
      message.value = streamOf(persian.value);
    };

    persian.addEventListener('keydown', function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing ||
          event.keyCode === 229) {
        return;
      }
      if (event.code === TOGGLE_KEY && !event.shiftKey) {
        event.preventDefault();
        page.persianKeyboard = !page.persianKeyboard;
        try {
          window.localStorage.setItem(STORAGE_KEY, page.persianKeyboard ? 'on' : 'off');
        } catch (e) {
          // the state lasts as long as the page then
        }
        showKeyboardState();
        return;
      }
      if (event.code === 'Tab' || event.key === 'Tab') {
        if (event.shiftKey) return;
        event.preventDefault();
        insert('\t');
        return;
      }
      if (!page.persianKeyboard) return;
      var layer = PERSIAN_KEYS[event.code];
      if (!layer) return;
      // A key that already gives a character beyond ASCII comes from a layout of the
      // system's own (a Persian one): it passes untouched.
      if (event.key.length !== 1 || event.key.charCodeAt(0) > 0x7F) return;
      event.preventDefault();
      insert(event.shiftKey ? layer[1] : layer[0]);
    });

    persian.addEventListener('beforeinput', function (event) {
      if (event.inputType !== 'insertText' || typeof event.data !== 'string') return;
      var clean = removeUnmapped(event.data);
      if (clean.removed === 0) return;
      event.preventDefault();
      insert(event.data);
    });

    persian.addEventListener('paste', function (event) {
      var text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      if (removeUnmapped(text).removed === 0) return;
      event.preventDefault();
      insert(text);
    });

    // Typing, the keyboard above and pasting are filtered before they reach the text; other
    // insertions (dropped text, an input method's result) are cleaned afterwards.
    var FILTERED_BEFORE = {
      insertText: true, insertFromPaste: true, insertLineBreak: true, insertParagraph: true
    };
    persian.addEventListener('input', function (event) {
      var type = event.inputType || '';
      if (type.indexOf('insert') === 0 && !FILTERED_BEFORE[type]) cleanWholeText();
    });
    persian.addEventListener('compositionend', cleanWholeText);

    // Files dropped on the page are the program's to open; the page never navigates to them.
    function refuseFiles(event) {
      var types = event.dataTransfer ? event.dataTransfer.types : [];
      for (var i = 0; i < types.length; i++) {
        if (types[i] === 'Files') {
          event.preventDefault();
          return;
        }
      }
    }
    document.addEventListener('dragover', refuseFiles);
    document.addEventListener('drop', refuseFiles);
    document.addEventListener('click', function (event) {
      if (event.target.closest && event.target.closest('a')) event.preventDefault();
    });

    var size = (document.body.getAttribute('data-font-size') || '').replace(/\s+/g, '');
    if (/^\d+(\.\d+)?$/.test(size)) size += 'px';
    if (/^\d+(\.\d+)?(px|pt|em|rem|%)$/.test(size)) persian.style.fontSize = size;

    // The first content: the text between the templates, line ends and character references
    // already resolved by the parser.
    var first = document.getElementById('kvdFirstContent');
    var clean = removeUnmapped(first ? first.textContent : '');
    if (first) first.parentNode.removeChild(first);
    persian.value = clean.text;
    message.value = '';
    persian.setSelectionRange(0, 0);
    showKeyboardState();
    tellRemoved(clean.removed);
    persian.focus();
    document.documentElement.setAttribute('data-ready', 'yes');
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }
})();
