// New, Open, Save and Save As on the real window and page: the bytes written, what Open shows,
// the dialogs' conventions, the remembered folder, captions and status texts, and every
// failure reported with the document left as it was.

#include "settings/mod_vars.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/file_commands.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>

using namespace kvdtest;

namespace {

const QString kUntitled = QStringLiteral("Kelvane Persian VGF Editor - File: Untitled");

QString CaptionOf(const QString& path) {
    return QStringLiteral("Kelvane Persian VGF Editor - File: ") + path;
}

// Records the text of a label each time it is painted, leaving out repeats.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel& label) : label_(label) { label_.installEventFilter(this); }
    ~PaintedTexts() override { label_.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != label_.text())) {
            texts << label_.text();
        }
        return false;
    }

    QStringList texts;

private:
    QLabel& label_;
};

std::string Directory() {
    return modVars::gINI.GetValue("Settings", "Directory", "<missing>");
}

} // namespace

class DocumentCommandsTest : public QObject {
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

    void typingThenSaveWritesTheDocument() {
        QCOMPARE(window_->windowTitle(), kUntitled);
        QVERIFY(FocusPage(*window_));
        PressKey(*window_, Qt::Key_S);                        // seen
        PressKey(*window_, Qt::Key_L);                        // meem
        PressKey(*window_, Qt::Key_Space, Qt::ShiftModifier); // ZWNJ
        PressKey(*window_, Qt::Key_Return);
        PressKey(*window_, Qt::Key_F2); // the Persian keyboard off
        PressKey(*window_, Qt::Key_A);
        QTest::keyClick(window_->webMain->focusProxy(), 'B', Qt::ShiftModifier);
        QTRY_COMPARE(PageText(*window_), QStringLiteral("\u0633\u0645\u200C\naB"));

        const QString path = folder_->FilePath(QStringLiteral("typed.kvd"));
        dialogs().saveNames << path;
        window_->mnuFileSave->trigger(); // untitled: Save As asks for the name
        QCOMPARE(ReadAll(path), QByteArray("\x97\xa4\xc8\r\naB\r\n"));
        QCOMPARE(window_->windowTitle(), CaptionOf(path));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QCOMPARE(Directory(), folder_->Path().toStdString() + "/");
        QVERIFY(dialogs().messages.isEmpty());

        QCOMPARE(dialogs().saveRequests.size(), 1);
        const kvd::ui::FileRequest& request = dialogs().saveRequests.first();
        QCOMPARE(request.title, QStringLiteral("Save as"));
        QCOMPARE(request.filter, QStringLiteral("Kelvane Persian VGF Editor files (*.kvd)|*.kvd"));
        QCOMPARE(request.initialFolder, folder_->Path()); // no Directory yet: the program folder

        // A second Save writes the same file again, without a dialog.
        PressKey(*window_, Qt::Key_C);
        QTRY_VERIFY(PageText(*window_).endsWith(QLatin1Char('c')));
        window_->mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("\x97\xa4\xc8\r\naBc\r\n"));
        QCOMPARE(dialogs().saveRequests.size(), 1);
    }

    void commandsShowTheirProgressTextBeforeTheWork() {
        // The texts the first panel is painted with, in order.
        PaintedTexts painted(*window_->findChild<QLabel*>(QStringLiteral("sbStatusBarText")));
        const QString path = folder_->FilePath(QStringLiteral("progress.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        dialogs().openNames << path;
        window_->mnuFileOpen->trigger();
        QVERIFY(WaitForPage(*window_));
        window_->mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("abc\r\n"));
        QCOMPARE(painted.texts, (QStringList{"Opening, Please wait ...", "Ready",
                                             "Saving, Please wait ...", "Ready"}));
    }

    // "Opening, Please wait ..." and the hourglass stay until the page shows the text.
    void openIsReadyOnlyWhenThePageIs() {
        const QString path = folder_->FilePath(QStringLiteral("wait.kvd"));
        QVERIFY(WriteAll(path, QByteArray(200000, '\x8b')));
        QVERIFY(kvd::ui::OpenPath(*window_, path, false));
        QCOMPARE(window_->StatusText(), QStringLiteral("Opening, Please wait ..."));
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QVERIFY(window_->Page().IsLoading());
        QTRY_COMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QVERIFY(!window_->Page().IsLoading());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(Evaluate(*window_, QStringLiteral("kvdPage.text().length")).toInt(), 200000);
    }

    void openShowsTheDocumentAndSaveWritesItBack_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("two lines") << QByteArray("A\r\nB") << "A\nB" << QByteArray("A\r\nB\r\n");
        QTest::newRow("empty") << QByteArray() << "" << QByteArray("\r\n");
        QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << "" << QByteArray("\r\n");
        QTest::newRow("trailing line ends dropped")
            << QByteArray("a\r\n\r\n\r\n") << "a" << QByteArray("a\r\n");
        QTest::newRow("empty lines inside kept")
            << QByteArray("a\r\n\r\nb\r\n") << "a\n\nb" << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("Persian with ZWNJ")
            << QByteArray("\x8b\xc8\xc8\x8c") << "\u0627\u200C\u200C\u0628"
            << QByteArray("\x8b\xc8\xc8\x8c\r\n");
        QTest::newRow("ZWNJ at the end")
            << QByteArray("\x8b\xc8") << "\u0627\u200C" << QByteArray("\x8b\xc8\r\n");
        QTest::newRow("markup characters")
            << QByteArray("<b>&amp;") << "<b>&amp;" << QByteArray("<b>&amp;\r\n");
    }
    void openShowsTheDocumentAndSaveWritesItBack() {
        QFETCH(QByteArray, document);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        QDir().mkpath(folder_->FilePath(QStringLiteral("docs")));
        const QString path = folder_->FilePath(QStringLiteral("docs/a.kvd"));
        QVERIFY(WriteAll(path, document));
        dialogs().openNames << path;
        window_->mnuFileOpen->trigger();
        QVERIFY(WaitForPage(*window_));
        QCOMPARE(PageText(*window_), shown);
        QCOMPARE(window_->windowTitle(), CaptionOf(path));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QCOMPARE(Directory(), folder_->FilePath(QStringLiteral("docs/")).toStdString());
        const kvd::ui::FileRequest& request = dialogs().openRequests.first();
        QCOMPARE(request.title, QStringLiteral("Open"));
        QCOMPARE(request.filter, QStringLiteral("Kelvane Persian VGF Editor files (*.kvd)|*.kvd"
                                                "|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));

        window_->mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), saved);
        QVERIFY(dialogs().messages.isEmpty());
    }

    void theNextDialogStartsInTheRememberedFolder() {
        modVars::gINI.WriteValue("Settings", "Directory", "/somewhere/else/");
        window_->mnuFileOpen->trigger(); // cancelled
        QCOMPARE(dialogs().openRequests.first().initialFolder, QStringLiteral("/somewhere/else/"));
        window_->mnuFileSaveAs->trigger(); // cancelled
        QCOMPARE(dialogs().saveRequests.first().initialFolder, QStringLiteral("/somewhere/else/"));
    }

    void cancelledDialogsChangeNothing() {
        SetPageText(*window_, QStringLiteral("x"));
        window_->mnuFileSave->trigger(); // untitled: Save As, cancelled
        window_->mnuFileOpen->trigger(); // cancelled
        QCOMPARE(window_->windowTitle(), kUntitled);
        QVERIFY(modVars::gFileName.empty());
        QCOMPARE(Directory(), std::string("<missing>"));
        QCOMPARE(PageText(*window_), QStringLiteral("x"));
        QCOMPARE(QDir(folder_->Path()).entryList(QDir::Files).size(), 1); // the settings file
    }

    void saveAsUsesTheNameExactlyAsTyped() {
        const QString path = folder_->FilePath(QStringLiteral("no extension"));
        dialogs().saveNames << path;
        window_->mnuFileSaveAs->trigger();
        QCOMPARE(ReadAll(path), QByteArray("\r\n"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".kvd")));
    }

    void newStartsAnUntitledEmptyDocument() {
        const QString path = folder_->FilePath(QStringLiteral("n.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        QVERIFY(kvd::ui::OpenPath(*window_, path, false));
        QVERIFY(WaitForPage(*window_));
        window_->ToolBarButtonClick(QStringLiteral("New"));
        QVERIFY(WaitForPage(*window_));
        QCOMPARE(window_->windowTitle(), kUntitled);
        QVERIFY(modVars::gFileName.empty());
        QCOMPARE(PageText(*window_), QString());
    }

    void openFailureKeepsTheDocumentAndSaysWhy() {
        const QString good = folder_->FilePath(QStringLiteral("good.kvd"));
        QVERIFY(WriteAll(good, "old text"));
        QVERIFY(kvd::ui::OpenPath(*window_, good, false));
        QVERIFY(WaitForPage(*window_));

        const QString missing = folder_->FilePath(QStringLiteral("missing.kvd"));
        dialogs().openNames << missing;
        window_->mnuFileOpen->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(missing), qPrintable(dialogs().messages[0]));
        QVERIFY(dialogs().messages.first().contains(QStringLiteral("No such file")));
        QCOMPARE(dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        QCOMPARE(window_->windowTitle(), CaptionOf(good));
        QCOMPARE(modVars::gFileName, good.toStdString());
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QCOMPARE(PageText(*window_), QStringLiteral("old text"));

        // So the next Save still writes the document it came from.
        window_->mnuFileSave->trigger();
        QCOMPARE(ReadAll(good), QByteArray("old text\r\n"));
        QVERIFY(!QFile::exists(missing));
    }

    void saveFailureIsReported() {
        const QString path = folder_->FilePath(QStringLiteral("no such folder/a.kvd"));
        dialogs().saveNames << path;
        window_->mnuFileSaveAs->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(path), qPrintable(dialogs().messages[0]));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!QFile::exists(path));
    }

    void aPageThatCannotAnswerWritesNothing_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no txtMessage")
            << QByteArray("document.getElementById('txtMessage').remove();") << "no text area";
        QTest::newRow("handler never returns")
            << QByteArray("document.getElementById('txtPersian').onchange = "
                          "function () { for (;;) {} };")
            << "did not answer in time";
    }
    void aPageThatCannotAnswerWritesNothing() {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        // The real page, broken by one more script once the page's own has run.
        const QString bottomPath = folder_->FilePath(QStringLiteral("resource/editor_bottom.html"));
        QByteArray bottom = ReadAll(bottomPath);
        bottom.replace("</body>", "<script>document.addEventListener('DOMContentLoaded', "
                                  "function () {" +
                                      script + "});</script></body>");
        QVERIFY(WriteAll(bottomPath, bottom));
        window_->Page().SetTimeout(1500);
        window_->mnuFileNew->trigger();
        QVERIFY(WaitForPage(*window_));
        const QString path = folder_->FilePath(QStringLiteral("kept.kvd"));
        QVERIFY(WriteAll(path, "earlier"));
        modVars::gFileName = path.toStdString();
        window_->mnuFileSave->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(reason), qPrintable(dialogs().messages[0]));
        QVERIFY(dialogs().messages.first().contains(path));
        QCOMPARE(ReadAll(path), QByteArray("earlier"));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
    }

    void aPageThatCannotBeBuiltIsReported() {
        QVERIFY(QFile::remove(folder_->FilePath(QStringLiteral("resource/editor_top.html"))));
        const QString path = folder_->FilePath(QStringLiteral("b.kvd"));
        QVERIFY(WriteAll(path, "abc"));
        dialogs().openNames << path;
        window_->mnuFileOpen->trigger();
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().contains(QStringLiteral("editor_top.html")),
                 qPrintable(dialogs().messages[0]));
        QCOMPARE(window_->windowTitle(), kUntitled);
        window_->mnuFileNew->trigger();
        QCOMPARE(dialogs().messages.size(), 2);
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
    }

    void newWhosePageCannotBeBuiltKeepsTheDocument_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::addColumn<QString>("removed");
        QTest::newRow("menu, no top template")
            << false << QStringLiteral("resource/editor_top.html");
        QTest::newRow("toolbar, no temp folder") << true << QStringLiteral("temp");
    }
    void newWhosePageCannotBeBuiltKeepsTheDocument() {
        QFETCH(bool, fromToolbar);
        QFETCH(QString, removed);
        const QString path = folder_->FilePath(QStringLiteral("kept.kvd"));
        QVERIFY(WriteAll(path, "old text"));
        QVERIFY(kvd::ui::OpenPath(*window_, path, false));
        QVERIFY(WaitForPage(*window_));
        const QString gone = folder_->FilePath(removed);
        QVERIFY(QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone));

        if (fromToolbar) {
            window_->ToolBarButtonClick(QStringLiteral("New"));
        } else {
            window_->mnuFileNew->trigger();
        }
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.first().startsWith(
                     QStringLiteral("A new document could not be started.")),
                 qPrintable(dialogs().messages[0]));
        QVERIFY2(dialogs().messages.first().contains(removed.section(QLatin1Char('/'), -1)),
                 qPrintable(dialogs().messages[0]));
        QCOMPARE(dialogs().messageKinds.first(), kvd::ui::MessageKind::Error);
        QCOMPARE(window_->windowTitle(), CaptionOf(path));
        QCOMPARE(modVars::gFileName, path.toStdString());
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        QCOMPARE(PageText(*window_), QStringLiteral("old text"));

        // So the next Save still writes the document the text came from.
        window_->mnuFileSave->trigger();
        QCOMPARE(ReadAll(path), QByteArray("old text\r\n"));
        QCOMPARE(dialogs().messages.size(), 1);
    }

    void aDocumentDroppedOnTheWindowOpens() {
        QDir().mkpath(folder_->FilePath(QStringLiteral("dropped")));
        const QString path = folder_->FilePath(QStringLiteral("dropped/d.kvd"));
        QVERIFY(WriteAll(path, "\x8c\x8b"));
        for (QWidget* target :
             {static_cast<QWidget*>(window_.get()), window_->webMain->focusProxy()}) {
            QVERIFY(target != nullptr);
            modVars::gFileName.clear();
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            QTRY_COMPARE(window_->windowTitle(), CaptionOf(path));
            QVERIFY(WaitForPage(*window_));
            QCOMPARE(PageText(*window_), QStringLiteral("\u0628\u0627"));
            QCOMPARE(Directory(), folder_->FilePath(QStringLiteral("dropped/")).toStdString());
        }
    }

private:
    FakeDialogs& dialogs() { return fakes_->dialogs; }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScopedFakeDialogs> fakes_;
    std::unique_ptr<frmMain> window_;
};

KVD_GUI_TEST_MAIN(DocumentCommandsTest)
#include "file_commands_test.moc"
