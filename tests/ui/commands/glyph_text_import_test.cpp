// Glyph text back into the editor: File > Import > "VGF Glyph Text" and Edit > "Paste VGF
// Text" on the real page. What they show is the text that shapes to the same glyph text, and
// positions glyph text never holds are told in the page's notice.

#include "core/text_mapping.h"
#include "settings/mod_vars.h"
#include "shaping/shape_glyphs.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_convert_content.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Takes the direct route from text to glyph bytes: UTF-8, then the code stream, then shaping, with
// no page involved. The tests use the result both as the input of an import or paste and as the
// value that the page has to shape back to.
QByteArray GlyphsOf(const QString& text) {
    return QByteArray::fromStdString(
        kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(text.toUtf8().toStdString()).stream));
}

// The glyph text the page's text shapes to.
QByteArray ShapedPage(frmMain& window) {
    // Reads the codes from the live page instead of from a string, so a comparison with GlyphsOf()
    // covers what the editor really holds after an import. If the page cannot be read, the marker
    // text comes back, and a comparison with real glyph bytes fails on it.
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        return "<unreadable page>";
    }
    return QByteArray::fromStdString(kvd::shaping::ShapeGlyphs(stream));
}

// Real texts in the characters glyph text keeps, and what comes back for others.
void AddTexts() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sentence") << QStringLiteral("سلام، ۱۲.۵ (کتاب)؟")
                              << QStringLiteral("سلام، ۱۲.۵ (کتاب)؟");
    QTest::newRow("lines") << QStringLiteral("یک\nدو\n\nسه") << QStringLiteral("یک\nدو\n\nسه");
    // Glyph text does not keep these distinctions, so the text shown differs from the text shaped:
    // the non-joiner U+200C comes back as a space, the Arabic kaf as the Persian one, and "12" as
    // Persian digits. Both texts still shape to the same bytes, which the import test checks.
    QTest::newRow("non-joiner, kaf and ascii digits")
        << QStringLiteral("می\u200Cخواهم كتاب 12") << QStringLiteral("می خواهم کتاب ۱۲");
}

} // namespace

// One editor window serves the whole class: it is started once, and init() and cleanup() bracket
// each test. Tests feed a command through the queued dialog names or the clipboard, trigger the
// menu action, and then read the page, its notice, the status text and the recorded messages.
class GlyphTextImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        // The file name is a global that outlives a test, so it is cleared here, and the caption
        // is redrawn afterwards to agree with it.
        modVars::gFileName.clear();
        fixture_.window().ShowDocumentCaption();
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    void menuItemsBesideTheirKin() {
        const QList<QAction*> imports = fixture_.window().mnuFileImport->actions();
        // Adding one demands the place directly after the neighbour. A missing item has index -1,
        // which can never equal the neighbour's index plus one, since that is at least 0; so this
        // also fails when either action is not in the menu.
        QCOMPARE(imports.indexOf(fixture_.window().mnuFileImportVGF),
                 imports.indexOf(fixture_.window().mnuFileImportUTF8Number) + 1);
        QCOMPARE(fixture_.window().mnuFileImportVGF->text(), QStringLiteral("VGF Glyph Text"));
        const QList<QAction*> edits = fixture_.window().mnuEdit->actions();
        QCOMPARE(edits.indexOf(fixture_.window().mnuEditPasteVGF),
                 edits.indexOf(fixture_.window().mnuEditPaste) + 1);
        QCOMPARE(fixture_.window().mnuEditPasteVGF->text(), QStringLiteral("Paste VGF Text"));
        QCOMPARE(fixture_.window().mnuEditPasteVGF->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    }

    void importShowsTheTextAsANewUntitledPage_data() { AddTexts(); }
    void importShowsTheTextAsANewUntitledPage() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The old text and file name are there to be replaced: without them, the later checks for
        // the new text and the empty name could pass on a page that was blank and untitled from
        // the start.
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("قبلی"));
        modVars::gFileName = "earlier.kvd";
        const QByteArray glyphs = GlyphsOf(text);
        const QString name = fixture_.files().filePath(QStringLiteral("glyphs.vgf"));
        QVERIFY(kvd::test::WriteAll(name, glyphs));
        // The name has to be queued before the trigger, because the command asks for it while it
        // runs.
        fixture_.dialogs().openNames << name;
        // The recorder must exist before the command starts. The busy text is gone again by the
        // end, when the status reads "Ready", so only a recording can show that it appeared.
        kvd::test::StatusRecorder recorder(fixture_.window());
        fixture_.window().mnuFileImportVGF->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));

        QCOMPARE(fixture_.dialogs().openRequests.size(), 1);
        QCOMPARE(fixture_.dialogs().openRequests[0].title,
                 QStringLiteral("Import from VGF Glyph Text"));
        QCOMPARE(fixture_.dialogs().openRequests[0].filter, QStringLiteral("All Files (*.*)|*.*"));
        QCOMPARE(kvd::test::PageText(fixture_.window()), shown);
        // This holds for the third row too, where the shown text is not the text that was shaped:
        // what an import has to preserve is the glyph bytes, not the spelling they came from.
        QCOMPARE(ShapedPage(fixture_.window()), glyphs);
        QCOMPARE(modVars::gFileName, std::string());
        QVERIFY(fixture_.window().windowTitle().endsWith(QStringLiteral(" - File: Untitled")));
        QVERIFY(
            recorder.BusyWhile(QStringLiteral("Importing from VGF Glyph Text, Please wait ...")));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        QCOMPARE(kvd::test::PageNotice(fixture_.window()), QString());
    }

    void importTellsUnreadablePositions() {
        const QString name = fixture_.files().filePath(QStringLiteral("odd.vgf"));
        // Beh alef, then the euro sign's byte and "#", which glyph text never holds.
        QVERIFY(kvd::test::WriteAll(name, QByteArray("\x49\x4D\x80#")));
        fixture_.dialogs().openNames << name;
        fixture_.window().mnuFileImportVGF->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("با"));
        // The file has four bytes. 0x49 and 0x4D give the two letters on the page; 0x80 and "#"
        // give nothing, so the notice counts 2. It appears on the page and not as a message box,
        // hence the empty message list below.
        QCOMPARE(kvd::test::PageNotice(fixture_.window()),
                 QStringLiteral("2 positions were left out: glyph text never holds them."));
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
    }

    void unreadableFileLeavesTheDocument() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        modVars::gFileName = "current.kvd";
        // The caption is redrawn after the name is set, so the title remembered on the next line
        // belongs to "current.kvd" and the comparison after the failed import means something.
        fixture_.window().ShowDocumentCaption();
        const QString caption = fixture_.window().windowTitle();
        const QString missing = fixture_.files().filePath(QStringLiteral("no such file.vgf"));
        fixture_.dialogs().openNames << missing;
        // No wait for a page follows, because a failed import must leave the old one in place; the
        // message, name, title, text and pointer are checked straight away.
        fixture_.window().mnuFileImportVGF->trigger();

        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY(fixture_.dialogs().messages.first().contains(missing));
        QCOMPARE(modVars::gFileName, std::string("current.kvd"));
        QCOMPARE(fixture_.window().windowTitle(), caption);
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
    }

    void pasteInsertsAtTheCaret_data() { AddTexts(); }
    void pasteInsertsAtTheCaret() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        for (const bool asBytes : {true, false}) {
            // The caret after the first word.
            kvd::test::Evaluate(
                fixture_.window(),
                QStringLiteral("var p = document.getElementById('txtPersian');"
                               " p.value = 'آغاز پایان'; window.kvdPage.select(4, 4);"));
            const QByteArray glyphs = GlyphsOf(text);
            if (asBytes) {
                // The clipboard takes ownership of the mime data, so the owning pointer has to
                // release it; otherwise the object would be deleted twice.
                QApplication::clipboard()->setMimeData(
                    kvd::ui::ClipboardData(glyphs.toStdString()).release());
            } else {
                // Only the characters, as a program without the bytes format copies them.
                QApplication::clipboard()->setText(
                    kvd::ui::ClipboardData(glyphs.toStdString())->text());
            }
            fixture_.window().mnuEditPasteVGF->trigger();
            // The comparison polls, since the page may receive the text only after trigger() has
            // returned.
            QTRY_COMPARE(kvd::test::PageText(fixture_.window()),
                         QStringLiteral("آغاز") + shown + QStringLiteral(" پایان"));
            QVERIFY(fixture_.dialogs().messages.isEmpty());
        }
    }

    void pasteByItsShortcut() {
        QApplication::clipboard()->setText(QStringLiteral("\u00B3I\u00B1w")); // B3 49 B1 77
        // The page gets the focus first, so the keys arrive the way a user's would, and the test
        // also shows that the page does not keep Ctrl+Shift+V to itself.
        QVERIFY(kvd::test::FocusPage(fixture_.window()));
        kvd::test::PressKey(fixture_.window(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
    }

    void pasteTellsUnreadablePositions() {
        // "#", which is no glyph, and a letter that Windows-1252 lacks.
        QApplication::clipboard()->setText(QStringLiteral("\u00B3I#\u0101\u00B1w"));
        fixture_.window().mnuEditPasteVGF->trigger();
        QTRY_COMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
        QCOMPARE(kvd::test::PageNotice(fixture_.window()),
                 QStringLiteral("2 positions were left out: glyph text never holds them."));
    }

private:
    kvd::test::EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(GlyphTextImportTest)
#include "glyph_text_import_test.moc"
