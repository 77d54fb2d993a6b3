// The page's own texts in the program's language. The program around the page sets
// window.KVD_PAGE_TEXTS, a table from each English text to its translation, before the page's
// scripts run; a text it does not give stays English. The table's entries are the messages of
// the context "EditorPage" of translations/kelvane_<language>.ts (source to translation), so a
// page without the desktop program can build the same table from that file and set it for
// the browser's language (navigator.language) before loading this script.
'use strict';

(function () {
  // The text for english with %1, %2, ... filled in from the further arguments.
  function text(english) {
    var table = window.KVD_PAGE_TEXTS;
    var shown = table && typeof table[english] === 'string' ? table[english] : english;
    var values = arguments;
    return shown.replace(/%([1-9])/g, function (placeholder, n) {
      return n < values.length ? String(values[n]) : placeholder;
    });
  }

  window.KVD_PAGE_TEXT = text;
})();
