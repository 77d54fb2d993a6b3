// The editing of the page's text: the text in blocks, the selection, undo and redo, and the
// browser's input events, every one of them taken over.
//
// The text lives in blocks of about ten thousand characters (at most 400 lines), each a <div>
// holding one text node, with "\n" between lines (the line break that ends a block is a <br>).
// A block off the screen is not laid out (content-visibility), so neither opening nor typing
// into a large document costs more than the blocks in view. The blocks are grouped into
// sections of about a hundred, which the browser skips whole when they are off the screen: a
// frame then walks the sections and the blocks of the few in view, not every block. Every
// edit goes through replace() below, never through the browser's own editing, so the blocks
// stay whole and the undo history is the page's own.
'use strict';

(function () {
  var mapping = window.KVD_TEXT_MAPPING;
  var cleanText = mapping.cleanText;
  var streamBytes = mapping.streamBytes;
  var packedOfText = mapping.packedOfText;
  var unpacked = mapping.unpacked;

  // ---- The text in blocks ----

  // Each block costs the page a little at Open, its lines cost layout when it is typed in:
  // short lines go into fewer, longer blocks.
  var BLOCK_LINES = 400; // lines a block is cut to
  var BLOCK_CHARS = 10 * 1024; // or fewer, where they would pass this
  var MAX_BLOCK_LINES = 2 * BLOCK_LINES; // a block grown beyond this is cut again
  var MAX_BLOCK_CHARS = 2 * BLOCK_CHARS; // or beyond this, where its lines allow a cut
  var LONG_LINE = 4096; // a line longer than this is cut into blocks of its own
  var SECTION_BLOCKS = 100; // blocks a section is made of
  var MAX_SECTION_BLOCKS = 2 * SECTION_BLOCKS; // a section grown beyond this is cut again

  // The texts of the blocks text is cut into: BLOCK_LINES lines each, fewer where they pass
  // BLOCK_CHARS. A line longer than LONG_LINE is cut too, after a space, as laying
  // out a paragraph costs in proportion to its length; its wrapping starts afresh there.
  function cutIntoBlocks(text) {
    var pieces = [];
    var from = 0;
    while (from < text.length) {
      var at = from;
      var lines = 0;
      var cut = text.length;
      for (;;) {
        var next = text.indexOf('\n', at);
        var lineEnd = next < 0 ? text.length : next + 1;
        if (lineEnd - at > LONG_LINE) {
          // Within a long line: after its last space in reach, at the latest LONG_LINE on.
          var space = text.lastIndexOf(' ', at + LONG_LINE - 1);
          cut = lines > 0 ? at : space > at ? space + 1 : at + LONG_LINE;
          break;
        }
        if (next < 0) break;
        at = next + 1;
        if (++lines >= BLOCK_LINES || at - from >= BLOCK_CHARS) {
          cut = at;
          break;
        }
      }
      pieces.push(text.slice(from, cut));
      from = cut;
    }
    if (pieces.length === 0) pieces.push('');
    return pieces;
  }

  // Whether text may end a block as a piece of a long line: its last line is long enough and
  // ends after a space, or is so long that it has to be cut anyway.
  function endsPiece(text) {
    var lastLine = text.length - 1 - text.lastIndexOf('\n');
    return lastLine >= LONG_LINE / 2 &&
        (text.charCodeAt(text.length - 1) === 0x20 || lastLine >= 2 * LONG_LINE);
  }

  // The length of the line of text around from..to, without that part.
  function lineLengthAround(text, from, to) {
    var lineStart = from > 0 ? text.lastIndexOf('\n', from - 1) + 1 : 0;
    var lineEnd = text.indexOf('\n', to);
    return (lineEnd < 0 ? text.length : lineEnd) - lineStart - (to - from);
  }

  function hasLongLine(text) {
    if (text.length <= LONG_LINE) return false;
    var from = 0;
    for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      if (at - from > LONG_LINE) return true;
      from = at + 1;
    }
    return text.length - from > LONG_LINE;
  }

  function lineCountAbove(text, limit) {
    var count = 0;
    for (var at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
      if (++count > limit) return true;
    }
    return false;
  }

  // An editor of the text of the element persian (contenteditable). hooks tell the page what
  // happens and lend it keys (each may be left out):
  //   changed()        after every change of the text or of a selection the page set;
  //   removed(clean)   when text was cleaned (cleanText) and lost characters on the way;
  //   typedBy(event)   for a key without Ctrl or Alt that the editing leaves alone: the text it
  //                    types instead of the browser's ('' for nothing), or null to leave it be.
  function create(persian, hooks) {
    var noHook = function () { return null; };
    hooks = {
      changed: hooks.changed || noHook,
      removed: hooks.removed || noHook,
      typedBy: hooks.typedBy || noHook
    };

    // { el, node, br, last, text, start, stream } in order: text is the block's part of the
    // text, node its one text node, stream the code stream of the text once worked out, else
    // null. A block that ends a line holds that "\n" as br, a <br> after node, unless it is the
    // last: the browser's moves up a line and a page stop at a block whose text node ends in a
    // line break. The last block keeps its "\n" in node, with the end <br> below it (last is
    // true). node holds what the page last put into it; an input method may change it behind
    // the page's back.
    var blocks = [];
    var total = 0; // length of the whole text
    var startsFrom = 0; // blocks[i].start is right for every i below this
    var end = document.createElement('br'); // shows the empty last line of a text ending in "\n"
    end.className = 'kvdEnd';

    // Line metrics for the size of a block not laid out yet. Measuring lays out Persian text,
    // which loads the fonts: an empty page leaves it until it is idle, so start-up does not wait.
    var lineHeight = 20;
    var charsPerLine = 80;
    var measured = false;

    function measure() {
      if (measured) return;
      measured = true;
      var probe = document.createElement('div');
      probe.className = 'kvdBlock';
      probe.style.contentVisibility = 'visible';
      probe.textContent = new Array(51).join('\u0633\u0644\u0627\u0645 ');
      persian.appendChild(probe);
      var range = document.createRange();
      range.selectNodeContents(probe);
      var rects = range.getClientRects();
      var width = persian.clientWidth - 16;
      var sample = probe.firstChild.length;
      if (rects.length > 0) {
        lineHeight = rects[0].height || lineHeight;
        var line = 0;
        for (var i = 0; i < rects.length; i++) line += rects[i].width;
        if (line > 0 && width > 0) charsPerLine = Math.max(10, Math.floor(sample * width / line));
      }
      persian.removeChild(probe);
    }

    // The height a block of this text takes, roughly: its lines, long ones wrapped.
    function estimatedHeight(text) {
      if (text.length > 0) measure();
      var rows = 0;
      var from = 0;
      for (;;) {
        var at = text.indexOf('\n', from);
        var length = (at < 0 ? text.length : at) - from;
        rows += length > charsPerLine ? Math.ceil(length / charsPerLine) : 1;
        if (at < 0 || at + 1 === text.length) break;
        from = at + 1;
      }
      return Math.ceil(rows * lineHeight);
    }

    function makeBlock(text) {
      var el = document.createElement('div');
      el.className = 'kvdBlock';
      var height = estimatedHeight(text);
      el.style.containIntrinsicSize = 'auto ' + height + 'px';
      var block = {
        el: el, node: null, br: null, last: false, text: text, start: 0, stream: null, held: null,
        height: height, section: null
      };
      block.node = document.createTextNode(shownText(block));
      el.appendChild(block.node);
      showLineEnd(block);
      return block;
    }

    // Whether the block's closing "\n" is its <br> rather than in its text node.
    function endsInBr(block) {
      var text = block.text;
      return !block.last && text.length > 0 && text.charCodeAt(text.length - 1) === 0x0A;
    }
    // What the block's text node holds.
    function shownText(block) {
      return endsInBr(block) ? block.text.slice(0, -1) : block.text;
    }
    function shownLength(block) {
      return endsInBr(block) ? block.text.length - 1 : block.text.length;
    }
    // Puts the block's text into its node, after a change of the text.
    function showText(block, text) {
      block.text = text;
      block.stream = null;
      block.node.data = shownText(block);
      showLineEnd(block);
    }
    function showLineEnd(block) {
      var wanted = endsInBr(block);
      if (wanted && !block.br) {
        block.br = document.createElement('br');
        block.br.className = 'kvdLineEnd';
        block.el.insertBefore(block.br, block.node.nextSibling);
      } else if (!wanted && block.br) {
        block.br.remove();
        block.br = null;
      }
    }
    // The block becomes the last one, or stops being it.
    function setLast(block, last) {
      if (block.last === last) return;
      block.last = last;
      block.node.data = shownText(block);
      showLineEnd(block);
    }

    function updateStarts() {
      if (startsFrom >= blocks.length) return;
      var before = startsFrom > 0 ? blocks[startsFrom - 1] : null;
      var at = before ? before.start + before.text.length : 0;
      for (var i = startsFrom; i < blocks.length; i++) {
        blocks[i].start = at;
        at += blocks[i].text.length;
      }
      startsFrom = blocks.length;
    }

    // The index of the last block that starts at or before position.
    function blockAt(position) {
      updateStarts();
      var low = 0;
      var high = blocks.length - 1;
      while (low < high) {
        var middle = (low + high + 1) >> 1;
        if (blocks[middle].start <= position) low = middle;
        else high = middle - 1;
      }
      return low;
    }

    // The last block holds its own "\n" and shows an empty last line through the end <br>;
    // the one before it, which may have been the last, ends in a <br> of its own.
    function placeEnd() {
      var last = blocks[blocks.length - 1];
      if (blocks.length > 1) setLast(blocks[blocks.length - 2], false);
      setLast(last, true);
      var data = last.text;
      var wanted = data.length === 0 || data.charCodeAt(data.length - 1) === 0x0A;
      if (wanted && end.parentNode !== last.el) last.el.appendChild(end);
      else if (!wanted && end.parentNode) end.parentNode.removeChild(end);
    }

    function wholeText() {
      if (blocks.length === 1) return blocks[0].text;
      var parts = new Array(blocks.length);
      for (var i = 0; i < blocks.length; i++) parts[i] = blocks[i].text;
      return parts.join('');
    }

    function textBetween(from, to) {
      if (from >= to) return '';
      var first = blockAt(from);
      var last = blockAt(to - 1);
      var parts = [];
      for (var i = first; i <= last; i++) {
        var block = blocks[i];
        parts.push(block.text.slice(Math.max(0, from - block.start), to - block.start));
      }
      return parts.join('');
    }

    // ---- Sections ----

    // A section: a <div> of consecutive blocks; each block knows its section's element.
    function isSection(node) {
      return !!node && node.parentNode === persian && node.nodeType === Node.ELEMENT_NODE &&
          node.classList.contains('kvdSection');
    }

    // Puts the blocks into el in their order, el's other children left after them, and sizes
    // el for the time it is skipped. Blocks that go in together go in as one change.
    function fillSection(el, group) {
      var height = 0;
      var ref = el.firstChild;
      var coming = null;
      for (var i = 0; i < group.length; i++) {
        var block = group[i];
        if (block.el === ref) {
          if (coming) el.insertBefore(coming, ref);
          coming = null;
          ref = ref.nextSibling;
        } else {
          if (!coming) coming = document.createDocumentFragment();
          coming.appendChild(block.el);
        }
        block.section = el;
        height += block.height;
      }
      if (coming) el.insertBefore(coming, ref);
      el.style.containIntrinsicSize = 'auto ' + Math.ceil(height) + 'px';
    }

    function newSection() {
      var el = document.createElement('div');
      el.className = 'kvdSection';
      return el;
    }

    // The elements of the sections that hold list (blocks in order), reusing first and last
    // where given; new ones are filled before they go into the page. Each comes after the one
    // before it, the first after the node after.
    function groupIntoSections(list, first, last, after) {
      var count = list.length;
      var groups = count <= MAX_SECTION_BLOCKS ? 1 : Math.ceil(count / SECTION_BLOCKS);
      var previous = after;
      for (var g = 0; g < groups; g++) {
        var group =
            list.slice(Math.floor(g * count / groups), Math.floor((g + 1) * count / groups));
        var el = g === 0 && first ? first : g === groups - 1 && last ? last : newSection();
        fillSection(el, group);
        if (el.parentNode !== persian || el.previousSibling !== previous) {
          persian.insertBefore(el, previous ? previous.nextSibling : persian.firstChild);
        }
        previous = el;
      }
    }

    // Replaces the blocks from first to last (inclusive) by fresh (possibly none): the sections
    // between the two ends go whole, those at the ends keep their other blocks, and what then
    // lies between the start of the first one and the end of the last is grouped anew.
    function spliceBlocks(first, last, fresh) {
      var s1 = blocks[first].section;
      var s2 = blocks[last].section;
      var from = first;
      while (from > 0 && blocks[from - 1].section === s1) from--;
      var to = last;
      while (to + 1 < blocks.length && blocks[to + 1].section === s2) to++;
      var list = blocks.slice(from, first).concat(fresh, blocks.slice(last + 1, to + 1));
      var after = s1.previousSibling;
      for (var k = first; k <= last; k++) {
        var section = blocks[k].section;
        if (section !== s1 && section !== s2) {
          if (section.parentNode) section.remove();
        } else {
          blocks[k].el.remove();
        }
      }
      Array.prototype.splice.apply(blocks, [first, last - first + 1].concat(fresh));
      startsFrom = Math.min(startsFrom, first);
      if (list.length === 0) {
        s1.remove();
        s2.remove();
        return;
      }
      groupIntoSections(list, s1, s2 !== s1 ? s2 : null, after);
      if (s2 !== s1 && s2.parentNode && !s2.firstChild) s2.remove();
    }

    // Replaces the blocks from first to last (inclusive) by blocks of text.
    function replaceBlocks(first, last, text) {
      spliceBlocks(first, last, cutIntoBlocks(text).map(makeBlock));
    }

    // The one change of the text: from..to becomes text (already clean). Keeps every block but
    // the last ending in "\n", none empty but the only one, none far beyond its size.
    function replace(from, to, text) {
      release();
      var first = blockAt(from);
      var last = to > from ? blockAt(to - 1) : first;
      var a = blocks[first];
      var b = blocks[last];
      var localFrom = from - a.start;
      var data;
      if (first === last && text.indexOf('\n') < 0 && to - from < a.text.length &&
          (to - a.start < a.text.length || first === blocks.length - 1) &&
          a.text.length + text.length - (to - from) <= MAX_BLOCK_CHARS &&
          lineLengthAround(a.text, localFrom, to - a.start) + text.length <= 2 * LONG_LINE) {
        // Within one block, its end untouched and its lines short enough to lay out at every
        // key: the common case of typing.
        a.node.replaceData(localFrom, to - from, text);
        a.text = a.text.slice(0, localFrom) + text + a.text.slice(to - a.start);
        a.stream = null;
        startsFrom = Math.min(startsFrom, first + 1);
        total += text.length - (to - from);
        if (first === blocks.length - 1) placeEnd();
        return;
      }
      data = a.text.slice(0, localFrom) + text + b.text.slice(to - b.start);
      // A block ends a line unless it is the last or a piece of a long line: take in the blocks
      // that follow up to the end of a line, or up to where a piece of a long line may end, to be
      // cut again.
      while (last + 1 < blocks.length && (data.length === 0 ||
             data.charCodeAt(data.length - 1) !== 0x0A) && !endsPiece(data)) {
        last++;
        data += blocks[last].text;
      }
      total += text.length - (to - from);
      if (data.length === 0 && blocks.length > last - first + 1) {
        // Nothing left of these blocks: they go, the ones around stay as they are.
        spliceBlocks(first, last, []);
      } else if (first === last && data.length <= MAX_BLOCK_CHARS &&
                 !lineCountAbove(data, MAX_BLOCK_LINES) && !hasLongLine(data)) {
        showText(a, data);
        startsFrom = Math.min(startsFrom, first + 1);
      } else {
        replaceBlocks(first, last, data);
      }
      placeEnd();
    }

    // ---- Positions and the selection ----

    // The position in the text of a DOM point inside the editing element.
    function positionOf(node, offset) {
      if (node === persian || isSection(node)) return positionBefore(node.childNodes[offset], node);
      var el = node.nodeType === Node.TEXT_NODE ? node.parentNode : node;
      while (el && !isSection(el.parentNode)) el = el.parentNode;
      if (!el) return null;
      var index = blockIndexOf(el);
      if (index < 0) return null;
      var block = blocks[index];
      updateStarts();
      if (node === block.node) return block.start + Math.min(offset, shownLength(block));
      if (node === el && offset === 0) return block.start;
      if (node === el && block.br && el.childNodes[offset - 1] === block.br) {
        return block.start + block.text.length;
      }
      if (node.nodeType === Node.TEXT_NODE || node === el) {
        // A piece of a block split for a held selection, or a place between them.
        var range = document.createRange();
        range.setStart(el, 0);
        range.setEnd(node, offset);
        return block.start + Math.min(range.toString().length, shownLength(block));
      }
      return block.start + shownLength(block); // in a <br>
    }

    // The start of the first block at or after child of container (the editing element or a
    // section), the end of the text where none follows.
    function positionBefore(child, container) {
      for (;;) {
        for (var c = child; c; c = c.nextSibling) {
          var el = isSection(c) ? c.firstChild : c;
          var index = el ? blockIndexOf(el) : -1;
          if (index >= 0) {
            updateStarts();
            return blocks[index].start;
          }
        }
        if (container === persian) return total;
        child = container.nextSibling;
        container = persian;
      }
    }

    function blockIndexOf(el) {
      // Blocks are found by their element; the search starts from the last one found.
      var n = blocks.length;
      for (var step = 0; step < n; step++) {
        var i = (lastFound + step) % n;
        if (blocks[i].el === el) {
          lastFound = i;
          return i;
        }
        var j = (lastFound - step - 1 + n) % n;
        if (blocks[j].el === el) {
          lastFound = j;
          return j;
        }
      }
      return -1;
    }
    var lastFound = 0;

    // The DOM point of a position: in the block that starts there rather than at the end of the
    // block before, so that the caret shows at the start of the next line.
    function pointAt(position) {
      var block = blocks[blockAt(position)];
      var shown = shownLength(block);
      if (shown === 0) return { node: block.el, offset: 0 }; // before the <br>
      var offset = Math.max(0, Math.min(position - block.start, shown));
      return { node: block.node, offset: offset };
    }

    // A selection over many blocks is the page's own, shown by styles: a DOM selection over
    // them would make the browser lay every one of them out. Meanwhile the DOM selection is a
    // caret at its focus; a block it covers whole has a class, and a block at either end that it
    // covers in part has that part in a <span> of its own, its text node split around it
    // (block.held says which). Every change of the text lets it go first, so the blocks stay as
    // they are while it is held; a new held selection changes only the blocks that differ.
    var held = null; // { anchor, focus } while the page holds the selection
    var heldFirst = 0; // the blocks from heldFirst to heldLast may have a block.held
    var heldLast = -1;
    var WHOLE = 'whole';

    function holdsSelection(from, to) {
      if (from === to || blocks.length < 2) return false;
      return (from === 0 && to === total) || blockAt(to - 1) - blockAt(from) >= 2;
    }

    // How a held selection from..to shows in a block: WHOLE, the part { a, b } of its text
    // node, or null where it covers nothing that shows (at most its line break).
    function heldPartOf(block, from, to) {
      var a = Math.max(0, from - block.start);
      var b = Math.min(block.text.length, to - block.start);
      if (a === 0 && b === block.text.length) return WHOLE;
      var shown = shownLength(block);
      if (a >= shown || b <= a) return null;
      return { a: a, b: Math.min(b, shown) };
    }
    function samePart(x, y) {
      if (x === y) return true;
      return !!x && !!y && x !== WHOLE && y !== WHOLE && x.a === y.a && x.b === y.b;
    }

    function showHeldPart(block, part) {
      block.held = part;
      if (part === WHOLE) {
        block.el.classList.add('kvdSel');
        return;
      }
      var shown = block.node.data;
      var span = document.createElement('span');
      span.className = 'kvdSelPart';
      span.appendChild(document.createTextNode(shown.slice(part.a, part.b)));
      part.pieces = [document.createTextNode(shown.slice(0, part.a)), span,
        document.createTextNode(shown.slice(part.b))];
      for (var k = 0; k < part.pieces.length; k++) {
        block.el.insertBefore(part.pieces[k], block.node);
      }
      block.el.removeChild(block.node);
    }
    function hideHeldPart(block) {
      var part = block.held;
      if (!part) return;
      block.held = null;
      if (part === WHOLE) {
        block.el.classList.remove('kvdSel');
        return;
      }
      block.el.insertBefore(block.node, part.pieces[0]);
      for (var k = 0; k < part.pieces.length; k++) block.el.removeChild(part.pieces[k]);
    }

    function hold(anchor, focus) {
      var from = Math.min(anchor, focus);
      var to = Math.max(anchor, focus);
      var whole = from === 0 && to === total;
      var first = whole ? 0 : blockAt(from);
      var last = whole ? -1 : blockAt(to - 1);
      var focusBlock = blockAt(focus);
      var i;
      for (i = heldFirst; i <= heldLast; i++) {
        var kept = blocks[i];
        if (!kept.held) continue;
        // The focus's block is shown afresh, for the caret to go into its own text node.
        if (i < first || i > last || (i === focusBlock && kept.held !== WHOLE) ||
            !samePart(kept.held, heldPartOf(kept, from, to))) {
          hideHeldPart(kept);
        }
      }
      held = { anchor: anchor, focus: focus };
      heldFirst = first;
      heldLast = last;
      persian.classList.toggle('kvdAll', whole); // the whole text: one class for every block
      persian.classList.toggle('kvdHeld', !whole);
      var caret = pointAt(focus);
      if (!whole) revealCaret(caret); // the view stays where it is for select all
      for (i = first; i <= last; i++) {
        var block = blocks[i];
        if (block.held) continue;
        var part = heldPartOf(block, from, to);
        if (!part) continue;
        showHeldPart(block, part);
        if (part !== WHOLE && caret.node === block.node) {
          caret = { node: part.pieces[1].firstChild, offset: focus === from ? 0 : part.b - part.a };
        }
      }
      var sel = document.getSelection();
      if (sel) sel.setBaseAndExtent(caret.node, caret.offset, caret.node, caret.offset);
      layOutBesideCaret();
    }

    // Gives back the held selection's blocks their own text nodes, with the DOM caret at its
    // focus.
    function release() {
      if (!held) return;
      var focus = held.focus;
      held = null;
      movingFrom = null;
      persian.classList.remove('kvdAll');
      persian.classList.remove('kvdHeld');
      for (var i = heldFirst; i <= heldLast; i++) hideHeldPart(blocks[i]);
      heldFirst = 0;
      heldLast = -1;
      var f = pointAt(focus);
      var sel = document.getSelection();
      if (sel) sel.setBaseAndExtent(f.node, f.offset, f.node, f.offset);
    }

    // Shift with a caret key: the browser moves the selection's focus on (a held one's from the
    // caret at its focus), and the page then takes the selection from its anchor to there,
    // holding it once it covers many blocks.
    var movingFrom = null; // the selection's anchor meanwhile
    function moveFocus() {
      movingFrom = selection().anchor;
      setTimeout(endFocusMove, 0);
    }
    function endFocusMove() {
      if (movingFrom === null) return;
      var anchor = movingFrom;
      movingFrom = null;
      var now = domSelection();
      select(anchor, now ? now.focus : knownSelection.focus);
    }

    // The DOM selection as positions, or null when it is not in the text.
    function domSelection() {
      var sel = document.getSelection();
      if (!sel || sel.rangeCount === 0 || !persian.contains(sel.anchorNode) ||
          !persian.contains(sel.focusNode)) {
        return null;
      }
      var anchor = positionOf(sel.anchorNode, sel.anchorOffset);
      var focus = positionOf(sel.focusNode, sel.focusOffset);
      return anchor === null || focus === null ? null : { anchor: anchor, focus: focus };
    }

    // The selection as { anchor, focus } positions; the last one known when it is elsewhere.
    var knownSelection = { anchor: 0, focus: 0 };
    function selection() {
      if (movingFrom !== null) endFocusMove();
      if (held) {
        knownSelection = { anchor: held.anchor, focus: held.focus };
        return knownSelection;
      }
      var now = domSelection();
      if (now) knownSelection = now;
      return knownSelection;
    }
    function selectedRange() {
      var s = selection();
      return { from: Math.min(s.anchor, s.focus), to: Math.max(s.anchor, s.focus) };
    }

    function select(anchor, focus) {
      anchor = Math.max(0, Math.min(anchor, total));
      focus = focus === undefined ? anchor : Math.max(0, Math.min(focus, total));
      knownSelection = { anchor: anchor, focus: focus };
      if (holdsSelection(Math.min(anchor, focus), Math.max(anchor, focus))) {
        hold(anchor, focus);
        return;
      }
      release();
      var a = pointAt(anchor);
      var f = pointAt(focus);
      var sel = document.getSelection();
      if (sel) sel.setBaseAndExtent(a.node, a.offset, f.node, f.offset);
      revealCaret(f);
      layOutBesideCaret();
    }

    // The blocks next to the caret's, where a section edge lies between, are laid out with
    // their sections whether in view or not: the browser's moves by a line or a page go on
    // only into blocks laid out, and Chromium lays out a block at the very edge of the view
    // only where no section edge lies between, and a section only a frame after it came into
    // view.
    var besideCaret = []; // their elements and those of their sections
    function layOutBesideCaret() {
      var wanted = [];
      var sel = document.getSelection();
      var el = sel && sel.focusNode && persian.contains(sel.focusNode) ? sel.focusNode : null;
      if (el && el.nodeType === Node.TEXT_NODE) el = el.parentNode;
      while (el && !isSection(el.parentNode)) el = el.parentNode;
      var index = el ? blockIndexOf(el) : -1;
      if (index >= 0) {
        var section = blocks[index].section;
        var before = index > 0 ? blocks[index - 1] : null;
        var after = index + 1 < blocks.length ? blocks[index + 1] : null;
        if (before && before.section !== section) wanted.push(before.el, before.section);
        if (after && after.section !== section) wanted.push(after.el, after.section);
      }
      var i;
      for (i = 0; i < besideCaret.length; i++) {
        if (wanted.indexOf(besideCaret[i]) < 0) besideCaret[i].classList.remove('kvdBeside');
      }
      for (i = 0; i < wanted.length; i++) wanted[i].classList.add('kvdBeside');
      besideCaret = wanted;
    }

    // Scrolls the caret into view, as the browser does after its own edits.
    function revealCaret(point) {
      if (point.node.nodeType !== Node.TEXT_NODE) {
        var box = point.node.getBoundingClientRect();
        scrollToShow({ top: box.top, bottom: box.top + lineHeight });
        return;
      }
      var range = document.createRange();
      range.setStart(point.node, point.offset);
      var rect = range.getBoundingClientRect();
      if (rect.height === 0 && point.node.length > 0) {
        var at = Math.min(point.offset, point.node.length - 1);
        range.setStart(point.node, at);
        range.setEnd(point.node, at + 1);
        rect = range.getBoundingClientRect();
      }
      if (rect.height === 0) {
        if (point.node.length === 0 || point.offset === point.node.length) {
          rect = point.node.parentNode.getBoundingClientRect();
          rect = { top: rect.bottom - lineHeight, bottom: rect.bottom };
        } else {
          return;
        }
      }
      scrollToShow(rect);
    }
    function scrollToShow(rect) {
      var view = persian.getBoundingClientRect();
      if (rect.top < view.top) {
        persian.scrollTop -= view.top - rect.top + lineHeight;
      } else if (rect.bottom > view.bottom) {
        persian.scrollTop += rect.bottom - view.bottom + lineHeight;
      }
    }

    // ---- Undo and redo ----

    // A step is a list of edits { at, removed, inserted } with the selection before and after.
    // Typing and deleting run on into the step before while the caret stays where that step
    // left it, no line break was typed and less than editor.runPause passed.
    var MAX_STEPS = 1000;
    var undoSteps = [];
    var redoSteps = [];
    var openRun = null; // the step typing or deleting may still run on into

    function edit(from, to, text, kind) {
      var removed = textBetween(from, to);
      if (removed.length === 0 && text.length === 0) return;
      var before = selection();
      var now = Date.now();
      var step = openRun;
      var runs = kind === 'typing' || kind === 'deleteBackward' || kind === 'deleteForward';
      if (!runs || !step || step.kind !== kind || now - step.time > editor.runPause ||
          before.anchor !== before.focus || before.focus !== step.after.focus) {
        step = null;
      }
      replace(from, to, text);
      var caret = from + text.length;
      var change = { at: from, removed: removed, inserted: text };
      if (step) {
        var last = step.edits[step.edits.length - 1];
        if (kind === 'typing' && removed.length === 0 && last.at + last.inserted.length === from) {
          last.inserted += text;
        } else if (kind === 'deleteBackward' && text.length === 0 && to === last.at &&
                   last.inserted.length === 0) {
          last.at = from;
          last.removed = removed + last.removed;
        } else if (kind === 'deleteForward' && text.length === 0 && from === last.at &&
                   last.inserted.length === 0) {
          last.removed += removed;
        } else {
          step.edits.push(change);
        }
      } else {
        step = { kind: kind, edits: [change], before: before, after: null, time: now };
        undoSteps.push(step);
        if (undoSteps.length > MAX_STEPS) undoSteps.shift();
      }
      redoSteps = [];
      step.time = now;
      step.after = { anchor: caret, focus: caret };
      openRun = runs && !(kind === 'typing' && text.indexOf('\n') >= 0) ? step : null;
      select(caret);
      changed();
    }

    // Adds an edit of drop to the step of the drag that took the text away.
    function joinDrop(step, from, text) {
      replace(from, from, text);
      step.edits.push({ at: from, removed: '', inserted: text });
      step.after = { anchor: from, focus: from + text.length };
      select(from, from + text.length);
      changed();
    }

    function undo() {
      var step = undoSteps.pop();
      openRun = null;
      if (!step) return;
      for (var i = step.edits.length - 1; i >= 0; i--) {
        var e = step.edits[i];
        replace(e.at, e.at + e.inserted.length, e.removed);
      }
      redoSteps.push(step);
      select(step.before.anchor, step.before.focus);
      changed();
    }

    function redo() {
      var step = redoSteps.pop();
      openRun = null;
      if (!step) return;
      for (var i = 0; i < step.edits.length; i++) {
        var e = step.edits[i];
        replace(e.at, e.at + e.removed.length, e.inserted);
      }
      undoSteps.push(step);
      select(step.after.anchor, step.after.focus);
      changed();
    }

    // ---- Editing ----

    // Inserts text in place of the selection, cleaned first.
    function insert(text, kind) {
      var clean = cleanText(text);
      tellRemoved(clean);
      var range = selectedRange();
      if (clean.text.length === 0 && range.from === range.to) return;
      edit(range.from, range.to, clean.text, kind);
    }

    function deleteRange(from, to, kind) {
      if (from === to) return;
      edit(from, to, '', kind);
    }

    // The range an input event would change, from its target ranges or else the selection.
    function targetRange(event) {
      var ranges = event.getTargetRanges ? event.getTargetRanges() : [];
      if (ranges.length > 0) {
        var r = ranges[0];
        var from = positionOf(r.startContainer, r.startOffset);
        var to = positionOf(r.endContainer, r.endOffset);
        if (from !== null && to !== null) {
          return { from: Math.min(from, to), to: Math.max(from, to) };
        }
      }
      return selectedRange();
    }

    // The start of the character before position: a pair of surrogates is one.
    function characterBefore(position) {
      if (position <= 0) return 0;
      var c = textBetween(position - 1, position).charCodeAt(0);
      if (c >= 0xDC00 && c <= 0xDFFF && position >= 2) {
        var high = textBetween(position - 2, position - 1).charCodeAt(0);
        if (high >= 0xD800 && high <= 0xDBFF) return position - 2;
      }
      return position - 1;
    }

    // The end of the character after position, with the marks that sit on it.
    function characterAfter(position) {
      if (position >= total) return total;
      var tail = textBetween(position, Math.min(total, position + 32));
      var first = tail.codePointAt(0);
      var at = first > 0xFFFF ? 2 : 1;
      while (at < tail.length && /\p{M}/u.test(tail[at])) at++;
      return position + at;
    }

    // Backspace, Delete and their word and line forms. A selection goes whole; otherwise the
    // range the browser would take, or one character where it would take none (at the end of
    // a block, its line break).
    function deleteFor(type, event) {
      var selected = selectedRange();
      if (selected.from !== selected.to) {
        deleteRange(selected.from, selected.to, 'delete');
        return;
      }
      var backward = type.indexOf('Backward') >= 0;
      var caret = selected.from;
      var range = type === 'deleteContentBackward' || type === 'deleteContentForward'
          ? { from: caret, to: caret } : targetRange(event);
      if (range.from === range.to) {
        range = backward ? { from: characterBefore(caret), to: caret }
                         : { from: caret, to: characterAfter(caret) };
      }
      deleteRange(range.from, range.to, backward ? 'deleteBackward' : 'deleteForward');
    }

    var dragStep = null; // the step of text dragged away, which its drop joins

    function onBeforeInput(event) {
      var type = event.inputType || '';
      if (type === 'insertCompositionText' || type === 'deleteCompositionText' ||
          type === 'insertFromComposition') {
        return; // an input method's own; taken over when it ends
      }
      event.preventDefault();
      var range;
      switch (type) {
      case 'insertText':
      case 'insertReplacementText':
        var data = event.data;
        if (typeof data !== 'string' && event.dataTransfer) {
          data = event.dataTransfer.getData('text/plain');
        }
        if (typeof data !== 'string') return;
        if (type === 'insertReplacementText') {
          range = targetRange(event);
          var clean = cleanText(data);
          tellRemoved(clean);
          edit(range.from, range.to, clean.text, 'replace');
        } else {
          insert(data, 'typing');
        }
        return;
      case 'insertLineBreak':
      case 'insertParagraph':
        insert('\n', 'typing');
        return;
      case 'insertFromPaste':
      case 'insertFromPasteAsQuotation':
        insert(event.dataTransfer ? event.dataTransfer.getData('text/plain') : '', 'paste');
        return;
      case 'insertFromDrop':
        var dropped = cleanText(event.dataTransfer ? event.dataTransfer.getData('text/plain') : '');
        tellRemoved(dropped);
        range = targetRange(event);
        if (dragStep && dragStep === undoSteps[undoSteps.length - 1]) {
          joinDrop(dragStep, range.from, dropped.text);
        } else if (dropped.text.length > 0) {
          edit(range.from, range.to, dropped.text, 'drop');
          undoSteps[undoSteps.length - 1].after.anchor = range.from;
          select(range.from, range.from + dropped.text.length);
        }
        dragStep = null;
        return;
      case 'deleteByDrag':
        range = targetRange(event);
        deleteRange(range.from, range.to, 'drop');
        dragStep = undoSteps[undoSteps.length - 1] || null;
        return;
      case 'deleteByCut':
        range = targetRange(event);
        deleteRange(range.from, range.to, 'cut');
        return;
      case 'historyUndo':
        undo();
        return;
      case 'historyRedo':
        redo();
        return;
      default:
        if (type.indexOf('delete') === 0) deleteFor(type, event);
        // formatting and everything else: a plain text has none
      }
    }

    // Keys that move the caret end a run of typing, as a click does.
    var CARET_KEYS = {
      ArrowLeft: true, ArrowRight: true, ArrowUp: true, ArrowDown: true, Home: true, End: true,
      PageUp: true, PageDown: true
    };

    // Ctrl+Home and Ctrl+End, with Shift or without, are the page's: the browser finds the ends
    // of the text only among blocks it has laid out, and would stop short of them.
    function moveToAnEnd(event) {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return false;
      if (event.key !== 'Home' && event.key !== 'End') return false;
      event.preventDefault();
      openRun = null;
      var target = event.key === 'Home' ? 0 : total;
      if (event.shiftKey) select(selection().anchor, target);
      else select(target);
      return true;
    }

    // Shift+click moves the selection's focus to the place clicked, as the page's select() does,
    // so that a long selection made so is held by the page too.
    function extendTo(event) {
      var range = document.caretRangeFromPoint(event.clientX, event.clientY);
      if (!range || !persian.contains(range.startContainer)) return false;
      var at = positionOf(range.startContainer, range.startOffset);
      if (at === null) return false;
      var anchor = selection().anchor;
      event.preventDefault();
      persian.focus({ preventScroll: true });
      select(anchor, at);
      return true;
    }

    function onKeyDown(event) {
      if (event.isComposing || event.keyCode === 229) return;
      endFocusMove(); // a key repeated before the last move was taken in
      if (moveToAnEnd(event)) return;
      if (CARET_KEYS[event.key]) {
        openRun = null;
        if (event.shiftKey) moveFocus();
        else release(); // the browser moves the caret on from the focus
      }
      if (held && (event.key === 'Backspace' || event.key === 'Delete')) {
        event.preventDefault();
        var range = selectedRange();
        deleteRange(range.from, range.to, 'delete');
        return;
      }
      var ctrl = event.ctrlKey || event.metaKey;
      if (ctrl && !event.altKey) {
        var code = event.code;
        if (code === 'KeyA' && !event.shiftKey) {
          event.preventDefault();
          select(0, total);
        } else if (code === 'KeyZ' && !event.shiftKey) {
          event.preventDefault();
          undo();
        } else if ((code === 'KeyZ' && event.shiftKey) || (code === 'KeyY' && !event.shiftKey)) {
          event.preventDefault();
          redo();
        }
        return;
      }
      if (event.altKey || event.getModifierState('AltGraph')) return;
      if (event.code === 'Tab' || event.key === 'Tab') {
        if (event.shiftKey) return;
        event.preventDefault();
        insert('\t', 'typing');
        return;
      }
      var typed = hooks.typedBy(event);
      if (typed === null) return;
      event.preventDefault();
      if (typed.length > 0) insert(typed, 'typing');
    }

    function onPaste(event) {
      event.preventDefault();
      insert(event.clipboardData ? event.clipboardData.getData('text/plain') : '', 'paste');
    }

    // Copy gives the selected text itself, lines ended by LF; the blocks' markup never goes.
    function onCopy(event) {
      var range = selectedRange();
      if (!event.clipboardData) return;
      event.preventDefault();
      event.clipboardData.setData('text/plain', textBetween(range.from, range.to));
    }

    function onCut(event) {
      onCopy(event);
      var range = selectedRange();
      deleteRange(range.from, range.to, 'cut');
    }

    // Text an input method wrote itself: the blocks it changed are read back, put back as the
    // page had them, and what changed becomes a step of its own, cleaned as typing is. Where it
    // added or took away blocks, the whole text is read back and cut into blocks anew.
    function takeOverForeignEdit() {
      var s = document.getSelection();
      var caretIn = s && s.rangeCount > 0 ? s.focusNode : null;
      while (caretIn && caretIn.parentNode !== persian && !isSection(caretIn.parentNode)) {
        caretIn = caretIn.parentNode;
      }
      var region = changedBlocks(caretIn);
      if (region && region.first > region.last) return;
      var from = 0;
      var old;
      var seen;
      if (region) {
        updateStarts();
        var lastBlock = blocks[region.last];
        from = blocks[region.first].start;
        old = textBetween(from, lastBlock.start + lastBlock.text.length);
        var units = [];
        for (var k = region.first; k <= region.last; k++) units.push(blocks[k].el);
        seen = readBack(units, caretIn, s);
      } else {
        old = wholeText();
        seen = readBack(pageUnits(), caretIn, s);
      }
      var now = seen.text;
      if (now === old) return;
      var head = 0;
      var limit = Math.min(old.length, now.length);
      while (head < limit && old.charCodeAt(head) === now.charCodeAt(head)) head++;
      var tail = 0;
      while (tail < limit - head &&
             old.charCodeAt(old.length - 1 - tail) === now.charCodeAt(now.length - 1 - tail)) {
        tail++;
      }
      var clean = cleanText(now.slice(head, now.length - tail));
      tellRemoved(clean);
      var caret = Math.max(head, now.length - seen.caretFromEnd);
      if (region) {
        for (var i = region.first; i <= region.last; i++) putBack(blocks[i]);
        placeEnd();
      } else {
        setText(old);
      }
      select(from + head, from + old.length - tail);
      openRun = null;
      edit(from + head, from + old.length - tail, clean.text, 'typing');
      openRun = null;
      select(from + Math.min(caret, head + clean.text.length));
    }

    // The blocks from first to last that no longer show what the page put into them, as
    // { first, last } (first > last for none); null when blocks were added or taken away. Only
    // the block of the caret, where an input method writes, has its text compared whole.
    function changedBlocks(caretIn) {
      var first = blocks.length;
      var last = -1;
      var i = 0;
      for (var section = persian.firstChild; section; section = section.nextSibling) {
        if (!isSection(section)) return null;
        for (var child = section.firstChild; child; child = child.nextSibling, i++) {
          if (i >= blocks.length || child !== blocks[i].el) return null;
        }
      }
      if (i !== blocks.length) return null;
      for (i = 0; i < blocks.length; i++) {
        var block = blocks[i];
        var kids = block.el.childNodes;
        var count = 1 + (block.br ? 1 : 0) + (end.parentNode === block.el ? 1 : 0);
        var same = kids.length === count && kids[0] === block.node &&
            (!block.br || kids[1] === block.br) && block.node.length === shownLength(block) &&
            (block.el !== caretIn || block.node.data === shownText(block));
        if (!same) {
          first = Math.min(first, i);
          last = i;
        }
      }
      return { first: first, last: last };
    }

    // What the editing element holds as blocks would: the children of its sections, and
    // whatever else an input method put beside them.
    function pageUnits() {
      var units = [];
      for (var child = persian.firstChild; child; child = child.nextSibling) {
        if (!isSection(child)) {
          units.push(child);
          continue;
        }
        for (var inner = child.firstChild; inner; inner = inner.nextSibling) units.push(inner);
      }
      return units;
    }

    // The text the DOM shows in units (blocks, or what stands in their place), and how far from
    // its end the caret is.
    function readBack(units, caretIn, sel) {
      var parts = [];
      var caretFromEnd = 0;
      var afterCaret = false;
      for (var i = 0; i < units.length; i++) {
        var child = units[i];
        var text = child.nodeType === Node.TEXT_NODE ? child.data : child.textContent;
        var element = child.nodeType === Node.ELEMENT_NODE;
        if (element && child.nodeName === 'BR') text = '\n';
        var lineEnd = element && child.querySelector('br.kvdLineEnd') !== null;
        if (lineEnd) text += '\n';
        parts.push(text);
        if (afterCaret) {
          caretFromEnd += text.length;
        } else if (child === caretIn) {
          var r = document.createRange();
          r.selectNodeContents(child);
          r.setStart(sel.focusNode, sel.focusOffset);
          caretFromEnd = r.toString().length + (lineEnd ? 1 : 0);
          afterCaret = true;
        }
      }
      return { text: parts.join(''), caretFromEnd: caretFromEnd };
    }

    // A block as the page had it, whatever an input method did to its element.
    function putBack(block) {
      var el = block.el;
      while (el.firstChild) el.removeChild(el.firstChild);
      el.appendChild(block.node);
      block.br = null;
      showText(block, block.text);
    }

    // The insertText command of scripts (automation, some dictation tools) fires no
    // beforeinput, and the browser's own insertion would split the blocks at its line breaks
    // and lose them: the page inserts that text itself, as typed, every line break kept. So for
    // the commands that insert a line break.
    function takeOverInsertCommands() {
      var browserCommand = document.execCommand;
      document.execCommand = function (command, showUI, value) {
        var name = String(command).toLowerCase();
        var text = name === 'inserttext' ? (value === undefined ? '' : String(value))
                 : name === 'insertparagraph' || name === 'insertlinebreak' ? '\n' : null;
        if (text === null || document.activeElement !== persian) {
          return browserCommand.apply(document, arguments);
        }
        insert(text, 'typing');
        return true;
      };
    }

    function onInput(event) {
      // Only edits the page did not make itself come here.
      if (event.isComposing) return;
      takeOverForeignEdit();
    }

    // ---- The whole text ----

    // Replaces the whole text (already clean) and forgets the undo history.
    function setText(text) {
      release();
      blocks = cutIntoBlocks(text).map(makeBlock);
      persian.textContent = '';
      groupIntoSections(blocks, null, null, null);
      total = text.length;
      startsFrom = 0;
      lastFound = 0;
      placeEnd();
    }

    // The code stream of a block, worked out once for each text it holds and kept in its
    // smallest form: packed where it packs, a quarter of the size, else as its bytes.
    function blockStream(block) {
      if (!block.stream) {
        var packed = packedOfText(block.text);
        block.stream = packed ? { packed: packed } : { bytes: streamBytes(block.text).slice() };
      }
      return block.stream;
    }

    // While the page is idle, the streams of the blocks are worked out ahead in short slices,
    // so that little is left to do when the program asks for the stream. Keys are handled
    // between the slices.
    var warmTimer = 0;
    function warmStreamsLater() {
      if (!warmTimer) warmTimer = setTimeout(warmStreams, 50);
    }
    function warmStreams() {
      var until = performance.now() + 8;
      for (var i = 0; i < blocks.length; i++) {
        if (blocks[i].stream) continue;
        if (performance.now() > until) {
          warmTimer = setTimeout(warmStreams, 0);
          return;
        }
        blockStream(blocks[i]);
      }
      warmTimer = 0;
    }

    function changed() {
      warmStreamsLater();
      hooks.changed();
    }

    function tellRemoved(clean) {
      if (clean.removed > 0) hooks.removed(clean);
    }

    // Runs the input events of the element through the page, with the caret at the start.
    function start() {
      takeOverInsertCommands();
      persian.addEventListener('beforeinput', onBeforeInput);
      persian.addEventListener('input', onInput);
      persian.addEventListener('keydown', onKeyDown);
      persian.addEventListener('paste', onPaste);
      persian.addEventListener('copy', onCopy);
      persian.addEventListener('cut', onCut);
      persian.addEventListener('compositionend', function () {
        setTimeout(takeOverForeignEdit, 0);
      });
      persian.addEventListener('compositionstart', function () {
        release();
      });
      persian.addEventListener('mousedown', function (event) {
        openRun = null;
        if (event.button === 2) return; // for the context menu, which acts on the selection
        if (event.shiftKey && event.button === 0 && extendTo(event)) return;
        release();
      });
      // With the selection held by the page the DOM selection is a caret; copy and cut still
      // apply.
      function allowWithHeldSelection(event) {
        if (held) event.preventDefault();
      }
      persian.addEventListener('beforecopy', allowWithHeldSelection);
      persian.addEventListener('beforecut', allowWithHeldSelection);
      document.addEventListener('selectionchange', function () {
        layOutBesideCaret();
        if (held) return;
        var known = knownSelection;
        var now = selection();
        if (now.anchor !== known.anchor || now.focus !== known.focus) openRun = null;
      });

      persian.focus();
      select(0);
      changed();
      requestIdleCallback(measure, { timeout: 500 });
    }

    var editor = {
      runPause: 1000, // a pause (ms) that ends a run of typing
      start: start,
      text: wholeText,

      // The first content, cleaned, before start(): no change, no step.
      setFirstText: function (text) {
        var clean = cleanText(text);
        setText(clean.text);
        return clean;
      },

      // Replaces the whole text, cleaned first, and forgets the undo history.
      setText: function (text) {
        var clean = cleanText(text);
        tellRemoved(clean);
        setText(clean.text);
        undoSteps = [];
        redoSteps = [];
        openRun = null;
        select(0);
        changed();
      },

      // The selection as [anchor, focus].
      selection: function () {
        var s = selection();
        return [s.anchor, s.focus];
      },
      select: function (anchor, focus) {
        persian.focus();
        select(anchor, focus);
        changed();
      },
      undoDepth: function () {
        return undoSteps.length;
      },

      // The commands of an Edit menu, run at once at the selection the page keeps. copy and
      // cut give back the text for the clipboard; null for a command that is not one.
      command: function (name, text) {
        persian.focus();
        var s = selection();
        select(s.anchor, s.focus);
        var range = selectedRange();
        switch (name) {
        case 'undo': undo(); return '';
        case 'redo': redo(); return '';
        case 'copy': return textBetween(range.from, range.to);
        case 'cut':
          var cut = textBetween(range.from, range.to);
          deleteRange(range.from, range.to, 'cut');
          return cut;
        case 'paste': insert(text || '', 'paste'); return '';
        case 'delete':
          if (range.from !== range.to) {
            deleteRange(range.from, range.to, 'delete');
          } else {
            deleteRange(range.to, characterAfter(range.to), 'deleteForward');
          }
          return '';
        case 'selectAll': select(0, total); return '';
        }
        return null;
      },

      // Gives the element the keyboard focus with the selection it has now (the last one known
      // when it has left the text), never an older one: that would undo a move made since.
      focus: function () {
        var s = selection();
        persian.focus({ preventScroll: true });
        var now = selection();
        if (now.anchor !== s.anchor || now.focus !== s.focus) select(s.anchor, s.focus);
      },

      // The code stream of the whole text as it is now, from the blocks' streams: packs says
      // whether every block packs, join() gives the stream packed then, else as its bytes. A
      // block changed later gets a stream of its own, so join() gives this text's stream at
      // any time, and until it is called the stream takes no memory beside the blocks'.
      stream: function () {
        var streams = blocks.map(blockStream);
        var packs = streams.every(function (stream) { return !!stream.packed; });
        return {
          packs: packs,
          join: function () {
            return joined(streams.map(function (stream) {
              return packs ? stream.packed : stream.bytes || unpacked(stream.packed);
            }));
          }
        };
      }
    };
    return editor;
  }

  function joined(pieces) {
    var length = 0;
    var i;
    for (i = 0; i < pieces.length; i++) length += pieces[i].length;
    var out = new Uint8Array(length);
    var at = 0;
    for (i = 0; i < pieces.length; i++) {
      out.set(pieces[i], at);
      at += pieces[i].length;
    }
    return out;
  }

  window.KVD_TEXT_BLOCKS = { create: create };
})();
