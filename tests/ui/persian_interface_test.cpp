// The interface language at start-up: a Persian locale or [View] Language=fa gives the Persian
// captions laid out right to left, Language=en keeps the English ones; the date follows.

#include "settings/mod_vars.h"
#include "tests/ui/editor_window_fixture.h"
#include "ui/frm_main.h"
#include "ui/interface_language.h"
#include "ui/mod_main.h"

#include <QApplication>
#include <QCalendar>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

using namespace kvd::test;

namespace {

// Digits as Persian desktops write them.
QString PersianDigits(int number) {
    QString text = QString::number(number);
    for (QChar& c : text) {
        // U+06F0 is the Persian zero and the other digits follow in order, so '4' becomes U+06F4.
        // A minus sign has the digit value -1 and would turn into U+06EF, so the number must not
        // be negative.
        c = QChar(0x06F0 + c.digitValue());
    }
    return text;
}

} // namespace

// The language is chosen during start-up, so the tests that need a window write the settings file
// first and then call StartUp themselves. The fixture supplies only the program folder and the
// fake dialogs.
class PersianInterfaceTest : public QObject {
    Q_OBJECT

    EditorWindowFixture fixture_;
    // Owned by the test and not by the fixture, so cleanup has to release it before it stops the
    // fixture.
    std::unique_ptr<frmMain> window_;

private slots:
    void init() { QVERIFY(fixture_.StartWithoutWindow(EditorWindowFixture::Dialogs::Fake)); }
    void cleanup() {
        window_.reset();
        fixture_.Stop();
        // Language and layout direction belong to the whole application. Without this step a
        // Persian test would hand its direction on to the next one.
        kvd::ui::ApplyInterfaceLanguage(false);
    }

    // The test runs under LANG=fa_IR.UTF-8; the settings decide over it.
    void theSettingsOrThePersianLocaleChooseTheLanguage_data() {
        QTest::addColumn<QByteArray>("viewLine");
        QTest::addColumn<bool>("persian");
        QTest::newRow("missing: the locale's") << QByteArray() << true;
        QTest::newRow("fa") << QByteArray("Language=fa") << true;
        QTest::newRow("en") << QByteArray("Language=en") << false;
        // A value that is neither fa nor en is treated like a missing one.
        QTest::newRow("unknown: the locale's") << QByteArray("Language=de") << true;
    }
    void theSettingsOrThePersianLocaleChooseTheLanguage() {
        QFETCH(QByteArray, viewLine);
        QFETCH(bool, persian);
        // Two rows fall back to the system locale. Under any other locale they would fail further
        // down, where the cause is harder to see.
        QVERIFY(kvd::ui::IsPersianLocale(QLocale::system()));
        QVERIFY(WriteAll(fixture_.folder().IniPath(), "[View]\r\n" + viewLine + "\r\n"));
        window_ = modMain::StartUp(fixture_.folder().Path(), QString());
        QVERIFY(window_ != nullptr);
        QVERIFY(WaitForPage(*window_));
        // This holds for the unknown language too: it is passed over without a message.
        QVERIFY(fixture_.dialogs().messages.isEmpty());

        // Checked on the application and on the window, because a Qt widget can be given a
        // direction of its own.
        QCOMPARE(QApplication::layoutDirection(), persian ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(window_->isRightToLeft(), persian);
        // The letter after & is the access key. The Persian captions carry it in brackets behind
        // the word, so the keys F, E, V and H are the same in both languages.
        const QStringList menus{window_->mnuFile->title(), window_->mnuEdit->title(),
                                window_->mnuView->title(), window_->mnuHelp->title()};
        const QStringList persianMenus{QStringLiteral("پرونده (&F)"), QStringLiteral("ویرایش (&E)"),
                                       QStringLiteral("نما (&V)"), QStringLiteral("راهنما (&H)")};
        const QStringList englishMenus{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                       QStringLiteral("&View"), QStringLiteral("&Help")};
        QCOMPARE(menus, persian ? persianMenus : englishMenus);
        QCOMPARE(window_->mnuFileSave->text(),
                 persian ? QStringLiteral("ذخیره (&S)") : QStringLiteral("&Save"));
        QCOMPARE(
            window_->windowTitle(),
            persian
                ? QStringLiteral(
                      "ویرایشگر VGF فارسی کلوانه - پرونده: بی‌نام")
                : QStringLiteral("Kelvane Persian VGF Editor - File: Untitled"));
        QCOMPARE(window_->StatusText(),
                 persian ? QStringLiteral("آماده") : QStringLiteral("Ready"));
        QCOMPARE(window_->cmbConvert->itemText(0), persian ? QStringLiteral("تبدیل به VGF فارسی")
                                                           : QStringLiteral("Persian VGF Convert"));
    }

    // The page's own texts come from the same translation.
    void thePageTellsInTheLanguage_data() {
        QTest::addColumn<QByteArray>("viewLine");
        QTest::addColumn<QString>("keyboardState");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("direction");
        QTest::newRow("fa")
            << QByteArray("Language=fa")
            << QStringLiteral("صفحه‌کلید فارسی: روشن (F2 آن را خاموش "
                              "می‌کند)")
            << QStringLiteral("۱ نویسه حذف شد: \u00E9 (U+00E9)") << "rtl";
        QTest::newRow("en") << QByteArray("Language=en")
                            << QStringLiteral("Persian keyboard: on (F2 switches it off)")
                            << QStringLiteral("1 character removed: \u00E9 (U+00E9)") << "ltr";
    }
    void thePageTellsInTheLanguage() {
        QFETCH(QByteArray, viewLine);
        QFETCH(QString, keyboardState);
        QFETCH(QString, notice);
        QFETCH(QString, direction);
        QVERIFY(WriteAll(fixture_.folder().IniPath(), "[View]\r\n" + viewLine + "\r\n"));
        window_ = modMain::StartUp(fixture_.folder().Path(), QString());
        QVERIFY(window_ != nullptr);
        QVERIFY(WaitForPage(*window_));
        QCOMPARE(Evaluate(*window_, QStringLiteral("document.getElementById('kvdKeyboard')"
                                                   ".textContent"))
                     .toString(),
                 keyboardState);
        // The computed style is read, so a direction that is inherited or set by a style sheet
        // counts as well as one set on the element.
        QCOMPARE(Evaluate(*window_, QStringLiteral("getComputedStyle(document.getElementById("
                                                   "'kvdStatus')).direction"))
                     .toString(),
                 direction);
        // U+0633 is a letter of the Persian alphabet and stays; U+00E9 is é and is taken out. That
        // one removal gives the count of 1 and the code point in the expected notice.
        SetPageText(*window_, QStringLiteral("\u0633\u00E9"));
        QCOMPARE(
            Evaluate(*window_, QStringLiteral("document.getElementById('kvdNotice').textContent"))
                .toString(),
            notice);
    }

    // The Solar Hijri year in Persian digits under Persian; the system's own format under English.
    void theStatusBarDateFollowsTheLanguage() {
        const QDate today = QDate::currentDate();
        // The year is computed separately from the code under test. For 1 January 2024 it is 1402,
        // so the text would have to contain ۱۴۰۲.
        const int solarYear = QCalendar(QCalendar::System::Jalali).partsFromDate(today).year;
        const QString persianDate = kvd::ui::StatusDateText(today, true);
        QVERIFY2(persianDate.contains(PersianDigits(solarYear)), qPrintable(persianDate));
        // isDigit accepts the digits of every script, so a Western 1 or an Arabic-Indic U+0661 in
        // the text fails here, while letters and separators pass.
        for (const QChar c : persianDate) {
            QVERIFY2(!c.isDigit() || (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9),
                     qPrintable(persianDate));
        }
        QCOMPARE(kvd::ui::StatusDateText(today, false),
                 QLocale::system().toString(today, QLocale::ShortFormat));

        QVERIFY(WriteAll(fixture_.folder().IniPath(), "[View]\r\nLanguage=fa\r\n"));
        window_ = modMain::StartUp(fixture_.folder().Path(), QString());
        QVERIFY(window_ != nullptr);
        const auto* date =
            window_->sbStatusBar->findChild<QLabel*>(QStringLiteral("sbStatusBarDate"));
        // findChild gives null when no label has this name, so this check must come before the
        // text is read.
        QVERIFY(date != nullptr);
        QVERIFY2(date->text().contains(PersianDigits(solarYear)), qPrintable(date->text()));
    }

    void persianInAnyRegionIsPersian_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("persian");
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("fa_IR") << "fa_IR" << true;
        QTest::newRow("fa_AF") << "fa_AF" << true;
        QTest::newRow("en_US") << "en_US" << false;
        // The language decides and not the country: Arabic in Iran is not Persian, while Persian
        // in Afghanistan is.
        QTest::newRow("ar_IR") << "ar_IR" << false;
        QTest::newRow("C") << "C" << false;
    }
    void persianInAnyRegionIsPersian() {
        QFETCH(QString, locale);
        QFETCH(bool, persian);
        using kvd::settings::LanguageChoice;
        // The locale matters for System alone. The two fixed choices are tried with every locale
        // of the table and must give the same answer each time.
        QCOMPARE(kvd::ui::ChoosesPersian(LanguageChoice::System, QLocale(locale)), persian);
        QCOMPARE(kvd::ui::ChoosesPersian(LanguageChoice::English, QLocale(locale)), false);
        QCOMPARE(kvd::ui::ChoosesPersian(LanguageChoice::Persian, QLocale(locale)), true);
    }
};

KVD_GUI_TEST_MAIN(PersianInterfaceTest)
#include "persian_interface_test.moc"
