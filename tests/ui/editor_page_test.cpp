// The editor page in the real engine: its text mapping against the C++ one, documents opened
// into it and read back, the first content and the removal of characters without a code in it.
// Typing, the Persian keyboard and undo are the shared table's (editing_test).

#include "core/text_mapping.h"
#include "documents/document_file.h"
#include "settings/mod_vars.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"

#include <QApplication>
#include <QtTest>

#include <random>
#include <string>

using namespace kvd::test;

namespace {

std::string ReadStream(frmMain& window) {
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        qWarning() << error;
        return "<no answer>";
    }
    return stream;
}

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsLineBreak(char32_t c) {
    return c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029;
}

} // namespace

class EditorPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Real)); }
    void cleanup() { fixture_.Stop(); }

    void mappingAgreesWithCoreOnEveryBmpCodePoint() {
        // Per code point: the groups the page gives, "-" for none.
        const QString perCodePoint =
            Evaluate(fixture_.window(), QStringLiteral("(function () { var out = [];"
                                                       " for (var c = 0; c < 0x10000; c++) {"
                                                       " var g = kvdPage.groupsOf(c);"
                                                       " out.push(g === null ? '-' : g); }"
                                                       " return out.join('|'); })()"))
                .toString();
        const QStringList pageGroups = perCodePoint.split(QLatin1Char('|'));
        QCOMPARE(pageGroups.size(), 0x10000);
        int disagreements = 0;
        for (char32_t c = 0; c < 0x10000; ++c) {
            std::string expected;
            if (IsLineBreak(c)) {
                expected = "\r\n";
            } else if (!kvd::core::AppendGroupsForCodePoint(c, expected)) {
                expected = "-";
            }
            if (pageGroups[static_cast<int>(c)].toStdString() != expected &&
                ++disagreements <= 10) {
                qWarning("U+%04X: page %s, core %s", static_cast<unsigned>(c),
                         qPrintable(pageGroups[static_cast<int>(c)]), expected.c_str());
            }
        }
        QCOMPARE(disagreements, 0);

        // The same through the change handler, on one text of every code point that is not a
        // line break or a surrogate.
        std::string expected;
        QString text;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (IsLineBreak(c) || (c >= 0xD800 && c <= 0xDFFF)) {
                continue;
            }
            text += QChar(static_cast<char16_t>(c));
            kvd::core::AppendGroupsForCodePoint(c, expected);
        }
        Evaluate(
            fixture_.window(),
            QStringLiteral("document.getElementById('txtPersian').value = %1").arg(JsString(text)));
        QCOMPARE(ReadStream(fixture_.window()) == expected, true);
    }

    // The packed form the page makes of a text directly is that of its stream: for every code
    // point between others, and for each form of line end. Only a text with a presentation
    // form may be left unpacked.
    void packedTextIsItsPackedStream() {
        const QString script = QStringLiteral(R"JS((function () {
  var m = window.KVD_TEXT_MAPPING;
  var texts = ['', 'a\r\nb', 'a\rb', 'a\nb', '\r\n\r', 'a\u2028b\u2029'];
  for (var c = 0; c < 0x10000; c++) {
    if (c < 0xD800 || c > 0xDFFF) texts.push('a' + String.fromCharCode(c) + 'b');
  }
  var wrong = [];
  texts.forEach(function (text) {
    var direct = m.packedOfText(text);
    var long = m.packedOf(m.streamBytes(text));
    var form = /[\uFB50-\uFDFF\uFE70-\uFEFF]/.test(text);
    var same = direct === null ? long === null || form
        : long !== null && direct.length === long.length &&
          direct.every(function (b, i) { return b === long[i]; });
    if (!same) wrong.push(JSON.stringify(text));
  });
  return wrong.length === 0 ? 'none' : wrong.slice(0, 10).join(' ');
})())JS");
        QCOMPARE(Evaluate(fixture_.window(), script).toString(), QStringLiteral("none"));
    }

    void documentByteReadsBackAsPromised_data() {
        QTest::addColumn<int>("byte");
        for (int b = 0; b < 256; ++b) {
            QTest::addRow("%d", b) << b;
        }
    }
    void documentByteReadsBackAsPromised() {
        QFETCH(int, byte);
        const QByteArray document = QByteArray("a") + char(byte) + QByteArray("b");
        const QString path = fixture_.folder().FilePath(QStringLiteral("byte.kvd"));
        QVERIFY(WriteAll(path, document));
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QVERIFY(WaitForPage(fixture_.window()));
        const std::string promised =
            kvd::documents::ReadDocumentText(document.toStdString()).stream;
        QCOMPARE(Bytes(ReadStream(fixture_.window())), Bytes(promised));
    }

    // Independent of the documents library: what a few bytes must give.
    void documentBytesOfNote_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("ASCII") << QByteArray("Ab") << QByteArray("00650098");
        QTest::newRow("NUL has no code") << QByteArray("a\0b", 3) << QByteArray("00970098");
        QTest::newRow("CR is a line end") << QByteArray("a\rb") << QByteArray("0097\r\n0098");
        QTest::newRow("lone LF too") << QByteArray("a\nb") << QByteArray("0097\r\n0098");
        QTest::newRow("CR LF") << QByteArray("a\r\n\r\nb") << QByteArray("0097\r\n\r\n0098");
        QTest::newRow("trailing line ends dropped")
            << QByteArray("a\r\n\r\n") << QByteArray("0097");
        QTest::newRow("angle brackets, ampersand")
            << QByteArray("<&>") << QByteArray("006000380062");
        QTest::newRow("reference text stays text")
            << QByteArray("&#1575;") << QByteArray("0038003500490053005500530059");
        QTest::newRow("alef") << QByteArray("\x8b") << QByteArray("0139");
        QTest::newRow("byte 200 is ZWNJ")
            << QByteArray("\x8b\xc8\xc8") << QByteArray("01390820408204");
        QTest::newRow("Persian digit one") << QByteArray("\xc9") << QByteArray("0179");
        QTest::newRow("no character") << QByteArray("a\xd2\xff") << QByteArray("0097");
        QTest::newRow("tab and DEL") << QByteArray("\t\x7f") << QByteArray("00090127");
    }
    void documentBytesOfNote() {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, stream);
        const QString path = fixture_.folder().FilePath(QStringLiteral("note.kvd"));
        QVERIFY(WriteAll(path, document));
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QVERIFY(WaitForPage(fixture_.window()));
        QCOMPARE(Bytes(ReadStream(fixture_.window())), stream);
        // Save writes the bytes of that stream, whichever form the page hands it over in.
        const QString saved = fixture_.folder().FilePath(QStringLiteral("note-saved.kvd"));
        modVars::gFileName = saved.toStdString();
        QVERIFY(kvd::ui::Save(fixture_.window()));
        QCOMPARE(ReadAll(saved),
                 Bytes(kvd::documents::DocumentBytesOfStream(stream.toStdString())));
    }

    // The program reads the bytes the page keeps with the stream; txtMessage must still give
    // the same stream as its value, and a value another handler sets is what is read.
    void txtMessageValueIsWhatTheProgramReads() {
        QVERIFY(OpenValueNote());
        const std::string stream = ReadStream(fixture_.window());
        QCOMPARE(Bytes(stream), QByteArray("0097\r\n0139082040098"));
        QCOMPARE(Evaluate(fixture_.window(),
                          QStringLiteral("document.getElementById('txtMessage').value"))
                     .toString()
                     .toStdString(),
                 stream);

        Evaluate(fixture_.window(),
                 QStringLiteral("document.getElementById('txtPersian').onchange ="
                                " function () { document.getElementById('txtMessage')"
                                ".value = '0065\\r\\n0066'; }"));
        QCOMPARE(Bytes(ReadStream(fixture_.window())), QByteArray("0065\r\n0066"));
    }

    // The value stays the stream of the text its change handler saw, though the text changes
    // after it and the value is first read then: the page keeps the blocks' streams of that
    // moment rather than a copy of the whole stream.
    void txtMessageKeepsTheStreamOfItsChangeHandler() {
        QVERIFY(OpenValueNote());
        const std::string stream = ReadStream(fixture_.window());
        QCOMPARE(Evaluate(fixture_.window(),
                          QStringLiteral("kvdPage.select(4); kvdPage.command('paste', 'x');"
                                         " kvdPage.text()"))
                     .toString(),
                 QStringLiteral("a\n\u0627\u200cxb"));
        QCOMPARE(Evaluate(fixture_.window(),
                          QStringLiteral("document.getElementById('txtMessage').value"))
                     .toString()
                     .toStdString(),
                 stream);
        QCOMPARE(Bytes(ReadStream(fixture_.window())), QByteArray("0097\r\n01390820401200098"));
    }

    // Open then Save of large random documents, with and without keys typed in between: the
    // bytes the mapping promises, whatever blocks the page cut the text into.
    void largeDocumentsComeBackByteExact_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("typed");
        // A long run of its own (a test name of its own asks for it).
        if (qEnvironmentVariableIsSet("KVD_PAGE_TEST_100_MB")) {
            QTest::newRow("100 MB") << (100 << 20) << false;
            return;
        }
        QTest::newRow("1 MB") << (1 << 20) << false;
        QTest::newRow("1 MB, typed into") << (1 << 20) << true;
        QTest::newRow("10 MB") << (10 << 20) << false;
        QTest::newRow("10 MB, typed into") << (10 << 20) << true;
    }
    void largeDocumentsComeBackByteExact() {
        QFETCH(int, size);
        QFETCH(bool, typed);
        std::mt19937 random(static_cast<unsigned>(size) + (typed ? 1 : 0));
        QByteArray document(size, '\0');
        for (char& byte : document) {
            byte = static_cast<char>(random() % 256);
        }
        const QString path = fixture_.folder().FilePath(QStringLiteral("large.kvd"));
        QVERIFY(WriteAll(path, document));
        fixture_.window().Page().SetTimeout(120000);
        QByteArray promisedBytes = Bytes(kvd::documents::DocumentBytesOfStream(
            kvd::documents::ReadDocumentText(document.toStdString()).stream));
        document.clear(); // a 100 MB test holds no more than it must
        QVERIFY(kvd::ui::OpenPath(fixture_.window(), path, false));
        QVERIFY(WaitForPage(fixture_.window()));

        if (typed) {
            const QString before = PageText(fixture_.window());
            QVERIFY(FocusPage(fixture_.window()));
            QString expected = before;
            const QChar be(0x0628);
            for (const qsizetype at : {qsizetype(0), before.size() / 2, before.size() + 2}) {
                Evaluate(fixture_.window(), QStringLiteral("kvdPage.select(%1)").arg(at));
                TypeCharacter(fixture_.window(), be);
                expected.insert(at, be);
                QTRY_COMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.text().length"))
                                 .toLongLong(),
                             expected.size());
            }
            QVERIFY(PageText(fixture_.window()) == expected);
            const QByteArray utf8 = expected.toUtf8();
            std::string promised;
            kvd::core::StreamBuilder builder;
            builder.Append(
                std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                promised);
            builder.Finish(promised);
            promisedBytes = Bytes(kvd::documents::DocumentBytesOfStream(promised));
        }
        const QString saved = fixture_.folder().FilePath(QStringLiteral("saved.kvd"));
        modVars::gFileName = saved.toStdString();
        QVERIFY(kvd::ui::Save(fixture_.window()));
        QVERIFY(ReadAll(saved) == promisedBytes);
    }

    void firstContentIsUtf8WithReferencesAndLineEnds() {
        QString error;
        // Raw UTF-8 (as an import hands it), references, CR and CR LF line ends, and a line
        // end right at the start, which must not be lost.
        QVERIFY(fixture_.window().Page().ShowText(
            "\r\xd8\xa8&#1575;\rb\r\nc&#0060;&#0038;\xe2\x80\x8c", error));
        QVERIFY(WaitForPage(fixture_.window()));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("\n\u0628\u0627\nb\nc<&\u200C"));
        QCOMPARE(Bytes(ReadStream(fixture_.window())),
                 QByteArray("\r\n01400139\r\n0098\r\n00990060003808204"));
    }

    void unmappableFirstContentIsRemovedAndTold() {
        QString error;
        QVERIFY(fixture_.window().Page().ShowText("a&#9731;b\xf0\x9f\x98\x80", error));
        QVERIFY(WaitForPage(fixture_.window()));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("ab"));
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("kvdPage.lastRemoved")).toInt(), 2);
        QCOMPARE(Evaluate(fixture_.window(), QStringLiteral("document.getElementById('kvdNotice')"
                                                            ".textContent"))
                     .toString(),
                 QStringLiteral("2 characters removed: \u2603 (U+2603)"));
    }

private:
    // Opens a short note of a Latin letter, a line break, alef, a zero-width non-joiner and
    // another Latin letter, until its page is ready.
    bool OpenValueNote() {
        const QString path = fixture_.folder().FilePath(QStringLiteral("value.kvd"));
        return WriteAll(path, "a\r\n\x8b\xc8"
                              "b") &&
               kvd::ui::OpenPath(fixture_.window(), path, false) && WaitForPage(fixture_.window());
    }

    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(EditorPageTest)
#include "editor_page_test.moc"
