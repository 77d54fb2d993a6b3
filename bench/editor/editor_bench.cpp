// Measures the editor program. Modes:
//   startup-editor  start-up (splash, settings, main window, first page) until the page is ready
//   startup-bare    a bare QWebEngineView loading an empty local page until it has loaded
//   documents       Open and Save of documents of 1 KB, 1 MB and 10 MB
// Each start-up mode prints one figure, measured from the start of main(), and exits; the
// script runs them in turns in fresh processes.

#include "settings/mod_vars.h"
#include "ui/file_commands.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>
#include <random>
#include <string>

namespace {

QElapsedTimer sinceMain;

// A program folder of its own: the resource folder copied, an empty temp folder.
bool MakeProgramFolder(const QTemporaryDir& dir) {
    const QString source = QStringLiteral(KVD_BENCH_RESOURCE_DIR);
    const QDir target(dir.path());
    target.mkpath(QStringLiteral("temp"));
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to =
            target.filePath(QStringLiteral("resource/") + QDir(source).relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(from, to)) {
            return false;
        }
    }
    return true;
}

bool WaitForReadyPage(frmMain& window) {
    QString error;
    if (!window.Page().WaitUntilLoaded(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QVariant ready;
    return window.Page().Evaluate(
               QStringLiteral("document.documentElement.getAttribute('data-ready')"), ready,
               error) &&
           ready.toString() == QLatin1String("yes");
}

// The editor started in the program folder dir with its first page ready; nullptr on failure.
std::unique_ptr<frmMain> StartedEditor(const QTemporaryDir& dir) {
    if (!dir.isValid() || !MakeProgramFolder(dir)) {
        return nullptr;
    }
    std::unique_ptr<frmMain> window = modMain::StartUp(dir.path(), QString());
    if (!window || !WaitForReadyPage(*window)) {
        return nullptr;
    }
    return window;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int StartupEditor() {
    QTemporaryDir dir;
    const std::unique_ptr<frmMain> window = StartedEditor(dir); // alive until the figure is out
    if (!window) {
        return 1;
    }
    std::printf("%.1f\n", sinceMain.nsecsElapsed() / 1e6);
    return 0;
}

int StartupBare() {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("empty.html"));
    if (!WriteWholeFile(page, QByteArrayLiteral("<!DOCTYPE html><html></html>"))) {
        return 1;
    }
    QWebEngineView view;
    view.resize(640, 420);
    view.show();
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool finished) {
        ok = finished;
        loop.quit();
    });
    view.load(QUrl::fromLocalFile(page));
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!ok) {
        return 1;
    }
    std::printf("%.1f\n", sinceMain.nsecsElapsed() / 1e6);
    return 0;
}

// Persian prose in the editor code set: words of letters, spaces, a ZWNJ now and then, CR LF
// every 70 characters or so.
QByteArray Document(qsizetype size) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(133, 169);
    QByteArray bytes;
    bytes.reserve(size);
    int column = 0;
    while (bytes.size() < size) {
        const int word = 2 + static_cast<int>(random() % 6);
        for (int i = 0; i < word; ++i) {
            bytes += static_cast<char>(letter(random));
        }
        if (random() % 9 == 0) {
            bytes += static_cast<char>(200);
        }
        column += word + 1;
        if (column > 70) {
            bytes += "\r\n";
            column = 0;
        } else {
            bytes += ' ';
        }
    }
    bytes.truncate(size);
    return bytes;
}

int Documents() {
    QTemporaryDir dir;
    const std::unique_ptr<frmMain> window = StartedEditor(dir);
    if (!window) {
        return 1;
    }
    window->Page().SetTimeout(300000);
    std::printf("%-8s %12s %12s %14s %14s\n", "size", "open ms", "save ms", "open ms/MB",
                "save ms/MB");
    for (const qsizetype size : {qsizetype(1) << 10, qsizetype(1) << 20, qsizetype(10) << 20}) {
        const QString path = dir.filePath(QStringLiteral("doc.kvd"));
        if (!WriteWholeFile(path, Document(size))) {
            return 1;
        }

        QElapsedTimer timer;
        timer.start();
        if (!kvd::ui::OpenPath(*window, path, false) || !WaitForReadyPage(*window)) {
            return 1;
        }
        const double openMs = timer.nsecsElapsed() / 1e6;

        timer.restart();
        if (!kvd::ui::Save(*window)) {
            return 1;
        }
        const double saveMs = timer.nsecsElapsed() / 1e6;
        const double megabytes = static_cast<double>(size) / (1 << 20);
        const char* label = size < (1 << 20) ? "1 KB" : size < (10 << 20) ? "1 MB" : "10 MB";
        std::printf("%-8s %12.1f %12.1f %14.1f %14.1f\n", label, openMs, saveMs, openMs / megabytes,
                    saveMs / megabytes);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    sinceMain.start();
    modMain::PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("startup-editor")) {
        return StartupEditor();
    }
    if (mode == QLatin1String("startup-bare")) {
        return StartupBare();
    }
    if (mode == QLatin1String("documents")) {
        return Documents();
    }
    std::fprintf(stderr, "usage: editor_bench startup-editor|startup-bare|documents\n");
    return 2;
}
