// New, Open, Save and Save As on the real window and page: the bytes written, what Open shows,
// the dialogs' conventions, the remembered folder, captions and status texts, and every
// failure reported with the document left as it was.

#include "settings/mod_vars.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

#include <algorithm>

using namespace kvd::test;

namespace {

// Compared whole with the window title, so any extra mark or a changed prefix fails the tests that
// use it. An empty modVars::gFileName goes with this caption.
const QString kUntitled = QStringLiteral("Kelvane Persian VGF Editor - File: Untitled");

QString CaptionOf(const QString& path) {
    return QStringLiteral("Kelvane Persian VGF Editor - File: ") + path;
}

// Records what a widget shows (read) each time it is painted, leaving out repeats.
template <typename Widget, typename Value>
class Painted : public QObject {
public:
    // The member function pointer lets one class watch different widgets: QLabel::text gives
    // strings, QProgressBar::value gives ints. Only a reference to the widget is kept, so the
    // widget must outlive this object; a local in a test does, since the window goes in cleanup.
    Painted(Widget& widget, Value (Widget::*read)() const) : widget_(widget), read_(read) {
        widget_.installEventFilter(this);
    }
    ~Painted() override { widget_.removeEventFilter(this); }

    // A filter sees the event before the widget does, so the value read at a Paint is the one
    // about to be drawn. Values set and replaced between two paints are never recorded, which is
    // the point: the list holds what a user could have seen.
    bool eventFilter(QObject*, QEvent* event) override {
        const Value shown = (widget_.*read_)();
        // Only the last entry is compared, so a value that comes back later is listed again:
        // paints of Ready, Ready, Opening, Ready give Ready, Opening, Ready.
        if (event->type() == QEvent::Paint && (values.isEmpty() || values.last() != shown)) {
            values << shown;
        }
        // False passes the event on; returning true for a Paint would leave the widget undrawn.
        return false;
    }

    // Neighbours always differ. A test may clear the list to start a new phase, and the next paint
    // is then recorded whatever it shows.
    QList<Value> values;

private:
    Widget& widget_;
    Value (Widget::*read_)() const;
};

// The fallback text tells a key that was never written from one written empty, so a test can check
// that a cancelled command stored nothing.
std::string Directory() {
    return modVars::gINI.GetValue("Settings", "Directory", "<missing>");
}

// Reads the notice from the live page, so the page must have finished loading first. An empty
// string means Open had nothing to report.
QString Notice(frmMain& window) {
    return Evaluate(window, QStringLiteral("document.getElementById('kvdNotice').textContent"))
        .toString();
}

} // namespace

// init and cleanup run around every test function and every data row, so each row has its own
// program folder, settings, window and empty dialog queues. That is why tests can count requests
// and messages from zero and damage the page templates without harming the next row.
class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Fake)); }
    // Runs even when a check in the test fails, because the check macros only return from the test
    // function.
    void cleanup() { fixture_.Stop(); }

    // Follows typed keys through the page and its text to the file's bytes. Save gets its text
    // from the page, so each batch of keys must be seen there before Save is triggered.
    void typingThenSaveWritesTheDocument() {
        QCOMPARE(fixture_.window().windowTitle(), kUntitled);
        QVERIFY(FocusPage(fixture_.window()));
        PressKey(fixture_.window(), Qt::Key_S);                        // seen
        PressKey(fixture_.window(), Qt::Key_L);                        // meem
        PressKey(fixture_.window(), Qt::Key_Space, Qt::ShiftModifier); // ZWNJ
        PressKey(fixture_.window(), Qt::Key_Return);
        PressKey(fixture_.window(), Qt::Key_F2); // the Persian keyboard off
        PressKey(fixture_.window(), Qt::Key_A);
        QTest::keyClick(fixture_.window().webMain->focusProxy(), 'B', Qt::ShiftModifier);
        // Keys reach the page asynchronously, so this polls until the text is complete instead of
        // comparing once.
        QTRY_COMPARE(PageText(fixture_.window()), QStringLiteral("\u0633\u0645\u200C\naB"));

        const QString path = fixture_.folder().FilePath(QStringLiteral("typed.kvd"));
        // The answer must be queued before the trigger: the fake dialog replies at once, and an
        // empty queue would count as a cancel.
        dialogs().saveNames << path;
        fixture_.window().mnuFileSave->trigger(); // untitled: Save As asks for the name
        // Seen is 0x97, meem 0xA4 and ZWNJ 0xC8; the page's single LF becomes CR LF, and one more
        // CR LF closes the last line.
        QCOMPARE(ReadAll(path), QByteArray("\x97\xa4\xc8\r\naB\r\n"));
        QCOMPARE(fixture_.window().windowTitle(), CaptionOf(path));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        // The folder is stored with a trailing slash, which Path() does not have.
        QCOMPARE(Directory(), fixture_.folder().Path().toStdString() + "/");
        QVERIFY(dialogs().messages.isEmpty());

        QCOMPARE(dialogs().saveRequests.size(), 1);
        const kvd::ui::FileRequest& request = dialogs().saveRequests.first();
        QCOMPARE(request.title, QStringLiteral("Save as"));
        QCOMPARE(request.filter, QStringLiteral("Kelvane Persian VGF Editor files (*.kvd)|*.kvd"));
        QCOMPARE(request.initialFolder,
                 fixture_.folder().Path()); // no Directory yet: the program folder

        // A second Save writes the same file again, without a dialog.
        PressKey(fixture_.window(), Qt::Key_C);
        // Without this wait Save could read the page before the c arrived and write the old text
        // again.
        QTRY_VERIFY(PageText(fixture_.window()).endsWith(QLatin1Char('c')));
        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("\x97\xa4\xc8\r\naBc\r\n"));
        QCOMPARE(dialogs().saveRequests.size(), 1);
    }

    // Save starts and ends inside trigger(), so its progress text can be in the painted list only
    // if the label was drawn before the command returned. Setting the text without a paint would
    // leave just Ready behind.
    void commandsShowTheirProgressTextBeforeTheWork() {
        // The texts the first panel is painted with, in order.
        Painted<QLabel, QString> painted(
            *fixture_.window().findChild<QLabel*>(QStringLiteral("sbStatusBarText")),
            &QLabel::text);
        const QString path = fixture_.folder().FilePath(QStringLiteral("progress.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        dialogs().openNames << path;
        fixture_.window().mnuFileOpen->trigger();
        // Open goes on after trigger() returns. Saving earlier would ask a page that is still
        // loading and would mix the two commands' status texts.
        QVERIFY(WaitForPage(fixture_.window()));
        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("abc\r\n"));
        QCOMPARE(painted.values, (QStringList{"Opening, Please wait ...", "Ready",
                                              "Saving, Please wait ...", "Ready"}));
    }

    // "Opening, Please wait ..." and the hourglass stay until the page shows the text.
    void openIsReadyOnlyWhenThePageIs() {
        const QString path = fixture_.folder().FilePath(QStringLiteral("wait.kvd"));
        // One byte gives one alef, so the page should end with exactly 200000 characters. The size
        // also keeps the load going long enough for the checks right after OpenPath.
        QVERIFY(WriteAll(path, QByteArray(200000, '\x8b')));
        // True comes back while the page is still loading, so it does not mean the text can be
        // seen yet. No event loop runs between this call and the next checks, which therefore see
        // the state OpenPath left.
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Opening, Please wait ..."));
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QVERIFY(fixture_.window().Page().IsLoading());
        // Polling runs the event loop, which the load needs to finish. The loading flag and the
        // cursor are then checked once, so they must have been reset by the time Ready is shown.
        QTRY_COMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(!fixture_.window().Page().IsLoading());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.text().length")).toInt(),
                 200000);
    }

    // A large document's Open shows a bar beside the status text that starts at the file read,
    // only ever moves on, and goes with the status text when the page is ready; a small one's
    // shows none.
    void openOfALargeDocumentShowsItsProgress() {
        auto* bar =
            fixture_.window().findChild<QProgressBar*>(QStringLiteral("sbStatusBarProgress"));
        // The bar exists from the start and is only hidden, so the tests can hold one pointer to
        // it through several opens.
        QVERIFY(bar != nullptr);
        QVERIFY(!bar->isVisible());
        const QString large = fixture_.folder().FilePath(QStringLiteral("large.kvd"));
        QByteArray bytes;
        // 40000 lines of 60 letters and a CR LF make 2,480,000 bytes, against 1000 for the small
        // file below, so the two lie far apart on either side of the size at which the bar
        // appears.
        for (int line = 0; line < 40000; ++line) {
            bytes += QByteArray(60, '\x8b') + "\r\n";
        }
        QVERIFY(WriteAll(large, bytes));
        // Must be in place before OpenPath, or the first paint, at value 0, would be missed.
        Painted<QProgressBar, int> painted(*bar, &QProgressBar::value);
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), large, false));
        QVERIFY(bar->isVisible());
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Opening, Please wait ..."));
        QTRY_COMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(!bar->isVisible());
        // Painted drops repeats, so three entries are three separate steps the user saw, not one
        // value drawn three times.
        QVERIFY2(painted.values.size() >= 3, qPrintable(QString::number(painted.values.size())));
        QCOMPARE(painted.values.first(), 0);
        // Sorted and without equal neighbours means strictly rising: 0, 20, 50 passes, while 0,
        // 50, 20 would show the bar moving back.
        QVERIFY(std::is_sorted(painted.values.begin(), painted.values.end()));
        // The values are sorted, so the last is the highest: the bar goes away before it is ever
        // drawn full.
        QVERIFY(painted.values.last() < bar->maximum());

        const QString small = fixture_.folder().FilePath(QStringLiteral("small.kvd"));
        QVERIFY(WriteAll(small, QByteArray(1000, '\x8b')));
        // Drops the large file's values, so that an empty list at the end proves the bar was not
        // painted even briefly for the small one.
        painted.values.clear();
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), small, false));
        QVERIFY(!bar->isVisible());
        QTRY_COMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(painted.values.isEmpty());
    }

    // Each row gives the file's bytes, the text the page shows and the bytes Save writes back.
    // Together they fix the rule for line ends: LF in the page, CR LF in the file, trailing ones
    // dropped on Open and exactly one written on Save.
    void openShowsTheDocumentAndSaveWritesItBack_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("two lines") << QByteArray("A\r\nB") << "A\nB" << QByteArray("A\r\nB\r\n");
        // No text still saves as one line end, so an empty file grows to two bytes.
        QTest::newRow("empty") << QByteArray() << "" << QByteArray("\r\n");
        QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << "" << QByteArray("\r\n");
        QTest::newRow("trailing line ends dropped")
            << QByteArray("a\r\n\r\n\r\n") << "a" << QByteArray("a\r\n");
        QTest::newRow("empty lines inside kept")
            << QByteArray("a\r\n\r\nb\r\n") << "a\n\nb" << QByteArray("a\r\n\r\nb\r\n");
        // A CR alone counts as a line end too, and comes back as CR LF.
        QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb" << QByteArray("a\r\nb\r\n");
        // 0x8B is alef, 0x8C beh and 0xC8 ZWNJ. The two joiners in a row must stay two; merging
        // them would change the saved bytes.
        QTest::newRow("Persian with ZWNJ")
            << QByteArray("\x8b\xc8\xc8\x8c") << "\u0627\u200C\u200C\u0628"
            << QByteArray("\x8b\xc8\xc8\x8c\r\n");
        // Only line ends are trimmed from the end of the text. A trim that also took invisible
        // characters would lose this joiner.
        QTest::newRow("ZWNJ at the end")
            << QByteArray("\x8b\xc8") << "\u0627\u200C" << QByteArray("\x8b\xc8\r\n");
        // The text must be escaped when it is put into the page: otherwise the tag would vanish
        // into the markup and the entity would shrink to a single ampersand.
        QTest::newRow("markup characters")
            << QByteArray("<b>&amp;") << "<b>&amp;" << QByteArray("<b>&amp;\r\n");
    }
    void openShowsTheDocumentAndSaveWritesItBack() {
        QFETCH(QByteArray, document);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        // A subfolder makes the remembered folder differ from the program folder, so the Directory
        // check below cannot pass on a default.
        QDir().mkpath(fixture_.folder().FilePath(QStringLiteral("docs")));
        const QString path = fixture_.folder().FilePath(QStringLiteral("docs/a.kvd"));
        QVERIFY(WriteAll(path, document));
        dialogs().openNames << path;
        fixture_.window().mnuFileOpen->trigger();
        QVERIFY(WaitForPage(fixture_.window()));
        QCOMPARE(PageText(fixture_.window()), shown);
        QCOMPARE(Notice(fixture_.window()), QString()); // every byte kept
        QCOMPARE(fixture_.window().windowTitle(), CaptionOf(path));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QCOMPARE(Directory(), fixture_.folder().FilePath(QStringLiteral("docs/")).toStdString());
        const kvd::ui::FileRequest& request = dialogs().openRequests.first();
        QCOMPARE(request.title, QStringLiteral("Open"));
        QCOMPARE(request.filter, QStringLiteral("Kelvane Persian VGF Editor files (*.kvd)|*.kvd"
                                                "|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));

        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), saved);
        QVERIFY(dialogs().messages.isEmpty());
    }

    // A NUL and the bytes 210-255 have no character in the page: Open says how many went and
    // where the first was, and Save writes the text as shown.
    void openNamesTheBytesThePageCannotKeep_data() {
        // The start-up open takes a path and no dialog, so the same file is sent through both ways
        // in to show that each gives the notice.
        QTest::addColumn<bool>("startup");
        QTest::newRow("Open") << false;
        QTest::newRow("start-up open") << true;
    }
    void openNamesTheBytesThePageCannotKeep() {
        QFETCH(bool, startup);
        const QString path = fixture_.folder().FilePath(QStringLiteral("mixed.kvd"));
        // The explicit length keeps what follows the NUL; a plain C string would end there. The
        // literal is split before the f because a hex escape would otherwise take it as another
        // digit.
        QVERIFY(WriteAll(path, QByteArray("a\nb\r\nc\rd\0e\xd5"
                                          "f",
                                          12)));
        if (startup) {
            QVERIFY(kvd::ui::OpenStartupDocument(fixture_.window(), path));
        } else {
            dialogs().openNames << path;
            fixture_.window().mnuFileOpen->trigger();
        }
        QVERIFY(WaitForPage(fixture_.window()));
        // The two bytes are the NUL and 0xD5, which is 213. The line number belongs to the notice,
        // not to the text as shown: the d before the NUL stands on the page's fourth line.
        QCOMPARE(Notice(fixture_.window()),
                 QStringLiteral("2 bytes of this document cannot be kept (the first: 0x00 at "
                                "line 3); Save writes the text as shown"));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("a\nb\nc\ndef"));
        fixture_.window().mnuFileSave->trigger();
        // The three kinds of line end in the file all come out as CR LF, and the two dropped bytes
        // are gone from the file after this Save.
        QCOMPARE(ReadAll(path), QByteArray("a\r\nb\r\nc\r\ndef\r\n"));
        QVERIFY(dialogs().messages.isEmpty());
    }

    // Keys typed while a long document loads go into it once it is ready, in the order typed,
    // at its start where the caret is.
    void keysTypedWhileADocumentOpensReachIt() {
        // The page needs the focus before the load starts, since the keys below are sent to the
        // window and go wherever the focus is.
        QVERIFY(FocusPage(fixture_.window()));
        const QString path = fixture_.folder().FilePath(QStringLiteral("long.kvd"));
        QByteArray lines;
        for (int i = 0; i < 300000; ++i) {
            lines += "line\r\n";
        }
        QVERIFY(WriteAll(path, lines));
        dialogs().openNames << path;
        fixture_.window().mnuFileOpen->trigger();
        // Guards the premise: had the load already finished, the keys would be ordinary typing and
        // the test would prove nothing.
        QVERIFY(fixture_.window().Page().IsLoading());
        // Real keys, through the window to whatever has the focus.
        QWindow* window = fixture_.window().windowHandle();
        QTest::keyClick(window, Qt::Key_Q);
        QTest::keyClick(window, Qt::Key_W);
        // Lets events run between the second and third key, so keys sent at different moments of
        // the load must still come out in order.
        QTest::qWait(100);
        QTest::keyClick(window, Qt::Key_Q);
        // 1.8 million bytes can take longer than the default wait of five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(fixture_.window().StatusText(), QStringLiteral("Ready"), 30000);
        // The keyboard's state is kept from earlier tests.
        const QString typed =
            Evaluate(fixture_.window(), QStringLiteral("kvdPage.persianKeyboard")).toBool()
                ? QStringLiteral("\u0636\u0635\u0636")
                : QStringLiteral("qwq");
        // Three typed letters and the five characters of the first line make eight. It polls
        // because the typed text may show up after the status does.
        QTRY_COMPARE(PageText(fixture_.window()).left(8), typed + QStringLiteral("line\n"));
        // Each line is four letters and an LF, the last LF is dropped on Open and three letters
        // were typed: 1,500,000 - 1 + 3 = 1,500,002. A lost or doubled key changes the sum.
        QCOMPARE(PageText(fixture_.window()).size(), 300000 * 5 - 1 + 3);
    }

    // The fake records a request before it looks for an answer, so a cancelled dialog is enough to
    // see which folder it was given. Open and Save As read the same key, and the value is passed
    // on unchanged.
    void theNextDialogStartsInTheRememberedFolder() {
        modVars::gINI.WriteValue("Settings", "Directory", "/somewhere/else/");
        fixture_.window().mnuFileOpen->trigger(); // cancelled
        QCOMPARE(dialogs().openRequests.first().initialFolder, QStringLiteral("/somewhere/else/"));
        fixture_.window().mnuFileSaveAs->trigger(); // cancelled
        QCOMPARE(dialogs().saveRequests.first().initialFolder, QStringLiteral("/somewhere/else/"));
    }

    void cancelledDialogsChangeNothing() {
        // Gives the page something to lose, so that a cancelled Open which still cleared it would
        // be noticed.
        SetPageText(fixture_.window(), QStringLiteral("x"));
        fixture_.window().mnuFileSave->trigger(); // untitled: Save As, cancelled
        fixture_.window().mnuFileOpen->trigger(); // cancelled
        QCOMPARE(fixture_.window().windowTitle(), kUntitled);
        QVERIFY(modVars::gFileName.empty());
        QCOMPARE(Directory(), std::string("<missing>"));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("x"));
        // Counts files directly in the program folder and not in its subfolders, so a file written
        // there by the cancelled Save would make it two.
        QCOMPARE(QDir(fixture_.folder().Path()).entryList(QDir::Files).size(),
                 1); // the settings file
    }

    void saveAsUsesTheNameExactlyAsTyped() {
        const QString path = fixture_.folder().FilePath(QStringLiteral("no extension"));
        dialogs().saveNames << path;
        fixture_.window().mnuFileSaveAs->trigger();
        QCOMPARE(ReadAll(path), QByteArray("\r\n"));
        // The dialog's filter names an extension, but none is added to the name.
        QVERIFY(!QFile::exists(path + QStringLiteral(".kvd")));
    }

    void newStartsAnUntitledEmptyDocument() {
        const QString path = fixture_.folder().FilePath(QStringLiteral("n.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QVERIFY(WaitForPage(fixture_.window()));
        fixture_.window().ToolBarButtonClick(QStringLiteral("New"));
        // New loads a page of its own, so the text can be read only after this wait, just as after
        // Open.
        QVERIFY(WaitForPage(fixture_.window()));
        QCOMPARE(fixture_.window().windowTitle(), kUntitled);
        QVERIFY(modVars::gFileName.empty());
        QCOMPARE(PageText(fixture_.window()), QString());
    }

    // The caption, modVars::gFileName and the page must stay in step. Had the name moved to the
    // missing file while the old text stayed, the next Save would put that text in the wrong
    // place.
    void openFailureKeepsTheDocumentAndSaysWhy() {
        const QString good = fixture_.folder().FilePath(QStringLiteral("good.kvd"));
        QVERIFY(WriteAll(good, "old text"));
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), good, false));
        QVERIFY(WaitForPage(fixture_.window()));

        const QString missing = fixture_.folder().FilePath(QStringLiteral("missing.kvd"));
        dialogs().openNames << missing;
        fixture_.window().mnuFileOpen->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(missing), qPrintable(dialogs().messages[0]));
        // The system's own reason has to be in the message besides the path.
        QVERIFY(dialogs().messages.first().contains(QStringLiteral("No such file")));
        QCOMPARE(dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        QCOMPARE(fixture_.window().windowTitle(), CaptionOf(good));
        QCOMPARE(modVars::gFileName, good.toStdString());
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("old text"));

        // So the next Save still writes the document it came from.
        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(ReadAll(good), QByteArray("old text\r\n"));
        QVERIFY(!QFile::exists(missing));
    }

    void saveFailureIsReported() {
        // The folder does not exist, and Save does not create it, so the file cannot be opened for
        // writing.
        const QString path = fixture_.folder().FilePath(QStringLiteral("no such folder/a.kvd"));
        dialogs().saveNames << path;
        fixture_.window().mnuFileSaveAs->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(path), qPrintable(dialogs().messages[0]));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        // The failing way out must take the hourglass off as well, or it would stay over the whole
        // program.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!QFile::exists(path));
    }

    // The two rows fail in different ways: without the text area the page still answers, with a
    // reason, while the endless handler keeps it from answering, so only the time limit ends the
    // wait.
    void aPageThatCannotAnswerWritesNothing_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no txtMessage")
            << QByteArray("document.getElementById('txtMessage').remove();") << "no text area";
        QTest::newRow("handler never returns")
            << QByteArray("document.getElementById('txtPersian').onchange = "
                          "function () { for (;;) {} };")
            << "did not answer in time";
    }
    void aPageThatCannotAnswerWritesNothing() {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        // The real page, broken by one more script once the page's own has run.
        const QString bottomPath =
            fixture_.folder().FilePath(QStringLiteral("resource/editor_bottom.html"));
        QByteArray bottom = ReadAll(bottomPath);
        // The page is built from the template files each time, so a change on disk takes effect at
        // the next New. Adding the script just before the closing body tag registers its listener
        // after those set up earlier in the page.
        bottom.replace("</body>", "<script>document.addEventListener('DOMContentLoaded', "
                                  "function () {" +
                                      script + "});</script></body>");
        QVERIFY(WriteAll(bottomPath, bottom));
        // Has to be set before the Save below, which waits out this limit in the row with the
        // endless handler.
        fixture_.window().Page().SetTimeout(1500);
        fixture_.window().mnuFileNew->trigger();
        QVERIFY(WaitForPage(fixture_.window()));
        const QString path = fixture_.folder().FilePath(QStringLiteral("kept.kvd"));
        QVERIFY(WriteAll(path, "earlier"));
        // Naming the document by hand sends Save straight to an existing file without a dialog and
        // without loading that file into the broken page.
        modVars::gFileName = path.toStdString();
        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(reason), qPrintable(dialogs().messages[0]));
        QVERIFY(dialogs().messages.first().contains(path));
        // The old bytes survive only if the text is fetched from the page before the file is
        // opened for writing; opening it first would already have emptied it.
        QCOMPARE(ReadAll(path), QByteArray("earlier"));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
    }

    void aPageThatCannotBeBuiltIsReported() {
        // The window's first page is loaded by now, so only the pages built from here on lack the
        // template.
        QVERIFY(
            QFile::remove(fixture_.folder().FilePath(QStringLiteral("resource/editor_top.html"))));
        const QString path = fixture_.folder().FilePath(QStringLiteral("b.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        dialogs().openNames << path;
        fixture_.window().mnuFileOpen->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(QStringLiteral("editor_top.html")),
                 qPrintable(dialogs().messages[0]));
        // The file itself could be read; only the page failed. The document must not take its name
        // until the page can be built.
        QCOMPARE(fixture_.window().windowTitle(), kUntitled);
        fixture_.window().mnuFileNew->trigger();
        QCOMPARE(dialogs().messages.size(), 2);
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
    }

    void newWhosePageCannotBeBuiltKeepsTheDocument_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::addColumn<QString>("removed");
        QTest::newRow("menu, no top template")
            << false << QStringLiteral("resource/editor_top.html");
        QTest::newRow("toolbar, no temp folder") << true << QStringLiteral("temp");
    }
    void newWhosePageCannotBeBuiltKeepsTheDocument() {
        QFETCH(bool, fromToolbar);
        QFETCH(QString, removed);
        const QString path = fixture_.folder().FilePath(QStringLiteral("kept.kvd"));
        QVERIFY(WriteAll(path, "old text"));
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QVERIFY(WaitForPage(fixture_.window()));
        const QString gone = fixture_.folder().FilePath(removed);
        // One row removes a file and the other a whole folder, and each needs its own call. The
        // check also stops the test if nothing was removed.
        QVERIFY(QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone));

        if (fromToolbar) {
            fixture_.window().ToolBarButtonClick(QStringLiteral("New"));
        } else {
            fixture_.window().mnuFileNew->trigger();
        }
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().startsWith(
                     QStringLiteral("A new document could not be started.")),
                 qPrintable(dialogs().messages[0]));
        // section with -1 takes the part after the last slash: resource/editor_top.html gives
        // editor_top.html, and temp, having no slash, stays whole.
        QVERIFY2(dialogs().messages.first().contains(removed.section(QLatin1Char('/'), -1)),
                 qPrintable(dialogs().messages[0]));
        QCOMPARE(dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        QCOMPARE(fixture_.window().windowTitle(), CaptionOf(path));
        QCOMPARE(modVars::gFileName, path.toStdString());
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("old text"));

        // So the next Save still writes the document the text came from.
        fixture_.window().mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("old text\r\n"));
        // Still the one message from New: Save builds no page, so it works although the template
        // or the folder is gone.
        QCOMPARE(dialogs().messages.size(), 1);
    }

    void aDocumentDroppedOnTheWindowOpens() {
        QDir().mkpath(fixture_.folder().FilePath(QStringLiteral("dropped")));
        const QString path = fixture_.folder().FilePath(QStringLiteral("dropped/d.kvd"));
        QVERIFY(WriteAll(path, "\x8c\x8b"));
        // Over the page, drag events go to the web view's inner widget and not to the window, so
        // both must accept a file.
        for (QWidget* target :
             {static_cast<QWidget*>(&fixture_.window()), fixture_.window().webMain->focusProxy()}) {
            QVERIFY(target != nullptr);
            modVars::gFileName.clear();
            // The events keep only a pointer to this object, so it has to live until both have
            // been delivered; sendEvent delivers them before it returns.
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            // In a real drag Qt sends the drop only to a widget that accepted the enter. Here the
            // drop is sent directly, so acceptance needs a check of its own.
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            QTRY_COMPARE(fixture_.window().windowTitle(), CaptionOf(path));
            QVERIFY(WaitForPage(fixture_.window()));
            QCOMPARE(PageText(fixture_.window()), QStringLiteral("\u0628\u0627"));
            QCOMPARE(Directory(),
                     fixture_.folder().FilePath(QStringLiteral("dropped/")).toStdString());
        }
    }

private:
    // The reference is good only between init and cleanup, since Stop destroys the fake dialogs.
    FakeDialogs& dialogs() { return fixture_.dialogs(); }

    // One object serves the whole run: Start fills it before each test and Stop empties it
    // afterwards.
    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(DocumentCommandsTest)
#include "file_commands_test.moc"
