// Help > Keyboard: the picture of the Persian keyboard in a window of its own, beside the editor
// the user goes on typing in, and a picture that shows every key of the layout table.

#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_keyboard.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QXmlStreamReader>
#include <QtTest>

using namespace kvd::test;

namespace {

// What the rows of the layout table say a key types: "KeyC-shift" -> U+0698; no entry for a
// key that types nothing.
QHash<QString, QChar> TypedByKey() {
    QHash<QString, QChar> typed;
    const QByteArray table = kvd::test::ReadAll(QStringLiteral(KVD_KEYBOARD_LAYOUT_TABLE));
    for (const QString& line : QString::fromUtf8(table).split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 5 ||
            fields[3] == QLatin1String("-")) {
            continue;
        }
        const QString point = fields[3] == QLatin1String("=") ? fields[2] : fields[3];
        typed.insert(fields[0] + QLatin1Char('-') + fields[1],
                     QChar(static_cast<char16_t>(point.mid(2).toUInt(nullptr, 16))));
    }
    return typed;
}

// The text of every element of the picture that has an id, by id.
QHash<QString, QString> TextsById(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QHash<QString, QString> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        if (xml.name() == QLatin1String("text")) {
            texts.insert(id, xml.readElementText());
        } else if (!id.isEmpty()) {
            texts.insert(id, QString());
        }
    }
    return xml.hasError() ? QHash<QString, QString>() : texts;
}

} // namespace

class KeyboardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Fake)); }
    void cleanup() { fixture_.Stop(); }

    // The picture is drawn in a window that is not modal: the user types on in the page, and
    // asking again shows the same window.
    void helpKeyboardShowsThePictureBesideTheEditor() {
        frmMain& window = fixture_.window();
        window.mnuHelpKeyboard->trigger();
        auto* keyboard = window.findChild<frmKeyboard*>();
        QVERIFY(keyboard != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(keyboard));
        QVERIFY(keyboard->isWindow());
        QCOMPARE(keyboard->windowTitle(), QStringLiteral("Kelvane Persian VGF Editor - Keyboard"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(keyboard->imgKeyboard->renderer()->isValid());
        QCOMPARE(keyboard->imgKeyboard->size(), keyboard->imgKeyboard->renderer()->defaultSize());

        // Drawn: keys and their characters in dark ink on the white picture.
        const QImage shown = keyboard->imgKeyboard->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                dark += qGray(shown.pixel(x, y)) < 96 ? 1 : 0;
            }
        }
        QVERIFY2(dark > shown.width() * shown.height() / 100, qPrintable(QString::number(dark)));

        QVERIFY(FocusPage(window));
        PressKey(window, Qt::Key_C, Qt::ShiftModifier);
        QTRY_COMPARE(PageText(window), QStringLiteral("\u0698"));
        QVERIFY(keyboard->isVisible());

        window.mnuHelpKeyboard->trigger();
        QCOMPARE(window.findChildren<frmKeyboard*>().size(), 1);
        QVERIFY(keyboard->isVisible());
        QCOMPARE(fixture_.dialogs().messages.size(), 0);
    }

    void aMissingPictureIsReported() {
        const QString path =
            fixture_.folder().FilePath(QStringLiteral("resource/keyboard_layout.svg"));
        QVERIFY(QFile::remove(path));
        fixture_.window().mnuHelpKeyboard->trigger();
        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY2(fixture_.dialogs().messages[0].contains(path),
                 qPrintable(fixture_.dialogs().messages[0]));
        QVERIFY(fixture_.window().findChild<frmKeyboard*>() == nullptr);
    }

    // Every key of the table on its Latin key with what it types in each layer, an invisible
    // character by a name; nothing on a layer that types nothing.
    void thePictureHoldsEveryKeyOfTheTable() {
        const QHash<QString, QChar> typed = TypedByKey();
        QVERIFY(typed.size() > 90);
        const QHash<QString, QString> texts =
            TextsById(fixture_.folder().FilePath(QStringLiteral("resource/keyboard_layout.svg")));
        QVERIFY(!texts.isEmpty());
        for (auto row = typed.cbegin(); row != typed.cend(); ++row) {
            const QString key = row.key().section(QLatin1Char('-'), 0, 0);
            QVERIFY2(texts.contains(key), qPrintable(key));
            QVERIFY2(texts.contains(row.key()), qPrintable(row.key()));
            const QString text = texts[row.key()];
            const QChar c = row.value();
            if (c.isSpace() || c.category() == QChar::Other_Format) {
                QVERIFY2(!text.trimmed().isEmpty() && !text.contains(c), qPrintable(row.key()));
            } else {
                QVERIFY2(text.contains(c), qPrintable(row.key() + QStringLiteral(": ") + text));
            }
        }
        int layerTexts = 0;
        for (const QString& id : texts.keys()) {
            layerTexts +=
                id.endsWith(QLatin1String("-plain")) || id.endsWith(QLatin1String("-shift"));
        }
        QCOMPARE(layerTexts, typed.size()); // none for a layer that types nothing
    }

private:
    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(KeyboardWindowTest)
#include "keyboard_window_test.moc"
