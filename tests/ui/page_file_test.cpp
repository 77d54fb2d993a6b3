// Editors running at the same time: each has a page file of its own, so each shows and saves its
// own document; page files of editors that ended are cleaned up.

#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"
#include "ui/mod_main.h"
#include "ui/page_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace kvd::test;

namespace {

// Checks how page files are named, made private and cleaned up, then runs two real editors side by
// side. The test program plays both parts: with --editor as its first argument main calls
// RunEditor, otherwise it runs the Qt tests. The last test starts this program twice on one shared
// program folder, and the two children wait for each other through files in a meeting folder
// before either one saves. Exit codes 10 to 13 tell the parent which step failed. This limit
// bounds both the children's meeting and the parent's wait for each child.
constexpr int kEditorWaitMs = 120000;

QStringList PageFilesIn(const QString& folder) {
    QStringList pages;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        long long processId = 0;
        if (kvd::ui::IsPageFileName(name.toStdString(), processId)) {
            pages << name;
        }
    }
    return pages;
}

// One editor, started as the program starts: opens its document, says what its page shows, waits
// until the other editor has shown its own too, then replaces the text and saves.
int RunEditor(const QStringList& args) {
    // The order must match the argument list built in the two-editor test. value() gives an empty
    // string for an argument that was not passed, instead of failing an index check.
    const QString folder = args.value(0);
    const QString document = args.value(1);
    const QString newText = args.value(2);
    const QString meetingPoint = args.value(3);
    const QString name = args.value(4);
    ScopedFakeDialogs fakes;
    auto window = modMain::StartUp(folder, document);
    if (!window || !WaitForPage(*window)) {
        return 10;
    }
    // The name is the editor's index, "0" or "1", so the two write different files and the number
    // of files tells how many editors have shown their page.
    if (!WriteAll(meetingPoint + QLatin1Char('/') + name, PageText(*window).toUtf8())) {
        return 11;
    }
    // Without this wait one editor could save and end before the other had started, and the test
    // would no longer cover editors that run at the same time.
    const bool bothShown = QTest::qWaitFor(
        [&] { return QDir(meetingPoint).entryList(QDir::Files).size() == 2; }, kEditorWaitMs);
    if (!bothShown) {
        return 12;
    }
    SetPageText(*window, newText);
    // A message counts as a failure even when Save reports success, since the fake dialogs show it
    // to nobody.
    if (!kvd::ui::Save(*window) || !fakes.dialogs.messages.isEmpty()) {
        return 13;
    }
    window.reset();
    return 0;
}

} // namespace

class PageFileTest : public QObject {
    Q_OBJECT
private slots:
    void pageFileNamesCarryTheProcessId_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isPageFile");
        QTest::addColumn<long long>("processId");
        QTest::newRow("page") << "~temp-4242.html" << true << 4242LL;
        QTest::newRow("older single page") << "~temp.html" << false << 0LL;
        QTest::newRow("no number") << "~temp-.html" << false << 0LL;
        QTest::newRow("signed") << "~temp--1.html" << false << 0LL;
        QTest::newRow("letters") << "~temp-12a.html" << false << 0LL;
        QTest::newRow("other suffix") << "~temp-12.html.tmp" << false << 0LL;
        QTest::newRow("user file") << "notes.html" << false << 0LL;
    }
    void pageFileNamesCarryTheProcessId() {
        QFETCH(QString, name);
        QFETCH(bool, isPageFile);
        QFETCH(long long, processId);
        long long found = 0;
        QCOMPARE(kvd::ui::IsPageFileName(name.toStdString(), found), isPageFile);
        // The number is compared only for accepted names; the 0 in the refused rows is a filler.
        // An accepted name must also survive the way back: "temp/" and 4242 give
        // "temp/~temp-4242.html" again.
        if (isPageFile) {
            QCOMPARE(found, processId);
            QCOMPARE(kvd::ui::PageFileFor("temp/", processId), "temp/" + name.toStdString());
        }
    }

    void onlyPageFilesOfEndedEditorsAreRemoved() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // The slash is needed because PageFileFor puts the folder directly in front of the file
        // name.
        const std::string folder = temp.path().toStdString() + "/";
        QProcess running;
        // A second live process whose id is not ours; its page must be kept just as this process's
        // page is.
        running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        const QStringList kept = {
            QString::fromStdString(kvd::ui::PageFileFor("", QCoreApplication::applicationPid())),
            QString::fromStdString(kvd::ui::PageFileFor("", running.processId())),
            QStringLiteral("~temp.html"), QStringLiteral("notes.html")};
        for (const QString& name : kept) {
            QVERIFY(WriteAll(temp.filePath(name), "page"));
        }
        // Above any process id the system hands out.
        QVERIFY(WriteAll(QString::fromStdString(kvd::ui::PageFileFor(folder, 999999999)), "old"));
        // The sleep process must still be running at this call. Killed earlier, its id would be
        // free and its page would count as left over.
        kvd::ui::RemoveStalePageFiles(folder);
        running.kill();
        running.waitForFinished();
        QStringList left = QDir(temp.path()).entryList(QDir::Files);
        QStringList expected = kept;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A page left by another user's editor that had this process id is not taken over with its
    // owner and permissions: this editor's page is a new file of its own.
    void anotherUsersPageIsNotTakenOver() {
        if (::geteuid() != 0) {
            QSKIP("only root can leave a file of another user");
        }
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const std::string page = kvd::ui::PageFileFor(temp.path().toStdString() + "/", 4242);
        QVERIFY(WriteAll(QString::fromStdString(page), "another user's text"));
        // The owner has to change for the later st_uid check to mean anything: a file still owned
        // by root would pass without having been replaced.
        QCOMPARE(::chown(page.c_str(), 65534, 65534), 0);
        QCOMPARE(::chmod(page.c_str(), 0644), 0);
        kvd::ui::MakePageFilePrivate(page);
        struct stat info {};
        QCOMPARE(::stat(page.c_str(), &info), 0);
        QCOMPARE(info.st_uid, ::geteuid());
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so
        // 0600 means read and write for the owner and nothing else.
        QCOMPARE(info.st_mode & 07777, 0600u);
        QCOMPARE(info.st_size, 0);
    }

    void twoEditorsStartedTogetherEachSaveTheirOwnDocument() {
        ProgramFolder folder;
        QVERIFY(folder.IsValid());
        QVERIFY(QDir(folder.Path()).mkpath(QStringLiteral("meet")));
        const QString first = folder.FilePath(QStringLiteral("first.kvd"));
        const QString second = folder.FilePath(QStringLiteral("second.kvd"));
        QVERIFY(WriteAll(first, "first\r\n"));
        QVERIFY(WriteAll(second, "second\r\n"));

        QProcess editors[2];
        const QString texts[2] = {QStringLiteral("first saved"), QStringLiteral("second saved")};
        const QString documents[2] = {first, second};
        // Both editors are started before either is waited for. Waiting inside this loop would
        // leave the first one alone at the meeting point until it gave up with code 12.
        for (int i = 0; i < 2; ++i) {
            editors[i].setProcessChannelMode(QProcess::ForwardedChannels);
            // The program started is this test itself; --editor makes its main take the RunEditor
            // branch.
            editors[i].start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--editor"), folder.Path(), documents[i], texts[i],
                              folder.FilePath(QStringLiteral("meet")), QString::number(i)});
        }
        for (QProcess& editor : editors) {
            QVERIFY(editor.waitForFinished(kEditorWaitMs));
            QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
            QCOMPARE(editor.exitCode(), 0);
        }
        QCOMPARE(ReadAll(folder.FilePath(QStringLiteral("meet/0"))), QByteArray("first"));
        QCOMPARE(ReadAll(folder.FilePath(QStringLiteral("meet/1"))), QByteArray("second"));
        // The closing line break belongs to the file and not to the page text: "first\r\n" is
        // shown as "first", and "first saved" is stored as "first saved\r\n".
        QCOMPARE(ReadAll(first), QByteArray("first saved\r\n"));
        QCOMPARE(ReadAll(second), QByteArray("second saved\r\n"));
        // Each editor removed its page file when it ended.
        QCOMPARE(PageFilesIn(folder.FilePath(QStringLiteral("temp"))), QStringList());
    }
};

int main(int argc, char** argv) {
    PrepareApplication();
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--editor") == 0) {
        // The first two arguments are the program name and --editor, so mid(2) leaves the five
        // that RunEditor reads.
        return RunEditor(QCoreApplication::arguments().mid(2));
    }
    PageFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "page_file_test.moc"
