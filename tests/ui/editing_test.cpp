// Editing in the real page as a user does it: the shared table of keyboard and undo cases
// (tests/editing_cases.json, which the browser editor's tests run too); line breaks across the
// blocks the page keeps its text in; selections over many blocks; long lines; copy; moves by
// drag; input methods; and Edit menu commands that act at once or not at all.

#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QWebEngineView>
#include <QtTest>

#include <string>

using namespace kvd::test;

namespace {

const QString kBe = QStringLiteral("\u0628");
const QString kSeen = QStringLiteral("\u0633");

std::string ReadStream(frmMain& window) {
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        qWarning() << error;
        return "<no answer>";
    }
    return stream;
}

void Select(frmMain& window, int anchor, int focus) {
    Evaluate(window, QStringLiteral("kvdPage.select(%1, %2)").arg(anchor).arg(focus));
}

QString Notice(frmMain& window) {
    return Evaluate(window, QStringLiteral("document.getElementById('kvdNotice').textContent"))
        .toString();
}

// The lines "0:", "1:", ... joined by "\n": enough of them to fill several blocks.
QString NumberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QString::number(i) + QLatin1Char(':');
    }
    return lines.join(QLatin1Char('\n'));
}

// The blocks of the page, in order, as a script expression.
#define KVD_PAGE_BLOCKS "document.querySelectorAll('#txtPersian > .kvdSection > .kvdBlock')"

// The page's own account of its blocks: every one but the last ends a line (or is a piece of
// a long line), none is empty unless it is the only one, and together they are the text; the
// editing element holds nothing but sections, each of one to two hundred blocks. (A block at
// an end of a selection the page holds has its text in pieces meanwhile.)
bool BlocksAreWhole(frmMain& window) {
    return Evaluate(
               window,
               QStringLiteral(
                   "(function () { var p = document.getElementById('txtPersian');"
                   " for (var s = p.firstChild; s; s = s.nextSibling) {"
                   "  if (s.nodeType !== 1 || !s.classList.contains('kvdSection')) return false;"
                   "  var n = s.childNodes.length;"
                   "  if (n === 0 || n > 200 || s.querySelectorAll(':scope > .kvdBlock').length"
                   "   !== n) return false; }"
                   " var b = " KVD_PAGE_BLOCKS ";"
                   " var all = '';"
                   " for (var i = 0; i < b.length; i++) {"
                   "  var t = b[i].firstChild; if (!t || t.nodeType !== 3) return false;"
                   "  t = b[i].textContent"
                   "   + (b[i].querySelector('br.kvdLineEnd') ? '\\n' : '');"
                   "  if (t.length === 0 && b.length > 1) return false;"
                   "  if (i < b.length - 1 && !/[\\n ]$/.test(t)) return false;"
                   "  all += t; }"
                   " return all === kvdPage.text(); })()"))
        .toBool();
}

// Runs script (with p the editing element) as an input method writing into the page itself,
// then sends the input event that such a method's writing ends with.
void WriteAsInputMethod(frmMain& window, const QString& script) {
    Evaluate(window, QStringLiteral("(function () { var p = document.getElementById('txtPersian');"
                                    " %1 p.dispatchEvent(new InputEvent('input', { bubbles: true,"
                                    " inputType: 'insertFromComposition' })); })()")
                         .arg(script));
}

// Where block i of the page starts in its text.
int BlockStart(frmMain& window, int i) {
    return Evaluate(window,
                    QStringLiteral("(function () {"
                                   " var b = " KVD_PAGE_BLOCKS ";"
                                   " var at = 0;"
                                   " for (var k = 0; k < %1; k++) at += b[k].firstChild.length"
                                   "  + (b[k].querySelector('br.kvdLineEnd') ? 1 : 0);"
                                   " return at; })()")
                        .arg(i))
        .toInt();
}

// ---- The shared table of cases ----

QJsonArray SharedCases() {
    return QJsonDocument::fromJson(kvd::test::ReadAll(QStringLiteral(KVD_EDITING_CASES)))
        .object()
        .value(QStringLiteral("cases"))
        .toArray();
}

// The Qt key of a physical key named by its KeyboardEvent.code; Qt::Key_unknown for another.
Qt::Key KeyOfCode(const QString& code) {
    if (code.size() == 4 && code.startsWith(QLatin1String("Key")) && code[3] >= QLatin1Char('A') &&
        code[3] <= QLatin1Char('Z')) {
        return Qt::Key(Qt::Key_A + (code[3].unicode() - 'A'));
    }
    if (code.size() == 6 && code.startsWith(QLatin1String("Digit")) && code[5].isDigit()) {
        return Qt::Key(Qt::Key_0 + (code[5].unicode() - '0'));
    }
    static const QHash<QString, Qt::Key> named = {
        {"Backquote", Qt::Key_QuoteLeft},
        {"Minus", Qt::Key_Minus},
        {"Equal", Qt::Key_Equal},
        {"BracketLeft", Qt::Key_BracketLeft},
        {"BracketRight", Qt::Key_BracketRight},
        {"Backslash", Qt::Key_Backslash},
        {"Semicolon", Qt::Key_Semicolon},
        {"Quote", Qt::Key_Apostrophe},
        {"Comma", Qt::Key_Comma},
        {"Period", Qt::Key_Period},
        {"Slash", Qt::Key_Slash},
        {"Space", Qt::Key_Space},
        {"Enter", Qt::Key_Return},
        {"Tab", Qt::Key_Tab},
        {"Backspace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"ArrowLeft", Qt::Key_Left},
        {"ArrowRight", Qt::Key_Right},
        {"ArrowUp", Qt::Key_Up},
        {"ArrowDown", Qt::Key_Down},
        {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown},
        {"F2", Qt::Key_F2},
    };
    return named.value(code, Qt::Key_unknown);
}

// A step's "press": "Ctrl+Shift+KeyZ" and its layoutText, if any.
void Press(frmMain& window, const QString& press, const QJsonValue& layoutText) {
    QStringList parts = press.split(QLatin1Char('+'));
    const Qt::Key key = KeyOfCode(parts.takeLast());
    QVERIFY2(key != Qt::Key_unknown, qPrintable(press));
    Qt::KeyboardModifiers modifiers;
    for (const QString& modifier : parts) {
        QVERIFY2(modifier == QLatin1String("Ctrl") || modifier == QLatin1String("Shift"),
                 qPrintable(press));
        modifiers |= modifier == QLatin1String("Ctrl") ? Qt::ControlModifier : Qt::ShiftModifier;
    }
    if (layoutText.isUndefined()) {
        PressKey(window, key, modifiers);
        return;
    }
    QKeyEvent down(QEvent::KeyPress, key, modifiers, layoutText.toString());
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, layoutText.toString());
    QCoreApplication::sendEvent(window.webMain->focusProxy(), &down);
    QCoreApplication::sendEvent(window.webMain->focusProxy(), &up);
}

int PageNumber(frmMain& window, const char* name) {
    return Evaluate(window, QStringLiteral("kvdPage.") + QLatin1String(name)).toInt();
}

// One step: its action, then each thing that must hold, awaited.
void RunStep(frmMain& window, const QJsonObject& step) {
    static const QStringList known = {"note",        "lines",    "type",         "press",
                                      "layoutText",  "paste",    "select",       "pause",
                                      "wait",        "text",     "textLength",   "textAt",
                                      "stream",      "notice",   "clipboard",    "removedTotal",
                                      "lastRemoved", "keyboard", "keyboardState"};
    for (const QString& name : step.keys()) {
        QVERIFY2(known.contains(name), qPrintable(QStringLiteral("unknown in a step: ") + name));
    }
    if (step.contains(QLatin1String("clipboard"))) {
        QApplication::clipboard()->clear();
    }
    if (step.contains(QLatin1String("lines"))) {
        Evaluate(window, QStringLiteral("kvdPage.setText(Array.from({ length: %1 },"
                                        " function (_, i) { return i + ':'; }).join('\\n'))")
                             .arg(step.value(QLatin1String("lines")).toInt()));
    }
    for (const QChar c : step.value(QLatin1String("type")).toString()) {
        TypeCharacter(window, c);
    }
    if (step.contains(QLatin1String("press"))) {
        Press(window, step.value(QLatin1String("press")).toString(),
              step.value(QLatin1String("layoutText")));
    }
    if (step.contains(QLatin1String("paste"))) {
        QApplication::clipboard()->setText(step.value(QLatin1String("paste")).toString());
        PressKey(window, Qt::Key_V, Qt::ControlModifier);
    }
    if (step.contains(QLatin1String("select"))) {
        const QJsonArray range = step.value(QLatin1String("select")).toArray();
        Select(window, range.at(0).toInt(), range.at(1).toInt());
    }
    if (step.contains(QLatin1String("pause"))) {
        Evaluate(window, QStringLiteral("kvdPage.runPause = 50"));
        QTest::qWait(200);
    }
    if (step.contains(QLatin1String("wait"))) {
        QTest::qWait(step.value(QLatin1String("wait")).toInt());
    }

    if (step.contains(QLatin1String("text"))) {
        QTRY_COMPARE(PageText(window), step.value(QLatin1String("text")).toString());
    }
    if (step.contains(QLatin1String("textLength"))) {
        QTRY_COMPARE(Evaluate(window, QStringLiteral("kvdPage.text().length")).toInt(),
                     step.value(QLatin1String("textLength")).toInt());
    }
    if (step.contains(QLatin1String("textAt"))) {
        const QJsonArray at = step.value(QLatin1String("textAt")).toArray();
        const QString part = at.at(1).toString();
        QTRY_COMPARE(Evaluate(window, QStringLiteral("kvdPage.text().substr(%1, %2)")
                                          .arg(at.at(0).toInt())
                                          .arg(part.size()))
                         .toString(),
                     part);
    }
    if (step.contains(QLatin1String("stream"))) {
        QTRY_COMPARE(QByteArray::fromStdString(ReadStream(window)),
                     step.value(QLatin1String("stream")).toString().toLatin1());
    }
    if (step.contains(QLatin1String("notice"))) {
        QTRY_COMPARE(Notice(window), step.value(QLatin1String("notice")).toString());
    }
    if (step.contains(QLatin1String("clipboard"))) {
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     step.value(QLatin1String("clipboard")).toString());
    }
    for (const char* count : {"removedTotal", "lastRemoved"}) {
        if (step.contains(QLatin1String(count))) {
            QTRY_COMPARE(PageNumber(window, count), step.value(QLatin1String(count)).toInt());
        }
    }
    if (step.contains(QLatin1String("keyboard"))) {
        QTRY_COMPARE(Evaluate(window, QStringLiteral("kvdPage.persianKeyboard")).toBool(),
                     step.value(QLatin1String("keyboard")).toBool());
    }
    if (step.contains(QLatin1String("keyboardState"))) {
        const QString part = step.value(QLatin1String("keyboardState")).toString();
        QTRY_VERIFY2(Evaluate(window, QStringLiteral("document.getElementById('kvdKeyboard')"
                                                     ".textContent"))
                         .toString()
                         .contains(part),
                     qPrintable(part));
    }
}

} // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Real));
        QVERIFY(FocusPage(fixture_.window()));
        // Runs of typing end at a pause only where a test makes one, however slow the machine.
        Evaluate(fixture_.window(), QStringLiteral("kvdPage.runPause = 600000"));
    }
    void cleanup() { fixture_.Stop(); }

    // Each case of the shared table on a page of its own, step by step.
    void casesOfTheSharedTable_data() {
        QTest::addColumn<QJsonArray>("steps");
        const QJsonArray cases = SharedCases();
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue& one : cases) {
            const QJsonObject shared = one.toObject();
            QTest::newRow(qPrintable(shared.value(QLatin1String("name")).toString()))
                << shared.value(QLatin1String("steps")).toArray();
        }
    }
    void casesOfTheSharedTable() {
        QFETCH(QJsonArray, steps);
        QVERIFY(!steps.isEmpty());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            RunStep(fixture_.window(), steps.at(i).toObject());
            if (QTest::currentTestFailed()) {
                qWarning("at step %d", static_cast<int>(i + 1));
                return;
            }
        }
    }

    // Line breaks made and taken away where one block of the page ends and the next begins.
    void lineBreaksAcrossBlocks() {
        const QString text = NumberedLines(1500);
        SetPageText(fixture_.window(), text);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        QVERIFY(Evaluate(fixture_.window(), QStringLiteral(KVD_PAGE_BLOCKS ".length")).toInt() > 2);
        QString expected = text;
        const int second = BlockStart(fixture_.window(), 1);
        QCOMPARE(expected.at(second - 1), QLatin1Char('\n'));
        Select(fixture_.window(), second, second);
        PressKey(fixture_.window(),
                 Qt::Key_Backspace); // joins the last line of a block to the next
        expected.remove(second - 1, 1);
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));

        PressKey(fixture_.window(), Qt::Key_Return);
        PressKey(fixture_.window(), Qt::Key_Return);
        expected.insert(second - 1, QStringLiteral("\n\n"));
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));

        const int third = BlockStart(fixture_.window(), 2);
        QCOMPARE(expected.at(third - 1), QLatin1Char('\n'));
        Select(fixture_.window(), third - 1, third - 1);
        PressKey(fixture_.window(), Qt::Key_Delete); // joins the last line of a block to the next
        expected.remove(third - 1, 1);
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));

        // A selection over three blocks, replaced by a pasted CR and CR LF.
        const QString beforePaste = expected;
        QApplication::clipboard()->setText(QStringLiteral("a\rb\r\nc"));
        Select(fixture_.window(), 50, static_cast<int>(expected.size()) - 50);
        PressKey(fixture_.window(), Qt::Key_V, Qt::ControlModifier);
        expected = expected.left(50) + QStringLiteral("a\nb\nc") + expected.right(50);
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), beforePaste);
        QVERIFY(BlocksAreWhole(fixture_.window()));

        // Select all and delete leave one empty block; typing starts afresh in it.
        PressKey(fixture_.window(), Qt::Key_A, Qt::ControlModifier);
        PressKey(fixture_.window(), Qt::Key_Delete);
        QTRY_COMPARE(PageText(fixture_.window()), QString());
        QVERIFY(BlocksAreWhole(fixture_.window()));
        TypeCharacter(fixture_.window(), kBe[0]);
        QTRY_COMPARE(PageText(fixture_.window()), kBe);
    }

    // Select all of a text of many blocks: copy, typing over it, undo and cut take the whole.
    void selectAllTakesTheWholeText() {
        const QString text = NumberedLines(450);
        SetPageText(fixture_.window(), text);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        PressKey(fixture_.window(), Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList(),
                     (QVariantList{0, text.size()}));
        QApplication::clipboard()->clear();
        PressKey(fixture_.window(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), text);

        TypeCharacter(fixture_.window(), kBe[0]);
        QTRY_COMPARE(PageText(fixture_.window()), kBe);
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList(),
                 (QVariantList{0, text.size()}));

        QApplication::clipboard()->clear();
        PressKey(fixture_.window(), Qt::Key_X, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), QString());
        QCOMPARE(QApplication::clipboard()->text(), text);

        // From the menu, and ended by a move of the caret.
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        fixture_.window().mnuEditSelectAll->trigger();
        PressKey(fixture_.window(), Qt::Key_Home);
        TypeCharacter(fixture_.window(), kBe[0]);
        QTRY_COMPARE(PageText(fixture_.window()).size(), text.size() + 1);
    }

    // Ctrl+Home and Ctrl+End reach the ends of a text of many blocks, with Shift a selection
    // that far, which copy, Delete, typing and undo take whole; a caret key or a click lets it go.
    void documentEndsAndSelectionsOverManyBlocks() {
        const QString text = NumberedLines(3000);
        const int size = static_cast<int>(text.size());
        SetPageText(fixture_.window(), text);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        const int mid = BlockStart(fixture_.window(), 3) + 2;
        QVERIFY(mid > 2);
        auto selection = [&] {
            return Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList();
        };
        Select(fixture_.window(), mid, mid);
        PressKey(fixture_.window(), Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(selection(), (QVariantList{size, size}));
        PressKey(fixture_.window(), Qt::Key_Home, Qt::ControlModifier);
        QTRY_COMPARE(selection(), (QVariantList{0, 0}));

        Select(fixture_.window(), mid, mid);
        PressKey(fixture_.window(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(selection(), (QVariantList{mid, size}));
        // The press of a right click, which opens the context menu, keeps it.
        Evaluate(fixture_.window(),
                 QStringLiteral("document.getElementById('txtPersian').dispatchEvent("
                                "new MouseEvent('mousedown', { button: 2, bubbles: true }))"));
        QCOMPARE(selection(), (QVariantList{mid, size}));
        QApplication::clipboard()->clear();
        PressKey(fixture_.window(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), text.mid(mid));
        PressKey(fixture_.window(), Qt::Key_Delete);
        QTRY_COMPARE(PageText(fixture_.window()), text.left(mid));
        QVERIFY(BlocksAreWhole(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        QCOMPARE(selection(), (QVariantList{mid, size}));
        QVERIFY(BlocksAreWhole(fixture_.window()));

        // The other way: typing over it, then Backspace over the text before it.
        PressKey(fixture_.window(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(selection(), (QVariantList{mid, 0}));
        TypeCharacter(fixture_.window(), kBe[0]);
        QTRY_COMPARE(PageText(fixture_.window()), kBe + text.mid(mid));
        QVERIFY(BlocksAreWhole(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        PressKey(fixture_.window(), Qt::Key_Backspace);
        QTRY_COMPARE(PageText(fixture_.window()), text.mid(mid));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), text);

        // Shift with a caret key moves the focus on and keeps the anchor.
        const int lastLine = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'))) + 1;
        Select(fixture_.window(), mid, lastLine);
        PressKey(fixture_.window(), Qt::Key_End, Qt::ShiftModifier);
        QTRY_COMPARE(selection(), (QVariantList{mid, size}));
        QVERIFY(Evaluate(fixture_.window(),
                         QStringLiteral("document.querySelectorAll('.kvdSel').length"))
                    .toInt() > 0); // still the page's
        PressKey(fixture_.window(), Qt::Key_Home, Qt::ShiftModifier);
        QTRY_COMPARE(selection(), (QVariantList{mid, lastLine}));
        // A selection grown line by line becomes the page's once it covers many blocks.
        const int nearBlockEnd = BlockStart(fixture_.window(), 4) - 10;
        const int blockAfterNext = BlockStart(fixture_.window(), 5);
        Select(fixture_.window(), nearBlockEnd, nearBlockEnd);
        for (int line = 0; line < 410; ++line) {
            PressKey(fixture_.window(), Qt::Key_Down, Qt::ShiftModifier);
        }
        QTRY_VERIFY(selection().value(1).toInt() > blockAfterNext);
        QCOMPARE(selection()[0].toInt(), nearBlockEnd);
        QVERIFY(Evaluate(fixture_.window(),
                         QStringLiteral("document.querySelectorAll('.kvdSel').length"))
                    .toInt() > 0);

        // Shift+click takes the selection from its anchor to the place clicked, however far.
        Select(fixture_.window(), 0, 0);
        Evaluate(fixture_.window(),
                 QStringLiteral("document.getElementById('txtPersian').scrollTop = 1e9"));
        QTest::qWait(100);
        QTest::mouseClick(fixture_.window().webMain->focusProxy(), Qt::LeftButton,
                          Qt::ShiftModifier, QPoint(20, 20));
        QTRY_VERIFY(selection()[1].toInt() > size - 2000);
        QCOMPARE(selection()[0].toInt(), 0);
        QVERIFY(Evaluate(fixture_.window(),
                         QStringLiteral("document.querySelectorAll('.kvdSel').length"))
                    .toInt() > 0); // held by the page, not laid out by the browser
        QApplication::clipboard()->clear();
        PressKey(fixture_.window(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), text.left(selection()[1].toInt()));

        // A click gives every block its one text node back and leaves the text as it was.
        Select(fixture_.window(), 1, size - 1);
        QTest::mouseClick(fixture_.window().webMain->focusProxy(), Qt::LeftButton, {},
                          QPoint(20, 20));
        QTRY_COMPARE(Evaluate(fixture_.window(),
                              QStringLiteral("document.querySelectorAll('.kvdSel, .kvdSelPart,"
                                             " #txtPersian.kvdHeld').length"))
                         .toInt(),
                     0);
        QVERIFY(selection()[0] == selection()[1]);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        QCOMPARE(PageText(fixture_.window()), text);
    }

    // Up and Page Up from the first line of a block go on into the block above, as Down and
    // Page Down go into the one below.
    // So from the first block of a section into the last of the section above.
    void upAndPageUpGoOnIntoTheBlockAbove_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("sectionEdge"); // from the first block of the second section
        QTest::newRow("up") << int(Qt::Key_Up) << false << 3000 << false;
        QTest::newRow("shift+up") << int(Qt::Key_Up) << true << 3000 << false;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false << 3000 << false;
        QTest::newRow("shift+page up") << int(Qt::Key_PageUp) << true << 3000 << false;
        QTest::newRow("up into a section") << int(Qt::Key_Up) << false << 100000 << true;
        QTest::newRow("shift+page up into a section")
            << int(Qt::Key_PageUp) << true << 100000 << true;
    }
    void upAndPageUpGoOnIntoTheBlockAbove() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, lines);
        QFETCH(bool, sectionEdge);
        const QString text = NumberedLines(lines);
        SetPageText(fixture_.window(), text);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        const int block =
            sectionEdge
                ? Evaluate(fixture_.window(), QStringLiteral("document.getElementById('txtPersian')"
                                                             ".children[0].children.length"))
                      .toInt()
                : 2;
        const int blockStart = BlockStart(fixture_.window(), block);
        const int caret = blockStart + 2;
        Select(fixture_.window(), caret, caret);
        QTest::qWait(50);
        PressKey(fixture_.window(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        auto selection = [&] {
            return Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList();
        };
        QTRY_VERIFY(selection()[1].toInt() < blockStart);
        const int focus = selection()[1].toInt();
        const int lastLineAbove =
            static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), blockStart - 2)) + 1;
        if (key == Qt::Key_Up) {
            QVERIFY2(focus >= lastLineAbove, qPrintable(QString::number(focus)));
        } else {
            QVERIFY2(focus < lastLineAbove - 20, qPrintable(QString::number(focus)));
        }
        QCOMPARE(selection()[0].toInt(), shift ? caret : focus);
    }

    // A line far longer than a block is cut after spaces into blocks of its own; editing where
    // they meet keeps the text whole.
    void aLongLineIsCutIntoBlocksAndStaysWhole() {
        QString line;
        while (line.size() < 21000) {
            line += kBe + kSeen + QLatin1Char(' ');
        }
        SetPageText(fixture_.window(), line);
        QTRY_COMPARE(PageText(fixture_.window()), line);
        QVERIFY(Evaluate(fixture_.window(), QStringLiteral(KVD_PAGE_BLOCKS ".length")).toInt() >=
                4);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        const int boundary =
            Evaluate(fixture_.window(), QStringLiteral(KVD_PAGE_BLOCKS "[0].firstChild.length"))
                .toInt();
        QString expected = line;
        Select(fixture_.window(), boundary, boundary);
        PressKey(fixture_.window(), Qt::Key_Backspace);
        expected.remove(boundary - 1, 1);
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_Return);
        expected.insert(boundary - 1, QLatin1Char('\n'));
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        std::string stream;
        QString error;
        QVERIFY(fixture_.window().Page().ReadCodeStream(stream, error));
        QCOMPARE(stream.size(), std::size_t(4) * (expected.size() - 1) + 2);
        QCOMPARE(stream.substr(4 * (boundary - 1), 2), std::string("\r\n"));

        // The same line again, pasted at the end and in the middle of a piece, and its deletion
        // taken back: cut into pieces each time, never one block with the whole line.
        const QString longestPiece = QStringLiteral(
            "(function () { var b = " KVD_PAGE_BLOCKS ", n = 0;"
            " for (var i = 0; i < b.length; i++) n = Math.max(n, b[i].firstChild.length);"
            " return n; })()");
        QApplication::clipboard()->setText(line);
        for (const int at : {static_cast<int>(expected.size()), 100}) {
            Select(fixture_.window(), at, at);
            PressKey(fixture_.window(), Qt::Key_V, Qt::ControlModifier);
            expected.insert(at, line);
            QTRY_COMPARE(PageText(fixture_.window()), expected);
            QVERIFY(BlocksAreWhole(fixture_.window()));
            QVERIFY(Evaluate(fixture_.window(), longestPiece).toInt() <= 8192);
        }
        Select(fixture_.window(), 100, static_cast<int>(expected.size()));
        PressKey(fixture_.window(), Qt::Key_Delete);
        QTRY_COMPARE(PageText(fixture_.window()), expected.left(100));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), expected);
        QVERIFY(BlocksAreWhole(fixture_.window()));
        QVERIFY(Evaluate(fixture_.window(), longestPiece).toInt() <= 8192);
    }

    void copyGivesPlainTextWithLineFeeds() {
        SetPageText(fixture_.window(), kBe + QStringLiteral("\n\n") + kSeen + QStringLiteral("\n"));
        QApplication::clipboard()->clear();
        PressKey(fixture_.window(), Qt::Key_A, Qt::ControlModifier);
        PressKey(fixture_.window(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(),
                     kBe + QStringLiteral("\n\n") + kSeen + QStringLiteral("\n"));
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
    }

    // Text dragged to another place within the page is one step: the drag and its drop.
    void aMoveByDragIsOneStep() {
        SetPageText(fixture_.window(), kBe + kSeen + kSeen);
        QTRY_COMPARE(PageText(fixture_.window()), kBe + kSeen + kSeen);
        const QString dispatch = QStringLiteral(
            "(function (type, at) { var p = document.getElementById('txtPersian');"
            " var dt = new DataTransfer(); dt.setData('text/plain', '\u0628');"
            " var r = document.createRange(); r.setStart(p.querySelector('.kvdBlock').firstChild, "
            "at);"
            " r.setEnd(p.querySelector('.kvdBlock').firstChild, type === 'deleteByDrag' ? at + 1 : "
            "at);"
            " p.dispatchEvent(new InputEvent('beforeinput', { inputType: type, bubbles: true,"
            " cancelable: true, dataTransfer: dt, targetRanges: [new StaticRange({"
            " startContainer: r.startContainer, startOffset: r.startOffset,"
            " endContainer: r.endContainer, endOffset: r.endOffset })] })); })('%1', %2)");
        Evaluate(fixture_.window(), dispatch.arg(QStringLiteral("deleteByDrag")).arg(0));
        QTRY_COMPARE(PageText(fixture_.window()), kSeen + kSeen);
        Evaluate(fixture_.window(), dispatch.arg(QStringLiteral("insertFromDrop")).arg(1));
        QTRY_COMPARE(PageText(fixture_.window()), kSeen + kBe + kSeen);
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), kBe + kSeen + kSeen);
        PressKey(fixture_.window(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), kSeen + kBe + kSeen);
    }

    // Text an input method writes into the page itself is taken over: cleaned, one undo step,
    // and in the stream.
    void editsOfAnInputMethodAreTakenOver() {
        SetPageText(fixture_.window(), kSeen + kSeen);
        WriteAsInputMethod(fixture_.window(),
                           QStringLiteral("var t = p.querySelector('.kvdBlock').firstChild;"
                                          " t.insertData(1, '\u00E9\u0628');"));
        QTRY_COMPARE(PageText(fixture_.window()), kSeen + kBe + kSeen);
        QCOMPARE(Notice(fixture_.window()), QStringLiteral("1 character removed: \u00E9 (U+00E9)"));
        QCOMPARE(QByteArray::fromStdString(ReadStream(fixture_.window())),
                 QByteArray("015101400151"));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), kSeen + kSeen);
        QCOMPARE(QByteArray::fromStdString(ReadStream(fixture_.window())), QByteArray("01510151"));
    }

    // An input method writing into a text of many blocks: into a block that ends in a line
    // break of its own, whose blocks are then read back, or between the blocks themselves or
    // their sections, when the whole text is. The caret stays after what was written.
    void inputMethodWritingInATextOfManyBlocks_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("block"); // -1: the first of the second section
        QTest::addColumn<int>("offset");
        QTest::newRow("into a block") << 1500
                                      << QStringLiteral("var t = " KVD_PAGE_BLOCKS "[1].firstChild;"
                                                        " t.insertData(3, '\u0628');"
                                                        " document.getSelection().collapse(t, 4);")
                                      << 1 << 3;
        QTest::newRow("between blocks")
            << 1500
            << QStringLiteral("var t = document.createTextNode('\u0628');"
                              " var b = " KVD_PAGE_BLOCKS "[2]; b.parentNode.insertBefore(t, b);"
                              " document.getSelection().collapse(t, 1);")
            << 2 << 0;
        QTest::newRow("into the first block of a section")
            << 100000
            << QStringLiteral("var t = p.children[1].firstChild.firstChild;"
                              " t.insertData(0, '\u0628');"
                              " document.getSelection().collapse(t, 1);")
            << -1 << 0;
        QTest::newRow("between sections")
            << 100000
            << QStringLiteral("var t = document.createTextNode('\u0628');"
                              " p.insertBefore(t, p.children[1]);"
                              " document.getSelection().collapse(t, 1);")
            << -1 << 0;
    }
    void inputMethodWritingInATextOfManyBlocks() {
        QFETCH(int, lines);
        QFETCH(QString, script);
        QFETCH(int, block);
        QFETCH(int, offset);
        const QString text = NumberedLines(lines);
        SetPageText(fixture_.window(), text);
        QTRY_COMPARE(PageText(fixture_.window()), text);
        if (block < 0) {
            block = Evaluate(fixture_.window(),
                             QStringLiteral("document.getElementById('txtPersian').children[0]"
                                            ".children.length"))
                        .toInt();
            QVERIFY(Evaluate(fixture_.window(), QStringLiteral("document.getElementById("
                                                               "'txtPersian').children.length"))
                        .toInt() > 1);
        }
        const int at = BlockStart(fixture_.window(), block) + offset;
        WriteAsInputMethod(fixture_.window(), script);
        QTRY_COMPARE(PageText(fixture_.window()), QString(text).insert(at, kBe));
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList(),
                 (QVariantList{at + 1, at + 1}));
        QVERIFY(BlocksAreWhole(fixture_.window()));
    }

    // Text inserted by the browser's insertText command, as automation and dictation tools
    // insert it, or committed by an input method: every kind of line break in it is a line
    // break, as in a paste, the caret stays after it, and one undo takes it back. The commands
    // that insert a line break alone do so too.
    void insertedTextKeepsItsLineBreaks_data() {
        QTest::addColumn<QString>("by"); // a command's name, or "commit" for an input method
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        const QString lines = NumberedLines(1500);
        for (const QString& by : {QStringLiteral("insertText"), QStringLiteral("commit")}) {
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(by + QLatin1String(": ") + QLatin1String(name)));
            };
            *row("line feed") << by << QString() << 0 << QStringLiteral("a\nb")
                              << QStringLiteral("a\nb");
            *row("CR LF and a lone CR")
                << by << QString() << 0 << QStringLiteral("a\r\nb\rc") << QStringLiteral("a\nb\nc");
            *row("empty lines and a final break")
                << by << QStringLiteral("xy") << 1 << QStringLiteral("a\n\nb\n")
                << QStringLiteral("xa\n\nb\ny");
            *row("a break alone at the start") << by << QStringLiteral("xy") << 0
                                               << QStringLiteral("\n") << QStringLiteral("\nxy");
            *row("into a text of many blocks")
                << by << lines << 5000 << QStringLiteral("a\nb")
                << QString(lines).insert(5000, QStringLiteral("a\nb"));
        }
        for (const char* command : {"insertParagraph", "insertLineBreak"}) {
            QTest::newRow(command) << QString::fromLatin1(command) << QStringLiteral("xy") << 1
                                   << QString() << QStringLiteral("x\ny");
        }
    }
    void insertedTextKeepsItsLineBreaks() {
        QFETCH(QString, by);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        SetPageText(fixture_.window(), before);
        QTRY_COMPARE(PageText(fixture_.window()), before);
        Select(fixture_.window(), caret, caret);
        if (by == QLatin1String("commit")) {
            QInputMethodEvent commit;
            commit.setCommitString(inserted);
            QCoreApplication::sendEvent(fixture_.window().webMain->focusProxy(), &commit);
        } else {
            QCOMPARE(
                Evaluate(fixture_.window(), QStringLiteral("document.execCommand(%1, false, %2)")
                                                .arg(JsString(by), JsString(inserted))),
                QVariant(true));
        }
        QTRY_COMPARE(PageText(fixture_.window()), after);
        const int end = static_cast<int>(after.size() - (before.size() - caret));
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.selection()")).toList(),
                 (QVariantList{end, end}));
        QVERIFY(BlocksAreWhole(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(PageText(fixture_.window()), before);
    }

    // An Edit menu command gives the page back the focus before it returns: keys pressed at
    // once act at the selection the command left, which nothing puts back later. Home or End
    // then a character right after the command, in several rounds.
    void editMenuCommandThenKeysAtOnce_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("select all, Home")
            << "mnuEditSelectAll" << 1 << 1 << Qt::Key_Home << "ab\nxcd";
        QTest::newRow("select all, End")
            << "mnuEditSelectAll" << 1 << 1 << Qt::Key_End << "ab\ncdx";
        QTest::newRow("undo") << "mnuEditUndo" << 0 << 0 << Qt::Key_End << "abx\ncd";
        QTest::newRow("cut") << "mnuEditCut" << 0 << 1 << Qt::Key_End << "bx\ncd";
        QTest::newRow("copy") << "mnuEditCopy" << 0 << 1 << Qt::Key_End << "abx\ncd";
        QTest::newRow("paste") << "mnuEditPaste" << 0 << 0 << Qt::Key_End << "pabx\ncd";
        QTest::newRow("delete") << "mnuEditDelete" << 0 << 0 << Qt::Key_End << "bx\ncd";
    }
    void editMenuCommandThenKeysAtOnce() {
        QFETCH(QString, action);
        QFETCH(int, anchor);
        QFETCH(int, focus);
        QFETCH(Qt::Key, key);
        QFETCH(QString, after);
        const QString text = QStringLiteral("ab\ncd");
        QAction* command = fixture_.window().findChild<QAction*>(action);
        QVERIFY(command != nullptr);
        // The page is busy for a moment after the command, as after a change of a long text:
        // what reaches it meanwhile waits, and keys may go first.
        Evaluate(
            fixture_.window(),
            QStringLiteral("(function () { var run = kvdPage.command;"
                           " kvdPage.command = function () {"
                           "  var result = run.apply(kvdPage, arguments);"
                           "  if (window.kvdBusyAfter) setTimeout(function () {"
                           "   var t = performance.now(); while (performance.now() - t < 100) {}"
                           "  }, 0);"
                           "  window.kvdBusyAfter = false;"
                           "  return result; }; })()"));
        for (int round = 0; round < 6; ++round) {
            SetPageText(fixture_.window(), text);
            Select(fixture_.window(), anchor, focus);
            if (action == QLatin1String("mnuEditUndo")) {
                TypeCharacter(fixture_.window(), QLatin1Char('q')); // the step to undo
                QTRY_COMPARE(PageText(fixture_.window()), QStringLiteral("qab\ncd"));
            }
            QApplication::clipboard()->setText(QStringLiteral("p"));
            Evaluate(fixture_.window(), QStringLiteral("window.kvdBusyAfter = true"));
            command->trigger();
            PressKey(fixture_.window(), key);
            TypeCharacter(fixture_.window(), QLatin1Char('x'));
            QTRY_COMPARE(PageText(fixture_.window()), after);
        }
    }

    // The focus the program gives the page keeps the selection the page has, also when it comes
    // after the caret moved and before the page heard of the move: it never puts back an older one.
    void focusKeepsTheSelectionMadeSince() {
        SetPageText(fixture_.window(), QStringLiteral("ab\ncd"));
        const QVariant selection = Evaluate(
            fixture_.window(),
            QStringLiteral("kvdPage.command('selectAll');"
                           " var t = document.querySelector('#txtPersian .kvdBlock').firstChild;"
                           " document.getSelection().collapse(t, 3);"
                           " kvdPage.focus(); kvdPage.selection()"));
        QCOMPARE(selection.toList(), (QVariantList{3, 3}));
    }

    // Delete from the menu while the Convert list has the focus: done at once, and nothing
    // of it is left to act later.
    void editMenuDeleteActsAtOnce() {
        SetPageText(fixture_.window(), QStringLiteral("a\nb"));
        Select(fixture_.window(), 1, 1);
        fixture_.window().cmbConvert->setFocus();
        QTRY_VERIFY(fixture_.window().cmbConvert->hasFocus());
        QTest::keyClick(fixture_.window().cmbConvert, Qt::Key_Delete);
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("ab"));
        Select(fixture_.window(), 0, 0);
        QTest::qWait(300);
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("ab"));
    }

    void editMenuCommandOnALoadingPageDoesNothing() {
        QString error;
        QVERIFY(fixture_.window().Page().ShowText("a\rb", error));
        fixture_.window().mnuEditDelete->trigger();
        fixture_.window().mnuEditSelectAll->trigger();
        fixture_.window().mnuEditDelete->trigger();
        QVERIFY(WaitForPage(fixture_.window()));
        QTest::qWait(300);
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("a\nb"));
    }

private:
    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(EditingTest)
#include "editing_test.moc"
