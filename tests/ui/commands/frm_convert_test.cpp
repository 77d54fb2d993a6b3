// The Convert window on its own: what it shows, the font choice restored from and written to
// [Convert], and "Select &All/Copy".

#include "settings/mod_vars.h"
#include "ui/frm_convert.h"
#include "ui/frm_convert_content.h"
#include "ui/mod_forms.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The "<missing>" default tells a key that was never written apart from one stored with an empty
// text, a difference the tests below rely on.
std::string IniValue(const char* key) {
    return modVars::gINI.GetValue("Convert", key, "<missing>");
}

// Setting the index from code does not make Qt emit activated, which it reserves for a choice by
// the user, so the signal is emitted by hand. The match is exact, and an entry that isn't found
// fails the test before the list is touched.
void Pick(QComboBox& list, const QString& text) {
    const int index = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    list.setCurrentIndex(index);
    emit list.activated(index);
}

} // namespace

// Each test stores its globals and keys first and builds the window afterwards, because the window
// picks up the saved font and the converted text while it is constructed.
class FrmConvertTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row. The new folder
    // gives gINI a path with no file yet, and gConverted is cleared because it is a global that
    // would carry text over from the previous test.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        iniPath_ = folder_->filePath(QStringLiteral("settings.ini"));
        modVars::gINI.FileName(iniPath_.toStdString());
        modVars::gConverted.clear();
    }

    void showsTheResultRightAlignedInTheDesignFont() {
        // The byte 0x84 shows which decoding is used: Windows-1252 turns it into U+201E, while
        // Latin-1 would give the control character U+0084. The CR LF pair comes back from the
        // editor as a single line feed.
        modVars::gConverted = "\xb3\x49\xb1\x77\r\n\x84";
        frmConvert window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelvane Persian VGF Editor - Convert"));
        QCOMPARE(window.txtConvert->toPlainText(), QStringLiteral("\u00B3I\u00B1w\n\u201E"));
        QVERIFY(window.txtConvert->isReadOnly());
        QVERIFY(window.txtConvert->document()->defaultTextOption().alignment() & Qt::AlignRight);
        QCOMPARE(window.txtConvert->font().family(), QStringLiteral("Verdana"));
        // The size is fractional, so it is read with pointSizeF; pointSize gives whole numbers
        // only.
        QCOMPARE(window.txtConvert->font().pointSizeF(), 8.25);
    }

    void firstRunSelectsNothingAndWritesNothing() {
        frmConvert window;
        QCOMPARE(window.cmbFontName->currentIndex(), -1);
        QCOMPARE(window.cmbFontSize->currentIndex(), -1);
        // QFileInfo reports size 0 for a missing file as well as for an empty one, so both count
        // as nothing written.
        QCOMPARE(QFileInfo(iniPath_).size(), 0);
    }

    void listsTheScreenFontsSortedAndTheNineteenSizes() {
        frmConvert window;
        QStringList shown;
        for (int i = 0; i < window.cmbFontName->count(); ++i) {
            shown << window.cmbFontName->itemText(i);
        }
        // The installed fonts differ between machines, so the expected list is computed with the
        // same helper. This checks the window's contents against SortedFontNames, not the sorting
        // itself.
        QCOMPARE(shown, kvd::ui::SortedFontNames(QFontDatabase::families()));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(window.cmbFontSize->count(), 19);
        QVERIFY(!window.cmbFontName->isEditable());
        QVERIFY(!window.cmbFontSize->isEditable());
    }

    // The rows take both ends of the font list, and "04" covers a size whose text differs from its
    // number.
    void restoresTheSavedChoice_data() {
        QTest::addColumn<bool>("lastFont");
        QTest::addColumn<QString>("size");
        QTest::newRow("first font, smallest size") << false << QStringLiteral("04");
        QTest::newRow("last font, last size") << true << QStringLiteral("40");
    }
    void restoresTheSavedChoice() {
        QFETCH(bool, lastFont);
        QFETCH(QString, size);
        const QStringList fonts = kvd::ui::SortedFontNames(QFontDatabase::families());
        const QString font = lastFont ? fonts.last() : fonts.first();
        modVars::gINI.WriteValue("Convert", "FontName", font.toStdString());
        modVars::gINI.WriteValue("Convert", "FontSize", size.toStdString());

        frmConvert window;
        QCOMPARE(window.cmbFontName->currentText(), font);
        QCOMPARE(window.cmbFontSize->currentText(), size);
        QCOMPARE(window.txtConvert->font().family(), font);
        QCOMPARE(window.txtConvert->font().pointSize(), size.toInt());
        // Restoring must leave the stored text alone: "04" is applied as 4 points but still reads
        // back as "04", not "4".
        QCOMPARE(IniValue("FontName"), font.toStdString());
        QCOMPARE(IniValue("FontSize"), size.toStdString());
    }

    // An empty column is stored as an empty text. "<lower>" is a marker that the test replaces at
    // run time, since a suitable name depends on the installed fonts.
    void staleChoiceSelectsNothingAndStays_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::newRow("size without its leading zero") << QString() << QStringLiteral("4");
        QTest::newRow("odd size") << QString() << QStringLiteral("13");
        QTest::newRow("font the screen lacks")
            << QStringLiteral("No Such Font Family 1252") << QString();
        QTest::newRow("font in other case") << QStringLiteral("<lower>") << QString();
    }
    void staleChoiceSelectsNothingAndStays() {
        QFETCH(QString, font);
        QFETCH(QString, size);
        if (font == QStringLiteral("<lower>")) {
            const QStringList fonts = kvd::ui::SortedFontNames(QFontDatabase::families());
            // Takes the first font name that contains a capital, so that its lower-case form
            // differs from the listed entry only in case.
            auto mixed = std::find_if(fonts.begin(), fonts.end(),
                                      [](const QString& name) { return name.toLower() != name; });
            if (mixed == fonts.end()) {
                QSKIP("no screen font name with capitals");
            }
            font = mixed->toLower();
            // If the lower-case name is itself listed, selecting it would be correct and the row
            // would prove nothing.
            if (fonts.contains(font)) {
                QSKIP("the lower-case name is a font too");
            }
        }
        modVars::gINI.WriteValue("Convert", "FontName", font.toStdString());
        modVars::gINI.WriteValue("Convert", "FontSize", size.toStdString());

        frmConvert window;
        QCOMPARE(window.cmbFontName->currentIndex(), -1);
        QCOMPARE(window.cmbFontSize->currentIndex(), -1);
        QCOMPARE(window.txtConvert->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(window.txtConvert->font().pointSizeF(), 8.25);
        // A choice that can't be matched must survive opening the window, so the old text is still
        // in the file even though nothing is selected.
        QCOMPARE(IniValue("FontName"), font.toStdString());
        QCOMPARE(IniValue("FontSize"), size.toStdString());
    }

    void pickingASizeAppliesAndWritesItsText_data() {
        QTest::addColumn<QString>("size");
        QTest::newRow("12") << QStringLiteral("12");
        QTest::newRow("08 keeps its zero") << QStringLiteral("08");
    }
    void pickingASizeAppliesAndWritesItsText() {
        QFETCH(QString, size);
        frmConvert window;
        Pick(*window.cmbFontSize, size);
        // toInt reads base 10 by default, so "08" gives 8 points while the key keeps the
        // two-character text.
        QCOMPARE(window.txtConvert->font().pointSize(), size.toInt());
        QCOMPARE(IniValue("FontSize"), size.toStdString());
        // Picking a size must not write the font key as well.
        QCOMPARE(IniValue("FontName"), std::string("<missing>"));
    }

    void pickingAFontAppliesAndWritesIt() {
        frmConvert window;
        // Half the count is a valid index for any list that isn't empty: 1 entry gives index 0, 5
        // entries give index 2.
        const QString font = window.cmbFontName->itemText(window.cmbFontName->count() / 2);
        Pick(*window.cmbFontName, font);
        QCOMPARE(window.txtConvert->font().family(), font);
        QCOMPARE(IniValue("FontName"), font.toStdString());
        // The size stays the design size until one is picked.
        QCOMPARE(window.txtConvert->font().pointSizeF(), 8.25);
    }

    void selectAllCopiesBothFormats() {
        modVars::gConverted = "\x4d\x4a\r\n\x31\x32\x83";
        frmConvert window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.cmdSelectAll, Qt::LeftButton);

        // Only the lengths are compared, because selectedText marks a paragraph break with U+2029
        // where toPlainText has a line feed. Both are 6 characters long here: M, J, the break, 1,
        // 2 and U+0192.
        QCOMPARE(window.txtConvert->textCursor().selectedText().size(),
                 window.txtConvert->toPlainText().size());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The clipboard text has CR LF although the editor's own text has a bare line feed, so
        // copying the editor's plain text unchanged would fail here.
        QCOMPARE(data->text(), QStringLiteral("MJ\r\n12\u0192"));
        // The second format carries the 7 unconverted bytes of gConverted, with 0x83 still a
        // single byte.
        QCOMPARE(data->data(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType)),
                 QByteArray("\x4d\x4a\r\n\x31\x32\x83"));
    }

    void selectAllOnAnEmptyResultEmptiesTheClipboard() {
        // Filling the clipboard first makes the check meaningful: a click that did nothing would
        // leave this text behind.
        QApplication::clipboard()->setText(QStringLiteral("copied before"));
        frmConvert window;
        QTest::mouseClick(window.cmdSelectAll, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(!data || !data->hasFormat(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType)));
    }

    // Whatever width the screen's font gives them, the labels and buttons show their whole
    // text, and each list still ends where it was placed.
    void labelsAndButtonsShowTheirWholeText() {
        frmConvert window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QPair<QLabel*, QComboBox*>> pairs = {{window.lblFontName, window.cmbFontName},
                                                         {window.lblFontSize, window.cmbFontSize}};
        for (const auto& [label, list] : pairs) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            // QRect::right is the last column inside the rectangle, so a strict comparison means
            // label and list share no column.
            QVERIFY2(label->geometry().right() < list->geometry().left(),
                     qPrintable(label->text()));
            QVERIFY(list->geometry().right() < window.width());
        }
        // Left plus width in twips gives the edge where the list must end; adding 1 turns the
        // inclusive right into that edge. At 96 dpi a pixel is 15 twips, so 3795 twips is 253
        // pixels. The left edge is not pinned, which leaves room for a wider label.
        QCOMPARE(window.cmbFontName->geometry().right() + 1,
                 kvd::ui::TwipsToPixels(930 + 2865, window));
        QCOMPARE(window.cmbFontSize->geometry().right() + 1,
                 kvd::ui::TwipsToPixels(5370 + 2265, window));
        QVERIFY(window.cmbFontName->geometry().right() < window.lblFontSize->geometry().left());
        for (QPushButton* button : {window.cmdSelectAll, window.cmdExit}) {
            // The ampersand marks the shortcut letter and isn't drawn, so it is removed from the
            // copy of the text before measuring.
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(
                                            button->text().remove(QLatin1Char('&'))),
                     qPrintable(button->text()));
        }
    }

    void closeButtonClosesTheWindow() {
        frmConvert window;
        window.show();
        QTest::mouseClick(window.cmdExit, Qt::LeftButton);
        // The window lives on the stack, so it must still exist after closing for this to be read;
        // closing may hide it but not delete it.
        QVERIFY(!window.isVisible());
    }

private:
    // Assigning a new folder in init destroys the previous one, which removes its directory and
    // the settings file in it.
    std::unique_ptr<QTemporaryDir> folder_;
    QString iniPath_;
};

// Supplies main with an application object and runs the private slots as tests. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(FrmConvertTest)
#include "frm_convert_test.moc"
