/*
 * Drives the editor window through Open, typed keys, a paste, Save, Convert and the deletion of
 * half the text, and times each step. Input goes in as Qt key events or calls into the program,
 * and scripts run in the page tell when its effect has been painted. The steps share one document
 * and run in a fixed order, so typed and pasted text is still there for the later ones. An Open
 * that fails is reported as -1 and ends the measurement.
 */
#include "bench/editor/page_side.h"

#include "settings/mod_vars.h"
#include "shaping/shape_glyphs.h"
#include "ui/file_commands.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWebEngineView>

#include <cstdio>
#include <string>

namespace kvdBench {
namespace {

constexpr int kKeyRuns = 5;

// A failed script prints its error and gives an invalid QVariant, which callers read as 0, false
// or an empty list; a polling loop then just asks again.
QVariant Evaluate(frmMain& window, const QString& script) {
    QVariant result;
    QString error;
    if (!window.Page().Evaluate(script, result, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    return result;
}

bool FocusPage(frmMain& window) {
    window.activateWindow();
    window.webMain->setFocus(Qt::OtherFocusReason);
    // The web view hands its focus to an inner widget, the one the key events are sent to, so it
    // must exist and hold the focus first.
    return QTest::qWaitFor(
        [&] {
            return window.webMain->focusProxy() != nullptr &&
                   window.webMain->focusProxy()->hasFocus();
        },
        10000);
}

void PlaceCaret(frmMain& window, int position) {
    Evaluate(window, QStringLiteral("kvdPage.select(%1)").arg(position));
    WaitForPaintedPage(window);
}

int Edits(frmMain& window) {
    return Evaluate(window, QStringLiteral("kvdPage.changes")).toInt();
}

int TextLength(frmMain& window) {
    return Evaluate(window, QStringLiteral("kvdPage.text().length")).toInt();
}

double TimeKey(frmMain& window, int position) {
    int edits = 0;
    // The first function must run before the second in each run: it puts the caret back, which
    // typing has moved, and notes the change count that the second one waits to see exceeded. With
    // 7 changes before the key, the wait is for 8.
    return MedianMilliseconds(
        kKeyRuns,
        [&] {
            PlaceCaret(window, position);
            edits = Edits(window);
        },
        [&] {
            QWidget* target = window.webMain->focusProxy();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, kTypedCharacter);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, kTypedCharacter);
            QCoreApplication::sendEvent(target, &press);
            QCoreApplication::sendEvent(target, &release);
            WaitForPaintedPage(window, edits + 1);
        });
}

// Lets the page show one more frame after all it has been handed so far.
bool WaitForFrame(frmMain& window) {
    // An animation callback runs before its frame is drawn; the zero timeout set inside it defers
    // the flag until after that callback.
    Evaluate(window, QStringLiteral("window.kvdBenchFramed = false; requestAnimationFrame("
                                    "function () { setTimeout(function () {"
                                    " window.kvdBenchFramed = true; }, 0); })"));
    return QTest::qWaitFor(
        [&] { return Evaluate(window, QStringLiteral("window.kvdBenchFramed")).toBool(); }, 300000);
}

void PressKey(frmMain& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window.webMain->focusProxy(), key, modifiers);
}

// The second half selected with Ctrl+Shift+End, deleted, and the deletion taken back.
bool MeasureDeleteOfHalf(frmMain& window, Timings& timings) {
    const int length = TextLength(window);
    PlaceCaret(window, length / 2);
    bool selected = false;
    timings.selectToEnd = MillisecondsOf([&] {
        PressKey(window, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        selected = QTest::qWaitFor(
                       [&] {
                           const QVariantList s =
                               Evaluate(window, QStringLiteral("kvdPage.selection()")).toList();
                           // The size is checked first because a failed script gives an empty
                           // list.
                           return s.size() == 2 && s[1].toInt() == length;
                       },
                       300000) &&
                   WaitForFrame(window);
    });
    // Shift+Up and Shift+Down back, each until the page has taken the move in and shown it.
    const auto moveFocus = [&](Qt::Key key) {
        // Read before the key is sent, as the wait below ends when the selection's second position
        // differs from it.
        const int before = Evaluate(window, QStringLiteral("kvdPage.selection()[1]")).toInt();
        PressKey(window, key, Qt::ShiftModifier);
        return QTest::qWaitFor(
                   [&] {
                       return Evaluate(window, QStringLiteral("kvdPage.selection()[1]")).toInt() !=
                              before;
                   },
                   300000) &&
               WaitForFrame(window);
    };
    // Two moves are timed together and halved: 40 ms for both gives 20 for one.
    timings.shrinkByLine =
        MillisecondsOf(
            [&] { selected = moveFocus(Qt::Key_Up) && moveFocus(Qt::Key_Down) && selected; }) /
        2;
    // Selects to the end again, so that the deletion does not depend on where Shift+Down left the
    // selection.
    PressKey(window, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    int edits = Edits(window);
    timings.deleteHalf = MillisecondsOf([&] {
        PressKey(window, Qt::Key_Delete);
        WaitForPaintedPage(window, edits + 1);
    });
    // The caret stood at length / 2, so that much must remain: of 1001 characters, 500.
    const bool deleted = TextLength(window) == length / 2;
    // The deletion has raised the count, so it is read afresh; with the old value the wait for the
    // undo could end at once.
    edits = Edits(window);
    timings.undoDelete = MillisecondsOf([&] {
        PressKey(window, Qt::Key_Z, Qt::ControlModifier);
        WaitForPaintedPage(window, edits + 1);
    });
    return selected && deleted && TextLength(window) == length;
}

} // namespace

bool WaitForPaintedPage(frmMain& window, int edits) {
    // Before a key reaches the page, the painted count may already equal the change count, so the
    // lower bound is what ties the wait to the expected edit.
    const QString script = QStringLiteral("document.documentElement.getAttribute('data-ready')"
                                          " === 'yes' && kvdPage.changes >= %1 &&"
                                          " kvdPage.paintedChanges === kvdPage.changes")
                               .arg(edits);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300000) {
        if (Evaluate(window, script).toBool()) {
            return true;
        }
    }
    return false;
}

double TimeEditorOpen(frmMain& window, const QString& path) {
    bool opened = false;
    const double milliseconds = MillisecondsOf([&] {
        QString error;
        // Opening, loading and painting all fall within the time, and a failure in one skips the
        // rest.
        opened = kvd::ui::OpenPath(window, path, false) && window.Page().WaitUntilLoaded(error) &&
                 WaitForPaintedPage(window);
    });
    return opened ? milliseconds : -1;
}

bool MeasureEditor(frmMain& window, const QString& path, const QString& savePath,
                   const QString& pasteText, Timings& timings) {
    timings.open = TimeEditorOpen(window, path);
    if (timings.open < 0 || !FocusPage(window)) {
        return false;
    }
    const int length = TextLength(window);
    timings.keyStart = TimeKey(window, 0);
    timings.keyMiddle = TimeKey(window, length / 2);
    // The length is read again because the keys typed above have moved the end of the text.
    timings.keyEnd = TimeKey(window, TextLength(window));
    if (!pasteText.isEmpty()) {
        QApplication::clipboard()->setText(pasteText);
        PlaceCaret(window, length / 2);
        const int edits = Edits(window);
        timings.paste = MillisecondsOf([&] {
            QTest::keyClick(window.webMain->focusProxy(), Qt::Key_V, Qt::ControlModifier);
            WaitForPaintedPage(window, edits + 1);
        });
    }
    // Save is handed no path; this global name directs it to savePath, away from the document that
    // was opened.
    modVars::gFileName = savePath.toLocal8Bit().toStdString();
    bool saved = false;
    timings.save = MillisecondsOf([&] { saved = kvd::ui::Save(window); });
    // Stays 0 if the stream cannot be read, which makes the final check fail.
    std::size_t glyphs = 0;
    timings.convert = MillisecondsOf([&] {
        std::string stream;
        QString error;
        if (window.Page().ReadCodeStream(stream, error)) {
            glyphs = kvd::shaping::ShapeGlyphs(stream).size();
        }
    });
    // Deleting half comes last, and only after Save and Convert have succeeded on the whole text.
    return saved && glyphs > 0 && MeasureDeleteOfHalf(window, timings);
}

} // namespace kvdBench
