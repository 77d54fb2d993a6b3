// The text mapping of the editor page, the twin of core/text_mapping: the editor code of each
// code point, the code stream of a text (and its packed form), and the text as the page holds
// it, with the characters that have no code taken out and counted.
'use strict';

(function () {
  var ZWNJ = 0x200C;

  // KIND[c] for a BMP code point c: its editor code (0-255), or one of these.
  var NO_CODE = -1;
  var LINE_BREAK = 256;
  var ZWNJ_KIND = 257;
  var FORM = 258; // a presentation form; FORM_TEXT[c] holds the letters it stands for

  function isLineBreak(c) {
    return c === 0x0A || c === 0x0D || c === 0x2028 || c === 0x2029;
  }
  function isPresentationForm(c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
  }

  var KIND = new Int16Array(0x10000).fill(NO_CODE);
  var FORM_TEXT = {};
  (function buildKinds() {
    var c;
    for (c = 0x01; c <= 0x7F; c++) KIND[c] = c;
    KIND[0x0A] = KIND[0x0D] = KIND[0x2028] = KIND[0x2029] = LINE_BREAK;
    // The characters above ASCII come from the code set's table (code_set.js), both sets of
    // digits among them.
    var codeOf = window.KVD_CODE_SET.codeOf;
    for (var point in codeOf) KIND[Number(point)] = codeOf[point];
    KIND[ZWNJ] = ZWNJ_KIND;

    // A presentation form stands for the characters of its compatibility decomposition; it
    // has a code only when every one of them has one of their own.
    // The decompositions come from presentation_forms.js, generated with the code set.
    var forms = window.KVD_PRESENTATION_FORMS;
    for (c = 0xFB50; c <= 0xFEFF; c++) {
      if (!isPresentationForm(c)) continue;
      var parts = forms[c];
      if (!parts || parts.length === 0) continue;
      var letters = '';
      for (var k = 0; k < parts.length; k++) {
        var part = parts[k];
        if (part > 0xFFFF || isPresentationForm(part) || KIND[part] === NO_CODE ||
            KIND[part] === LINE_BREAK) {
          letters = null;
          break;
        }
        letters += String.fromCharCode(part);
      }
      if (letters) {
        KIND[c] = FORM;
        FORM_TEXT[c] = letters;
      }
    }
  })();

  // DIGITS[4 * code + k]: the k-th digit of the code's four-digit group, as a byte.
  var DIGITS = new Uint8Array(4 * 256);
  (function buildDigits() {
    for (var code = 0; code < 256; code++) {
      var text = ('000' + code).slice(-4);
      for (var k = 0; k < 4; k++) DIGITS[4 * code + k] = text.charCodeAt(k);
    }
  })();
  // GROUP_WORDS[code]: the same four bytes as one little-endian word.
  var GROUP_WORDS = new Uint32Array(256);
  for (var g = 0; g < 256; g++) {
    GROUP_WORDS[g] = DIGITS[4 * g] | DIGITS[4 * g + 1] << 8 | DIGITS[4 * g + 2] << 16 |
        DIGITS[4 * g + 3] << 24;
  }
  var ZWNJ_BYTES = [0x30, 0x38, 0x32, 0x30, 0x34]; // "08204"

  // The code stream of text as bytes, in one pass: four-digit groups, "08204" for the
  // zero-width non-joiner, CR LF for each line break (CR LF, CR, LF, U+2028, U+2029).
  // Characters without a code give nothing; the page never holds them for long.
  function streamBytes(text) {
    var n = text.length;
    var out = new Uint8Array(5 * n + 16);
    var words = new DataView(out.buffer);
    var at = 0;
    for (var i = 0; i < n; i++) {
      var c = text.charCodeAt(i);
      var kind = KIND[c];
      if (kind >= 0 && kind < 256) {
        words.setUint32(at, GROUP_WORDS[kind], true);
        at += 4;
      } else if (kind === LINE_BREAK) {
        if (c === 0x0D && text.charCodeAt(i + 1) === 0x0A) i++;
        out[at] = 0x0D;
        out[at + 1] = 0x0A;
        at += 2;
      } else if (kind === ZWNJ_KIND) {
        out.set(ZWNJ_BYTES, at);
        at += 5;
      } else if (kind === FORM) {
        // Only text that has not been through cleanText() holds forms.
        var letters = streamBytes(FORM_TEXT[c]);
        if (at + letters.length + 5 * (n - i) > out.length) {
          var grown = new Uint8Array(2 * out.length + letters.length);
          grown.set(out.subarray(0, at));
          out = grown;
          words = new DataView(out.buffer);
        }
        out.set(letters, at);
        at += letters.length;
      }
    }
    return out.subarray(0, at);
  }

  // The same stream packed for the program to carry across: one byte a group, 13 for a line
  // break and 200 for the zero-width non-joiner, which the page's own groups never use (it has
  // no code 13 or 200 of its own). null for a stream that does not pack so.
  var PACKED_LINE_BREAK = 13;
  var PACKED_ZWNJ = 200;
  function packedOf(bytes) {
    var n = bytes.length;
    var out = new Uint8Array((n >> 1) + 1);
    var at = 0;
    var i = 0;
    while (i < n) {
      var b = bytes[i];
      if (b === 0x0D) {
        if (bytes[i + 1] !== 0x0A) return null;
        out[at++] = PACKED_LINE_BREAK;
        i += 2;
      } else if (b === 0x30 && bytes[i + 1] === 0x38) {
        if (bytes[i + 2] !== 0x32 || bytes[i + 3] !== 0x30 || bytes[i + 4] !== 0x34) return null;
        out[at++] = PACKED_ZWNJ;
        i += 5;
      } else {
        if (i + 4 > n) return null;
        var code = (b - 0x30) * 1000 + (bytes[i + 1] - 0x30) * 100 + (bytes[i + 2] - 0x30) * 10 +
            (bytes[i + 3] - 0x30);
        if (!(code > 0 && code < 256) || code === 10 || code === PACKED_LINE_BREAK ||
            code === PACKED_ZWNJ) {
          return null;
        }
        out[at++] = code;
        i += 4;
      }
    }
    return out.subarray(0, at);
  }

  // packedOf(streamBytes(text)) straight from the text, without the stream four times its
  // size in between; null also for a text holding a presentation form, which goes the long way.
  function packedOfText(text) {
    var n = text.length;
    var out = new Uint8Array(n);
    var at = 0;
    for (var i = 0; i < n; i++) {
      var c = text.charCodeAt(i);
      var kind = KIND[c];
      if (kind > 0 && kind < 256) {
        if (kind === 10 || kind === PACKED_LINE_BREAK || kind === PACKED_ZWNJ) return null;
        out[at++] = kind;
      } else if (kind === LINE_BREAK) {
        if (c === 0x0D && text.charCodeAt(i + 1) === 0x0A) i++;
        out[at++] = PACKED_LINE_BREAK;
      } else if (kind === ZWNJ_KIND) {
        out[at++] = PACKED_ZWNJ;
      } else if (kind !== NO_CODE) {
        return null;
      }
    }
    return out.slice(0, at);
  }

  var latin1 = new TextDecoder('latin1');
  function streamOf(text) {
    return latin1.decode(streamBytes(text));
  }

  function groupsOf(c) {
    var kind = KIND[c];
    if (kind === NO_CODE) return null;
    return kind === FORM ? streamOf(FORM_TEXT[c]) : streamOf(String.fromCharCode(c));
  }

  // The text as the page holds it: every line break a "\n", every presentation form replaced
  // by its letters, every character without a code taken out. removed counts what was taken
  // out (a pair of surrogates is one character) and first is the first of them.
  function cleanText(text) {
    var n = text.length;
    var i = 0;
    for (; i < n; i++) {
      var c = text.charCodeAt(i);
      var kind = KIND[c];
      if (kind === NO_CODE || kind === FORM || (kind === LINE_BREAK && c !== 0x0A)) break;
    }
    if (i === n) return { text: text, removed: 0, first: '' };
    var kept = [text.slice(0, i)];
    var removed = 0;
    var first = '';
    var start = i;
    for (; i < n; i++) {
      var code = text.charCodeAt(i);
      var what = KIND[code];
      if (what !== NO_CODE && what !== FORM && (what !== LINE_BREAK || code === 0x0A)) continue;
      if (i > start) kept.push(text.slice(start, i));
      start = i + 1;
      if (what === LINE_BREAK) {
        if (code === 0x0D && text.charCodeAt(i + 1) === 0x0A) {
          i++;
          start = i + 1;
        }
        kept.push('\n');
      } else if (what === FORM) {
        kept.push(FORM_TEXT[code]);
      } else {
        var character = String.fromCharCode(code);
        if (code >= 0xD800 && code <= 0xDBFF) {
          var next = text.charCodeAt(i + 1);
          if (next >= 0xDC00 && next <= 0xDFFF) {
            character += String.fromCharCode(next);
            i++;
            start = i + 1;
          }
        }
        if (removed === 0) first = character;
        removed++;
      }
    }
    if (start < n) kept.push(text.slice(start));
    return { text: kept.join(''), removed: removed, first: first };
  }

  // "é (U+00E9)"; a character that does not show by itself is named by its code point alone.
  function characterName(character) {
    var point = character.codePointAt(0);
    var hex = point.toString(16).toUpperCase();
    while (hex.length < 4) hex = '0' + hex;
    if (/[\p{C}\p{Z}\p{M}]/u.test(character)) return 'U+' + hex;
    return character + ' (U+' + hex + ')';
  }
  // The bytes of a packed stream again.
  function unpacked(packed) {
    var n = packed.length;
    var length = 0;
    var i;
    for (i = 0; i < n; i++) {
      var b = packed[i];
      length += b === PACKED_LINE_BREAK ? 2 : b === PACKED_ZWNJ ? 5 : 4;
    }
    var out = new Uint8Array(length);
    var at = 0;
    for (i = 0; i < n; i++) {
      var code = packed[i];
      if (code === PACKED_LINE_BREAK) {
        out[at] = 0x0D;
        out[at + 1] = 0x0A;
        at += 2;
      } else if (code === PACKED_ZWNJ) {
        out.set(ZWNJ_BYTES, at);
        at += 5;
      } else {
        out.set(DIGITS.subarray(4 * code, 4 * code + 4), at);
        at += 4;
      }
    }
    return out;
  }

  window.KVD_TEXT_MAPPING = {
    streamBytes: streamBytes,
    packedOf: packedOf,
    packedOfText: packedOfText,
    unpacked: unpacked,
    streamOf: streamOf,
    groupsOf: groupsOf,
    cleanText: cleanText,
    characterName: characterName
  };
})();
