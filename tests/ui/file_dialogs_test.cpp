// The file dialogs the program really shows (Qt's own, offscreen), answered by typing a name
// into them: every command takes the name whole, spaces, double quotes and Persian letters
// included, and the commands that write ask nothing before replacing a file.

#include "settings/mod_vars.h"
#include "tests/ui/editor_window_fixture.h"
#include "tests/ui/ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kvd::test;

namespace {

enum class Command { Open, SaveAs, ImportChar, ExportChar, Html };

void Run(frmMain& window, Command command) {
    switch (command) {
    case Command::Open:
        window.mnuFileOpen->trigger();
        break;
    case Command::SaveAs:
        window.mnuFileSaveAs->trigger();
        break;
    case Command::ImportChar:
        window.mnuFileImportUTF8Char->trigger();
        break;
    case Command::ExportChar:
        window.mnuFileExportUTF8Char->trigger();
        break;
    case Command::Html:
        window.mnuFileSaveAsFileHTML->trigger();
        break;
    }
}

// Answers the next file dialog by typing name into its name field, key by key, and pressing
// Enter; records whether its Open or Save button could have been clicked instead. Any message box
// shown meanwhile (a question, a warning) is recorded and closed, and a file dialog still open
// after the answer is cancelled, so that a failing test never hangs.
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(const QString& name) : name_(name) {
        connect(&poll_, &QTimer::timeout, this, &DialogAnswer::Poll);
        poll_.start(50);
    }

    QStringList messages;
    bool dialogShown = false;
    bool dialogLeftOpen = false;
    bool acceptEnabled = false; // the Open or Save button, for a user who clicks it

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            return;
        }
        if (dialog == answered_ && entered_) {
            dialogLeftOpen = true;
            dialog->reject();
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (dialog == answered_ || edit == nullptr || !edit->isVisible()) {
            return;
        }
        dialogShown = true;
        answered_ = dialog;
        edit->setFocus(Qt::OtherFocusReason);
        for (const QChar c : name_) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            QCoreApplication::sendEvent(edit, &release);
        }
        // After the dialog has looked the name up, and from a timer of its own: a message box
        // the key brings up runs in a loop of its own, where this poll must still come round.
        QTimer::singleShot(200, edit, [this, edit] {
            entered_ = true;
            for (const QPushButton* button : edit->window()->findChildren<QPushButton*>()) {
                if (button->isDefault()) {
                    acceptEnabled = button->isEnabled();
                }
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    QString name_;
    QTimer poll_;
    QPointer<QFileDialog> answered_;
    bool entered_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Command)

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fixture_.Start(EditorWindowFixture::Dialogs::Real)); }
    void init() {
        modVars::gINI.DeleteKey("Settings", "Directory"); // the dialogs open in the program folder
        QVERIFY(WaitForPage(fixture_.window()));          // after a row that failed while it loaded
        SetPageText(fixture_.window(), QStringLiteral("\u0633\u0644\u0627\u0645"));
    }
    void cleanupTestCase() { fixture_.Stop(); }

    void namesAreTakenWholeAndFilesReplacedWithoutAQuestion_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("open, quotes")
            << Command::Open << QStringLiteral("with space \"q\" name.kvd") << true;
        QTest::newRow("import, Persian and quotes")
            << Command::ImportChar << QStringLiteral("\u0645\u062A\u0646 \"\u0646\u0648\".txt")
            << true;
        QTest::newRow("save as, Persian and quotes, new file")
            << Command::SaveAs
            << QStringLiteral("\u0646\u0627\u0645 \"\u0646\u0648\" \u0628\u0627 "
                              "\u0641\u0627\u0635\u0644\u0647.kvd")
            << false;
        QTest::newRow("save as, replacing")
            << Command::SaveAs << QStringLiteral("old \"one\".kvd") << true;
        QTest::newRow("export, replacing")
            << Command::ExportChar << QStringLiteral("out \"\u0646\u0648\" .txt") << true;
        QTest::newRow("HTML, replacing, no extension")
            << Command::Html << QStringLiteral("page \"one\"") << true;
        QTest::newRow("export, plain name replacing")
            << Command::ExportChar << QStringLiteral("plain.txt") << true;
    }
    void namesAreTakenWholeAndFilesReplacedWithoutAQuestion() {
        QFETCH(Command, command);
        QFETCH(QString, name);
        QFETCH(bool, exists);
        const QString path = fixture_.folder().FilePath(name);
        const bool reads = command == Command::Open || command == Command::ImportChar;
        const QString word = QStringLiteral("\u0633\u0644\u0627\u0645");
        if (exists) {
            QVERIFY(WriteAll(path, !reads                     ? QByteArray("old")
                                   : command == Command::Open ? QByteArray("\x8b\x8c")
                                                              : word.toUtf8()));
        }
        const QStringList before = Files();

        DialogAnswer answer(name);
        Run(fixture_.window(), command);
        QVERIFY(answer.dialogShown);
        QVERIFY(answer.acceptEnabled);
        QCOMPARE(answer.messages, QStringList());
        QVERIFY(!answer.dialogLeftOpen);

        switch (command) {
        case Command::Open:
            QVERIFY(WaitForPage(fixture_.window()));
            QCOMPARE(PageText(fixture_.window()), QStringLiteral("\u0627\u0628"));
            break;
        case Command::ImportChar:
            QVERIFY(WaitForPage(fixture_.window()));
            QCOMPARE(PageText(fixture_.window()), word + QLatin1Char('\n'));
            break;
        case Command::SaveAs:
            QCOMPARE(ReadAll(path), QByteArray("\x97\xa3\x8b\xa4\r\n"));
            break;
        case Command::ExportChar:
            QCOMPARE(ReadAll(path), word.toUtf8() + "\r\n");
            break;
        case Command::Html:
            QVERIFY(ReadAll(path).contains(word.toUtf8() + "\r\n</div>"));
            break;
        }
        if (command == Command::Open || command == Command::SaveAs) {
            QCOMPARE(fixture_.window().windowTitle(),
                     QStringLiteral("Kelvane Persian VGF Editor - File: ") + path);
        }
        // No file under a piece of the name.
        QStringList expected = before;
        if (!expected.contains(name)) {
            expected << name;
            expected.sort();
        }
        QCOMPARE(Files(), expected);
    }

private:
    QStringList Files() {
        return QDir(fixture_.folder().Path()).entryList(QDir::Files, QDir::Name);
    }

    EditorWindowFixture fixture_;
};

KVD_GUI_TEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
