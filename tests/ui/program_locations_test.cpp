// Where the program keeps its settings file and temporary pages: beside a program folder the
// user may write, in the user's own folders for an installed program, and who may read them.
// The start-ups run again as an unprivileged user (tests/ui/CMakeLists.txt); the case of a
// folder the user may not write runs in the package test, as a user other than root.

#include "settings/mod_vars.h"
#include "tests/support/scoped_environment.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/page_file.h"
#include "ui/program_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace kvd::test;
using kvd::ui::FileLayout;

namespace {

// Checks where settings and page files go, from the bare choice of a layout up to whole start-ups.
// The first tests pass made-up paths and flags to the functions that choose folders, and the next
// ones ask MissingProgramFiles about folders that lack something. The last two start an editor,
// once from an installed layout and once from a portable copy. They redirect the user's folders
// through the environment before StartUp, then read the chosen paths from the modVars globals and
// the permissions from the disk.
constexpr auto kIniName = "Kelvane Persian VGF Editor.ini";

// Copies each file below one folder to the same relative path below another, so a/b.js ends up as
// a/b.js there. It stops at the first failure and leaves what was copied until then. Empty folders
// and hidden files are not carried over, because the filter asks for plain files only.
bool CopyTree(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        // QFile::copy makes no folders, so the parent has to exist first; mkpath also succeeds
        // when it is already there. A file already present at the target makes the copy fail, as
        // QFile::copy does not overwrite.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

// Every file below folder, as paths relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    // Hidden files are included here, unlike in CopyTree, so a stray dot file also shows up when
    // two listings are compared.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    // The iterator promises no order, and the lists are compared element by element.
    files.sort();
    return files;
}

// The permission bits of path, as "755".
QString ModeOf(const QString& path) {
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    // Builds one octal digit from 4 for read, 2 for write and 1 for execute. A file its owner may
    // read and write gives 4 + 2 = 6, and with nothing for group and others the result is "600".
    const auto digit = [&](QFile::Permission read, QFile::Permission write, QFile::Permission run) {
        return QString::number((permissions & read ? 4 : 0) + (permissions & write ? 2 : 0) +
                               (permissions & run ? 1 : 0));
    };
    return digit(QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner) +
           digit(QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup) +
           digit(QFile::ReadOther, QFile::WriteOther, QFile::ExeOther);
}

// Mode 755: the owner may do everything, group and others may list and enter.
constexpr QFile::Permissions kOpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther;

} // namespace

class ProgramLocationsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover the four combinations of the two flags. Only resources beside a writable
    // program give BesideProgram, so write access alone does not change an installed program's
    // layout.
    void layoutFollowsWhereTheResourcesAreAndWhoMayWrite_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<FileLayout>("layout");
        QTest::newRow("build folder or portable copy") << true << true << FileLayout::BesideProgram;
        QTest::newRow("portable copy the user may not write")
            << true << false << FileLayout::PerUser;
        QTest::newRow("installed") << false << false << FileLayout::PerUser;
        QTest::newRow("installed, run by root") << false << true << FileLayout::PerUser;
    }
    void layoutFollowsWhereTheResourcesAreAndWhoMayWrite() {
        QFETCH(bool, beside);
        QFETCH(bool, writable);
        QFETCH(FileLayout, layout);
        QCOMPARE(kvd::ui::ChooseFileLayout(beside, writable), layout);
    }

    void locationsOfEachLayout() {
        // The paths are only put together, so none of them has to exist. The program folder is
        // passed with a closing slash and the two user folders without one. In this layout the
        // user folders must not appear in the result.
        const auto beside = kvd::ui::LocationsFor(FileLayout::BesideProgram, "/opt/kvd/",
                                                  "/home/u/.config/k", "/run/user/1/k");
        QCOMPARE(beside.appPath, std::string("/opt/kvd/"));
        QCOMPARE(beside.iniFile, std::string("/opt/kvd/") + kIniName);
        QCOMPARE(beside.tempFolder, std::string("/opt/kvd/temp/"));
        // Here the three results part ways: resources stay in the program folder, settings go to
        // the first user folder and pages to the second.
        const auto perUser = kvd::ui::LocationsFor(FileLayout::PerUser, "/usr/share/kvd/",
                                                   "/home/u/.config/k", "/run/user/1/k");
        QCOMPARE(perUser.appPath, std::string("/usr/share/kvd/"));
        QCOMPARE(perUser.iniFile, std::string("/home/u/.config/k/") + kIniName);
        QCOMPARE(perUser.tempFolder, std::string("/run/user/1/k/temp/"));
    }

    void programFolderIsTheFolderOfTheResources_data() {
        QTest::addColumn<bool>("besideExecutable");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("expected"); // "bin" or "installed"
        QTest::newRow("beside") << true << false << "bin";
        // With both folders present the one beside the executable is used, so a portable copy does
        // not pick up the resources of an installation.
        QTest::newRow("beside wins over installed") << true << true << "bin";
        QTest::newRow("installed") << false << true << "installed";
        QTest::newRow("neither: start-up names what is missing") << false << false << "bin";
    }
    void programFolderIsTheFolderOfTheResources() {
        QFETCH(bool, besideExecutable);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("prefix/bin"));
        const QString installedFolder = kvd::ui::InstalledProgramFolderOf(bin);
        // This must hold before anything is created: the mkpath on the installed folder below
        // would otherwise make folders outside the temporary root.
        QVERIFY(installedFolder.startsWith(root.filePath(QStringLiteral("prefix/"))));
        QVERIFY(QDir().mkpath(bin));
        // An empty folder named resource is enough to mark a program folder; its contents are not
        // looked at for this choice.
        if (besideExecutable) {
            QVERIFY(QDir(bin).mkpath(QStringLiteral("resource")));
        }
        if (installed) {
            QVERIFY(QDir(installedFolder).mkpath(QStringLiteral("resource")));
        }
        QCOMPARE(kvd::ui::ProgramFolderOf(bin),
                 expected == QLatin1String("bin") ? bin : installedFolder);
    }

    void missingFilesNameTheTempFolderInUse() {
        ProgramFolder folder;
        QVERIFY(folder.IsValid());
        const std::string appPath = folder.Path().toStdString() + "/";
        // Nothing is missing with the folder's own temp/, so an entry in the second call can only
        // come from the other temp folder.
        QVERIFY(modMain::MissingProgramFiles(appPath, appPath + "temp/").isEmpty());
        const QString elsewhere = folder.FilePath(QStringLiteral("pages"));
        const QStringList missing =
            modMain::MissingProgramFiles(appPath, elsewhere.toStdString() + "/");
        // The folder pages was never made. It lies beside resource just as temp does, so the
        // scripts are still found and the folder is the single entry, named without its closing
        // slash.
        QCOMPARE(missing, QStringList{QStringLiteral("the folder ") + elsewhere});
    }

    // A per-user page folder whose link to the resources could not be made: the page would
    // load but never answer, so start-up names the script it cannot reach.
    void missingFilesNameTheScriptsWhereThePageLoadsThem() {
        ProgramFolder folder;
        QVERIFY(folder.IsValid());
        const std::string appPath = folder.Path().toStdString() + "/";
        QTemporaryDir user;
        // The temp folder itself exists, so it is not reported. Scripts are looked for in a
        // resource folder beside it, here pages/resource, which is not there yet.
        QVERIFY(QDir(user.path()).mkpath(QStringLiteral("pages/temp")));
        const QStringList missing = modMain::MissingProgramFiles(
            appPath, user.filePath(QStringLiteral("pages/temp")).toStdString() + "/");
        // Every script the top template loads, the generated tables and the page modules.
        QCOMPARE(missing.size(), 7);
        for (const QString& name : missing) {
            QVERIFY2(name.startsWith(QStringLiteral("the page script ") +
                                     user.filePath(QStringLiteral("pages/resource/"))),
                     qPrintable(name));
        }
        QVERIFY(missing.last().endsWith(QStringLiteral("/editor_page.js")));
        // On Unix QFile::link makes a symbolic link, so this one link brings all the scripts
        // within reach and the list becomes empty.
        QVERIFY(QFile::link(folder.FilePath(QStringLiteral("resource")),
                            user.filePath(QStringLiteral("pages/resource"))));
        QVERIFY(modMain::MissingProgramFiles(
                    appPath, user.filePath(QStringLiteral("pages/temp")).toStdString() + "/")
                    .isEmpty());
    }

    // Root may write the installed folder too; the installed layout keeps its files per user
    // all the same, and writes nothing under the install prefix. The page folder and the pages,
    // which hold the document's text, are the user's alone, also where an earlier run left them
    // open to others.
    void startUpFromAnInstalledLayoutKeepsItsFilesPerUser_data() {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::addColumn<bool>("leftOpen");
        QTest::newRow("session with a runtime folder") << true << false;
        QTest::newRow("no runtime folder: the cache") << false << false;
        QTest::newRow("page folders and a page left open") << true << true;
    }
    void startUpFromAnInstalledLayoutKeepsItsFilesPerUser() {
        QFETCH(bool, runtimeFolder);
        QFETCH(bool, leftOpen);
        QTemporaryDir scratch;
        const QString bin = scratch.filePath(QStringLiteral("prefix/bin"));
        const QString programFolder = kvd::ui::InstalledProgramFolderOf(bin);
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(CopyTree(QStringLiteral(KVD_SOURCE_RESOURCE_DIR),
                         QDir(programFolder).filePath(QStringLiteral("resource"))));
        // Listed before the start-up, to be compared with the same listing once the window is
        // gone.
        const QStringList installedFiles = FilesBelow(scratch.filePath(QStringLiteral("prefix")));

        const QString home = scratch.filePath(QStringLiteral("home"));
        // Declared before the window and therefore destroyed after it, so the redirected folders
        // hold for as long as the window lives.
        kvd::test::ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toStdString());
        environment.Set("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toStdString());
        QVERIFY(QDir().mkpath(home + QStringLiteral("/runtime")));
        // The XDG rules ask for a runtime folder that belongs to the user alone, with mode 700.
        QVERIFY(QFile::setPermissions(home + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (runtimeFolder) {
            environment.Set("XDG_RUNTIME_DIR", (home + QStringLiteral("/runtime")).toStdString());
        } else {
            // The session that runs the test may have a runtime folder of its own. Left set, it
            // would draw the pages there instead of into the cache folder expected below.
            environment.Unset("XDG_RUNTIME_DIR");
        }
        environment.Set("XDG_DATA_HOME", (home + QStringLiteral("/data")).toStdString());
        const QString pageFolder =
            home + (runtimeFolder ? QStringLiteral("/runtime") : QStringLiteral("/cache")) +
            QStringLiteral("/kelvane-vgf-editor");
        if (leftOpen) {
            // The editor will run in this very process, so the page it is going to use carries
            // this process's id. With another id the file would not be the one StartUp has to deal
            // with.
            const QString page = QString::fromStdString(kvd::ui::PageFileFor(
                pageFolder.toStdString() + "/temp/", QCoreApplication::applicationPid()));
            QVERIFY(QDir().mkpath(pageFolder + QStringLiteral("/temp")));
            QVERIFY(WriteAll(page, "an earlier page"));
            QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
            // Both folders start at 755 and the page at 644, so the 700 and 600 checked later can
            // only come from the start-up.
            QVERIFY(QFile::setPermissions(pageFolder, kOpenFolder));
            QVERIFY(QFile::setPermissions(pageFolder + QStringLiteral("/temp"), kOpenFolder));
        }

        ScopedFakeDialogs fakes;
        std::unique_ptr<frmMain> window = modMain::StartUp(bin, QString());
        // The fake dialogs keep the start-up's messages from view, so they are given as the reason
        // when no window comes back.
        QVERIFY2(window != nullptr, qPrintable(fakes.dialogs.messages.join(QLatin1Char('\n'))));
        QVERIFY(WaitForPage(*window));
        // StartUp was given bin, which holds no resource folder, so the installed folder must have
        // been chosen.
        QCOMPARE(QString::fromStdString(modVars::gAppPath), programFolder + QLatin1Char('/'));
        const QString ini =
            home + QStringLiteral("/config/kelvane-vgf-editor/") + QLatin1String(kIniName);
        QCOMPARE(QString::fromStdString(modVars::gINI.FileName()), ini);
        QVERIFY(QFile::exists(ini));
        QCOMPARE(QFileInfo(QString::fromStdString(modVars::gTempFile)).absolutePath(),
                 pageFolder + QStringLiteral("/temp"));
        const QString page = QString::fromStdString(modVars::gTempFile);
        QVERIFY(QFile::exists(page));
        QCOMPARE(ModeOf(pageFolder), QStringLiteral("700"));
        QCOMPARE(ModeOf(pageFolder + QStringLiteral("/temp")), QStringLiteral("700"));
        QCOMPARE(ModeOf(page), QStringLiteral("600"));
        window->mnuFileNew->trigger(); // a page built anew
        QVERIFY(WaitForPage(*window));
        // The path was read before New was triggered, so this looks at the same file name after
        // the page was written again.
        QCOMPARE(ModeOf(page), QStringLiteral("600"));
        window->mnuViewStatusBar->trigger(); // a setting changes
        // The default is an empty string, so an entry that was never stored fails the comparison
        // instead of passing for NO.
        QCOMPARE(modVars::gINI.GetValue("View", "StatusBar", ""), std::string("NO"));
        // The window goes first, so that files it might write while closing are part of the
        // listing too.
        window.reset();
        QCOMPARE(FilesBelow(scratch.filePath(QStringLiteral("prefix"))), installedFiles);
    }

    // A portable copy keeps its folders as they are: it may serve several users, so its temp/
    // stays open to whoever may use the copy. The pages in it are private all the same.
    void startUpFromAPortableCopyKeepsItsFoldersAsTheyAre() {
        ProgramFolder folder;
        QVERIFY(folder.IsValid());
        const QString temp = folder.FilePath(QStringLiteral("temp"));
        QVERIFY(QFile::setPermissions(folder.Path(), kOpenFolder));
        // Adding write access for the group turns 755 into 775. Both modes differ from the 700
        // given to page folders in the installed layout, so a start-up that tightened them here
        // would show.
        QVERIFY(QFile::setPermissions(temp, kOpenFolder | QFile::WriteGroup));
        QTemporaryDir home;
        kvd::test::ScopedEnvironment environment;
        // The files belong beside the program in this layout; the redirections keep anything
        // stored in the user's folders inside a temporary one.
        environment.Set("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toStdString());
        environment.Set("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toStdString());
        environment.Set("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toStdString());

        ScopedFakeDialogs fakes;
        std::unique_ptr<frmMain> window = modMain::StartUp(folder.Path(), QString());
        QVERIFY2(window != nullptr, qPrintable(fakes.dialogs.messages.join(QLatin1Char('\n'))));
        QVERIFY(WaitForPage(*window));
        const QString page = QString::fromStdString(modVars::gTempFile);
        // Shows that the layout beside the program was chosen, without which the folder modes
        // below would prove nothing.
        QCOMPARE(QFileInfo(page).absolutePath(), temp);
        QCOMPARE(ModeOf(folder.Path()), QStringLiteral("755"));
        QCOMPARE(ModeOf(temp), QStringLiteral("775"));
        QCOMPARE(ModeOf(page), QStringLiteral("600"));
    }
};

KVD_GUI_TEST_MAIN(ProgramLocationsTest)
#include "program_locations_test.moc"
