// The main window on the real page: what Load leaves, menus and shortcuts, the toolbar and the
// Convert frame, the minimum size, the status bar setting, the Edit commands reaching the page,
// a page that never navigates away, the start-up sequence, and the secondary windows.

#include "settings/mod_vars.h"
#include "tests/documents/file_size_limit.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"
#include "ui/frm_splash.h"
#include "ui/mod_forms.h"
#include "ui/mod_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>

using namespace kvd::test;

namespace {

// Drives the main window, its start-up and its secondary windows through their public controls,
// and checks what the user would see. Each test gets a new program folder and fake dialogs from
// init, then either loads a window directly or goes through modMain::StartUp. Settings and missing
// files have to be arranged before that call, since they are read during it. Page and layout
// results arrive through the event loop, so they are polled with QTRY checks. Tests of modal
// windows and menus queue their checks on a timer first, because opening one blocks the test until
// it closes.
int Px(int twips, const QWidget& widget) {
    return kvd::ui::TwipsToPixels(twips, widget);
}

// Runs check on the modal window that opens next, then lets it close with key.
void OnNextModal(std::function<void(QWidget&)> check, Qt::Key key) {
    // Call this before opening the modal window, since the call that opens it does not return
    // until it closes. The timer fires inside that window's own event loop. If no modal window is
    // up yet, the function queues itself again and looks every 50 ms. The check may hold
    // references to the caller's locals, which stay alive while the caller is blocked.
    QTimer::singleShot(50, [check, key] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            OnNextModal(check, key);
            return;
        }
        check(*modal);
        QTest::keyClick(modal, key);
    });
}

// Records, with every message, whether a splash stayed above the other windows meanwhile.
class SplashWatchingDialogs : public FakeDialogs {
public:
    // One entry for each message, in the same order as the recorded messages.
    QList<bool> splashOnTop;

    void ShowMessage(QWidget* parent, const QString& text, kvd::ui::MessageKind kind) override {
        bool onTop = false;
        // Counts a splash only if it is visible and still has the stays-on-top flag. A hidden
        // splash, or one that has dropped the flag, gives false, as neither would cover the
        // message.
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            onTop = onTop ||
                    (qobject_cast<const frmSplash*>(widget) != nullptr && widget->isVisible() &&
                     widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
        splashOnTop << onTop;
        // The base class still records the text, so the tests can check messages as with the plain
        // fakes.
        FakeDialogs::ShowMessage(parent, text, kind);
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so settings and files changed by one row do not
    // reach the next.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        QVERIFY(folder_->IsValid());
        fakes_ = std::make_unique<ScopedFakeDialogs>();
    }
    void cleanup() {
        // The window goes first, while the dialogs and the program folder it was started with
        // still exist. Qt Test calls cleanup after a failed test too.
        window_.reset();
        fakes_.reset();
        folder_.reset();
    }

    void loadLeavesAnUntitledDocumentAndItsControls() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral("Kelvane Persian VGF Editor - File: Untitled"));
        QCOMPARE(window_->cmbConvert->count(), 3);
        QCOMPARE(window_->cmbConvert->itemText(0), QStringLiteral("Persian VGF Convert"));
        QCOMPARE(window_->cmbConvert->itemText(1), QStringLiteral("-------------------"));
        QCOMPARE(window_->cmbConvert->itemText(2), QStringLiteral("UTF8 (Numbers)"));
        QCOMPARE(window_->cmbConvert->currentIndex(), 0);
        QCOMPARE(window_->cmdConvert->text(), QStringLiteral("&Ok"));
        QCOMPARE(window_->StatusText(), QStringLiteral("Ready"));
        // The search goes through all descendants, so any further label placed in the status bar
        // changes this count.
        QCOMPARE(window_->sbStatusBar->findChildren<QLabel*>().size(), 3);
        for (QLabel* panel : window_->sbStatusBar->findChildren<QLabel*>()) {
            QVERIFY(!panel->text().isEmpty());
        }
        // A busy cursor set during loading has to be taken off again by the time the window is
        // ready.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The pictures the program ships draw, whatever icon theme the desktop has.
        QVERIFY(!window_->windowIcon().pixmap(32, 32).isNull());
        for (const char* picture : {"logo", "icons/new", "icons/open", "icons/save", "icons/undo",
                                    "icons/cut", "icons/copy", "icons/paste"}) {
            // Paths starting with ":/" are read from the resources built into the program. QPixmap
            // reports no error for a picture it cannot load and is simply null, hence the check.
            QVERIFY2(!QPixmap(QStringLiteral(":/kvd/%1.png").arg(QLatin1String(picture))).isNull(),
                     picture);
        }
    }

    // One row for each menu command: the object name to look it up by, the caption with its &
    // mnemonic, and the shortcut. An empty QKeySequence states that the command has no shortcut,
    // so adding one to the program fails that row.
    void menusHaveTheirCaptionsAndShortcuts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("new") << "mnuFileNew"
                             << "&New" << QKeySequence("Ctrl+N");
        QTest::newRow("open") << "mnuFileOpen"
                              << "&Open" << QKeySequence("Ctrl+O");
        QTest::newRow("save") << "mnuFileSave"
                              << "&Save" << QKeySequence("Ctrl+S");
        QTest::newRow("save as") << "mnuFileSaveAs"
                                 << "Save &As" << QKeySequence();
        QTest::newRow("html") << "mnuFileSaveAsFileHTML"
                              << "&HTML" << QKeySequence();
        QTest::newRow("import char") << "mnuFileImportUTF8Char"
                                     << "UTF-8 (Char)" << QKeySequence();
        QTest::newRow("import number") << "mnuFileImportUTF8Number"
                                       << "UTF-8 (Number)" << QKeySequence();
        QTest::newRow("export char") << "mnuFileExportUTF8Char"
                                     << "UTF-8 (Char)" << QKeySequence();
        QTest::newRow("export number") << "mnuFileExportUTF8Number"
                                       << "UTF-8 (Number)" << QKeySequence();
        QTest::newRow("export shaped") << "mnuFileExportUTF8Shaped"
                                       << "UTF-8 (Shaped)" << QKeySequence();
        QTest::newRow("exit") << "mnuFileExit"
                              << "E&xit" << QKeySequence();
        QTest::newRow("undo") << "mnuEditUndo"
                              << "&Undo" << QKeySequence("Ctrl+Z");
        QTest::newRow("cut") << "mnuEditCut"
                             << "Cu&t" << QKeySequence("Ctrl+X");
        QTest::newRow("copy") << "mnuEditCopy"
                              << "&Copy" << QKeySequence("Ctrl+C");
        QTest::newRow("copy shaped") << "mnuEditCopyShaped"
                                     << "Copy Shaped Text" << QKeySequence("Ctrl+Shift+C");
        QTest::newRow("paste") << "mnuEditPaste"
                               << "&Paste" << QKeySequence("Ctrl+V");
        QTest::newRow("paste shaped") << "mnuEditPasteShaped"
                                      << "Paste Shaped Text" << QKeySequence();
        QTest::newRow("delete") << "mnuEditDelete"
                                << "&Delete" << QKeySequence("Del");
        QTest::newRow("select all") << "mnuEditSelectAll"
                                    << "Select &All" << QKeySequence("Ctrl+A");
        QTest::newRow("status bar") << "mnuViewStatusBar"
                                    << "&Status Bar" << QKeySequence();
        QTest::newRow("options") << "mnuViewOptions"
                                 << "&Options" << QKeySequence();
        QTest::newRow("help") << "mnuHelpHelp"
                              << "&Help" << QKeySequence("F1");
        QTest::newRow("keyboard") << "mnuHelpKeyboard"
                                  << "&Keyboard" << QKeySequence();
        QTest::newRow("about") << "mnuHelpAbout"
                               << "&About" << QKeySequence();
    }
    void menusHaveTheirCaptionsAndShortcuts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        // Constructed without being loaded, so the captions and shortcuts must already be in place
        // after the constructor.
        frmMain window;
        auto* action = window.findChild<QAction*>(name);
        QVERIFY2(action != nullptr, qPrintable(name));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    void menuBarOrderAndSubmenus() {
        frmMain window;
        QStringList top;
        for (QAction* action : window.menuBar()->actions()) {
            top << action->text();
        }
        QCOMPARE(top, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        QStringList file;
        for (QAction* action : window.mnuFile->actions()) {
            // Separators have no caption, so they are listed by object name, which also fixes
            // which separator stands where.
            file << (action->isSeparator() ? action->objectName() : action->text());
        }
        QCOMPARE(file,
                 (QStringList{"&New", "&Open", "mnuFileBar0", "&Save", "Save &As", "Save As &File",
                              "mnuFileBar1", "Import", "Export", "mnuFileBar2", "E&xit"}));
    }

    void toolbarHasNineButtonsAndTheConvertFrameAtTheRight() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QStringList buttons;
        for (QAction* action : window_->tbToolBar->actions()) {
            if (action->isSeparator()) {
                buttons << "|";
            } else if (!action->data().toString().isEmpty()) {
                // The key in the action's data is the same text that ToolBarButtonClick takes. An
                // action that is neither a separator nor has a key is left out of the list.
                buttons << action->data().toString();
                QVERIFY(!action->icon().isNull());
            }
        }
        // Seven commands and two separators make up the nine entries.
        QCOMPARE(buttons,
                 (QStringList{"New", "Open", "Save", "|", "Undo", "|", "Cut", "Copy", "Paste"}));
        // Two widths are tried, so a frame that merely stays where it was first placed cannot pass
        // both.
        for (int width : {Px(9510, *window_), Px(14000, *window_)}) {
            window_->resize(width, window_->height());
            QTRY_COMPARE(window_->width(), width);
            const QRect frame(window_->fraConvert->mapTo(window_.get(), QPoint(0, 0)),
                              window_->fraConvert->size());
            // QRect::right() is the last column inside the frame, one less than left plus width,
            // hence the extra 1. With a window 640 wide and right() at 632, the gap is 640 - 632 -
            // 1 = 7 pixels, which fits the 100 twips (about 7 pixels at 96 DPI). Three pixels are
            // allowed for rounding and borders.
            QVERIFY2(qAbs(window_->width() - frame.right() - 1 - Px(100, *window_)) <= 3,
                     qPrintable(QString::number(frame.right())));
        }
        window_->ToolBarButtonClick(QStringLiteral("Bogus")); // ignored
        window_->ToolBarButtonClick(QStringLiteral("new"));   // keys compare exactly
        QCOMPARE(fakes_->dialogs.messages.size(), 0);
    }

    void windowKeepsItsMinimumSize() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        // The minimum is the outer size, frame included, and no less than the toolbar needs
        // to show the Convert controls.
        const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
        // At 96 DPI 6600 by 4755 twips are 440 by 317 pixels. The toolbar's size hint excludes the
        // window frame, so the frame width is added before the two widths are compared.
        const QSize minimum(
            std::max(Px(6600, *window_), window_->tbToolBar->sizeHint().width() + frame.width()),
            Px(4755, *window_));
        // Qt's minimumSize() covers the area inside the frame, so the frame is added to get the
        // outer size.
        QCOMPARE(window_->minimumSize() + frame, minimum);
        // Asks for far less than the minimum, so the window must stop at the limit.
        window_->resize(100, 100);
        QTRY_COMPARE(window_->size() + frame, minimum);
        // A toolbar that is too narrow hides the items that do not fit, so visibility shows that
        // the minimum width is enough.
        QTRY_VERIFY(window_->cmdConvert->isVisible());
        QVERIFY(window_->cmbConvert->isVisible());
        // Minimizing must not disturb the stored minimum, which applies again when the window is
        // restored.
        window_->showMinimized();
        QCOMPARE(window_->minimumSize() + frame, minimum);
    }

    void statusBarFollowsTheSetting_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        // The empty value is not written at all, so this row tests the default used when the
        // setting is absent.
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("YES") << "YES" << true;
        QTest::newRow("NO") << "NO" << false;
        // The comparison is exact: "yes" is not "YES" and hides the bar.
        QTest::newRow("lower case yes") << "yes" << false;
    }
    void statusBarFollowsTheSetting() {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        if (!stored.isEmpty()) {
            // Written before the window is loaded, because loading is when the setting is applied
            // to the bar and to the check mark.
            modVars::gINI.WriteValue("View", "StatusBar", stored.toStdString());
        }
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QCOMPARE(window_->sbStatusBar->isVisible(), shown);
        QCOMPARE(window_->mnuViewStatusBar->isChecked(), shown);
    }

    void statusBarToggleWritesTheSettingAndGivesThePageItsRoom() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        // Both heights are taken while the bar is shown, as the page is expected to grow by
        // exactly the bar's height.
        const int pageHeight = window_->webMain->height();
        const int barHeight = window_->sbStatusBar->height();
        window_->mnuViewStatusBar->trigger();
        QVERIFY(!window_->sbStatusBar->isVisible());
        QCOMPARE(modVars::gINI.GetValue("View", "StatusBar", ""), std::string("NO"));
        // The layout is redone later from the event loop, so the page height is polled, while the
        // bar and the stored setting are checked at once.
        QTRY_COMPARE(window_->webMain->height(), pageHeight + barHeight);
        window_->mnuViewStatusBar->trigger();
        QVERIFY(window_->sbStatusBar->isVisible());
        QCOMPARE(modVars::gINI.GetValue("View", "StatusBar", ""), std::string("YES"));
        QTRY_COMPARE(window_->webMain->height(), pageHeight);
    }

    void editCommandsReachThePage() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        SetPageText(*window_, QStringLiteral("\u0633\u0644\u0627\u0645"));
        // Emptied so that the later clipboard check can only succeed through the cut itself.
        QApplication::clipboard()->clear();

        window_->mnuEditSelectAll->trigger();
        window_->mnuEditCut->trigger();
        // The commands are carried out by the web page, apart from this call, so their results are
        // waited for.
        QTRY_COMPARE(PageText(*window_), QString());
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("\u0633\u0644\u0627\u0645"));

        // Pasting twice gives the word two times over. The undo below then has to take back the
        // last paste alone and leave the first.
        window_->ToolBarButtonClick(QStringLiteral("Paste"));
        window_->ToolBarButtonClick(QStringLiteral("Paste"));
        QTRY_COMPARE(PageText(*window_),
                     QStringLiteral("\u0633\u0644\u0627\u0645\u0633\u0644\u0627\u0645"));

        window_->ToolBarButtonClick(QStringLiteral("Undo"));
        QTRY_COMPARE(PageText(*window_), QStringLiteral("\u0633\u0644\u0627\u0645"));

        // The clipboard still holds the same word from the cut. Without clearing it the check
        // after Copy would pass even if nothing was copied.
        QApplication::clipboard()->clear();
        window_->mnuEditSelectAll->trigger();
        window_->ToolBarButtonClick(QStringLiteral("Copy"));
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("\u0633\u0644\u0627\u0645"));
        // Relies on the selection made before Copy, which copying leaves in place, so the whole
        // text goes.
        window_->mnuEditDelete->trigger();
        QTRY_COMPARE(PageText(*window_), QString());
    }

    void contextMenuHoldsOnlyTheEditCommands() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QStringList shown;
        // Queued before the request because the menu runs an event loop of its own. The timer
        // reads the entries from inside that loop and closes the menu, which lets the emit below
        // return. If no menu is open by then, the list stays empty and the comparison fails.
        QTimer::singleShot(200, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    shown << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
                }
                menu->close();
            }
        });
        // Emitting the signal stands in for a right click and depends on no mouse position in the
        // page.
        emit window_->webMain->customContextMenuRequested(QPoint(20, 20));
        QCOMPARE(shown, (QStringList{"mnuEditUndo", "-", "mnuEditCut", "mnuEditCopy",
                                     "mnuEditPaste", "mnuEditDelete", "-", "mnuEditSelectAll"}));
    }

    // Each row is a script that tries another way of leaving or reloading the page: assigning the
    // location, reloading, clicking a link, and submitting a form.
    void thePageNeverNavigatesAway_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("script navigation") << "location.href = 'file:///'";
        QTest::newRow("reload") << "location.reload()";
        QTest::newRow("link") << "(function () { var a = document.createElement('a');"
                                 " a.href = 'file:///'; document.body.appendChild(a);"
                                 " a.click(); })()";
        QTest::newRow("form post") << "(function () { var f = document.createElement('form');"
                                      " f.action = 'file:///'; document.body.appendChild(f);"
                                      " f.submit(); })()";
    }
    void thePageNeverNavigatesAway() {
        QFETCH(QString, script);
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        // The text is needed for the reload row: a reload would keep the same address but lose
        // what was typed.
        SetPageText(*window_, QStringLiteral("kept"));
        const QUrl shown = window_->webMain->url();
        Evaluate(*window_, script);
        // There is no event to wait for when nothing should happen, so the page gets a fixed half
        // second in which a navigation would show.
        QTest::qWait(500);
        QCOMPARE(window_->webMain->url(), shown);
        QCOMPARE(PageText(*window_), QStringLiteral("kept"));
    }

    void startUpOpensTheCommandLineDocument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("opens");
        QTest::newRow("path with spaces") << "My Documents/a b.kvd" << true;
        // Quotes count as part of the path, so the quoted name matches no file and the program
        // starts untitled.
        QTest::newRow("quoted") << "\"My Documents/a b.kvd\"" << false;
        QTest::newRow("folder") << "My Documents" << false;
        QTest::newRow("missing") << "My Documents/none.kvd" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void startUpOpensTheCommandLineDocument() {
        QFETCH(QString, argument);
        QFETCH(bool, opens);
        QDir(folder_->Path()).mkpath(QStringLiteral("My Documents"));
        // The bytes 8B and 8C are the stored form of the two letters U+0627 and U+0628 expected in
        // the page below.
        QVERIFY(WriteAll(folder_->FilePath(QStringLiteral("My Documents/a b.kvd")), "\x8b\x8c"));
        QString commandLine = argument;
        if (!commandLine.isEmpty()) {
            // The folder has to go inside the opening quote. For the quoted row the leading quote
            // is cut off, the folder is put before the rest and the quote is added again, giving
            // "<folder>/My Documents/a b.kvd" with the closing quote still at the end.
            commandLine = commandLine.startsWith(QLatin1Char('"'))
                              ? QLatin1Char('"') + folder_->FilePath(commandLine.mid(1))
                              : folder_->FilePath(commandLine);
        }
        // As the program gets it: split at the spaces, then joined again.
        commandLine = modMain::CommandLineText(commandLine.split(QLatin1Char(' ')));
        window_ = modMain::StartUp(folder_->Path(), commandLine);
        QVERIFY(window_ != nullptr);
        QVERIFY(window_->isVisible());
        QVERIFY(WaitForPage(*window_));
        // The title shows the full path after the split and join, so a space lost in "a b.kvd"
        // would show up here as well.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Kelvane Persian VGF Editor - File: ") +
                                             (opens ? commandLine : QStringLiteral("Untitled")));
        QCOMPARE(PageText(*window_), opens ? QStringLiteral("\u0627\u0628") : QString());
        // The default comes back only if the key is absent, so this shows that opening from the
        // command line does not store a directory.
        QCOMPARE(modVars::gINI.GetValue("Settings", "Directory", "<missing>"),
                 std::string("<missing>"));
        // A path that cannot be opened is passed over silently, so the rows that open nothing
        // expect no message either.
        QVERIFY(fakes_->dialogs.messages.isEmpty());
        QVERIFY(QFile::exists(folder_->IniPath()));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(QApplication::topLevelWidgets().size() > 0);
        // A splash object may still exist, but it must not be visible once start-up has returned.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY2(!(qobject_cast<frmSplash*>(widget) && widget->isVisible()), "splash left");
        }
    }

    void startUpLoadsTheEditorAppearance() {
        // Stored before StartUp, which loads the options and builds the page from them. Red is the
        // lowest byte of the colour, so 255 must come out as rgb(255, 0, 0).
        modVars::gINI.WriteValue("Options", "TextColor", "255");
        // The stored size is the number of a choice and not a size in pixels: 4 is shown as 15px.
        modVars::gINI.WriteValue("Options", "FontSize", "4");
        window_ = modMain::StartUp(folder_->Path(), QString());
        QVERIFY(window_ != nullptr);
        QVERIFY(WaitForPage(*window_));
        QCOMPARE(Evaluate(*window_, QStringLiteral("getComputedStyle(document.getElementById("
                                                   "'txtPersian')).color"))
                     .toString(),
                 QStringLiteral("rgb(255, 0, 0)"));
        QCOMPARE(Evaluate(*window_, QStringLiteral("getComputedStyle(document.getElementById("
                                                   "'txtPersian')).fontSize"))
                     .toString(),
                 QStringLiteral("15px"));
    }

    void startUpWithoutItsFilesEndsWithAMessage_data() {
        QTest::addColumn<QString>("removed");
        QTest::newRow("top template") << "resource/editor_top.html";
        QTest::newRow("bottom template") << "resource/editor_bottom.html";
        QTest::newRow("page script") << "resource/editor_page.js";
        QTest::newRow("code set table") << "resource/code_set.js";
        QTest::newRow("page module") << "resource/text_blocks.js";
        QTest::newRow("temp folder") << "temp";
    }
    void startUpWithoutItsFilesEndsWithAMessage() {
        QFETCH(QString, removed);
        const QString path = folder_->FilePath(removed);
        // One row names a folder and the others name files, and the two need different calls to
        // remove them.
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        // Removed so that finding the file afterwards proves that this start created it.
        QVERIFY(QFile::remove(folder_->IniPath()));
        // Set to something other than the expected 2, so the check below shows that the appearance
        // was really loaded and not left over from an earlier test.
        modVars::gFontSizeIndex = 4;
        window_ = modMain::StartUp(folder_->Path(), QString());
        QVERIFY(window_ == nullptr);
        // The steps before the main window still ran: the settings file was created and the
        // editor appearance loaded from it.
        QVERIFY(QFile::exists(folder_->IniPath()));
        QCOMPARE(int(modVars::gFontSizeIndex), 2);
        QCOMPARE(fakes_->dialogs.messages.size(), 1);
        // The message must name the very path that was removed, written with the platform's own
        // separators.
        QVERIFY2(fakes_->dialogs.messages.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(fakes_->dialogs.messages.first()));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void startUpMessagesShowAboveTheSplash_data() {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no top template")
            << "resource/editor_top.html" << QStringLiteral("The program cannot start.");
        QTest::newRow("no temp folder") << "temp" << QStringLiteral("The program cannot start.");
        QTest::newRow("a document that cannot be shown")
            << QString() << QStringLiteral("The document could not be shown.");
    }
    void startUpMessagesShowAboveTheSplash() {
        QFETCH(QString, removed);
        QFETCH(QString, message);
        QString commandLine;
        std::unique_ptr<kvd::test::FileSizeLimit> limit;
        if (removed.isEmpty()) {
            // Read whole, but its page is too large to be written.
            commandLine = folder_->FilePath(QStringLiteral("large.kvd"));
            // The document is written before the limit is set, since its 2,000,000 bytes exceed
            // the 1,000,000 allowed afterwards. Reading is not limited, so start-up gets the whole
            // text and fails when it writes the page, which is larger still.
            QVERIFY(WriteAll(commandLine, QByteArray(2'000'000, 'a')));
            limit = std::make_unique<kvd::test::FileSizeLimit>(1'000'000);
        } else {
            const QString path = folder_->FilePath(removed);
            QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        }
        SplashWatchingDialogs dialogs;
        kvd::ui::SetAppDialogs(&dialogs);
        window_ = modMain::StartUp(folder_->Path(), commandLine);
        // The usual fakes are put back before any check. A failing check returns at once, and the
        // program would be left pointing at the local dialogs object after it is gone.
        kvd::ui::SetAppDialogs(&fakes_->dialogs);
        // Lifted as soon as start-up is over, so that later writes are not cut short.
        limit.reset();

        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().startsWith(message), qPrintable(dialogs.messages[0]));
        // Exactly one message, and no splash on top while it was shown.
        QCOMPARE(dialogs.splashOnTop, QList<bool>{false});
        // A document that cannot be shown still leaves a running program, untitled.
        QCOMPARE(window_ != nullptr, removed.isEmpty());
        if (window_) {
            QVERIFY(window_->isVisible());
            QCOMPARE(window_->windowTitle(),
                     QStringLiteral("Kelvane Persian VGF Editor - File: Untitled"));
        }
    }

    void helpOpensModallyAndEnterClosesIt() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QString caption;
        bool modal = false;
        // Set up before the menu command is triggered, because the trigger returns only after the
        // help window has closed. Enter works through the window's default button.
        OnNextModal(
            [&](QWidget& help) {
                caption = help.windowTitle();
                modal = help.isModal();
                // Inside the lambda a failed QVERIFY leaves just the lambda. The test is still
                // marked as failed, and the key is still sent, so the window closes.
                QVERIFY(QApplication::overrideCursor() == nullptr);
            },
            Qt::Key_Return);
        window_->mnuHelpHelp->trigger();
        QCOMPARE(caption, QStringLiteral("Kelvane Persian VGF Editor - Help"));
        QVERIFY(modal);
    }

    void aboutShowsTheTitleAndEscapeClosesIt() {
        window_ = LoadedMainWindow();
        QVERIFY(window_ != nullptr);
        QString caption;
        QString title;
        OnNextModal(
            [&](QWidget& about) {
                caption = about.windowTitle();
                title = about.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
            },
            Qt::Key_Escape);
        // Blocks until the queued Escape closes the window; caption and title are filled in by
        // then.
        window_->mnuHelpAbout->trigger();
        QCOMPARE(caption, QStringLiteral("Kelvane Persian VGF Editor - About"));
        QCOMPARE(title, QStringLiteral("Kelvane Persian VGF Editor"));
    }

    void helpAndAboutTexts() {
        frmHelp help;
        // The object name includes the index in parentheses, so it has to be looked up in exactly
        // this form.
        QCOMPARE(help.findChild<QLabel*>("Label8(0)")->text(),
                 QStringLiteral("Kelvane Persian VGF Editor 4.53.0"));
        QCOMPARE(help.cmdExit->text(), QStringLiteral("E&xit"));
        QVERIFY(help.cmdExit->isDefault());
        frmAbout about;
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 4.53.0"));
        // The path shown must be that of the settings file in this test's own program folder.
        QCOMPARE(about.lblSettingsFile->text(),
                 QStringLiteral("Settings file: ") + folder_->IniPath());
        QVERIFY(about.lblDescription->text().startsWith(
            QStringLiteral("This program needs Internet Explorer 5+ to run correctly!\r\n")));
        QVERIFY(about.cmdOK->isDefault());
    }

    void aboutAndHelpHaveFixedBorders_data() {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QSize>("designTwips");
        // At 96 DPI, or 15 twips a pixel, the About window is designed as 401 by 217 pixels and
        // Help as 353 by 194.
        QTest::newRow("about") << true << QSize(6015, 3255);
        QTest::newRow("help") << false << QSize(5295, 2910);
    }
    void aboutAndHelpHaveFixedBorders() {
        QFETCH(bool, about);
        QFETCH(QSize, designTwips);
        std::unique_ptr<QDialog> window;
        if (about) {
            window = std::make_unique<frmAbout>();
        } else {
            window = std::make_unique<frmHelp>();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QSize shown = window->size();
        // Equal minimum and maximum sizes are what keep Qt from resizing the window, so the two
        // resize calls below must have no effect in either direction.
        QCOMPARE(window->minimumSize(), shown);
        QCOMPARE(window->maximumSize(), shown);
        // The design size is a lower bound and not an exact one, as the window may be larger to
        // fit its texts.
        QVERIFY(shown.width() >= kvd::ui::TwipsToPixels(designTwips.width(), *window));
        QVERIFY(shown.height() >= kvd::ui::TwipsToPixels(designTwips.height(), *window));
        QVERIFY(window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        window->resize(shown + QSize(200, 100));
        QCOMPARE(window->size(), shown);
        window->resize(shown / 2);
        QCOMPARE(window->size(), shown);
        // Fixed, yet every text has the room it needs.
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            QVERIFY2(window->rect().contains(label->geometry()), qPrintable(label->objectName()));
            // A wrapped label needs a height that depends on its actual width, which sizeHint()
            // does not take into account. Labels on a single line can use the hint.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->objectName()));
        }
    }

    void splashClosesOnACharacterKeyOrAClickOnItsFrame_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Escape and Enter count among the keys that close the splash. Arrows, function keys and a
        // lone Shift, which type no character, leave it open.
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << true;
        QTest::newRow("arrow") << int(Qt::Key_Left) << false;
        QTest::newRow("function key") << int(Qt::Key_F5) << false;
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << false;
    }
    void splashClosesOnACharacterKeyOrAClickOnItsFrame() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        frmSplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version 4.53.0"));
        QCOMPARE(splash.lblProductName->text(), QStringLiteral("Kelvane Persian VGF Editor"));
        QTest::keyClick(&splash, Qt::Key(key));
        QCOMPARE(splash.isVisible(), !closes);

        // Shown again because the key may have closed it, so the mouse part starts from the same
        // state in each row.
        splash.show();
        QTest::mouseClick(splash.lblWarning, Qt::LeftButton);
        QVERIFY(splash.isVisible()); // a label inside does not close it
        // Two pixels in from the corner, to hit the frame itself; the default click position is
        // the centre, where a label could lie.
        QTest::mouseClick(splash.Frame1, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!splash.isVisible());
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScopedFakeDialogs> fakes_;
    // Declared last, so it is also destroyed first if the members are released with the test
    // object, the same order as in cleanup.
    std::unique_ptr<frmMain> window_;
};

KVD_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
