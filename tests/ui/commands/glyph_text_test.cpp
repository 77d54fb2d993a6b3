// What the Convert window shows and copies: the Windows-1252 character of every byte, the font
// and size lists, and the two clipboard formats.

#include "core/windows1252.h"
#include "ui/frm_convert_content.h"
#include "ui/windows1252_text.h"

#include <QtTest>

#include <iconv.h>

#include <string>

namespace {

// The system's own Windows-1252 conversion of one byte; nothing for the bytes it leaves out.
std::optional<char16_t> SystemWindows1252(unsigned char byte) {
    // iconv_open() takes the target encoding first. Naming the byte order as UTF-16LE keeps a byte
    // order mark out of the output, so one character fills exactly two bytes.
    iconv_t converter = iconv_open("UTF-16LE", "WINDOWS-1252");
    // Failure is reported as -1 cast to the handle type, not as null. If the system lacks the
    // conversion, every byte looks undefined, and the calling test then fails at byte 0, which is
    // not among its five permitted bytes.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // The output buffer has four bytes, so 2 left means that exactly one UTF-16 unit was written.
    // Anything else counts as no conversion.
    if (done == static_cast<size_t>(-1) || outLeft != 2) {
        return std::nullopt;
    }
    // The low byte comes first: 0x80 converts to AC 20, and 0xAC | (0x20 << 8) is 0x20AC.
    return static_cast<char16_t>(out[0] | (out[1] << 8));
}

} // namespace

// Checks the conversion in both directions and the helpers built on it without opening a window:
// first the byte table against an independent source, then strings, display text, lists and
// clipboard data.
class GlyphTextTest : public QObject {
    Q_OBJECT
private slots:
    void tableAgreesWithTheSystemConversion() {
        int undefined = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const std::optional<char16_t> expected = SystemWindows1252(byte);
            if (!expected) {
                // Undefined in the code page: the C1 control of the same value.
                ++undefined;
                QCOMPARE(int(kvd::core::kWindows1252[byte]), byte);
                QVERIFY(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
                        byte == 0x9D);
                continue;
            }
            QCOMPARE(int(kvd::core::kWindows1252[byte]), int(*expected));
        }
        // The loop only limits which bytes may be undefined; the count proves that all five of
        // them were. Together the two checks fix the exact set.
        QCOMPARE(undefined, 5);
    }

    void bytesBecomeTheirCharacters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Ab1 (") << QStringLiteral("Ab1 (");
        QTest::newRow("dad final, noon")
            << QByteArray("\x84\xb8") << QStringLiteral("\u201E\u00B8");
        // Bytes from 0x80 to 0x9F can map far from their own value, as 0x83 does to U+0192, while
        // from 0xA0 upwards the character has the byte's value. This row holds one of each.
        QTest::newRow("dad base, feh medial")
            << QByteArray("\x83\xa0") << QStringLiteral("\u0192\u00A0");
        QTest::newRow("undefined stays")
            << QByteArray("\x81\x9d") << QStringLiteral("\u0081\u009D");
        QTest::newRow("top of the range")
            << QByteArray("\xe0\xff") << QStringLiteral("\u00E0\u00FF");
    }
    void bytesBecomeTheirCharacters() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(kvd::ui::Windows1252ToString(bytes.toStdString()), text);
    }

    void everyByteComesBackFromItsCharacter() {
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) {
            // The bytes are appended one at a time because the first is zero, which would end a C
            // string at once. The five undefined bytes survive the round trip too, as each has its
            // own C1 control.
            bytes += static_cast<char>(byte);
        }
        QCOMPARE(kvd::ui::StringToWindows1252(kvd::ui::Windows1252ToString(bytes)), bytes);
        // A character that no byte stands for becomes 0, which no glyph text holds.
        QCOMPARE(kvd::ui::StringToWindows1252(QStringLiteral("a\u0101\u20AC")),
                 std::string("a\0\x80", 3));
    }

    void displayShowsEveryCrLfAsOneLineBreak() {
        // Two pairs in a row must give two breaks, so the empty line between the glyphs stays: six
        // bytes become four characters.
        const QString shown = kvd::ui::DisplayText("\x4a\r\n\r\n\x48");
        QCOMPARE(shown, QStringLiteral("J\n\nH"));
    }

    void fontNamesSortedWithoutEmptyNames() {
        // Six names go in and five come out, as the empty one is dropped. Case does not separate
        // "Arial" from "arial black", but it settles ties: "Verdana" comes before "verdana"
        // although the input has them the other way round.
        const QStringList sorted = kvd::ui::SortedFontNames(
            {QStringLiteral("verdana"), QString(), QStringLiteral("Arial"), QStringLiteral("Zar"),
             QStringLiteral("Verdana"), QStringLiteral("arial black")});
        QCOMPARE(sorted, (QStringList{QStringLiteral("Arial"), QStringLiteral("arial black"),
                                      QStringLiteral("Verdana"), QStringLiteral("verdana"),
                                      QStringLiteral("Zar")}));
    }

    void nineteenEvenSizesWithTwoDigits() {
        const QStringList sizes = kvd::ui::FontSizeTexts();
        // From 4 to 40 in steps of 2 makes (40 - 4) / 2 + 1 = 19 entries, and index 2 is 4 + 2 x 2
        // = 8. The leading zero makes text order equal number order: "08" sorts before "10", where
        // "8" would not.
        QCOMPARE(sizes.size(), 19);
        QCOMPARE(sizes.first(), QStringLiteral("04"));
        QCOMPARE(sizes.at(2), QStringLiteral("08"));
        QCOMPARE(sizes.at(3), QStringLiteral("10"));
        QCOMPARE(sizes.last(), QStringLiteral("40"));
        QStringList sorted = sizes;
        sorted.sort();
        QCOMPARE(sorted, sizes); // the list keeps itself sorted, so the order must agree
    }

    void clipboardCarriesCharactersAndBytes() {
        const std::string converted = "\xb3\x49\xb1\x77\r\n\x31\x32";
        const auto data = kvd::ui::ClipboardData(converted);
        // Unlike the display text, the clipboard text keeps CR LF as it is.
        QCOMPARE(data->text(), QStringLiteral("\u00B3I\u00B1w\r\n12"));
        QVERIFY(data->hasFormat(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType)));
        QCOMPARE(data->data(QString::fromLatin1(kvd::ui::kGlyphBytesMimeType)),
                 QByteArray::fromStdString(converted));
    }
};

// This main creates no GUI application, so tests added here must not need widgets or the system
// clipboard. Building the mime data needs neither.
QTEST_GUILESS_MAIN(GlyphTextTest)
#include "glyph_text_test.moc"
