// Persian digits come back as Persian digits, whichever way they came in (typed with the
// built-in keyboard or a system layout, as Arabic-Indic digits, or opened from a document):
// through Save and Open, the page build, both UTF-8 exports, the HTML page with either Convert
// item and the "UTF8 (Numbers)" conversion. The expected bytes are written out, not taken from
// the library, so a wrong digit set anywhere shows.

#include "settings/mod_vars.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

enum class Source { SystemLayout, ArabicIndicDigits, PersianKeyboard, Document };

constexpr int kVgfItem = 0;
constexpr int kNumbersItem = 2;

// Beh, a space and the ten digits as Persian digits, in each of the forms the outputs take.
const QString kShown = QStringLiteral("ب ۰۱۲۳۴۵۶۷۸۹");
const QByteArray kDocument("\x8C\x20\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\r\n");
const QByteArray kReferences("&#1576; &#1776;&#1777;&#1778;&#1779;&#1780;&#1781;&#1782;&#1783;"
                             "&#1784;&#1785;");

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

} // namespace

Q_DECLARE_METATYPE(Source)

class PersianDigitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        modVars::gFileName.clear();
        fixture_.window().cmbConvert->setCurrentIndex(kVgfItem);
        QVERIFY(kvd::test::FocusPage(fixture_.window()));
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    void comeBackAsPersianDigits_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("entered");
        QTest::newRow("typed on a system layout") << Source::SystemLayout << kShown;
        // Both digit sets have the same codes, which are the Persian digits.
        QTest::newRow("typed as Arabic-Indic digits")
            << Source::ArabicIndicDigits << QStringLiteral("ب ٠١٢٣٤٥٦٧٨٩");
        QTest::newRow("typed on the built-in keyboard") << Source::PersianKeyboard << kShown;
        QTest::newRow("opened from a document") << Source::Document << kShown;
    }
    void comeBackAsPersianDigits() {
        QFETCH(Source, source);
        QFETCH(QString, entered);
        Enter(source, entered);
        QCOMPARE(kvd::test::PageText(fixture_.window()), entered);

        // Save, then Open of what was saved: the page is built with the Persian digits.
        const QString document = fixture_.files().filePath(QStringLiteral("digits.kvd"));
        fixture_.dialogs().saveNames << document;
        fixture_.window().mnuFileSaveAs->trigger();
        QCOMPARE(kvd::test::ReadAll(document), kDocument);
        fixture_.dialogs().openNames << document;
        fixture_.window().mnuFileOpen->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        QVERIFY(
            kvd::test::ReadAll(QString::fromLocal8Bit(modVars::gTempFile)).contains(Utf8(kShown)));
        QCOMPARE(kvd::test::PageText(fixture_.window()), kShown);

        QCOMPARE(Export(fixture_.window().mnuFileExportUTF8Char), Utf8(kShown) + "\r\n");
        QCOMPARE(Export(fixture_.window().mnuFileExportUTF8Number), kReferences + "\r\n");
        fixture_.window().cmbConvert->setCurrentIndex(kVgfItem);
        QVERIFY(Export(fixture_.window().mnuFileSaveAsFileHTML).contains(Utf8(kShown)));
        fixture_.window().cmbConvert->setCurrentIndex(kNumbersItem);
        QVERIFY(Export(fixture_.window().mnuFileSaveAsFileHTML).contains(kReferences));

        QCOMPARE(kvd::test::Convert(fixture_.window(), kNumbersItem).text,
                 QString::fromLatin1(kReferences));
        QCOMPARE(QByteArray::fromStdString(modVars::gConverted), kReferences);
        QVERIFY(fixture_.dialogs().messages.isEmpty());
    }

private:
    void Enter(Source source, const QString& text) {
        switch (source) {
        case Source::SystemLayout:
        case Source::ArabicIndicDigits:
            QVERIFY(kvd::test::TypeText(fixture_.window(), text));
            break;
        case Source::PersianKeyboard:
            kvd::test::PressKey(fixture_.window(), Qt::Key_F);
            kvd::test::PressKey(fixture_.window(), Qt::Key_Space);
            for (const Qt::Key key : {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                                      Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9}) {
                kvd::test::PressKey(fixture_.window(), key);
            }
            QTRY_COMPARE(kvd::test::PageText(fixture_.window()), text);
            break;
        case Source::Document: {
            const QString name = fixture_.files().filePath(QStringLiteral("opened.kvd"));
            QVERIFY(kvd::test::WriteAll(name, kDocument));
            fixture_.dialogs().openNames << name;
            fixture_.window().mnuFileOpen->trigger();
            QVERIFY(kvd::test::WaitForPage(fixture_.window()));
            break;
        }
        }
    }

    QByteArray Export(QAction* command) {
        const QString name = fixture_.files().filePath(command->objectName());
        fixture_.dialogs().saveNames << name;
        command->trigger();
        return kvd::test::ReadAll(name);
    }

    kvd::test::EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(PersianDigitsTest)
#include "persian_digits_test.moc"
