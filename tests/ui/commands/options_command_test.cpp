// View > Options on the real page: the choice reaches the globals, the INI file and the next
// page built by New or an import, while the page already shown keeps its look.

#include "settings/mod_vars.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_options.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Holds the values as the browser reports them, for example "12px" or "rgb(0, 0, 0)", so they are
// compared as text.
struct Look {
    QString fontSize;
    QString color;
    QString background;
    QString fontFamily;
};

// Asks the page for the computed style, which is the value in effect wherever it was set. The
// property is pasted into the script after a dot, so it needs the script spelling, such as
// backgroundColor.
QString Style(frmMain& window, const QString& property) {
    return kvd::test::Evaluate(window, QStringLiteral("getComputedStyle(document.getElementById("
                                                      "'txtPersian')).%1")
                                           .arg(property))
        .toString();
}

Look PageLook(frmMain& window) {
    return {Style(window, QStringLiteral("fontSize")), Style(window, QStringLiteral("color")),
            Style(window, QStringLiteral("backgroundColor")),
            Style(window, QStringLiteral("fontFamily"))};
}

std::string Option(const char* key) {
    // The default can never be a stored number, so a key that was not written fails the comparison
    // visibly.
    return modVars::gINI.GetValue("Options", key, "<missing>");
}

} // namespace

// Each test queues the colours to be picked, prepares a handler for the modal Options window and
// then triggers the menu item. What the choice did is read from three places: the globals, the INI
// data and the computed style of the page.
class OptionsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    // Only the dialogs are replaced before each test. The option globals are not set here, so a
    // test that depends on their values has to set them itself.
    void init() { fixture_.InstallFakeDialogs(); }
    void cleanup() { fixture_.RemoveFakeDialogs(); }
    void cleanupTestCase() { fixture_.Stop(); }

    void choiceReachesTheNextPageNotTheCurrentOne_data() {
        QTest::addColumn<bool>("byImport");
        QTest::newRow("next page by New") << false;
        QTest::newRow("next page by an import") << true;
    }
    void choiceReachesTheNextPageNotTheCurrentOne() {
        QFETCH(bool, byImport);
        // Start from the defaults on a fresh page.
        modVars::gFontNameIndex = 0;
        modVars::gFontName = "nesf, tahoma, arial";
        modVars::gFontSizeIndex = 2;
        modVars::gFontSize = "12 px";
        modVars::gTextColor = 0;
        modVars::gBackgroundColor = 16777215;
        fixture_.window().mnuFileNew->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        const Look before = PageLook(fixture_.window());
        QCOMPARE(before.fontSize, QStringLiteral("12px"));
        QCOMPARE(before.color, QStringLiteral("rgb(0, 0, 0)"));
        QCOMPARE(before.background, QStringLiteral("rgb(255, 255, 255)"));

        // Text red, background the colour 51 x 65536 + 102 x 256 + 153.
        fixture_.dialogs().colors = {255, 51 * 65536 + 102 * 256 + 153};
        // A failing QVERIFY inside the handler only leaves the handler, not the test. The flag,
        // checked after the trigger, proves that a window opened and that it was the Options
        // window.
        bool shown = false;
        // The handler must be in place before the trigger, because the modal window holds up the
        // command until one of its buttons closes it.
        kvd::test::AnswerNextModal([&](QWidget& modal) {
            auto* options = qobject_cast<frmOptions*>(&modal);
            QVERIFY(options);
            shown = true;
            QVERIFY(kvd::test::PointerIsNormal());
            // These indexes decide what the next page must show: font 2 is the list starting with
            // tahoma, and size 4 is 15px. Both differ from the starting indexes 0 and 2.
            options->cmbFontName->setCurrentIndex(2);
            options->cmbFontSize->setCurrentIndex(4);
            QTest::mouseClick(options->cmdTextColor, Qt::LeftButton);
            QTest::mouseClick(options->cmdBackgroundColor, Qt::LeftButton);
            QTest::mouseClick(options->cmdOK, Qt::LeftButton);
        });
        fixture_.window().mnuViewOptions->trigger();
        QVERIFY(shown);
        QCOMPARE(fixture_.dialogs().messages,
                 QStringList{QStringLiteral("Changes will effect next time you start a new file "
                                            "or open another file")});

        // The INI data holds decimal text: colours as one number, font and size as their list
        // index and not as a name or pixel size.
        QCOMPARE(Option("TextColor"), std::string("255"));
        QCOMPARE(Option("BackgroundColor"), std::to_string(51 * 65536 + 102 * 256 + 153));
        QCOMPARE(Option("FontName"), std::string("2"));
        QCOMPARE(Option("FontSize"), std::string("4"));

        // The page already shown keeps its look.
        const Look current = PageLook(fixture_.window());
        QCOMPARE(current.fontSize, before.fontSize);
        QCOMPARE(current.color, before.color);
        QCOMPARE(current.background, before.background);

        if (byImport) {
            QTemporaryDir files;
            const QString name = files.filePath(QStringLiteral("in.txt"));
            // The two bytes are the UTF-8 form of one letter, U+0633. The content hardly matters
            // here; the import only has to succeed and build a page.
            QVERIFY(kvd::test::WriteAll(name, "\xD8\xB3"));
            fixture_.dialogs().openNames << name;
            fixture_.window().mnuFileImportUTF8Char->trigger();
        } else {
            fixture_.window().mnuFileNew->trigger();
        }
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        const Look next = PageLook(fixture_.window());
        QCOMPARE(next.fontSize, QStringLiteral("15px"));
        QCOMPARE(next.color, QStringLiteral("rgb(255, 0, 0)"));
        QCOMPARE(next.background, QStringLiteral("rgb(153, 102, 51)"));
        // Only the start of the list is compared, so further fallback fonts may follow. The whole
        // value is printed on failure.
        QVERIFY2(next.fontFamily.startsWith(QStringLiteral("tahoma, nesf, arial")),
                 qPrintable(next.fontFamily));
    }

    void cancelKeepsEverything() {
        // With the section removed first, a single key written by mistake would show up in the
        // check at the end.
        modVars::gINI.DeleteSection("Options");
        // The present colour is remembered instead of assumed, since an earlier test may have
        // changed this global.
        const std::int32_t textColor = modVars::gTextColor;
        fixture_.dialogs().colors = {0x00FF00};
        kvd::test::AnswerNextModal([&](QWidget& modal) {
            auto* options = qobject_cast<frmOptions*>(&modal);
            QVERIFY(options);
            options->cmbFontSize->setCurrentIndex(0);
            // A colour is really picked before Cancel, so the test shows that the choice stays
            // inside the window until OK and does not reach the global at once.
            QTest::mouseClick(options->cmdTextColor, Qt::LeftButton);
            QTest::mouseClick(options->cmdCancel, Qt::LeftButton);
        });
        fixture_.window().mnuViewOptions->trigger();
        QCOMPARE(modVars::gTextColor, textColor);
        QVERIFY(modVars::gINI.GetAllKeys("Options").empty());
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        QVERIFY(kvd::test::PointerIsNormal());
    }

private:
    kvd::test::EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(OptionsCommandTest)
#include "options_command_test.moc"
