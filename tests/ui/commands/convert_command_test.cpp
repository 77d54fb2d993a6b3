// The Convert command on the real page: typed Persian text becomes VGF glyph text or numeric
// references in the Convert window, "Select &All/Copy" copies it, and a page that cannot be
// read is reported.

#include "settings/mod_vars.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_convert.h"
#include "ui/frm_convert_content.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// Positions in the Convert list, as cmbConvert's setCurrentIndex takes them.
constexpr int kVgfItem = 0;
constexpr int kSeparatorItem = 1;
constexpr int kNumbersItem = 2;

using Shown = kvd::test::ConvertShown;

} // namespace

class ConvertCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        QVERIFY(kvd::test::FocusPage(fixture_.window()));
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    // Each row gives the typed text, its glyph bytes and its numeric references. Glyph bytes stand
    // in drawing order, left to right, so a right-to-left line comes out reversed; references keep
    // the typing order and leave ASCII characters as they are.
    void typedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("glyphs");
        QTest::addColumn<QByteArray>("references");
        QTest::newRow("joining letters") << QStringLiteral("سلام") << QByteArray("\xB3\x49\xB1\x77")
                                         << QByteArray("&#1587;&#1604;&#1575;&#1605;");
        // The non-joiner becomes the byte 20 in the glyph text but stays a reference, &#8204;, in
        // the other output.
        QTest::newRow("zero-width non-joiner")
            << QStringLiteral("می\u200Cخواهم") << QByteArray("\xB4\xC0\x48\xBB\x69\x20\xC2\xB6")
            << QByteArray("&#1605;&#1740;&#8204;&#1582;&#1608;&#1575;&#1607;&#1605;");
        // The line is reversed but the number is not: digits 31 32, the space 20, then the letter
        // 4A.
        QTest::newRow("digits stay left to right")
            << QStringLiteral("ب ۱۲") << QByteArray("\x31\x32\x20\x4A")
            << QByteArray("&#1576; &#1777;&#1778;");
        // The digits on either side are separate runs, so they change places: 35 22 31, where an
        // unbroken number would keep its order.
        QTest::newRow("decimal separator splits a number")
            << QStringLiteral("۱٫۵") << QByteArray("\x35\x22\x31")
            << QByteArray("&#1777;&#1643;&#1781;");
        // Reversing alone would give 29 4A 28; mirroring each parenthesis makes it 28 4A 29.
        QTest::newRow("parentheses mirrored")
            << QStringLiteral("(ب)") << QByteArray("\x28\x4A\x29") << QByteArray("(&#1576;)");
        QTest::newRow("square brackets as parentheses, joins inside")
            << QStringLiteral("[کتاب]") << QByteArray("\x28\x4A\x49\x54\xA8\x29")
            << QByteArray("[&#1705;&#1578;&#1575;&#1576;]");
        // Each line is reversed by itself while the lines keep their order. Breaks become CR LF,
        // and the blank line survives as two in a row.
        QTest::newRow("several lines") << QStringLiteral("بب\nسلام\n\nا")
                                       << QByteArray("\x4B\x4D\r\n\xB3\x49\xB1\x77\r\n\r\n\x48")
                                       << QByteArray("&#1576;&#1576;\r\n&#1587;&#1604;&#1575;"
                                                     "&#1605;\r\n\r\n&#1575;");
        // The two outputs differ here: the glyph text drops the final break, the references keep
        // it as CR LF.
        QTest::newRow("final line break")
            << QStringLiteral("ب\n") << QByteArray("\x4A") << QByteArray("&#1576;\r\n");
    }

    void typedText() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, glyphs);
        QFETCH(QByteArray, references);
        QVERIFY(kvd::test::TypeText(fixture_.window(), typed));

        // Both conversions run on the same typed page, so the second also shows that the first
        // left the text alone.
        for (const int item : {kVgfItem, kNumbersItem}) {
            const QByteArray expected = item == kVgfItem ? glyphs : references;
            const Shown shown = Convert(item);
            QVERIFY(shown.opened);
            // Read after the window has closed: the exact bytes come from the global, while the
            // window's text is compared in its display form.
            QCOMPARE(QByteArray::fromStdString(modVars::gConverted), expected);
            QCOMPARE(shown.text, kvd::ui::DisplayText(expected.toStdString()));
        }

        // Where the tests were built with the converter, it must give the same glyph bytes from
        // the UTF-8 text without any window.
        if (kvd::test::HaveKvdConvert()) {
            const QByteArray utf8 = typed.toUtf8();
            QCOMPARE(kvd::test::RunKvdConvert({QStringLiteral("--from"), QStringLiteral("utf8"),
                                               QStringLiteral("--to"), QStringLiteral("vgf")},
                                              utf8),
                     std::optional<QByteArray>(glyphs));
        }
    }

    void separatorConvertsLikeTheVgfItem() {
        QVERIFY(kvd::test::TypeText(fixture_.window(), QStringLiteral("سلام ۱۲")));
        QVERIFY(Convert(kVgfItem).opened);
        const std::string vgf = modVars::gConverted;
        // Cleared so that the comparison cannot pass on the result of the first conversion.
        modVars::gConverted.clear();
        QVERIFY(Convert(kSeparatorItem).opened);
        QCOMPARE(modVars::gConverted, vgf);
    }

    void statusTextsAndPointer() {
        QVERIFY(kvd::test::TypeText(fixture_.window(), QStringLiteral("سلام")));
        // Created after the typing, so that what it records belongs to the command.
        kvd::test::StatusRecorder recorder(fixture_.window());
        const Shown shown = Convert(kVgfItem);
        QVERIFY(shown.opened);
        // Taken while the Convert window was open: the status and the pointer are restored before
        // it shows, not after it closes.
        QCOMPARE(shown.status, QStringLiteral("Ready"));
        QVERIFY(shown.pointerNormal);
        QVERIFY(recorder.BusyWhile(QStringLiteral("Converting, Please wait ...")));
        QCOMPARE(recorder.Texts().last(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
    }

    void emptyEditorOpensAnEmptyWindow() {
        // A leftover result makes it visible that converting an empty page overwrites the global
        // instead of skipping it.
        modVars::gConverted = "left over";
        const Shown shown = Convert(kVgfItem);
        QVERIFY(shown.opened);
        QCOMPARE(shown.text, QString());
        QCOMPARE(modVars::gConverted, std::string());
    }

    void selectAllCopiesBothFormats() {
        QVERIFY(kvd::test::TypeText(fixture_.window(), QStringLiteral("سلام\n۱۲")));
        QByteArray copiedBytes;
        QString copiedText;
        fixture_.window().cmbConvert->setCurrentIndex(kVgfItem);
        kvd::test::AnswerNextModal([&](QWidget& modal) {
            auto* converted = qobject_cast<frmConvert*>(&modal);
            // A failure here returns from the lambda, not from the test. The copies then stay
            // empty and the comparisons after the click fail.
            QVERIFY(converted);
            QTest::mouseClick(converted->cmdSelectAll, Qt::LeftButton);
            const QMimeData* data = QApplication::clipboard()->mimeData();
            QVERIFY(data);
            // Copied into locals at once, since the clipboard owns the data and may replace it.
            copiedText = data->text();
            copiedBytes = data->data(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType));
            QTest::mouseClick(converted->cmdExit, Qt::LeftButton);
        });
        QTest::mouseClick(fixture_.window().cmdConvert, Qt::LeftButton);
        QCOMPARE(copiedBytes, QByteArray("\xB3\x49\xB1\x77\r\n\x31\x32"));
        QCOMPARE(copiedText, QStringLiteral("\u00B3I\u00B1w\r\n12"));
    }

    // After the window closes, keys go to the page at the caret, not to "&Ok" again.
    void typingGoesOnInThePageAfterConvert() {
        QVERIFY(kvd::test::TypeText(fixture_.window(), QStringLiteral("سم")));
        // Puts the caret after the first letter, so the space must land between the two and not at
        // the end.
        kvd::test::Evaluate(fixture_.window(), QStringLiteral("kvdPage.select(1)"));
        QVERIFY(Convert(kVgfItem).opened);
        // The web view passes its focus to a proxy widget, which is the one that receives keys.
        // The page's own active element is checked separately below.
        QTRY_VERIFY(fixture_.window().webMain->focusProxy()->hasFocus());
        QTRY_VERIFY(
            kvd::test::Evaluate(fixture_.window(), QStringLiteral("document.activeElement.id"))
                .toString() == QStringLiteral("txtPersian"));
        bool reopened = false;
        // Would notice the Convert window opening again if the space pressed a button instead of
        // reaching the page.
        kvd::test::AnswerNextModal([&](QWidget&) { reopened = true; });
        kvd::test::PressKey(fixture_.window(), Qt::Key_Space);
        QTRY_COMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("س م"));
        QVERIFY(!reopened);
    }

    void unreadablePageIsReported() {
        modVars::gConverted = "earlier";
        // Without this element the page's text cannot be read, which makes the command fail before
        // it has a result.
        kvd::test::Evaluate(fixture_.window(),
                            QStringLiteral("document.getElementById('txtMessage')"
                                           ".remove()"));
        bool opened = false;
        kvd::test::AnswerNextModal(
            [&](QWidget& modal) { opened = qobject_cast<frmConvert*>(&modal) != nullptr; });
        QTest::mouseClick(fixture_.window().cmdConvert, Qt::LeftButton);
        // Gives the 10 ms poll several turns, so a window that opened late would still be noticed.
        QTest::qWait(50);
        QVERIFY(!opened);
        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY(fixture_.dialogs().messages.first().startsWith(
            QStringLiteral("The text could not be converted.")));
        QCOMPARE(fixture_.dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        // A failed conversion keeps the previous result.
        QCOMPARE(modVars::gConverted, std::string("earlier"));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());

        // A fresh page for the tests after this one.
        fixture_.window().mnuFileNew->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
    }

private:
    // Runs the Convert command with the item selected and closes the window it opens.
    Shown Convert(int item) { return kvd::test::Convert(fixture_.window(), item); }

    // One fixture serves the whole class: started once, then prepared and ended around each test.
    // A test that damages the page has to restore it.
    kvd::test::EditorWindowFixture fixture_;
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it.
KVD_GUI_TEST_MAIN(ConvertCommandTest)
#include "convert_command_test.moc"
