// The Options dialog on its own: what it shows, the colour picker, OK with its notice, the
// globals and the four [Options] keys, and Cancel.

#include "settings/mod_vars.h"
#include "ui/dialogs.h"
#include "ui/frm_options.h"

#include "tests/ui/fake_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kNotice =
    QStringLiteral("Changes will effect next time you start a new file or open another file");

// Colours are plain integers with red in the lowest byte, so 255 is pure red and 16777215 is
// white. The two indexes are narrowed to 16 bits to fit their globals.
void SetGlobals(int fontName, int fontSize, int text, int background) {
    modVars::gFontNameIndex = static_cast<std::int16_t>(fontName);
    modVars::gFontSizeIndex = static_cast<std::int16_t>(fontSize);
    modVars::gTextColor = text;
    modVars::gBackgroundColor = background;
}

// Gives "<missing>" for a key that isn't in the file, which is how the Cancel test shows that
// nothing was written.
std::string Option(const char* key) {
    return modVars::gINI.GetValue("Options", key, "<missing>");
}

// The preview's colour is read from the Window role of its palette, so the label must be coloured
// through that role for these tests to see it.
QColor Shown(const QLabel& preview) {
    return preview.palette().color(QPalette::Window);
}

} // namespace

// FakeDialogs stands in for the message box and the colour picker: it records the messages and
// starting colours it is given and answers with the colours a test has queued. Without it, a click
// on OK would block in a modal box.
class FrmOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // The globals outlive each test, so all of them are reset here before a window is built.
    // SetAppDialogs gets a plain pointer while dialogs_ keeps ownership, so the fake has to live
    // as long as it is registered.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        modVars::gINI.FileName(folder_->filePath(QStringLiteral("settings.ini")).toStdString());
        SetGlobals(0, 2, 0, 16777215);
        modVars::gFontName = "nesf, tahoma, arial";
        modVars::gFontSize = "12 px";
        dialogs_ = std::make_unique<FakeDialogs>();
        kvd::ui::SetAppDialogs(dialogs_.get());
    }
    // Runs after each test, failed ones too, and unregisters the fake before the next init
    // destroys it. With a null pointer the program shows its real dialogs again.
    void cleanup() { kvd::ui::SetAppDialogs(nullptr); }

    void loadShowsTheCurrentLook() {
        // Picks the last entry of both lists, index 5 of 6 fonts and 4 of 5 sizes. 0x336699 has
        // 0x99 in its lowest byte, so it must show as red 0x99, green 0x66, blue 0x33.
        SetGlobals(5, 4, 255, 0x336699);
        frmOptions window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Kelvane Persian VGF Editor - Options"));
        QCOMPARE(window.cmbFontName->count(), 6);
        QCOMPARE(window.cmbFontName->itemText(0), QStringLiteral("nesf, tahoma, arial"));
        QCOMPARE(window.cmbFontName->currentText(), QStringLiteral("arial, tahoma, nesf"));
        QCOMPARE(window.cmbFontSize->count(), 5);
        QCOMPARE(window.cmbFontSize->itemText(0), QStringLiteral("8 px"));
        QCOMPARE(window.cmbFontSize->currentText(), QStringLiteral("15 px"));
        QCOMPARE(Shown(*window.lblTextColorPreview), QColor(255, 0, 0));
        QCOMPARE(Shown(*window.lblBackgroundColorPreview), QColor(0x99, 0x66, 0x33));
        QCOMPARE(window.fraEditor->title(), QString());
        QCOMPARE(window.tbsMain->count(), 1);
        QCOMPARE(window.tbsMain->tabText(0), QStringLiteral("Editor"));
    }

    void okUnchangedShowsTheNoticeAndWritesAllFourKeys() {
        frmOptions window;
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, QStringList{kNotice});
        QCOMPARE(dialogs_->messageKinds.first(), kvd::ui::MessageKind::Notice);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // All four keys are written even though nothing was changed; colours are stored as decimal
        // numbers and fonts as list indexes, not as their texts.
        QCOMPARE(Option("TextColor"), std::string("0"));
        QCOMPARE(Option("BackgroundColor"), std::string("16777215"));
        QCOMPARE(Option("FontName"), std::string("0"));
        QCOMPARE(Option("FontSize"), std::string("2"));
    }

    // The real notice: titled with the application title, an OK button only, no icon.
    void noticeIsAPlainMessageBox() {
        kvd::ui::SetAppDialogs(nullptr);
        frmOptions window;
        QString title;
        QString text;
        // Starts at a value the test doesn't expect, so the later check for NoIcon can't pass
        // unless the box was really read.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QList<QAbstractButton*> buttons;
        // The message box runs its own event loop and the click on OK doesn't return until it
        // closes, so the timer has to be set beforehand; it fires inside that loop. The values are
        // copied out because the box can't be examined after the click returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            // Has to come last: it closes the box and lets the blocked click on OK return.
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Kelvane Persian VGF Editor"));
        QCOMPARE(text, kNotice);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void okStoresTheChoiceInGlobalsAndFile() {
        frmOptions window;
        window.cmbFontName->setCurrentIndex(3);
        window.cmbFontSize->setCurrentIndex(4);
        // The queued colours are handed out in order, so the first goes to the text button and the
        // second to the background button. Swapping the two clicks would swap the results.
        dialogs_->colors = {0x00FF00, 0x202020};
        QTest::mouseClick(window.cmdTextColor, Qt::LeftButton);
        QTest::mouseClick(window.cmdBackgroundColor, Qt::LeftButton);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);

        // OK must keep each index and its text in step: index 3 goes with "tahoma, arial, nesf"
        // and size index 4 with "15 px".
        QCOMPARE(int(modVars::gFontNameIndex), 3);
        QCOMPARE(modVars::gFontName, std::string("tahoma, arial, nesf"));
        QCOMPARE(int(modVars::gFontSizeIndex), 4);
        QCOMPARE(modVars::gFontSize, std::string("15 px"));
        QCOMPARE(modVars::gTextColor, 0x00FF00);
        QCOMPARE(modVars::gBackgroundColor, 0x202020);
        QCOMPARE(Option("FontName"), std::string("3"));
        QCOMPARE(Option("FontSize"), std::string("4"));
        // The file holds the decimal form, so 0x00FF00 is stored as 65280 and 0x202020 as 2105376.
        QCOMPARE(Option("TextColor"), std::to_string(0x00FF00));
        QCOMPARE(Option("BackgroundColor"), std::to_string(0x202020));
    }

    void pickerStartsAtThePreviewAndCancelKeepsIt() {
        SetGlobals(0, 2, 0x0000FF, 16777215);
        frmOptions window;
        // An empty optional plays the part of a picker closed without a choice.
        dialogs_->colors = {std::nullopt};
        QTest::mouseClick(window.cmdTextColor, Qt::LeftButton);
        QCOMPARE(dialogs_->initialColors, QList<int>{0x0000FF});
        QCOMPARE(Shown(*window.lblTextColorPreview), QColor(255, 0, 0));
        // PreviewColor has to give back the same integer that was loaded, with red still in the
        // lowest byte.
        QCOMPARE(frmOptions::PreviewColor(*window.lblTextColorPreview), 0x0000FF);
    }

    void cancelDiscardsAPickedColour() {
        frmOptions window;
        dialogs_->colors = {0x123456};
        QTest::mouseClick(window.cmdBackgroundColor, Qt::LeftButton);
        // A picked colour shows in the preview at once, but the global and the file must stay as
        // they were until OK; Cancel therefore leaves white in the global, no key in the file and
        // no notice.
        QCOMPARE(Shown(*window.lblBackgroundColorPreview), QColor(0x56, 0x34, 0x12));
        QTest::mouseClick(window.cmdCancel, Qt::LeftButton);

        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(modVars::gBackgroundColor, 16777215);
        QCOMPARE(Option("BackgroundColor"), std::string("<missing>"));
        QVERIFY(dialogs_->messages.isEmpty());
    }

    void aColourBeyondRgbIsStoredBackUnchanged() {
        // Both values have bits above the 24 that hold red, green and blue. Rebuilt from the shown
        // colour alone, -1 would come back as 16777215 and 0x7F000000 as 0, so the original
        // integer has to be kept next to the preview.
        SetGlobals(0, 2, -1, 0x7F000000);
        frmOptions window;
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCOMPARE(modVars::gTextColor, -1);
        QCOMPARE(Option("TextColor"), std::string("-1"));
        QCOMPARE(Option("BackgroundColor"), std::to_string(0x7F000000));
    }

    // The language list shows the stored choice; OK stores a changed one and says when it
    // applies, an unchanged one is left as it was.
    void languageChoiceIsStoredForTheNextStart_data() {
        // Index 0 stands for the system's language, 1 for "en" and 2 for "fa". Going back to the
        // system's language removes the key, hence "<missing>", while the unknown "de" shows as
        // index 0 and stays in the file because the selection wasn't changed.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("system to Persian") << "" << 0 << 2 << "fa";
        QTest::newRow("Persian to English") << "fa" << 2 << 1 << "en";
        QTest::newRow("English to the system's") << "en" << 1 << 0 << "<missing>";
        QTest::newRow("unknown shown as the system's") << "de" << 0 << 0 << "de";
        QTest::newRow("unchanged") << "fa" << 2 << 2 << "fa";
    }
    void languageChoiceIsStoredForTheNextStart() {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(QString, written);
        // An empty column means the key is left out of the file, not stored as an empty text.
        if (!stored.isEmpty()) {
            QVERIFY(modVars::gINI.WriteValue("View", "Language", stored.toStdString()));
        }
        frmOptions window;
        QCOMPARE(window.cmbLanguage->count(), 3);
        QCOMPARE(window.cmbLanguage->currentIndex(), shown);
        window.cmbLanguage->setCurrentIndex(chosen);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);

        QCOMPARE(QString::fromStdString(modVars::gINI.GetValue("View", "Language", "<missing>")),
                 written);
        // The general notice comes first, and the language one follows only after a change: 1 to 0
        // expects two messages, 0 to 0 just one.
        QStringList notices{kNotice};
        if (chosen != shown) {
            notices << QStringLiteral("The language applies the next time the program starts.");
        }
        QCOMPARE(dialogs_->messages, notices);
    }

    void enterAndEscapeAreNotBound_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeAreNotBound() {
        QFETCH(int, key);
        frmOptions window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QDialog on its own presses the default button on Enter and rejects on Escape, and a
        // focused auto-default button becomes the default. Focusing OK thus sets up the case in
        // which Enter would normally accept the dialog.
        window.cmdOK->setFocus();
        QTest::keyClick(&window, Qt::Key(key));
        QVERIFY(window.isVisible());
        // OK would have left a notice in the fake, so an empty list confirms that Enter didn't
        // trigger it.
        QVERIFY(dialogs_->messages.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    // Owns the fake that SetAppDialogs points to; replace it only while it is unregistered or
    // register the new one right after, as init does.
    std::unique_ptr<FakeDialogs> dialogs_;
};

QTEST_MAIN(FrmOptionsTest)
#include "frm_options_test.moc"
