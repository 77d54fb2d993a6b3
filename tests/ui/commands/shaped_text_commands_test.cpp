// Shaped Unicode in the editor: Edit > "Copy Shaped Text", File > Export > "UTF-8 (Shaped)"
// and Edit > "Paste Shaped Text" on the real page. What they write is what the shaped export
// gives for the page's text; what Paste takes back is the text in reading order.

#include "core/text_mapping.h"
#include "documents/shaped_export.h"
#include "documents/shaped_import.h"
#include "tests/support/uncertain_shaped_line.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/interface_language.h"
#include "ui/shaped_text_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Calls the shaped export directly, without the editor, to give the value expected on the
// clipboard and in files. It also supplies the shaped text that the paste test puts back in.
QString ShapedOf(const QString& text) {
    return QString::fromStdString(
        kvd::documents::ShapedText(kvd::core::TextToStream(text.toUtf8().toStdString()).stream));
}

// The page's text with the selection from..to.
void SetTextAndSelection(frmMain& window, const QString& text, int from, int to) {
    // The text has to be set first, because the offsets count within the new text. Equal offsets
    // give a bare caret.
    kvd::test::SetPageText(window, text);
    kvd::test::Evaluate(window, QStringLiteral("window.kvdPage.select(%1, %2);").arg(from).arg(to));
}

// Combines the cases that are easy to lose: a non-joiner, Persian digits, brackets, a line break,
// lam with alef and a lone hamza. Unlike VGF glyph text, shaped text has to bring the non-joiner
// back, as the paste test compares the sentence exactly.
const QString kSentence = QStringLiteral("می\u200Cخواهم ۱۲ (کتاب)، سلام\nلا ء");

} // namespace

// Tests both directions on one shared window. Copy and export are compared with ShapedOf(); paste
// starts from shaped text and must restore reading order, telling in the page's notice what it
// left out or could not order with certainty.
class ShapedTextCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        // The clipboard outlives a test. Without clearing it, text left by an earlier test could
        // satisfy a check although the command copied nothing.
        QApplication::clipboard()->clear();
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    void menuItemsBesideTheirKin() {
        frmMain& window = fixture_.window();
        const QList<QAction*> edits = window.mnuEdit->actions();
        QCOMPARE(edits.indexOf(window.mnuEditCopyShaped), edits.indexOf(window.mnuEditCopy) + 1);
        // The expected order is Paste VGF Text and then Paste Shaped Text, so an item put between
        // them later would fail here.
        QCOMPARE(edits.indexOf(window.mnuEditPasteShaped),
                 edits.indexOf(window.mnuEditPasteVGF) + 1);
        const QList<QAction*> exports = window.mnuFileExport->actions();
        QCOMPARE(exports.indexOf(window.mnuFileExportUTF8Shaped),
                 exports.indexOf(window.mnuFileExportUTF8Number) + 1);
    }

    void copyPutsTheWholeTextShaped() {
        kvd::test::SetPageText(fixture_.window(), kSentence);
        fixture_.window().mnuEditCopyShaped->trigger();
        QCOMPARE(QApplication::clipboard()->text(), ShapedOf(kSentence));
        // Keheh teh alef beh in brackets, shown left to right.
        QVERIFY(QApplication::clipboard()->text().contains(
            QStringLiteral("(\uFE8F\uFE8E\uFE98\uFB90)")));
        QCOMPARE(kvd::test::PageText(fixture_.window()), kSentence);
        QVERIFY(fixture_.dialogs().messages.isEmpty());
    }

    void copyTakesTheSelection() {
        // Four letters and a space put the second word at offset 5, and its five letters end at
        // 10. The expected value shapes that word alone, so nothing of the first word may be
        // copied.
        SetTextAndSelection(fixture_.window(), QStringLiteral("آغاز پایان"), 5, 10);
        fixture_.window().mnuEditCopyShaped->trigger();
        QCOMPARE(QApplication::clipboard()->text(), ShapedOf(QStringLiteral("پایان")));
    }

    void copyByItsShortcut() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("با"));
        QVERIFY(kvd::test::FocusPage(fixture_.window()));
        kvd::test::PressKey(fixture_.window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The alef's final form stands before the beh's initial form, because shaped text runs in
        // display order from left to right. The check polls, as the key press may take effect
        // later.
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("\uFE8E\uFE91"));
    }

    void exportWritesTheShapedFile() {
        kvd::test::SetPageText(fixture_.window(), kSentence);
        const QString name = fixture_.files().filePath(QStringLiteral("shaped.txt"));
        fixture_.dialogs().saveNames << name;
        kvd::test::StatusRecorder recorder(fixture_.window());
        fixture_.window().mnuFileExportUTF8Shaped->trigger();

        QCOMPARE(fixture_.dialogs().saveRequests.size(), 1);
        QCOMPARE(fixture_.dialogs().saveRequests[0].title,
                 QStringLiteral("Export to UTF-8 (Shaped)"));
        // The export adds one CR LF after the last line. The comparison covers the whole file, so
        // a byte order mark at the start would also fail it.
        QCOMPARE(kvd::test::ReadAll(name), (ShapedOf(kSentence) + QStringLiteral("\r\n")).toUtf8());
        // The command line converter is an extra check for builds that have it: given the same
        // sentence, it must write the same bytes as the menu command.
        if (kvd::test::HaveKvdConvert()) {
            QCOMPARE(kvd::test::ReadAll(name),
                     *kvd::test::RunKvdConvert({QStringLiteral("--from"), QStringLiteral("utf8"),
                                                QStringLiteral("--to"), QStringLiteral("forms")},
                                               kSentence.toUtf8()));
        }
        QVERIFY(recorder.BusyWhile(QStringLiteral("Exporting to UTF-8 (Shaped), Please wait ...")));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
        QVERIFY(fixture_.dialogs().messages.isEmpty());
    }

    void exportThatCannotWriteSaysSo() {
        kvd::test::SetPageText(fixture_.window(), kSentence);
        // The folder does not exist, so the file cannot be created. The message must name the
        // path, and the status must return to "Ready" after the failure as well.
        const QString name = fixture_.files().filePath(QStringLiteral("no such folder/shaped.txt"));
        fixture_.dialogs().saveNames << name;
        fixture_.window().mnuFileExportUTF8Shaped->trigger();
        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY(fixture_.dialogs().messages.first().contains(name));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
    }

    void pasteInsertsTheTextAtTheCaret() {
        SetTextAndSelection(fixture_.window(), QStringLiteral("آغاز پایان"), 4, 4);
        // The space is shaped together with the sentence and has to come back in front of it. The
        // caret at offset 4 stands before the page's own space, so the result has one space on
        // either side of the pasted text.
        QApplication::clipboard()->setText(ShapedOf(QStringLiteral(" ") + kSentence));
        fixture_.window().mnuEditPasteShaped->trigger();
        QTRY_COMPARE(kvd::test::PageText(fixture_.window()),
                     QStringLiteral("آغاز ") + kSentence + QStringLiteral(" پایان"));
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        QCOMPARE(kvd::test::PageNotice(fixture_.window()), QString());
    }

    void pasteTellsWhatItLeftOut() {
        // Beh alef shaped, with "é", which has no code.
        QApplication::clipboard()->setText(QStringLiteral("\uFE8E\uFE91é"));
        fixture_.window().mnuEditPasteShaped->trigger();
        QTRY_COMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("با"));
        QCOMPARE(kvd::test::PageNotice(fixture_.window()),
                 QStringLiteral("1 character was left out: the editor has no code for it."));
    }

    void pasteTellsOfLinesThatMayStandInAnotherOrder() {
        // "é" left out on line 1; the line that reads back uncertainly on lines 2 and 3.
        const QString uncertain = QString::fromUtf8(kvd::test::kUncertainShapedLine.data(),
                                                    kvd::test::kUncertainShapedLine.size());
        QApplication::clipboard()->setText(QStringLiteral("\uFE8E\uFE91é\r\n") + uncertain +
                                           QStringLiteral("\u2028") + uncertain);
        fixture_.window().mnuEditPasteShaped->trigger();
        // Only the first line is compared, because the order of the uncertain lines is just what
        // is not guaranteed.
        QTRY_VERIFY(kvd::test::PageText(fixture_.window()).startsWith(QStringLiteral("با\n")));
        const QString lines = QStringLiteral(
            "2 lines of the pasted text may have come back in another order (the first is line "
            "2): their Latin words, numbers or punctuation could not be put back with certainty.");
        // Both notices share one text, the one about left-out characters first, joined by a space.
        // The count stays at 1, so nothing in the uncertain lines, nor the line separator, may be
        // counted as left out.
        QCOMPARE(kvd::test::PageNotice(fixture_.window()),
                 QStringLiteral("1 character was left out: the editor has no code for it. ") +
                     lines);
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        // The web editor tells it in the same words.
        QCOMPARE(lines, QString::fromStdString(kvd::documents::UncertainLinesNotice({2, 2})));
    }

    void uncertainLinesNoticeInPersian_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("notice");
        // A single line has its own wording that gives only the line number; with more lines, the
        // notice gives the count and then the first line. The 7 comes from the fixed second value
        // in the test below.
        QTest::newRow("one") << 1
                             << QStringLiteral("ترتیب خط 7 از متن چسبانده‌شده شاید جابه‌جا "
                                               "شده "
                                               "باشد: واژه‌های "
                                               "لاتین، عددها یا نشانه‌های نگارشی آن با "
                                               "اطمینان "
                                               "به جای خود "
                                               "برنگشت.");
        QTest::newRow("three")
            << 3
            << QStringLiteral("ترتیب 3 خط از متن چسبانده‌شده شاید جابه‌جا شده "
                              "باشد "
                              "(نخستین "
                              "آن‌ها خط 7 است): واژه‌های لاتین، عددها یا "
                              "نشانه‌های "
                              "نگارشی "
                              "آن‌ها با اطمینان به جای خود برنگشت.");
    }
    void uncertainLinesNoticeInPersian() {
        QFETCH(int, count);
        QFETCH(QString, notice);
        kvd::ui::ApplyInterfaceLanguage(true);
        // The cast is needed because braces do not allow an int variable to be narrowed to an
        // unsigned size.
        const QString persian = kvd::ui::UncertainLinesNotice({static_cast<std::size_t>(count), 7});
        // The language is switched back before the comparison: a failing QCOMPARE leaves the
        // function at once, and later tests would then run with the Persian interface.
        kvd::ui::ApplyInterfaceLanguage(false);
        QCOMPARE(persian, notice);
    }

private:
    kvd::test::EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(ShapedTextCommandsTest)
#include "shaped_text_commands_test.moc"
