// The standard Persian keyboard (ISIRI 9147) for users whose system has no Persian layout: the
// physical keys type the layout's characters, F2 switches it on and off, and Shift+Space types
// the zero-width non-joiner. The layout itself is data (keyboard_layout.js).
'use strict';

(function () {
  // The page's own texts in the program's language, for this module and the page's glue (the
  // first of the page's modules to show a text holds the lookup). The program around the page
  // sets window.KVD_PAGE_TEXTS, a table from each English text to its translation, before the
  // page's scripts run; a text it does not give stays English. The table's entries are the
  // messages of the context "EditorPage" of translations/kelvane_<language>.ts (source to
  // translation); the web editor's build makes the same table from that file and sets it for
  // the browser's first language before the scripts load.
  // With the table comes window.KVD_PAGE_DIRECTION, 'rtl' for an interface laid out right to
  // left.
  //
  // The text for english with %1, %2, ... filled in from the further arguments.
  function pageText(english) {
    var table = window.KVD_PAGE_TEXTS;
    var shown = table && typeof table[english] === 'string' ? table[english] : english;
    var values = arguments;
    return shown.replace(/%([1-9])/g, function (placeholder, n) {
      return n < values.length ? String(values[n]) : placeholder;
    });
  }

  window.KVD_PAGE_TEXT = pageText;

  var KEYS = window.KVD_KEYBOARD_LAYOUT.keys;
  var TOGGLE_KEY = 'F2';
  var STORAGE_KEY = 'kvdPersianKeyboard';

  // Whether a key's character comes from a Persian (or Arabic) layout of the system's own:
  // such keys pass untouched. Every other character, ASCII or the letters of a Latin, Cyrillic
  // or other layout, only names the physical key.
  function fromPersianLayout(key) {
    var c = key.charCodeAt(0);
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x200C && c <= 0x200F) ||
        c === 0x00AB || c === 0x00BB || c === 0x00D7 || c === 0x00F7;
  }

  function storedOn() {
    try {
      return window.localStorage.getItem(STORAGE_KEY) !== 'off';
    } catch (e) {
      return true; // no storage for local pages: the keyboard starts on every time
    }
  }

  // A keyboard, on unless the user switched it off last time; showState(keyboard) is called
  // when F2 switches it.
  function create(showState) {
    var keyboard = { on: storedOn() };

    // For a key without Ctrl or Alt: the text it types ('' for nothing), or null where the
    // browser's own key goes on (the keyboard is off, or the key is not the layout's).
    keyboard.typedBy = function (event) {
      if (event.code === TOGGLE_KEY && !event.shiftKey) {
        event.preventDefault();
        keyboard.on = !keyboard.on;
        try {
          window.localStorage.setItem(STORAGE_KEY, keyboard.on ? 'on' : 'off');
        } catch (e) {
          // the state lasts as long as the page then
        }
        showState(keyboard);
        return null;
      }
      if (!keyboard.on) return null;
      var layer = KEYS[event.code];
      if (!layer) return null;
      if (event.key.length !== 1 || fromPersianLayout(event.key)) return null;
      return event.shiftKey ? layer[1] : layer[0];
    };

    keyboard.stateText = function () {
      return keyboard.on ? pageText('Persian keyboard: on (%1 switches it off)', TOGGLE_KEY)
                         : pageText('Persian keyboard: off (%1 switches it on)', TOGGLE_KEY);
    };
    return keyboard;
  }

  window.KVD_PERSIAN_KEYBOARD = { create: create, fromPersianLayout: fromPersianLayout };
})();
