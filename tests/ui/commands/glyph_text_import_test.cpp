// Glyph text back into the editor: File > Import > "VGF Glyph Text" and Edit > "Paste VGF
// Text" on the real page. What they show is the text that shapes to the same glyph text, and
// positions glyph text never holds are told in the page's notice.

#include "core/text_mapping.h"
#include "settings/mod_vars.h"
#include "shaping/shape_glyphs.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/fake_dialogs.h"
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

QByteArray GlyphsOf(const QString& text) {
    return QByteArray::fromStdString(
        kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(text.toUtf8().toStdString()).stream));
}

QString Notice(frmMain& window) {
    return kvdtest::Evaluate(window, QStringLiteral("document.getElementById('kvdNotice')"
                                                    ".textContent"))
        .toString();
}

// The glyph text the page's text shapes to.
QByteArray ShapedPage(frmMain& window) {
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
    QTest::newRow("non-joiner, kaf and ascii digits")
        << QStringLiteral("می\u200Cخواهم كتاب 12") << QStringLiteral("می خواهم کتاب ۱۲");
}

} // namespace

class GlyphTextImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        folder_ = std::make_unique<kvdtest::ProgramFolder>();
        QVERIFY(folder_->IsValid());
        window_ = kvdtest::LoadedMainWindow();
        QVERIFY(window_);
    }
    void init() {
        fake_ = std::make_unique<ScopedFakeDialogs>();
        files_ = std::make_unique<QTemporaryDir>();
        QVERIFY(files_->isValid());
        modVars::gFileName.clear();
        window_->ShowDocumentCaption();
        kvdtest::SetPageText(*window_, QString());
    }
    void cleanup() { fake_.reset(); }
    void cleanupTestCase() { window_.reset(); }

    void menuItemsBesideTheirKin() {
        const QList<QAction*> imports = window_->mnuFileImport->actions();
        QCOMPARE(imports.indexOf(window_->mnuFileImportVGF),
                 imports.indexOf(window_->mnuFileImportUTF8Number) + 1);
        QCOMPARE(window_->mnuFileImportVGF->text(), QStringLiteral("VGF Glyph Text"));
        const QList<QAction*> edits = window_->mnuEdit->actions();
        QCOMPARE(edits.indexOf(window_->mnuEditPasteVGF), edits.indexOf(window_->mnuEditPaste) + 1);
        QCOMPARE(window_->mnuEditPasteVGF->text(), QStringLiteral("Paste VGF Text"));
        QCOMPARE(window_->mnuEditPasteVGF->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    }

    void importShowsTheTextAsANewUntitledPage_data() { AddTexts(); }
    void importShowsTheTextAsANewUntitledPage() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        kvdtest::SetPageText(*window_, QStringLiteral("قبلی"));
        modVars::gFileName = "earlier.kvd";
        const QByteArray glyphs = GlyphsOf(text);
        const QString name = files_->filePath(QStringLiteral("glyphs.vgf"));
        QVERIFY(kvdtest::WriteAll(name, glyphs));
        fake_->dialogs.openNames << name;
        kvdexchange::StatusRecorder recorder(*window_);
        window_->mnuFileImportVGF->trigger();
        QVERIFY(kvdtest::WaitForPage(*window_));

        QCOMPARE(fake_->dialogs.openRequests.size(), 1);
        QCOMPARE(fake_->dialogs.openRequests[0].title,
                 QStringLiteral("Import from VGF Glyph Text"));
        QCOMPARE(fake_->dialogs.openRequests[0].filter, QStringLiteral("All Files (*.*)|*.*"));
        QCOMPARE(kvdtest::PageText(*window_), shown);
        QCOMPARE(ShapedPage(*window_), glyphs);
        QCOMPARE(modVars::gFileName, std::string());
        QVERIFY(window_->windowTitle().endsWith(QStringLiteral(" - File: Untitled")));
        QVERIFY(
            recorder.BusyWhile(QStringLiteral("Importing from VGF Glyph Text, Please wait ...")));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvdexchange::PointerIsNormal());
        QVERIFY(fake_->dialogs.messages.isEmpty());
        QCOMPARE(Notice(*window_), QString());
    }

    void importTellsUnreadablePositions() {
        const QString name = files_->filePath(QStringLiteral("odd.vgf"));
        // Beh alef, then the euro sign's byte and "#", which glyph text never holds.
        QVERIFY(kvdtest::WriteAll(name, QByteArray("\x49\x4D\x80#")));
        fake_->dialogs.openNames << name;
        window_->mnuFileImportVGF->trigger();
        QVERIFY(kvdtest::WaitForPage(*window_));
        QCOMPARE(kvdtest::PageText(*window_), QStringLiteral("با"));
        QCOMPARE(Notice(*window_),
                 QStringLiteral("2 positions were left out: glyph text never holds them."));
        QVERIFY(fake_->dialogs.messages.isEmpty());
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
    }

    void unreadableFileLeavesTheDocument() {
        kvdtest::SetPageText(*window_, QStringLiteral("سلام"));
        modVars::gFileName = "current.kvd";
        window_->ShowDocumentCaption();
        const QString caption = window_->windowTitle();
        const QString missing = files_->filePath(QStringLiteral("no such file.vgf"));
        fake_->dialogs.openNames << missing;
        window_->mnuFileImportVGF->trigger();

        QCOMPARE(fake_->dialogs.messages.size(), 1);
        QVERIFY(fake_->dialogs.messages.first().contains(missing));
        QCOMPARE(modVars::gFileName, std::string("current.kvd"));
        QCOMPARE(window_->windowTitle(), caption);
        QCOMPARE(kvdtest::PageText(*window_), QStringLiteral("سلام"));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvdexchange::PointerIsNormal());
    }

    void pasteInsertsAtTheCaret_data() { AddTexts(); }
    void pasteInsertsAtTheCaret() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        for (const bool asBytes : {true, false}) {
            // The caret after the first word.
            kvdtest::Evaluate(
                *window_, QStringLiteral("var p = document.getElementById('txtPersian');"
                                         " p.value = 'آغاز پایان'; p.setSelectionRange(4, 4);"));
            const QByteArray glyphs = GlyphsOf(text);
            if (asBytes) {
                QApplication::clipboard()->setMimeData(
                    kvd::ui::ClipboardData(glyphs.toStdString()).release());
            } else {
                // Only the characters, as a program without the bytes format copies them.
                QApplication::clipboard()->setText(
                    kvd::ui::ClipboardData(glyphs.toStdString())->text());
            }
            window_->mnuEditPasteVGF->trigger();
            QTRY_COMPARE(kvdtest::PageText(*window_),
                         QStringLiteral("آغاز") + shown + QStringLiteral(" پایان"));
            QVERIFY(fake_->dialogs.messages.isEmpty());
        }
    }

    void pasteByItsShortcut() {
        QApplication::clipboard()->setText(QStringLiteral("\u00B3I\u00B1w")); // B3 49 B1 77
        QVERIFY(kvdtest::FocusPage(*window_));
        kvdtest::PressKey(*window_, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(kvdtest::PageText(*window_), QStringLiteral("سلام"));
    }

    void pasteTellsUnreadablePositions() {
        // "#", which is no glyph, and a letter that Windows-1252 lacks.
        QApplication::clipboard()->setText(QStringLiteral("\u00B3I#\u0101\u00B1w"));
        window_->mnuEditPasteVGF->trigger();
        QTRY_COMPARE(kvdtest::PageText(*window_), QStringLiteral("سلام"));
        QCOMPARE(Notice(*window_),
                 QStringLiteral("2 positions were left out: glyph text never holds them."));
    }

private:
    std::unique_ptr<kvdtest::ProgramFolder> folder_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<ScopedFakeDialogs> fake_;
    std::unique_ptr<QTemporaryDir> files_;
};

KVD_GUI_TEST_MAIN(GlyphTextImportTest)
#include "glyph_text_import_test.moc"
