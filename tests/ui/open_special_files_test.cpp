// Open and Import take regular files only: a FIFO, a device or a folder chosen in the dialog gets
// a message at once, and the document stays as it was.

#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"
#include "ui/file_import_export_commands.h"

#include <QDir>
#include <QtTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace kvd::test;

// Runs the open and import commands on a FIFO, a device and a folder, each row in an editor window
// that init starts and cleanup stops. The path goes into the fake dialogs before the command runs,
// so no user is needed to choose it. Afterwards the test reads the messages the fake collected and
// the text of the page.
class OpenSpecialFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Fake)); }
    void cleanup() { fixture_.Stop(); }

    void isRefusedAtOnce_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("reason");
        for (const bool import : {false, true}) {
            const char* command = import ? "import" : "open";
            QTest::addRow("%s fifo", command) << "fifo" << import << "Not a regular file";
            QTest::addRow("%s device", command) << "/dev/zero" << import << "Not a regular file";
            QTest::addRow("%s folder", command) << "folder" << import << "Is a directory";
        }
    }
    void isRefusedAtOnce() {
#ifdef _WIN32
        QSKIP("FIFOs and devices are Unix files");
#else
        QFETCH(QString, target);
        QFETCH(bool, import);
        QFETCH(QString, reason);
        // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang
        // here instead of failing.
        QVERIFY(::mkfifo(fixture_.folder().FilePath(QStringLiteral("fifo")).toLocal8Bit(), 0600) ==
                0);
        QVERIFY(QDir(fixture_.folder().Path()).mkpath(QStringLiteral("folder")));
        // The device path starts with a slash and is used as it stands; the other two names are
        // placed in the fixture's folder.
        const QString path =
            target.startsWith(QLatin1Char('/')) ? target : fixture_.folder().FilePath(target);
        SetPageText(fixture_.window(), QStringLiteral("kept"));
        fixture_.dialogs().openNames << path;
        if (import) {
            kvd::ui::ImportUtf8(fixture_.window(), false);
        } else {
            kvd::ui::Open(fixture_.window());
        }
        // A mismatch returns from the method at once, so messages[0] below is not read from an
        // empty list.
        QCOMPARE(fixture_.dialogs().messages.size(), 1);
        QVERIFY2(fixture_.dialogs().messages[0].contains(path),
                 qPrintable(fixture_.dialogs().messages[0]));
        QVERIFY2(fixture_.dialogs().messages[0].contains(reason),
                 qPrintable(fixture_.dialogs().messages[0]));
        QCOMPARE(PageText(fixture_.window()), QStringLiteral("kept"));
#endif
    }

private:
    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(OpenSpecialFilesTest)
#include "open_special_files_test.moc"
