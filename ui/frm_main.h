#pragma once
// The main window: menus, toolbar with the Convert controls, the editor page and the status
// bar. Commands reach the page only through Page().

#include "ui/editor_page_host.h"
#include "ui/open_progress.h"
#include "ui/page_keys_held_while_loading.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QWebEngineView;
class frmKeyboard;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The Load steps: Convert list, status bar state, caption, icon and pointer, then New.
    // False, with the reason in error, when the first page cannot be built.
    bool Load(QString& error);

    kvd::ui::EditorPageHost& Page();

    // The first status bar panel, repainted at once so that it shows before the work starts.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    // The status text of an Open stays, with the hourglass, until the page shows the text and
    // is ready; then "Ready", the arrow, and the focus in the page.
    void ShowReadyWhenPageIsShown();

    // "Kelvane Persian VGF Editor - File: " + the current document, or "Untitled".
    void ShowDocumentCaption();

    // The progress bar of the Open of a large document, beside the status text.
    kvd::ui::OpenProgress& OpeningProgress() { return *openProgress_; }

    // Checks or unchecks View > Status Bar, shows or hides the bar and stores the choice.
    void SetStatusBarShown(bool shown);

    // The command of a toolbar button, by its key ("New", "Open", "Save", "Undo", "Cut",
    // "Copy", "Paste"); any other key does nothing.
    void ToolBarButtonClick(const QString& key);

    // Closing the window ends the program (the start-up sets this; tests leave it off).
    void SetEndsProgramOnClose(bool ends) { endsProgramOnClose_ = ends; }

    // Controls other commands use; objectName equals the member name.
    QToolBar* tbToolBar = nullptr;
    QFrame* fraConvert = nullptr;
    QLabel* lblConvert = nullptr;
    QComboBox* cmbConvert = nullptr;
    QPushButton* cmdConvert = nullptr;
    QWebEngineView* webMain = nullptr;
    QStatusBar* sbStatusBar = nullptr;

    // Menu items; objectName equals the member name.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QMenu* mnuFileSaveAsFile = nullptr;
    QAction* mnuFileSaveAsFileHTML = nullptr;
    QMenu* mnuFileImport = nullptr;
    QAction* mnuFileImportUTF8Char = nullptr;
    QAction* mnuFileImportUTF8Number = nullptr;
    QAction* mnuFileImportVGF = nullptr;
    QMenu* mnuFileExport = nullptr;
    QAction* mnuFileExportUTF8Char = nullptr;
    QAction* mnuFileExportUTF8Number = nullptr;
    QAction* mnuFileExportUTF8Shaped = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditCopyShaped = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditPasteVGF = nullptr;
    QAction* mnuEditPasteShaped = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditSelectAll = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QAction* mnuViewOptions = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuHelpKeyboard = nullptr;
    QAction* mnuHelpAbout = nullptr;

protected:
    QMenu* createPopupMenu() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void ConnectCommands();
    void ApplyMinimumSize();
    void UpdateClock();
    void FinishShowing();
    void PageShown();
    void RunPageCommand(const QString& name);
    void ReturnFocusToPage();
    void ShowPageContextMenu(const QPoint& position);
    void ShowKeyboard();
    void WatchPageWidget(QWidget* widget);
    void OpenDropped(const QString& path);

    std::unique_ptr<kvd::ui::EditorPageHost> page_;
    std::unique_ptr<kvd::ui::PageKeysHeldWhileLoading> heldKeys_;
    QLabel* statusText_ = nullptr;
    kvd::ui::OpenProgress* openProgress_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusTime_ = nullptr;
    QTimer* clock_ = nullptr;
    frmKeyboard* keyboard_ = nullptr; // Help > Keyboard, made when first asked for
    bool endsProgramOnClose_ = false;
    bool shownBefore_ = false;
    bool readyWhenShown_ = false;
};
