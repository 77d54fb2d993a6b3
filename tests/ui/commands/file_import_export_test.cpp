// The UTF-8 import and export and the HTML export on the real page: their dialogs, status
// texts and remembered folder, the bytes they write (those of the library functions that
// kvd-convert runs on), the round trip, and every failure they report.

#include "core/text_mapping.h"
#include "documents/html_export.h"
#include "documents/utf8_export.h"
#include "settings/mod_vars.h"
#include "tests/documents/file_size_limit.h"
#include "tests/ui/commands/command_test_support.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The five menu commands as values, so that one test body can run for several of them from its
// data rows.
enum class Command { ImportChar, ImportNumber, ExportChar, ExportNumber, Html };

// Triggers the menu action as a click on the menu would. The file dialog it asks for is answered
// by the fixture from openNames or saveNames, so a test adds the name first; with no name added
// the dialog counts as cancelled. An import may still be loading its page when this returns.
void Run(frmMain& window, Command command) {
    switch (command) {
    case Command::ImportChar:
        window.mnuFileImportUTF8Char->trigger();
        break;
    case Command::ImportNumber:
        window.mnuFileImportUTF8Number->trigger();
        break;
    case Command::ExportChar:
        window.mnuFileExportUTF8Char->trigger();
        break;
    case Command::ExportNumber:
        window.mnuFileExportUTF8Number->trigger();
        break;
    case Command::Html:
        window.mnuFileSaveAsFileHTML->trigger();
        break;
    }
}

// Tells which of the fixture's request lists a command fills: imports ask for a file to open, the
// others for one to save.
bool IsImport(Command command) {
    return command == Command::ImportChar || command == Command::ImportNumber;
}

// The code stream the library makes of the text. Expected bytes are built from it, so the exports
// are compared without reading the page a second time.
std::string StreamOf(const QString& text) {
    return kvd::core::TextToStream(text.toUtf8().toStdString()).stream;
}

// The default tells a key that was not written from one that holds an empty folder.
std::string Directory() {
    return modVars::gINI.GetValue("Settings", "Directory", "<missing>");
}

// Texts for the exports: joining letters, the non-joiner, both digit sets, brackets, markup
// characters, the Arabic forms character mode replaces, and several lines.
void AddTexts() {
    QTest::addColumn<QString>("text");
    // An empty page is exported too, and has to replace the earlier contents of the file like any
    // other.
    QTest::newRow("empty") << QString();
    QTest::newRow("word") << QStringLiteral("سلام");
    QTest::newRow("non-joiner and digits") << QStringLiteral("می\u200Cخواهم ۱۲٫۵ \u0661\u0662");
    QTest::newRow("brackets and markup characters") << QStringLiteral("(ب) [ا] <b> & \"x\"");
    // These letters have Persian counterparts, so this row shows a difference between the modes
    // that plain Persian words would not.
    QTest::newRow("arabic kaf and yeh") << QStringLiteral("\u0643\u064A\u0649");
    // Ends with a line break and has a blank line inside, the two places where breaks are easily
    // lost or doubled.
    QTest::newRow("several lines") << QStringLiteral("بب\nسلام\n\nا\n");
}

// Used both to fill the page and to compute what must come back. It has no final line break, so
// the one that the export adds can be seen after the import. The angle brackets must return as
// text, not as markup.
QString RoundTripText() {
    return QStringLiteral("می\u200Cخواهم (کتاب) ۱۲٫۵ <ی>\n\nسلام");
}

} // namespace

// Lets Command be stored in a QVariant, which the test data columns need. The macro has to stand
// outside any namespace and before the first column of this type.
Q_DECLARE_METATYPE(Command)

class FileExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(kvd::test::EditorWindowFixture::Dialogs::Real)); }
    void init() {
        QVERIFY(fixture_.StartTest());
        // Settings and globals outlive a test, so each one starts with no remembered folder and no
        // document name.
        modVars::gINI.DeleteKey("Settings", "Directory");
        modVars::gFileName.clear();
        // The window title does not follow gFileName by itself; it is refreshed after each change
        // made here.
        fixture_.window().ShowDocumentCaption();
        // The HTML export takes its mode from this list, so a selection left by an earlier test
        // would change its output.
        fixture_.window().cmbConvert->setCurrentIndex(0);
    }
    void cleanup() { fixture_.EndTest(); }
    void cleanupTestCase() { fixture_.Stop(); }

    // A row for each command, with the title and the filter that its dialog must ask for. A filter
    // is a caption and a pattern separated by a bar.
    void dialogsAndCancel_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        const QString all = QStringLiteral("All Files (*.*)|*.*");
        QTest::newRow("import char")
            << Command::ImportChar << QStringLiteral("Import from UTF-8 (Char)") << all;
        QTest::newRow("import number")
            << Command::ImportNumber << QStringLiteral("Import from UTF-8 (Number)") << all;
        QTest::newRow("export char")
            << Command::ExportChar << QStringLiteral("Export to UTF-8 (Char)") << all;
        QTest::newRow("export number")
            << Command::ExportNumber << QStringLiteral("Export to UTF-8 (Number)") << all;
        QTest::newRow("html") << Command::Html << QStringLiteral("Save as HTML")
                              << QStringLiteral("HTML Document (*.html)|*.html");
    }
    void dialogsAndCancel() {
        QFETCH(Command, command);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        // A name and a caption that differ from the cleared state, so that a cancelled command
        // that resets either of them is noticed.
        modVars::gFileName = "kept.kvd";
        fixture_.window().ShowDocumentCaption();
        const QString caption = fixture_.window().windowTitle();

        // Before any folder was remembered the dialog opens in the program folder; then in the
        // remembered one. A cancel changes nothing.
        Run(fixture_.window(), command);
        // Written with the trailing slash, the form in which the HTML export stores the folder.
        const QString remembered = fixture_.files().path() + QLatin1Char('/');
        modVars::gINI.WriteValue("Settings", "Directory", remembered.toStdString());
        Run(fixture_.window(), command);

        // No names were added, so both runs end in a cancel, yet each leaves its request in the
        // list.
        const QList<kvd::ui::FileRequest>& requests =
            IsImport(command) ? fixture_.dialogs().openRequests : fixture_.dialogs().saveRequests;
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].title, title);
        QCOMPARE(requests[0].filter, filter);
        // The first request was made while the setting was missing, the second after it was
        // written. The order of the two runs above decides which folder is expected in which
        // entry.
        QCOMPARE(requests[0].initialFolder, fixture_.folder().Path());
        QCOMPARE(requests[1].initialFolder, remembered);
        QCOMPARE(Directory(), remembered.toStdString());
        QCOMPARE(modVars::gFileName, std::string("kept.kvd"));
        QCOMPARE(fixture_.window().windowTitle(), caption);
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
        // A cancelled export must not have created a file, not even an empty one.
        QVERIFY(QDir(fixture_.files().path()).isEmpty());
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        QVERIFY(kvd::test::PointerIsNormal());
    }

    void utf8ExportWritesTheLibraryBytes_data() { AddTexts(); }
    void utf8ExportWritesTheLibraryBytes() {
        QFETCH(QString, text);
        kvd::test::SetPageText(fixture_.window(), text);
        // Computed once from the text itself; both modes must export the same stream.
        const std::string stream = StreamOf(text);
        for (const bool numbers : {false, true}) {
            const QString name = fixture_.files().filePath(numbers ? QStringLiteral("number.txt")
                                                                   : QStringLiteral("char.txt"));
            // An existing, longer file is replaced whole, without a question.
            QVERIFY(kvd::test::WriteAll(name, QByteArray(10000, 'x')));
            // Answers the save dialog of the next command.
            fixture_.dialogs().saveNames << name;
            // A new recorder for each mode, so the busy text of the first pass cannot satisfy the
            // check of the second.
            kvd::test::StatusRecorder recorder(fixture_.window());
            Run(fixture_.window(), numbers ? Command::ExportNumber : Command::ExportChar);

            const QByteArray written = kvd::test::ReadAll(name);
            // The menu command must add nothing of its own to what the library function returns.
            // Any of the 10000 old bytes left at the end would also show up here.
            QCOMPARE(written, QByteArray::fromStdString(kvd::documents::Utf8ExportBytes(
                                  stream, numbers ? modConvert::UnicodeMode::Numbers
                                                  : modConvert::UnicodeMode::Characters)));
            // A second route to the same bytes: the converter starts from the UTF-8 text, the
            // command from the page.
            if (kvd::test::HaveKvdConvert()) {
                const QString to = numbers ? QStringLiteral("utf8-number") : QStringLiteral("utf8");
                QCOMPARE(kvd::test::RunKvdConvert({QStringLiteral("--from"), QStringLiteral("utf8"),
                                                   QStringLiteral("--to"), to},
                                                  text.toUtf8()),
                         std::optional<QByteArray>(written));
            }
            const QString during =
                numbers ? QStringLiteral("Exporting to UTF-8 (Number), Please wait ...")
                        : QStringLiteral("Exporting to UTF-8 (Char), Please wait ...");
            QVERIFY(recorder.BusyWhile(during));
            QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
            QVERIFY(kvd::test::PointerIsNormal());
        }
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        // Unlike the HTML export, a UTF-8 export does not remember its folder.
        QCOMPARE(Directory(), std::string("<missing>"));
        // Nor does the exported file become the current document.
        QCOMPARE(modVars::gFileName, std::string());
        QCOMPARE(kvd::test::PageText(fixture_.window()), text);
    }

    void htmlExportFollowsTheConvertList_data() { AddTexts(); }
    void htmlExportFollowsTheConvertList() {
        QFETCH(QString, text);
        kvd::test::SetPageText(fixture_.window(), text);
        const std::string stream = StreamOf(text);
        // Items 0 and 2 are the two modes, item 1 is the separator between them, which can also be
        // the current one.
        for (const int item : {0, 1, 2}) {
            fixture_.window().cmbConvert->setCurrentIndex(item);
            const QString name = fixture_.files().filePath(QStringLiteral("page%1.html").arg(item));
            QVERIFY(kvd::test::WriteAll(name, QByteArray(10000, 'x')));
            fixture_.dialogs().saveNames << name;
            kvd::test::StatusRecorder recorder(fixture_.window());
            Run(fixture_.window(), Command::Html);

            const QByteArray written = kvd::test::ReadAll(name);
            // The mode is derived from the list position, just as the command has to do it.
            QCOMPARE(written,
                     QByteArray::fromStdString(kvd::documents::HtmlExportBytes(
                         stream, modConvert::UnicodeModeOf(static_cast<std::int16_t>(item)))));
            if (kvd::test::HaveKvdConvert()) {
                // The separator counts as numbers here, so items 1 and 2 both match html-number.
                // The Convert command treats the same item like item 0.
                const QString to =
                    item == 0 ? QStringLiteral("html") : QStringLiteral("html-number");
                QCOMPARE(kvd::test::RunKvdConvert({QStringLiteral("--from"), QStringLiteral("utf8"),
                                                   QStringLiteral("--to"), to},
                                                  text.toUtf8()),
                         std::optional<QByteArray>(written));
            }
            // Only the text is looked for in the recorder; the pointer is checked after the
            // command.
            QVERIFY(recorder.Texts().contains(QStringLiteral("Saving as HTML, Please wait ...")));
            QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
            QVERIFY(kvd::test::PointerIsNormal());
            // The folder of the page is remembered, with its separator.
            QCOMPARE(Directory(), (fixture_.files().path() + QLatin1Char('/')).toStdString());
        }
        QVERIFY(fixture_.dialogs().messages.isEmpty());
        // Saving as HTML leaves the document without a name, though its folder is now remembered.
        QCOMPARE(modVars::gFileName, std::string());
    }

    // A browser shows the page's text as the document holds it: the text "&lt;b&gt;" is not
    // read as markup, in either mode. Export writes the same "&" as it is.
    void htmlExportShowsTheTextsAmpersand() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("&lt;b&gt; ا"));
        for (const int item : {0, 2}) {
            fixture_.window().cmbConvert->setCurrentIndex(item);
            const QString name = fixture_.files().filePath(QStringLiteral("amp%1.html").arg(item));
            fixture_.dialogs().saveNames << name;
            Run(fixture_.window(), Command::Html);
            // Each "&" of the text is written as "&amp;", so "&lt;" becomes "&amp;lt;" and a
            // browser shows "&lt;" again. Item 0 writes the letter as its UTF-8 bytes D8 A7, item
            // 2 as &#1575;.
            const QByteArray body = item == 0 ? QByteArray("\r\n&amp;lt;b&amp;gt; \xD8\xA7\r\n")
                                              : QByteArray("\r\n&amp;lt;b&amp;gt; &#1575;\r\n");
            const QByteArray written = kvd::test::ReadAll(name);
            // A failure prints the whole file, since a plain comparison would not tell where the
            // body went wrong.
            QVERIFY2(written.contains(body), written.constData());
        }
        const QString exported = fixture_.files().filePath(QStringLiteral("amp.txt"));
        fixture_.dialogs().saveNames << exported;
        Run(fixture_.window(), Command::ExportChar);
        // The UTF-8 export escapes nothing; the CR LF at the end is added by the export, as the
        // page's text has none.
        QCOMPARE(kvd::test::ReadAll(exported), QByteArray("&lt;b&gt; \xD8\xA7\r\n"));
        QVERIFY(fixture_.dialogs().messages.isEmpty());
    }

    // The text expected in the page is a column of its own, given without the line break that the
    // export adds.
    void exportImportsBackToTheSameText_data() {
        QTest::addColumn<Command>("exportCommand");
        QTest::addColumn<Command>("importCommand");
        QTest::addColumn<QString>("shown");
        // Persian digits, keheh and farsi yeh: the forms that both modes write unchanged.
        const QString text = RoundTripText();
        QTest::newRow("char, imported as char")
            << Command::ExportChar << Command::ImportChar << text;
        QTest::newRow("number, imported as number")
            << Command::ExportNumber << Command::ImportNumber << text;
        // The character import resolves numeric references as well, so a file of numbers can be
        // read with either command.
        QTest::newRow("number, imported as char")
            << Command::ExportNumber << Command::ImportChar << text;
    }
    void exportImportsBackToTheSameText() {
        QFETCH(Command, exportCommand);
        QFETCH(Command, importCommand);
        QFETCH(QString, shown);
        const QString text = RoundTripText();
        kvd::test::SetPageText(fixture_.window(), text);
        const QString name = fixture_.files().filePath(QStringLiteral("round trip.txt"));
        fixture_.dialogs().saveNames << name;
        Run(fixture_.window(), exportCommand);

        // Set after the export, so the empty name checked below can be the work of the import
        // alone.
        modVars::gFileName = "earlier.kvd";
        fixture_.dialogs().openNames << name;
        // Created between the two commands, so the texts of the export are not in it.
        kvd::test::StatusRecorder recorder(fixture_.window());
        Run(fixture_.window(), importCommand);
        // The import returns before its page has loaded; reading the text earlier could still see
        // the old page.
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));

        // The CR LF that ends the file is the text's last line break.
        QCOMPARE(kvd::test::PageText(fixture_.window()), shown + QLatin1Char('\n'));
        std::string stream;
        QString error;
        // The page shows a line break as a single "\n". Reading the stream checks the stored form,
        // where the final one is CR LF.
        QVERIFY(fixture_.window().Page().ReadCodeStream(stream, error));
        QCOMPARE(stream, StreamOf(text) + "\r\n");

        // Imported text is a new, untitled document: saving it must not go to the earlier file.
        QCOMPARE(modVars::gFileName, std::string());
        QCOMPARE(fixture_.window().windowTitle(),
                 QStringLiteral("Kelvane Persian VGF Editor - File: Untitled"));
        const QString during =
            importCommand == Command::ImportNumber
                ? QStringLiteral("Importing from UTF-8 (Number), Please wait ...")
                : QStringLiteral("Importing from UTF-8 (Char), Please wait ...");
        QVERIFY(recorder.BusyWhile(during));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
        QCOMPARE(Directory(), std::string("<missing>"));
        QVERIFY(fixture_.dialogs().messages.isEmpty());
    }

    // As Open: the status and the pointer stay busy until the page shows the imported text.
    void importIsReadyOnlyWhenThePageIs() {
        const QString name = fixture_.files().filePath(QStringLiteral("long.txt"));
        // A line is 50 letters of two bytes each plus CR LF, 102 bytes, so 4000 of them make a
        // file of 408,000 bytes.
        QByteArray line = QByteArray("\xD8\xA7", 2).repeated(50) + "\r\n";
        QVERIFY(kvd::test::WriteAll(name, line.repeated(4000)));
        fixture_.dialogs().openNames << name;
        Run(fixture_.window(), Command::ImportChar);
        // Checked right after the trigger, with no event processing in between that could let the
        // load finish.
        QCOMPARE(fixture_.window().StatusText(),
                 QStringLiteral("Importing from UTF-8 (Char), Please wait ..."));
        QVERIFY(!kvd::test::PointerIsNormal());
        QVERIFY(fixture_.window().Page().IsLoading());
        // Waits for the status, then expects the pointer to be normal already: the two are
        // restored together.
        QTRY_COMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
        // The page counts a line as 50 letters and one break, 51 characters, 204,000 in all. The
        // file already ends with a line break, so the import adds no further one.
        QCOMPARE(
            kvd::test::Evaluate(fixture_.window(), QStringLiteral("kvdPage.text().length")).toInt(),
            4000 * 51);
    }

    void importShowsMarkupAsTextAndResolvesReferences() {
        const QString name = fixture_.files().filePath(QStringLiteral("mixed.txt"));
        // The same letter comes once as a reference and once as UTF-8 bytes, so two equal letters
        // are expected next to each other. The tags must stay visible as typed.
        QVERIFY(kvd::test::WriteAll(name, QByteArray("a<b>c</b>\r&#1575;\xD8\xA7\nx")));
        fixture_.dialogs().openNames << name;
        Run(fixture_.window(), Command::ImportNumber);
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        // A lone CR ends a line; a lone LF stays in its line, where the page reads it as one.
        QCOMPARE(kvd::test::PageText(fixture_.window()),
                 QStringLiteral("a<b>c</b>\n\u0627\u0627\nx\n"));
    }

    // A byte order mark that starts the file is not text: nothing is removed, nothing told.
    void importDropsALeadingByteOrderMarkSilently() {
        const QString name = fixture_.files().filePath(QStringLiteral("marked.txt"));
        // Three parts: a mark, one letter, and the same mark again.
        QVERIFY(kvd::test::WriteAll(name, QByteArray("\xEF\xBB\xBF\xD8\xA7\xEF\xBB\xBF")));
        fixture_.dialogs().openNames << name;
        Run(fixture_.window(), Command::ImportChar);
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
        // One later in the file is a character without a code, removed and told.
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("\u0627\n"));
        // One and not two: the leading mark is not counted as removed text.
        QCOMPARE(
            kvd::test::Evaluate(fixture_.window(), QStringLiteral("kvdPage.removedTotal")).toInt(),
            1);
    }

    void unreadableImportLeavesTheDocument() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        // A named document with its caption, so that an import which drops the old document before
        // it has read the new one is noticed.
        modVars::gFileName = "current.kvd";
        fixture_.window().ShowDocumentCaption();
        const QString caption = fixture_.window().windowTitle();
        // Inside the test's own folder, where nothing has created a file of this name.
        const QString missing = fixture_.files().filePath(QStringLiteral("no such file.txt"));
        fixture_.dialogs().openNames << missing;
        Run(fixture_.window(), Command::ImportChar);

        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        // The message has to name the file that could not be read.
        QVERIFY(fixture_.dialogs().messages.first().contains(missing));
        QCOMPARE(fixture_.dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        QCOMPARE(modVars::gFileName, std::string("current.kvd"));
        QCOMPARE(fixture_.window().windowTitle(), caption);
        // The old text is still in the page: the file is read before anything of the document is
        // replaced.
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
    }

    void importWhosePageCannotBeBuiltLeavesTheDocument() {
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        modVars::gFileName = "current.kvd";
        fixture_.window().ShowDocumentCaption();
        const QString name = fixture_.files().filePath(QStringLiteral("in.txt"));
        QVERIFY(kvd::test::WriteAll(name, "\xD8\xA7"));
        fixture_.dialogs().openNames << name;
        // Without its temp folder the program cannot write the page.
        QDir program(fixture_.folder().Path());
        // Renamed rather than deleted, so its contents come back unchanged afterwards.
        QVERIFY(program.rename(QStringLiteral("temp"), QStringLiteral("temp.away")));
        Run(fixture_.window(), Command::ImportChar);
        // Restored before any check: a failing QCOMPARE leaves the function at once, and the later
        // tests would then run without the folder.
        QVERIFY(program.rename(QStringLiteral("temp.away"), QStringLiteral("temp")));

        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        // The start of the message tells this failure from an unreadable file, since here the file
        // was read and its page could not be built.
        QVERIFY(fixture_.dialogs().messages.first().startsWith(
            QStringLiteral("The imported text could not be shown.")));
        // The name is kept too, so it must not be cleared until the new page has been written.
        QCOMPARE(modVars::gFileName, std::string("current.kvd"));
        QCOMPARE(kvd::test::PageText(fixture_.window()), QStringLiteral("سلام"));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
    }

    // The same failure for all three exports, which must report it alike.
    void exportThatCannotBeCreatedIsReported_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("char") << Command::ExportChar;
        QTest::newRow("number") << Command::ExportNumber;
        QTest::newRow("html") << Command::Html;
    }
    void exportThatCannotBeCreatedIsReported() {
        QFETCH(Command, command);
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام"));
        // A folder that is a file: nothing can be created in it.
        const QString notAFolder = fixture_.files().filePath(QStringLiteral("plain"));
        QVERIFY(kvd::test::WriteAll(notAFolder, "x"));
        // The path goes through the plain file as if it were a folder, so creating out.txt fails
        // whatever the user's permissions are.
        const QString name = notAFolder + QStringLiteral("/out.txt");
        fixture_.dialogs().saveNames << name;
        Run(fixture_.window(), command);

        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY(fixture_.dialogs().messages.first().contains(name));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
        // The file standing in the way of the path keeps its single byte.
        QCOMPARE(kvd::test::ReadAll(notAFolder), QByteArray("x"));
    }

    void exportFailingHalfWayLeavesTheFileIntact_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("char") << Command::ExportChar;
        QTest::newRow("number") << Command::ExportNumber;
        QTest::newRow("html") << Command::Html;
    }
    void exportFailingHalfWayLeavesTheFileIntact() {
        QFETCH(Command, command);
        // Ten characters, eight letters and two spaces, 2000 times. That is 36,000 bytes of UTF-8
        // text and more as references, well beyond the limit set below, so the write fails part of
        // the way through.
        kvd::test::SetPageText(fixture_.window(), QStringLiteral("سلام دنیا ").repeated(2000));
        const QString name = fixture_.files().filePath(QStringLiteral("existing.txt"));
        QVERIFY(kvd::test::WriteAll(name, "the earlier export\r\n"));
        fixture_.dialogs().saveNames << name;
        {
            // In a block of its own, so that the limit object is gone before the checks read files
            // and report results.
            const kvd::test::FileSizeLimit limit(4096);
            Run(fixture_.window(), command);
        }
        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY(fixture_.dialogs().messages.first().contains(name));
        // The old export is still complete, so the new bytes must not go straight into the
        // existing file.
        QCOMPARE(kvd::test::ReadAll(name), QByteArray("the earlier export\r\n"));
        // The exact list also shows that no partly written file was left beside it.
        QCOMPARE(QDir(fixture_.files().path()).entryList(QDir::Files), QStringList{"existing.txt"});
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());
    }

    void unreadablePageWritesNothing_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("char") << Command::ExportChar;
        QTest::newRow("number") << Command::ExportNumber;
        QTest::newRow("html") << Command::Html;
    }
    // The page fails here, not the disk: the name is valid, but there is no text to write.
    void unreadablePageWritesNothing() {
        QFETCH(Command, command);
        // Removes the element that the page's text is read from.
        kvd::test::Evaluate(fixture_.window(),
                            QStringLiteral("document.getElementById('txtMessage')"
                                           ".remove()"));
        const QString name = fixture_.files().filePath(QStringLiteral("never.txt"));
        fixture_.dialogs().saveNames << name;
        Run(fixture_.window(), command);

        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        // The dialog has been answered by the time the page is read, so the message can name the
        // file that was not written.
        QVERIFY(fixture_.dialogs().messages.first().contains(name));
        // A failed read must not leave an empty file behind under the chosen name.
        QVERIFY(!QFile::exists(name));
        QCOMPARE(fixture_.window().StatusText(), QStringLiteral("Ready"));
        QVERIFY(kvd::test::PointerIsNormal());

        // New loads a complete page again. Without it the tests that follow would find the element
        // missing.
        fixture_.window().mnuFileNew->trigger();
        QVERIFY(kvd::test::WaitForPage(fixture_.window()));
    }

private:
    // Shared by all tests of the class. Checks such as exactly one message rely on StartTest
    // giving each test an empty record of dialogs.
    kvd::test::EditorWindowFixture fixture_;
};

// Supplies the program's entry point for this class; the moc output follows because the class is
// defined in this source file.
KVD_GUI_TEST_MAIN(FileExchangeTest)
#include "file_import_export_test.moc"
