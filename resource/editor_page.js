// The desktop editor page's own script: its glue to the program around it. The editing itself
// is the page modules' (text_mapping.js, persian_keyboard.js, text_blocks.js); this script gives
// them the page's elements, takes the first content, tells removed characters and the
// keyboard's state in the status line, and keeps the contract with the program: window.kvdPage,
// the value of txtPersian, and txtMessage, which the change handler of txtPersian fills with
// the code stream of the text.
'use strict';

(function () {
  var mapping = window.KVD_TEXT_MAPPING;
  var text = window.KVD_PAGE_TEXT;

  var persian = document.getElementById('txtPersian');
  var message = document.getElementById('txtMessage');
  var keyboardState = document.getElementById('kvdKeyboard');
  var notice = document.getElementById('kvdNotice');

  var page = {
    streamOf: mapping.streamOf,
    streamBytes: mapping.streamBytes,
    cleanText: mapping.cleanText,
    groupsOf: mapping.groupsOf,
    removedTotal: 0,
    lastRemoved: 0,
    changes: 0, // changes of what the page shows (text, selection set by the program)
    paintedChanges: 0 // of those, the ones painted
  };
  window.kvdPage = page;

  // ---- What the page tells ----

  var noticeTimer = 0;
  function tell(text) {
    notice.textContent = text;
    notice.title = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.textContent = notice.title = ''; }, 8000);
  }

  function tellRemoved(clean) {
    if (clean.removed <= 0) return;
    page.lastRemoved = clean.removed;
    page.removedTotal += clean.removed;
    var name = mapping.characterName(clean.first);
    tell(clean.removed === 1 ? text('1 character removed: %1', name)
                             : text('%1 characters removed: %2', clean.removed, name));
  }

  function showKeyboardState(keyboard) {
    keyboardState.textContent = keyboard.stateText();
  }

  var paintPending = false;
  function changed() {
    page.changes++;
    if (!paintPending) awaitPaint();
  }
  function awaitPaint() {
    paintPending = true;
    requestAnimationFrame(function () {
      var shown = page.changes;
      // Runs once the frame that shows them has gone out.
      setTimeout(function () {
        page.paintedChanges = shown;
        if (shown !== page.changes) awaitPaint();
        else paintPending = false;
      }, 0);
    });
  }

  var keyboard = window.KVD_PERSIAN_KEYBOARD.create(showKeyboardState);
  var editor = window.KVD_TEXT_BLOCKS.create(persian, {
    changed: changed,
    removed: tellRemoved,
    typedBy: keyboard.typedBy
  });

  // ---- The contract with the program ----

  Object.defineProperty(page, 'persianKeyboard', {
    get: function () { return keyboard.on; },
    set: function (on) {
      keyboard.on = !!on;
      showKeyboardState(keyboard);
    },
    enumerable: true
  });
  Object.defineProperty(page, 'runPause', {
    get: function () { return editor.runPause; },
    set: function (ms) { editor.runPause = ms; },
    enumerable: true
  });
  page.text = editor.text;
  page.setText = editor.setText;
  page.selection = editor.selection;
  page.select = editor.select;
  page.undoDepth = editor.undoDepth;
  page.command = editor.command;
  page.focus = editor.focus;
  // For the program: a notice where removed characters are told, and text put in place of the
  // selection as one paste.
  page.tell = tell;
  page.insertText = function (text) {
    page.command('paste', text);
  };

  // The editing element answers to value as a text box does.
  Object.defineProperty(persian, 'value', {
    get: editor.text,
    set: function (text) { page.setText(String(text)); }
  });

  // txtMessage answers the stream of the last change handler as its value, decoded from the
  // bytes kept with it when it is first read: the program reads those bytes instead. A value
  // set from outside is answered as it was set, and the kept bytes go, as they no longer match.
  var latin1 = new TextDecoder('latin1');
  var streamValue = '';
  var valueToDecode = false;
  Object.defineProperty(message, 'value', {
    get: function () {
      if (valueToDecode) {
        var kept = page.stream;
        streamValue = latin1.decode(kept.bytes || mapping.unpacked(kept.packed));
        valueToDecode = false;
      }
      return streamValue;
    },
    set: function (text) {
      valueToDecode = false;
      streamValue = String(text);
      page.stream = null;
    }
  });

  // The stream kept with txtMessage's value, packed where every block packs, else as its
  // bytes: joined from the blocks' streams when it is read, and let go once the script that
  // read it has run (its reader keeps it as long as it needs it). So the page holds the
  // stream once, in its blocks, rather than once more for as long as the value stands.
  function keptStream(stream) {
    var joined = null;
    function join() {
      if (!joined) {
        joined = stream.join();
        setTimeout(function () { joined = null; }, 0);
      }
      return joined;
    }
    return {
      get packed() { return stream.packs ? join() : null; },
      get bytes() { return stream.packs ? null : join(); }
    };
  }

  // The change handler the program fires before it reads txtMessage: the stream of the whole
  // text.
  persian.onchange = function () {
    page.stream = keptStream(editor.stream());
    valueToDecode = true;
  };

  // ---- Start ----

  // The parser hands a long first content over in text nodes of 64 K characters each; joining
  // their data takes a third of the time textContent takes for the same text.
  function textOf(el) {
    var parts = [];
    for (var node = el.firstChild; node; node = node.nextSibling) {
      if (node.nodeType === Node.TEXT_NODE) parts.push(node.data);
      else if (node.nodeType === Node.ELEMENT_NODE) parts.push(node.textContent);
    }
    return parts.join('');
  }

  function start() {
    var size = (document.body.getAttribute('data-font-size') || '').replace(/\s+/g, '');
    if (/^\d+(\.\d+)?$/.test(size)) size += 'px';
    if (/^\d+(\.\d+)?(px|pt|em|rem|%)$/.test(size)) persian.style.fontSize = size;

    // The first content: the text between the templates, line ends and character references
    // already resolved by the parser.
    var first = document.getElementById('kvdFirstContent');
    var clean = editor.setFirstText(first ? textOf(first) : '');
    if (first) first.parentNode.removeChild(first);
    message.value = '';
    // The status line reads in the interface's direction, which the program gives.
    if (window.KVD_PAGE_DIRECTION === 'rtl') keyboardState.parentNode.style.direction = 'rtl';
    showKeyboardState(keyboard);
    tellRemoved(clean);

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

    editor.start();
    document.documentElement.setAttribute('data-ready', 'yes');
  }

  start();
})();
