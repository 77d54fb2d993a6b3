// The Convert window's preview on the real page: glyph text drawn in Unicode presentation
// forms, line by line left to right, its state remembered in [Convert] Preview, "Select
// &All/Copy" copying the glyph text itself, and the line that tells what was left out.

#include "settings/mod_vars.h"
#include "shaping/glyph_preview.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_convert.h"
#include "ui/frm_convert_content.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kVgfItem = 0;
constexpr int kNumbersItem = 2;

std::string Preview() {
    return modVars::gINI.GetValue("Convert", "Preview", "<missing>");
}

} // namespace

class ConvertPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        modVars::gINI.DeleteKey("Convert", "Preview");
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    void previewDrawsThePresentationForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        // Alef final, beh initial: the examples of the glyph tables.
        QTest::newRow("beh alef") << QStringLiteral("با")
                                  << QStringLiteral("\u202D\uFE8E\uFE91\u202C");
        QTest::newRow("salam") << QStringLiteral("سلام")
                               << QStringLiteral("\u202D\uFEE1\uFE8E\uFEE0\uFEB3\u202C");
        QTest::newRow("digits and lines") << QStringLiteral("ب ۱۲\nکتاب")
                                          << QStringLiteral("\u202D\u06F1\u06F2 \uFE8F\u202C\n"
                                                            "\u202D\uFE8F\uFE8E\uFE98\uFB90\u202C");
        QTest::newRow("mirrored parentheses")
            << QStringLiteral("(یک)") << QStringLiteral("\u202D(\uFB8F\uFBFE)\u202C");
    }
    void previewDrawsThePresentationForms() {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        kvd::test::SetPageText(fixture_.window(), text);
        bool checked = false;
        Convert(kVgfItem, [&](frmConvert& converted) {
            QVERIFY(converted.chkPreview->isEnabled());
            QVERIFY(!converted.chkPreview->isChecked());
            const QString bytes = converted.txtConvert->toPlainText();
            QCOMPARE(bytes, kvd::ui::DisplayText(modVars::gConverted));

            QTest::mouseClick(converted.chkPreview, Qt::LeftButton);
            checked = converted.chkPreview->isChecked();
            QCOMPARE(converted.txtConvert->toPlainText(), preview);
            QCOMPARE(
                converted.txtConvert->toPlainText(),
                QString::fromStdU16String(kvd::shaping::PreviewGlyphText(modVars::gConverted)));
            // A font that draws the forms.
            QVERIFY(QFontMetrics(converted.txtConvert->font()).inFontUcs4(0xFE91));

            // The copy is the glyph text itself.
            QTest::mouseClick(converted.cmdSelectAll, Qt::LeftButton);
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            QVERIFY(copied != nullptr);
            QCOMPARE(copied->data(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType)),
                     QByteArray::fromStdString(modVars::gConverted));
            QCOMPARE(copied->text(), kvd::ui::ClipboardData(modVars::gConverted)->text());
        });
        QVERIFY(checked);
        QCOMPARE(Preview(), std::string("YES"));
    }

    void stateIsRememberedAndUntickingShowsTheBytes() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        Convert(kVgfItem, [](frmConvert& converted) {
            QTest::mouseClick(converted.chkPreview, Qt::LeftButton);
        });
        QCOMPARE(Preview(), std::string("YES"));
        QString reopened;
        Convert(kVgfItem, [&](frmConvert& converted) {
            QVERIFY(converted.chkPreview->isChecked());
            reopened = converted.txtConvert->toPlainText();
            QTest::mouseClick(converted.chkPreview, Qt::LeftButton);
            QCOMPARE(converted.txtConvert->toPlainText(),
                     kvd::ui::DisplayText(modVars::gConverted));
        });
        QCOMPARE(reopened, QStringLiteral("\u202D\uFEE1\uFE8E\uFEE0\uFEB3\u202C"));
        QCOMPARE(Preview(), std::string("NO"));
    }

    // A line too long for the text box wraps as it is read: its beginning, the right end of the
    // glyph line, on the top row, each row a piece of the line left to right, every row laid out
    // as one line; so also after a larger size. Without the preview the bytes show as before.
    void aLongLineWrapsFromItsBeginning() {
        QStringList words;
        for (int i = 0; i < 60; ++i) {
            words << QStringList{QStringLiteral("سلام"), QStringLiteral("کتاب"),
                                 QStringLiteral("دفتر"), QStringLiteral("باران")}
                         .at(i % 4);
        }
        words.first() = QStringLiteral("آغاز");
        kvd::test::SetPageText(fixture_.window(), words.join(QLatin1Char(' ')));
        Convert(kVgfItem, [&](frmConvert& converted) {
            QTest::mouseClick(converted.chkPreview, Qt::LeftButton);
            const QString line =
                QString::fromStdU16String(kvd::shaping::PreviewGlyphText(modVars::gConverted));
            const QString firstWord = Inside(line).split(QLatin1Char(' ')).last();
            CheckRows(converted, line, firstWord);
            const int rows = converted.txtConvert->document()->blockCount();
            converted.cmbFontSize->setCurrentIndex(converted.cmbFontSize->findText("40"));
            emit converted.cmbFontSize->activated(converted.cmbFontSize->currentIndex());
            CheckRows(converted, line, firstWord);
            QVERIFY(converted.txtConvert->document()->blockCount() > rows);

            QTest::mouseClick(converted.chkPreview, Qt::LeftButton);
            QCOMPARE(converted.txtConvert->document()->toRawText(),
                     kvd::ui::DisplayText(modVars::gConverted));
        });
    }

    void noPreviewForNumbers() {
        modVars::gINI.WriteValue("Convert", "Preview", "YES");
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام ۱"));
        Convert(kNumbersItem, [](frmConvert& converted) {
            QVERIFY(!converted.chkPreview->isEnabled());
            QCOMPARE(converted.txtConvert->toPlainText(),
                     QStringLiteral("&#1587;&#1604;&#1575;&#1605; &#1777;"));
            QCOMPARE(converted.lblLeftOut->text(), QString());
        });
    }

    void tellsWhatWasLeftOut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("leftOut");
        QTest::newRow("nothing") << QStringLiteral("می\u200Cخواهم ۱۲") << QString();
        QTest::newRow("latin letters")
            << QStringLiteral("kvd سلام")
            << QStringLiteral("3 characters have no VGF glyph (Latin letters)");
        QTest::newRow("one symbol")
            << QStringLiteral("سلام #") << QStringLiteral("1 character has no VGF glyph (symbols)");
        QTest::newRow("several kinds")
            << QStringLiteral("a\tb # \u06A4")
            << QStringLiteral("5 characters have no VGF glyph (Latin letters, control "
                              "characters, symbols, other characters)");
    }
    void tellsWhatWasLeftOut() {
        QFETCH(QString, text);
        QFETCH(QString, leftOut);
        kvd::test::SetPageText(fixture_.window(), text);
        Convert(kVgfItem, [&](frmConvert& converted) {
            QCOMPARE(converted.lblLeftOut->toolTip(), leftOut);
            // The whole line, or as much of it as fits, ending with an ellipsis.
            const QString shown = converted.lblLeftOut->text();
            QVERIFY(shown == leftOut ||
                    (shown.endsWith(QChar(0x2026)) && leftOut.startsWith(shown.chopped(1))));
        });
    }

private:
    // A row or line of the preview without the override around it.
    static QString Inside(const QString& row) {
        if (row.size() < 2 || row.front() != QChar(0x202D) || row.back() != QChar(0x202C)) {
            return QStringLiteral("<not held: %1>").arg(row);
        }
        return row.mid(1, row.size() - 2);
    }

    // The text box shows line in several rows, each laid out as one line, the first word on the
    // top row, and the rows read from the bottom up are the line.
    static void CheckRows(frmConvert& converted, const QString& line, const QString& firstWord) {
        QTextDocument& document = *converted.txtConvert->document();
        QVERIFY(document.blockCount() > 1);
        QStringList bottomUp;
        for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
            document.documentLayout()->blockBoundingRect(block); // laid out, if not yet
            QCOMPARE(block.layout()->lineCount(), 1);
            bottomUp << Inside(block.text());
        }
        QVERIFY(Inside(document.firstBlock().text()).endsWith(firstWord));
        QCOMPARE(bottomUp.join(QLatin1Char(' ')), Inside(line));
    }

    // Converts the page's text with the item and runs check on the Convert window.
    void Convert(int item, const std::function<void(frmConvert&)>& check) {
        fixture_.window().cmbConvert->setCurrentIndex(item);
        bool opened = false;
        kvd::test::AnswerNextModal([&](QWidget& modal) {
            if (auto* converted = qobject_cast<frmConvert*>(&modal)) {
                opened = true;
                check(*converted);
            }
        });
        QTest::mouseClick(fixture_.window().cmdConvert, Qt::LeftButton);
        QVERIFY(opened);
    }

    kvd::test::EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(ConvertPreviewTest)
#include "convert_preview_test.moc"
