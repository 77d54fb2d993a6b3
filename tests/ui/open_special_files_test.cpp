// Open and Import take regular files only: a FIFO, a device or a folder chosen in the dialog gets
// a message at once, and the document stays as it was.

#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"
#include "ui/file_import_export_commands.h"

#include <QDir>
#include <QtTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace kvdtest;

class OpenSpecialFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        QVERIFY(folder_->IsValid());
        fakes_ = std::make_unique<ScopedFakeDialogs>();
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
    }
    void cleanup() {
        window_.reset();
        fakes_.reset();
        folder_.reset();
    }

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
        QVERIFY(::mkfifo(folder_->FilePath(QStringLiteral("fifo")).toLocal8Bit(), 0600) == 0);
        QVERIFY(QDir(folder_->Path()).mkpath(QStringLiteral("folder")));
        const QString path =
            target.startsWith(QLatin1Char('/')) ? target : folder_->FilePath(target);
        SetPageText(*window_, QStringLiteral("kept"));
        fakes_->dialogs.openNames << path;
        if (import) {
            kvd::ui::ImportUtf8(*window_, false);
        } else {
            kvd::ui::Open(*window_);
        }
        QCOMPARE(fakes_->dialogs.messages.size(), 1);
        QVERIFY2(fakes_->dialogs.messages[0].contains(path),
                 qPrintable(fakes_->dialogs.messages[0]));
        QVERIFY2(fakes_->dialogs.messages[0].contains(reason),
                 qPrintable(fakes_->dialogs.messages[0]));
        QCOMPARE(PageText(*window_), QStringLiteral("kept"));
#endif
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScopedFakeDialogs> fakes_;
    std::unique_ptr<frmMain> window_;
};

KVD_GUI_TEST_MAIN(OpenSpecialFilesTest)
#include "open_special_files_test.moc"
