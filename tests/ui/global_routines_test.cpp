// The routines that read the program-wide globals: the page builds take gAppPath's templates,
// gTempFile and the appearance globals; start-up's registration names gAppPath's program.

#include "documents/editor_page.h"
#include "settings/mod_vars.h"
#include "system/registry_access.h"
#include "system/registry_store.h"
#include "tests/ui/ui_test_support.h"
#include "ui/editor_page_build.h"
#include "ui/program_file_type.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

namespace {

// Runs the routines that take no paths or appearance of their own and checks what they write. init
// fills a temporary program folder and points the globals at it before each test. The page tests
// then read back the file named by gTempFile and compare it with a stored fixture or with a page
// built from the same values passed explicitly. The registration test replaces gAppPath and reads
// the registry store file instead, so the globals must be set again before another test runs.
QByteArray Fixture(const char* name) {
    return kvd::test::ReadAll(QStringLiteral(KVD_DOCUMENTS_REFERENCE) + QLatin1String(name));
}

} // namespace

class GlobalRoutinesTest : public QObject {
    Q_OBJECT
private slots:
    // A program folder with the fixture templates, and the appearance the fixture page shows.
    void init() {
        QVERIFY(dir_.isValid());
        const QDir root(dir_.path());
        QVERIFY(root.mkpath(QStringLiteral("resource")) && root.mkpath(QStringLiteral("temp")));
        for (const char* name : {"editor_top.html", "editor_bottom.html"}) {
            const QByteArray fixture = Fixture(name);
            // Stops here if the fixture came back empty or as the "<unreadable>" marker, which
            // would otherwise be written out as a template.
            QVERIFY(fixture != "<unreadable>" && !fixture.isEmpty());
            QVERIFY(kvd::test::WriteAll(
                root.filePath(QStringLiteral("resource/") + QLatin1String(name)), fixture));
        }
        // The closing slash matters: file names are joined straight onto gAppPath, and
        // QTemporaryDir::path() ends without one.
        modVars::gAppPath = (dir_.path() + QLatin1Char('/')).toStdString();
        modVars::gTempFile = root.filePath(QStringLiteral("temp/~temp.html")).toStdString();
        modVars::gFontName = "nesf, tahoma, arial";
        modVars::gFontSize = "12 px";
        // Red is the lowest byte, so this is red 153, green 102, blue 51, or 3368601 as one
        // number.
        modVars::gTextColor = 51 * 65536 + 102 * 256 + 153;
        modVars::gBackgroundColor = 16777215;
    }

    void writeEditorPageUsesTheGlobals() {
        std::string error;
        QVERIFY2(modEditor::WriteEditorPage(Fixture("editor_page.text").toStdString(), error),
                 error.c_str());
        QCOMPARE(kvd::test::ReadAll(QString::fromStdString(modVars::gTempFile)),
                 Fixture("editor_page_expected.html"));
    }

    void writeDocumentPageUsesTheGlobals() {
        const std::string document = "\x80\x81 abc\r\n\xC8<&>";
        std::string error;
        QVERIFY2(modEditor::WriteDocumentPage(document, error), error.c_str());
        const std::string expectedFile =
            dir_.filePath(QStringLiteral("expected.html")).toStdString();
        // Must repeat the values init puts in the globals, or the two pages differ for no fault of
        // the routine.
        const kvd::documents::EditorAppearance appearance{"nesf, tahoma, arial", "12 px",
                                                          51 * 65536 + 102 * 256 + 153, 16777215};
        QVERIFY(kvd::documents::BuildDocumentPageFile(modVars::gAppPath, expectedFile, document,
                                                      appearance, error));
        QCOMPARE(kvd::test::ReadAll(QString::fromStdString(modVars::gTempFile)),
                 kvd::test::ReadAll(QString::fromStdString(expectedFile)));
    }

    void registrationNamesTheProgramInGAppPath() {
        modRegistryAccess::SetStoreFolder(dir_.filePath(QStringLiteral("store")).toStdString());
        modVars::gAppPath = "/opt/kelvane/";
        const bool registered = kvd::ui::RegisterProgramFileType();
        const QByteArray store =
            kvd::test::ReadAll(QString::fromStdString(modRegistryAccess::StoreFilePath()));
        // Cleared before the checks, because a failing QVERIFY returns at once and would leave the
        // store folder set.
        modRegistryAccess::SetStoreFolder({});
        QVERIFY(registered);
        QCOMPARE(kvd::system::RegistryStore::Parse(store.toStdString())
                     .FindString("kvdfile\\Shell\\Open\\command", ""),
                 std::optional<std::string>("\"/opt/kelvane/Kelvane Persian VGF Editor.exe\" %1"));
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(GlobalRoutinesTest)
#include "global_routines_test.moc"
