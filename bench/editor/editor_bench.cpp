// Measures the editor program. Modes:
//   startup-editor  start-up (splash, settings, main window, first page) until the page is ready
//   startup-bare    a bare QWebEngineView loading an empty local page until it has loaded
//   documents       Open, keys typed, a paste, Save and Convert of documents from 10 KB to
//                   100 MB, each beside a QPlainTextEdit given the same text; a further
//                   argument keeps only the documents whose label holds it ("10 MB")
//   write-document  writes the document of one label ("10 MB") to a path, for the web
//                   editor's benchmark to open the same bytes
//   opens           Open of the document of a label, a number of times in the editor and in
//                   the QPlainTextEdit in turns: the medians
//   memory          the memory after Open of the document of a label, settled, in the editor
//                   (editor_bench memory editor "100 MB") or in a QPlainTextEdit alone
//                   (memory plain "100 MB"): one line of PSS and RSS summed over the program
//                   and the processes it started, the program's peak during Open and the
//                   largest peak among the processes it started, and the PSS once a Save has
//                   followed and settled, in MB
// Each start-up mode prints one figure, measured from the start of main(), and exits; the
// script runs them in turns in fresh processes.

#include "bench/editor/bench_document.h"
#include "bench/editor/page_side.h"
#include "bench/editor/plain_text_side.h"
#include "bench/editor/process_memory.h"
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
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

struct Case {
    const char* label;
    qsizetype size;
    int lineLength; // 0: one line
    bool paste;     // a paste of kPasteSize measured in it
};

constexpr qsizetype kKilobyte = 1024;
constexpr qsizetype kMegabyte = 1024 * kKilobyte;
constexpr qsizetype kPasteSize = 100 * kKilobyte;

constexpr Case kCases[] = {
    {"10 KB", 10 * kKilobyte, 100, false},
    {"1 MB", kMegabyte, 100, true},
    {"10 MB", 10 * kMegabyte, 100, false},
    {"100 MB", 100 * kMegabyte, 100, false},
    {"5 MB, 15-char lines", 5 * kMegabyte, 15, false},
    {"300 KB, one line", 300 * kKilobyte, 0, false},
};

void PrintRow(const char* what, double editor, double plain) {
    if (editor < 0) {
        return;
    }
    std::printf("| %-12s | %10.1f | %10.1f | %6.2f |\n", what, editor, plain,
                plain > 0 ? editor / plain : 0.0);
}

const Case* CaseLabelled(const QString& label) {
    for (const Case& c : kCases) {
        if (label == QLatin1String(c.label)) {
            return &c;
        }
    }
    return nullptr;
}

int WriteDocument(const QString& label, const QString& path) {
    const Case* c = CaseLabelled(label);
    if (c == nullptr || !WriteWholeFile(path, kvdBench::BenchDocument(c->size, c->lineLength))) {
        std::fprintf(stderr, "editor_bench: cannot write the document \"%s\" to %s\n",
                     qPrintable(label), qPrintable(path));
        return 1;
    }
    return 0;
}

// The started editor with a long wait for its page, and beside it a QPlainTextEdit of the
// same size.
struct BothEditors {
    QTemporaryDir dir;
    std::unique_ptr<frmMain> window;
    QPlainTextEdit plain;

    bool Start() {
        window = StartedEditor(dir);
        if (!window) {
            return false;
        }
        window->Page().SetTimeout(300000);
        plain.resize(window->webMain->size());
        plain.show();
        return true;
    }
};

int Documents(const QString& only) {
    BothEditors both;
    if (!both.Start()) {
        return 1;
    }
    const QTemporaryDir& dir = both.dir;
    frmMain* const window = both.window.get();
    QPlainTextEdit& plain = both.plain;

    const QString path = dir.filePath(QStringLiteral("doc.kvd"));
    const QString savePath = dir.filePath(QStringLiteral("saved.kvd"));
    const QString pasteText =
        kvdBench::DocumentTextOf(kvdBench::BenchDocument(kPasteSize, 100, 11));
    std::printf("Times in ms; ratio = editor / QPlainTextEdit with the same text.\n");
    for (const Case& c : kCases) {
        if (!only.isEmpty() && !QString::fromLatin1(c.label).contains(only)) {
            continue;
        }
        if (!WriteWholeFile(path, kvdBench::BenchDocument(c.size, c.lineLength))) {
            return 1;
        }
        kvdBench::Timings editor;
        kvdBench::Timings baseline;
        const QString paste = c.paste ? pasteText : QString();
        if (!kvdBench::MeasureEditor(*window, path, savePath, paste, editor) ||
            !kvdBench::MeasurePlainText(plain, path, savePath, paste, baseline)) {
            std::fprintf(stderr, "%s: a measurement failed\n", c.label);
            return 1;
        }
        std::printf("\n%s\n", c.label);
        std::printf("| %-12s | %10s | %10s | %6s |\n", "operation", "editor", "plain", "ratio");
        std::printf("|--------------|-----------:|-----------:|-------:|\n");
        PrintRow("Open", editor.open, baseline.open);
        PrintRow("key at start", editor.keyStart, baseline.keyStart);
        PrintRow("key in middle", editor.keyMiddle, baseline.keyMiddle);
        PrintRow("key at end", editor.keyEnd, baseline.keyEnd);
        PrintRow("paste 100 KB", editor.paste, baseline.paste);
        PrintRow("Save", editor.save, baseline.save);
        PrintRow("Convert", editor.convert, baseline.convert);
        PrintRow("select to end", editor.selectToEnd, baseline.selectToEnd);
        PrintRow("Shift+Up", editor.shrinkByLine, baseline.shrinkByLine);
        PrintRow("delete half", editor.deleteHalf, baseline.deleteHalf);
        PrintRow("undo delete", editor.undoDelete, baseline.undoDelete);
        std::fflush(stdout);
    }
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Open of one document, runs times in the editor and in a QPlainTextEdit in turns: single
// Opens spread widely on a shared machine, their medians much less.
int Opens(const QString& label, int runs) {
    const Case* chosen = CaseLabelled(label);
    BothEditors both;
    if (chosen == nullptr || runs < 1 || !both.Start()) {
        return 1;
    }
    frmMain& window = *both.window;
    const QString path = both.dir.filePath(QStringLiteral("doc.kvd"));
    if (!WriteWholeFile(path, kvdBench::BenchDocument(chosen->size, chosen->lineLength))) {
        return 1;
    }
    std::vector<double> editor;
    std::vector<double> baseline;
    for (int run = 0; run < runs; ++run) {
        editor.push_back(kvdBench::TimeEditorOpen(window, path));
        baseline.push_back(kvdBench::TimePlainTextOpen(both.plain, path));
        if (editor.back() < 0 || baseline.back() < 0) {
            std::fprintf(stderr, "%s: an Open failed\n", chosen->label);
            return 1;
        }
    }
    std::printf("Open of %s, median of %d runs in turns (ms):\n", chosen->label, runs);
    PrintRow("Open", Median(editor), Median(baseline));
    return 0;
}

// How long the program is left alone after Open, and after Save, before its memory is read:
// by then the page has worked out its streams ahead, and the renderer's garbage collector,
// which waits until the page has been idle for a while (about eight seconds here), has taken
// what Open left (the parser's first content) and the pieces a Save's stream crossed in.
constexpr int kSettleMs = 10000;
constexpr int kSettleAfterSaveMs = 10000;

// The size of the editor's page in its window as it starts, for the QPlainTextEdit measured
// alone.
constexpr QSize kViewSize(634, 340);

kvdBench::ProcessTreeMemory SettledMemory(int milliseconds) {
    QTest::qWait(milliseconds);
    return kvdBench::MemoryOfProcessTree(static_cast<int>(QCoreApplication::applicationPid()));
}

// The memory of one editor after Open of the document of label and after a Save that follows,
// in a process of its own: the two editors side by side in one process would share what each
// leaves behind.
int MemoryAfterOpen(const QString& editorName, const QString& label) {
    const Case* chosen = CaseLabelled(label);
    const bool plain = editorName == QLatin1String("plain");
    if (chosen == nullptr || (!plain && editorName != QLatin1String("editor"))) {
        return 2;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.kvd"));
    std::unique_ptr<frmMain> window;
    std::unique_ptr<QPlainTextEdit> edit;
    if (plain) {
        edit = std::make_unique<QPlainTextEdit>();
        edit->resize(kViewSize);
        edit->show();
        if (!dir.isValid() || !QTest::qWaitForWindowExposed(edit.get())) {
            return 1;
        }
    } else {
        window = StartedEditor(dir);
        if (!window) {
            return 1;
        }
        window->Page().SetTimeout(300000);
    }
    if (!WriteWholeFile(path, kvdBench::BenchDocument(chosen->size, chosen->lineLength))) {
        return 1;
    }
    kvdBench::RestartPeaks(static_cast<int>(QCoreApplication::applicationPid()));
    const double openMs =
        plain ? kvdBench::TimePlainTextOpen(*edit, path) : kvdBench::TimeEditorOpen(*window, path);
    if (openMs < 0) {
        std::fprintf(stderr, "%s: the Open failed\n", chosen->label);
        return 1;
    }
    const kvdBench::ProcessTreeMemory opened = SettledMemory(kSettleMs);
    const QString savePath = dir.filePath(QStringLiteral("saved.kvd"));
    modVars::gFileName = savePath.toLocal8Bit().toStdString();
    if (!(plain ? kvdBench::SavePlainText(*edit, savePath) : kvd::ui::Save(*window))) {
        std::fprintf(stderr, "%s: the Save failed\n", chosen->label);
        return 1;
    }
    const kvdBench::ProcessTreeMemory saved = SettledMemory(kSettleAfterSaveMs);
    std::printf("%.1f %.1f %.1f %.1f %.1f\n", opened.pssMb, opened.rssMb, opened.peakMb,
                opened.childPeakMb, saved.pssMb);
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
        return Documents(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    if (mode == QLatin1String("opens") && argc > 3) {
        return Opens(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    }
    if (mode == QLatin1String("memory") && argc == 4) {
        return MemoryAfterOpen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (mode == QLatin1String("write-document") && argc == 4) {
        return WriteDocument(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    std::fprintf(stderr, "usage: editor_bench startup-editor|startup-bare|documents [label]|"
                         "opens label runs\n"
                         "       editor_bench memory editor|plain label\n"
                         "       editor_bench write-document label path\n");
    return 2;
}
