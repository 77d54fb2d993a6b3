// The web editor around the editor page: its menus, toolbar and windows, files through the
// browser, and every conversion through the WebAssembly module, which holds the same C++ as
// the desktop editor and kvd-convert. Bytes come from the module, never from a text box's
// value, which would turn CR LF into LF.
'use strict';

(function () {
  var TITLE = 'Kelvane Persian VGF Editor';
  var OPTIONS_KEY = 'kvdWebOptions';
  var GLYPH_ITEM = 0; // "Persian VGF Convert"; the other item is "UTF8 (Numbers)"
  var byId = document.getElementById.bind(document);
  var persian = byId('txtPersian');
  var message = byId('txtMessage');
  var utf8 = new TextDecoder('utf-8');
  var module = null;

  // ---- The module ----

  // Copies bytes in, calls kvd_<name>(pointer, length, ...rest) and copies its result out.
  function call(name, bytes, rest) {
    var at = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, at);
    var length = module['_kvd_' + name].apply(null, [at, bytes.length].concat(rest || []));
    module._free(at);
    if (length < 0) return null;
    var result = module._kvd_result();
    return module.HEAPU8.slice(result, result + length);
  }

  function cString(text) {
    var bytes = new TextEncoder().encode(text);
    var at = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    return at;
  }

  function textOfCall(name) {
    var length = module['_kvd_' + name]();
    var result = module._kvd_result();
    return utf8.decode(module.HEAPU8.slice(result, result + length));
  }

  function convert(bytes, from, to) {
    if (!(bytes instanceof Uint8Array)) throw new TypeError('convert takes a Uint8Array');
    var names = [cString(String(from)), cString(String(to))];
    var out = call('convert', bytes, names);
    names.forEach(function (at) { module._free(at); });
    if (out === null) throw new RangeError('unknown format: ' + from + ' or ' + to);
    return {
      bytes: out,
      leftOut: module._kvd_left_out(),
      message: module.UTF8ToString(module._kvd_message())
    };
  }

  // ---- The page's text ----

  // The code stream of the text, as the desktop reads it: the change handler first, then the
  // bytes the page keeps with txtMessage's value.
  function codeStream() {
    persian.onchange();
    var kept = window.kvdPage && window.kvdPage.stream;
    if (kept && kept.packed) return call('unpacked_stream', kept.packed);
    if (kept && kept.bytes) return kept.bytes;
    return new TextEncoder().encode(message.value);
  }

  // Shows HTML text as the desktop's page build does: the HTML parser resolves its references
  // and line ends, and the page takes the text.
  function pageTextOf(html) {
    var parsed = new DOMParser().parseFromString('<!DOCTYPE html><body>' + utf8.decode(html),
                                                 'text/html');
    return parsed.body.textContent;
  }
  // Text from the module, which the page takes as it is.
  function showText(bytes) {
    window.kvdPage.setText(utf8.decode(bytes));
  }
  // Text read back by the module's reader of that name, with the notice of what it left out.
  function readBack(reader, bytes) {
    var text = utf8.decode(call(reader, bytes));
    return { text: text, notice: module.UTF8ToString(module._kvd_message()) };
  }
  function glyphText(bytes) {
    return readBack('glyph_text', bytes);
  }
  function tellUnreadable(read) {
    if (read.notice) window.kvdPage.tell(read.notice);
  }

  // ---- Status and caption ----

  var documentName = '';
  var fileHandle = null;
  function status(text) {
    byId('sbStatusBarText').textContent = text;
  }
  function showCaption() {
    document.title = TITLE + ' - File: ' + (documentName || 'Untitled');
  }
  function failed(what, error) {
    status('Ready');
    if (error && error.name === 'AbortError') return; // a picker the user cancelled
    window.alert(TITLE + '\n\n' + what + (error ? '\n' + (error.message || error) : ''));
  }

  // ---- Files ----

  var pickerTypes = {
    document: [{ description: 'Kelvane Document', accept: { 'application/octet-stream': ['.kvd'] } }],
    html: [{ description: 'HTML page', accept: { 'text/html': ['.html', '.htm'] } }]
  };

  function readFile(file) {
    return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // Asks for a file to read: the browser's picker where it has one, else the file input.
  function chooseFile(input, onFile, types) {
    if (window.showOpenFilePicker && types) {
      window.showOpenFilePicker({ types: types }).then(function (handles) {
        return handles[0].getFile().then(function (file) { onFile(file, handles[0]); });
      }).catch(function (error) { failed('The file could not be opened.', error); });
      return;
    }
    input.value = '';
    input.onchange = function () {
      if (input.files.length) onFile(input.files[0], null);
    };
    input.click();
  }

  // Offers bytes as a download named name.
  function download(name, bytes, type) {
    var url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function writeHandle(handle, bytes) {
    return handle.createWritable().then(function (writable) {
      return writable.write(bytes).then(function () { return writable.close(); });
    });
  }

  // Writes bytes under a name the user picks: the save picker where the browser has one, else
  // a download under the suggested name. Gives the handle written, or null for a download.
  function saveAs(suggested, bytes, types) {
    if (window.showSaveFilePicker) {
      return window.showSaveFilePicker({ suggestedName: suggested, types: types })
        .then(function (handle) { return writeHandle(handle, bytes).then(function () { return handle; }); });
    }
    download(suggested, bytes);
    return Promise.resolve(null);
  }

  function openDocument(file, handle) {
    status('Opening, Please wait ...');
    return readFile(file).then(function (bytes) {
      showText(call('document_text', bytes));
      var unkept = module.UTF8ToString(module._kvd_message());
      if (unkept) window.kvdPage.tell(unkept);
      documentName = file.name;
      fileHandle = handle;
      showCaption();
      status('Ready');
    }).catch(function (error) { failed('The document could not be opened.', error); });
  }

  function documentBytes() {
    return convert(codeStream(), 'stream', 'kvd').bytes;
  }

  function baseName() {
    return (documentName || 'Untitled.kvd').replace(/\.[^.]*$/, '');
  }

  // An import, like New, leaves the document untitled.
  function forgetDocument() {
    documentName = '';
    fileHandle = null;
    showCaption();
  }

  var commands = {
    New: function () {
      window.kvdPage.setText('');
      forgetDocument();
    },
    Open: function () {
      if (window.showOpenFilePicker) {
        chooseFile(null, openDocument, pickerTypes.document);
      } else {
        byId('fileOpen').value = '';
        byId('fileOpen').click();
      }
    },
    Save: function () {
      var bytes = documentBytes();
      if (fileHandle) {
        writeHandle(fileHandle, bytes).catch(function (error) {
          failed('The document could not be saved.', error);
        });
      } else if (documentName) {
        download(documentName, bytes);
      } else {
        commands.SaveAs();
      }
    },
    SaveAs: function () {
      saveAs(documentName || 'Untitled.kvd', documentBytes(), pickerTypes.document)
        .then(function (handle) {
          if (!handle) {
            documentName = documentName || 'Untitled.kvd';
          } else {
            fileHandle = handle;
            documentName = handle.name;
          }
          showCaption();
        }).catch(function (error) { failed('The document could not be saved.', error); });
    },
    SaveAsFileHTML: function () {
      // The mode the convert list gives: characters for glyph text, else references.
      var to = byId('cmbConvert').selectedIndex === GLYPH_ITEM ? 'html' : 'html-number';
      saveAs(baseName() + '.html', convert(codeStream(), 'stream', to).bytes, pickerTypes.html)
        .catch(function (error) { failed('The page could not be saved.', error); });
    },
    ImportUTF8Char: function () { importText(); },
    ImportUTF8Number: function () { importText(); },
    ImportVGF: function () {
      chooseFile(byId('fileImport'), function (file) {
        readFile(file).then(function (bytes) {
          var read = glyphText(bytes);
          window.kvdPage.setText(read.text);
          forgetDocument();
          tellUnreadable(read);
        })
          .catch(function (error) { failed('The file could not be imported.', error); });
      }, null);
    },
    ExportUTF8Char: function () { exportText('utf8'); },
    ExportUTF8Number: function () { exportText('utf8-number'); },
    ExportUTF8Shaped: function () { exportText('forms'); },
    Undo: function () { window.kvdPage.command('undo'); },
    Redo: function () { window.kvdPage.command('redo'); },
    Cut: function () { clip(window.kvdPage.command('cut')); },
    Copy: function () { clip(window.kvdPage.command('copy')); },
    CopyShaped: function () {
      // The selection, or without one the whole text, as the desktop copies it.
      var selected = window.kvdPage.command('copy');
      clip(utf8.decode(selected ? call('shaped_text', new TextEncoder().encode(selected), [0])
                                : call('shaped_text', codeStream(), [1])));
    },
    Paste: function () {
      readClipboard().then(function (text) { window.kvdPage.command('paste', text); });
    },
    PasteVGF: function () {
      // Glyph text on the clipboard as the Windows-1252 characters of its bytes.
      pasteRead(function (text) { return glyphText(windows1252Bytes(text)); });
    },
    PasteShaped: function () {
      pasteRead(function (text) { return readBack('shaped_paste_text', new TextEncoder().encode(text)); });
    },
    Delete: function () { window.kvdPage.command('delete'); },
    SelectAll: function () { window.kvdPage.command('selectAll'); },
    StatusBar: function () {
      options.statusBar = !options.statusBar;
      applyOptions();
      keepOptions();
    },
    Options: function () { showOptions(); },
    Help: function () { showWindow('frmHelp'); },
    Keyboard: function () { showWindow('frmKeyboard'); },
    About: function () { showWindow('frmAbout'); }
  };

  function importText() {
    chooseFile(byId('fileImport'), function (file) {
      readFile(file).then(function (bytes) {
        window.kvdPage.setText(pageTextOf(call('import_text', bytes)));
        forgetDocument();
      })
        .catch(function (error) { failed('The file could not be imported.', error); });
    }, null);
  }

  function exportText(to) {
    download(baseName() + '.txt', convert(codeStream(), 'stream', to).bytes, 'text/plain');
  }

  // ---- Clipboard ----

  var clipText = '';
  function clip(text) {
    if (!text) return;
    clipText = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () { copyByCommand(text); });
    } else {
      copyByCommand(text);
    }
  }
  function copyByCommand(text) {
    var onCopy = function (event) {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    };
    document.addEventListener('copy', onCopy, true);
    try { document.execCommand('copy'); } finally { document.removeEventListener('copy', onCopy, true); }
  }
  // Pastes the clipboard's text as the reader reads it, and tells what it left out.
  function pasteRead(reader) {
    readClipboard().then(function (text) {
      var read = reader(text);
      window.kvdPage.command('paste', read.text);
      tellUnreadable(read);
    });
  }
  function readClipboard() {
    if (navigator.clipboard && navigator.clipboard.readText) {
      return navigator.clipboard.readText().catch(function () { return clipText; });
    }
    return Promise.resolve(clipText);
  }
  // The bytes of text written in Windows-1252, by the module's own table: each byte's
  // character is looked up once.
  var byteOfCharacter = null;
  function windows1252Bytes(text) {
    if (!byteOfCharacter) {
      byteOfCharacter = new Map();
      var all = new Uint8Array(256);
      for (var b = 0; b < 256; b++) all[b] = b;
      var shown = utf8.decode(call('display_text', all));
      for (var i = 0; i < 256; i++) byteOfCharacter.set(shown.charCodeAt(i), i);
    }
    var out = new Uint8Array(text.length);
    var n = 0;
    for (var j = 0; j < text.length; j++) {
      var byte = byteOfCharacter.get(text.charCodeAt(j));
      if (byte !== undefined) out[n++] = byte;
    }
    return out.subarray(0, n);
  }

  // ---- Convert ----

  var converted = null; // bytes of the Convert result
  var convertedStream = null;

  function runConvert() {
    status('Converting, Please wait ...');
    var stream = codeStream();
    var glyphText = byId('cmbConvert').selectedIndex === GLYPH_ITEM;
    converted = call('convert_command', stream, [glyphText ? 1 : 0]);
    convertedStream = glyphText ? stream : null;
    status('Ready');
    showConverted();
    showWindow('frmConvert');
  }

  function showConverted() {
    var preview = byId('chkPreview').checked && convertedStream !== null;
    var box = byId('txtConvert');
    var shown = utf8.decode(call(preview ? 'preview_text' : 'display_text', converted));
    box.textContent = shown.replace(/\r\n/g, '\n');
    box.style.fontFamily = preview ? '"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans", Tahoma, Arial, sans-serif'
                                   : (options.convertFont ? '"' + options.convertFont.replace(/"/g, '') + '", ' : '') + 'monospace';
    box.style.fontSize = (options.convertSize || '12') + 'pt';
    byId('lblLeftOut').textContent =
        convertedStream !== null ? utf8.decode(call('glyphless_text', convertedStream)) : '';
  }

  // ---- Windows ----

  function showWindow(id) {
    closeMenus();
    document.querySelectorAll('.kvdWindow').forEach(function (w) { w.hidden = w.id !== id; });
    var first = byId(id).querySelector('button, select, input');
    if (first) first.focus();
  }
  function closeWindow(id) {
    byId(id).hidden = true;
    window.kvdPage.focus();
  }

  // ---- Options, kept in the browser ----

  var families = [];
  var sizes = [];
  var options = {};

  function loadOptions() {
    var kept = {};
    try { kept = JSON.parse(window.localStorage.getItem(OPTIONS_KEY) || '{}') || {}; } catch (e) { kept = {}; }
    function index(value, count, fallback) {
      return Number.isInteger(value) && value >= 0 && value < count ? value : fallback;
    }
    function colour(value, fallback) {
      return typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value) ? value : fallback;
    }
    options = {
      fontName: index(kept.fontName, families.length, 0),
      fontSize: index(kept.fontSize, sizes.length, 2),
      textColor: colour(kept.textColor, '#000000'),
      backgroundColor: colour(kept.backgroundColor, '#ffffff'),
      statusBar: kept.statusBar !== false,
      convertFont: typeof kept.convertFont === 'string' ? kept.convertFont : '',
      convertSize: typeof kept.convertSize === 'string' ? kept.convertSize : '',
      convertPreview: kept.convertPreview === true
    };
  }
  function keepOptions() {
    try { window.localStorage.setItem(OPTIONS_KEY, JSON.stringify(options)); } catch (e) {
      // a browser that keeps nothing for local pages: the options last until the page closes
    }
  }
  function applyOptions() {
    persian.style.fontFamily = families[options.fontName] + ', "Noto Sans Arabic", "DejaVu Sans", sans-serif';
    persian.style.fontSize = sizes[options.fontSize].replace(/\s+/g, '');
    persian.style.color = options.textColor;
    persian.style.backgroundColor = options.backgroundColor;
    document.body.style.backgroundColor = options.backgroundColor;
    document.body.classList.toggle('kvdNoStatusBar', !options.statusBar);
    byId('mnuViewStatusBar').setAttribute('aria-checked', options.statusBar ? 'true' : 'false');
  }
  function fillSelect(select, entries) {
    select.textContent = '';
    entries.forEach(function (entry) {
      var option = document.createElement('option');
      option.textContent = entry;
      select.appendChild(option);
    });
  }
  function showOptions() {
    byId('cmbOptionsFontName').selectedIndex = options.fontName;
    byId('cmbOptionsFontSize').selectedIndex = options.fontSize;
    byId('txtOptionsTextColor').value = options.textColor;
    byId('txtOptionsBackgroundColor').value = options.backgroundColor;
    showWindow('frmOptions');
  }

  // ---- Menus and keys ----

  function closeMenus() {
    document.querySelectorAll('.kvdMenu.kvdOpen').forEach(function (m) { m.classList.remove('kvdOpen'); });
  }

  function wire() {
    Object.keys(commands).forEach(function (name) {
      ['mnuFile', 'mnuEdit', 'mnuView', 'mnuHelp', 'tbToolBar'].forEach(function (prefix) {
        var item = byId(prefix + name);
        if (item) {
          item.addEventListener('mousedown', function (event) { event.preventDefault(); });
          item.addEventListener('click', function () {
            closeMenus();
            commands[name]();
          });
        }
      });
    });
    document.querySelectorAll('.kvdMenu > button').forEach(function (button) {
      button.addEventListener('mousedown', function (event) { event.preventDefault(); });
      button.addEventListener('click', function () {
        var menu = button.parentNode;
        var open = menu.classList.contains('kvdOpen');
        closeMenus();
        if (!open) menu.classList.add('kvdOpen');
      });
    });
    document.addEventListener('mousedown', function (event) {
      if (!event.target.closest('.kvdMenu')) closeMenus();
    });
    byId('fileOpen').addEventListener('change', function () {
      var input = byId('fileOpen');
      if (input.files.length) openDocument(input.files[0], null);
    });
    byId('cmdConvert').addEventListener('click', runConvert);
    byId('cmdExit').addEventListener('click', function () { closeWindow('frmConvert'); });
    byId('cmdSelectAll').addEventListener('click', function () {
      // The text form of the desktop: each glyph byte as its Windows-1252 character.
      if (converted) clip(utf8.decode(call('display_text', converted)));
      var range = document.createRange();
      range.selectNodeContents(byId('txtConvert'));
      var selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
    });
    byId('chkPreview').addEventListener('change', function () {
      options.convertPreview = byId('chkPreview').checked;
      keepOptions();
      if (converted) showConverted();
    });
    // The Convert window's font, kept as its desktop twin keeps it.
    [['cmbFontName', 'convertFont'], ['cmbFontSize', 'convertSize']].forEach(function (pair) {
      byId(pair[0]).addEventListener('change', function () {
        options[pair[1]] = byId(pair[0]).value;
        keepOptions();
        if (converted) showConverted();
      });
    });
    byId('cmdOptionsOk').addEventListener('click', function () {
      options.fontName = byId('cmbOptionsFontName').selectedIndex;
      options.fontSize = byId('cmbOptionsFontSize').selectedIndex;
      options.textColor = byId('txtOptionsTextColor').value;
      options.backgroundColor = byId('txtOptionsBackgroundColor').value;
      applyOptions();
      keepOptions();
      closeWindow('frmOptions');
    });
    byId('cmdOptionsCancel').addEventListener('click', function () { closeWindow('frmOptions'); });
    document.querySelectorAll('.kvdClose').forEach(function (button) {
      button.addEventListener('click', function () { closeWindow(button.closest('.kvdWindow').id); });
    });
    // The desktop's shortcuts the browser lets a page take; the editing keys stay the page's.
    var shortcuts = { 'Ctrl+N': 'New', 'Ctrl+O': 'Open', 'Ctrl+S': 'Save', 'Ctrl+Shift+C': 'CopyShaped',
                      'Ctrl+Shift+V': 'PasteVGF', F1: 'Help' };
    document.addEventListener('keydown', function (event) {
      var key = (event.ctrlKey || event.metaKey ? 'Ctrl+' : '') + (event.shiftKey ? 'Shift+' : '') +
          (event.key.length === 1 ? event.key.toUpperCase() : event.key);
      var name = shortcuts[key];
      if (event.key === 'Escape') {
        document.querySelectorAll('.kvdWindow:not([hidden])').forEach(function (w) { closeWindow(w.id); });
        closeMenus();
      } else if (name) {
        event.preventDefault();
        event.stopPropagation();
        commands[name]();
      }
    }, true);
    if (!byId('imgKeyboard').firstElementChild) byId('mnuHelpKeyboard').remove();
    // The editing area starts below the bars, however they wrap on a narrow screen.
    function placeEditor() {
      document.body.style.setProperty('--kvd-bars', byId('kvdBars').offsetHeight + 'px');
    }
    new ResizeObserver(placeEditor).observe(byId('kvdBars'));
    placeEditor();
  }

  function lines(text) {
    return text.split('\n').filter(function (line) { return line.length > 0; });
  }

  var ready = window.KelvaneWebModule().then(function (loaded) {
    module = loaded;
    families = lines(textOfCall('font_families'));
    sizes = lines(textOfCall('font_sizes'));
    fillSelect(byId('cmbOptionsFontName'), families);
    fillSelect(byId('cmbOptionsFontSize'), sizes);
    var convertSizes = [];
    for (var size = 4; size <= 40; size += 2) convertSizes.push(size < 10 ? '0' + size : String(size));
    fillSelect(byId('cmbFontSize'), convertSizes);
    loadOptions();
    byId('cmbFontName').value = options.convertFont;
    byId('cmbFontSize').value = options.convertSize || '12';
    byId('chkPreview').checked = options.convertPreview;
    applyOptions();
    wire();
    showCaption();
    document.documentElement.setAttribute('data-web-ready', 'yes');
  });

  window.kvdWeb = {
    ready: ready,
    convert: convert,
    converted: function () { return converted ? converted.slice() : null; }
  };
})();
