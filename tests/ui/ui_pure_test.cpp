// The pure parts of the editor program: file dialog filters, the command line, the program
// folder, captions and twips, and the rows of the Convert window's preview.

#include "ui/file_filter.h"
#include "ui/frm_convert_content.h"
#include "ui/mod_forms.h"
#include "ui/mod_main.h"

#include <QtTest>

// Each test hands plain values to a function and compares the result. The class has no fields, so
// the tests can run in any order.
class UiPureTest : public QObject {
    Q_OBJECT
private slots:
    void fileFilters_data() {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("qt");
        // The description already names its pattern in brackets, and the result must show it once,
        // not twice.
        QTest::newRow("document") << "Kelvane Persian VGF Editor files (*.kvd)|*.kvd"
                                  << "Kelvane Persian VGF Editor files (*.kvd)";
        // Pairs are joined with ;; as Qt expects, and *.* turns into *, which also matches names
        // without a dot.
        QTest::newRow("open") << "Kelvane Persian VGF Editor files (*.kvd)|*.kvd|Text Files "
                                 "(*.txt)|*.txt|All Files (*.*)|*.*"
                              << "Kelvane Persian VGF Editor files (*.kvd);;Text Files "
                                 "(*.txt);;All Files (*)";
        // Semicolons between patterns become spaces, the separator Qt uses inside the brackets.
        QTest::newRow("several patterns") << "Pages|*.htm;*.html"
                                          << "Pages (*.htm *.html)";
        QTest::newRow("no pattern") << "Anything"
                                    << "Anything (*)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileFilters() {
        QFETCH(QString, pairs);
        QFETCH(QString, qt);
        QCOMPARE(kvd::ui::QtFileFilter(pairs), qt);
    }

    // An unquoted path with a space arrives as several arguments, so they are joined with one
    // space each. Quotes are kept, and an empty argument still brings its separator: "a", "", "b"
    // gives two spaces between the letters.
    void commandLineIsOnePath() {
        QCOMPARE(modMain::CommandLineText({}), QString());
        QCOMPARE(modMain::CommandLineText({"/home/a/My", "Documents/x.kvd"}),
                 QStringLiteral("/home/a/My Documents/x.kvd"));
        QCOMPARE(modMain::CommandLineText({"\"/tmp/x.kvd\""}), QStringLiteral("\"/tmp/x.kvd\""));
        QCOMPARE(modMain::CommandLineText({"a", "", "b"}), QStringLiteral("a  b"));
    }

    void windowsCommandLine_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("path");
        // A quoted program name ends at its closing quote, so the space inside "P F" does not
        // split it.
        QTest::newRow("quoted program") << R"("C:\P F\e.exe" C:\My Docs\a.kvd)"
                                        << R"(C:\My Docs\a.kvd)";
        QTest::newRow("bare program") << R"(e.exe C:\a.kvd)"
                                      << R"(C:\a.kvd)";
        QTest::newRow("quoted path kept") << R"(e.exe "C:\a.kvd")"
                                          << R"("C:\a.kvd")";
        QTest::newRow("nothing") << R"("C:\e.exe")"
                                 << "";
        // Only the one space after the program name is dropped; the second one and the final one
        // belong to the path text.
        QTest::newRow("spaces kept") << "e.exe  a "
                                     << " a ";
    }
    void windowsCommandLine() {
        QFETCH(QString, raw);
        QFETCH(QString, path);
        QCOMPARE(modMain::TextAfterProgramName(raw), path);
    }

    void appPathEndsInOneSeparator() {
        QCOMPARE(modMain::AppPathOf(QStringLiteral("/opt/kvd")), std::string("/opt/kvd/"));
        // The root already ends in a separator and must not get a second.
        QCOMPARE(modMain::AppPathOf(QStringLiteral("/")), std::string("/"));
    }

    void captionsAndTwips() {
        QCOMPARE(kvd::ui::CaptionFor(QString()), QStringLiteral("Kelvane Persian VGF Editor"));
        QCOMPARE(kvd::ui::CaptionFor(QStringLiteral("Help")),
                 QStringLiteral("Kelvane Persian VGF Editor - Help"));
        // An inch has 1440 twips, so 6600 at 96 dots per inch is 6600 * 96 / 1440 = 440 pixels.
        QCOMPARE(kvd::ui::TwipsToPixels(6600, 96.0), 440);
        QCOMPARE(kvd::ui::TwipsToPixels(4755, 96.0), 317);
        QCOMPARE(kvd::ui::TwipsToPixels(6600, 192.0), 880);
        // 15 * 120 / 1440 is 1.25, so this row pins down that the result is a whole number of
        // pixels.
        QCOMPARE(kvd::ui::TwipsToPixels(15, 120.0), 1);
    }

    // A preview line too wide for its rows, every character one unit wide here ("[" and "]"
    // stand for the override around each line): its right end, where it is read from, on the
    // top row, each row a piece of the line as it stands, cut after a space where one is near.
    void previewRowsTakeTheLineFromItsRightEnd_data() {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("rows");
        // Three letters fit a width of 3, so the override marks must not count towards the width.
        QTest::newRow("fits") << "[abc]" << 3 << "[abc]";
        // The last five units, "bb aa", make the top row. The space at the cut vanishes and "ccc"
        // goes below.
        QTest::newRow("at spaces") << "[ccc bb aa]" << 5 << "[bb aa]\n[ccc]";
        // With no space to cut at, rows of three are taken from the right and the short rest,
        // "ab", comes last.
        QTest::newRow("a word too long for a row") << "[abcdefgh]" << 3 << "[fgh]\n[cde]\n[ab]";
        // The last six units are "a bbbb", which would split the first word, so the cut moves
        // behind the space and the top row holds only "bbbb".
        QTest::newRow("a cut in a word moves to its space")
            << "[aaaa bbbb]" << 6 << "[bbbb]\n[aaaa]";
        // The last four units are " bb ". Its first space lies at the cut and goes, its last one
        // ends the line and stays.
        QTest::newRow("spaces at a cut go, at the line's ends stay")
            << "[ aa   bb ]" << 4 << "[bb ]\n[ aa]";
        // "plain" is wider than 2 but has no override marks, so it passes through unwrapped.
        QTest::newRow("lines each on their own, empty ones and others kept")
            << "[ab cd]\n\n[e]\nplain" << 2 << "[cd]\n[ab]\n\n[e]\nplain";
    }
    void previewRowsTakeTheLineFromItsRightEnd() {
        QFETCH(QString, preview);
        QFETCH(int, width);
        QFETCH(QString, rows);
        // Swaps the readable brackets for the real override and its closing mark, in the input and
        // in the expected rows alike.
        const auto held = [](QString text) {
            return text.replace(QLatin1Char('['), QChar(0x202D))
                .replace(QLatin1Char(']'), QChar(0x202C));
        };
        kvd::ui::PreviewMeasures measures;
        // One unit per character makes the widths plain counts, so no font is needed and the
        // results are the same on each machine.
        measures.character = [](QChar) { return 1.0; };
        measures.row = [](QStringView row) { return qreal(row.size()); };
        QCOMPARE(kvd::ui::WrappedPreviewText(held(preview), width, measures), held(rows));
    }
};

QTEST_APPLESS_MAIN(UiPureTest)
#include "ui_pure_test.moc"
