// The menus, shortcuts, toolbar and Convert controls of frmMain, and what each command runs.

#include "settings/mod_vars.h"
#include "ui/command_support.h"
#include "ui/convert_command.h"
#include "ui/file_commands.h"
#include "ui/file_import_export_commands.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"
#include "ui/frm_keyboard.h"
#include "ui/frm_main.h"
#include "ui/glyph_text_commands.h"
#include "ui/mod_forms.h"
#include "ui/options_command.h"
#include "ui/shaped_text_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QWebEngineView>

#include <algorithm>

namespace {

// The owner becomes the QObject parent, so the window deletes the action and the members can stay
// plain pointers. The action does nothing until BuildMenus places it and ConnectCommands gives it
// a command.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption,
                    const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    // Without a shortcut the action keeps an empty key sequence. Qt::WindowShortcut lets the key
    // work whichever control of the window has the focus, but only once the action has been added
    // to a widget there.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

QMenu* MakeMenu(QWidget* owner, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// One entry of the toolbar. The key does three jobs: it is the source text for tr(), the tail of
// the action's object name and the word ToolBarButtonClick compares, so changing it affects all
// three. A null key stands for a separator.
struct ToolBarButton {
    const char* key; // the English caption, shown translated
    const char* themeIcon;
    const char* fallback;
};

// The rows are in display order. QT_TRANSLATE_NOOP only marks the word for the translation tools
// and leaves the English literal here; BuildToolBar translates it at run time. A new key also
// needs a branch in ToolBarButtonClick, or its button runs no command.
constexpr ToolBarButton kToolBarButtons[] = {
    {QT_TRANSLATE_NOOP("frmMain", "New"), "document-new", ":/kvd/icons/new.png"},
    {QT_TRANSLATE_NOOP("frmMain", "Open"), "document-open", ":/kvd/icons/open.png"},
    {QT_TRANSLATE_NOOP("frmMain", "Save"), "document-save", ":/kvd/icons/save.png"},
    {nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("frmMain", "Undo"), "edit-undo", ":/kvd/icons/undo.png"},
    {nullptr, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("frmMain", "Cut"), "edit-cut", ":/kvd/icons/cut.png"},
    {QT_TRANSLATE_NOOP("frmMain", "Copy"), "edit-copy", ":/kvd/icons/copy.png"},
    {QT_TRANSLATE_NOOP("frmMain", "Paste"), "edit-paste", ":/kvd/icons/paste.png"},
};

} // namespace

// Must run before BuildMenus and ConnectCommands, which use these pointers and would otherwise
// meet the null values set in the header.
void frmMain::BuildActions() {
    mnuFileNew = MakeAction(this, "mnuFileNew", tr("&New"), QKeySequence("Ctrl+N"));
    mnuFileOpen = MakeAction(this, "mnuFileOpen", tr("&Open"), QKeySequence("Ctrl+O"));
    mnuFileSave = MakeAction(this, "mnuFileSave", tr("&Save"), QKeySequence("Ctrl+S"));
    mnuFileSaveAs = MakeAction(this, "mnuFileSaveAs", tr("Save &As"));
    mnuFileSaveAsFileHTML = MakeAction(this, "mnuFileSaveAsFileHTML", tr("&HTML"));
    mnuFileImportUTF8Char = MakeAction(this, "mnuFileImportUTF8Char", tr("UTF-8 (Char)"));
    mnuFileImportUTF8Number = MakeAction(this, "mnuFileImportUTF8Number", tr("UTF-8 (Number)"));
    mnuFileImportVGF = MakeAction(this, "mnuFileImportVGF", tr("VGF Glyph Text"));
    mnuFileExportUTF8Char = MakeAction(this, "mnuFileExportUTF8Char", tr("UTF-8 (Char)"));
    mnuFileExportUTF8Number = MakeAction(this, "mnuFileExportUTF8Number", tr("UTF-8 (Number)"));
    mnuFileExportUTF8Shaped = MakeAction(this, "mnuFileExportUTF8Shaped", tr("UTF-8 (Shaped)"));
    mnuFileExit = MakeAction(this, "mnuFileExit", tr("E&xit"));

    mnuEditUndo = MakeAction(this, "mnuEditUndo", tr("&Undo"), QKeySequence("Ctrl+Z"));
    mnuEditCut = MakeAction(this, "mnuEditCut", tr("Cu&t"), QKeySequence("Ctrl+X"));
    mnuEditCopy = MakeAction(this, "mnuEditCopy", tr("&Copy"), QKeySequence("Ctrl+C"));
    mnuEditCopyShaped =
        MakeAction(this, "mnuEditCopyShaped", tr("Copy Shaped Text"), QKeySequence("Ctrl+Shift+C"));
    mnuEditPaste = MakeAction(this, "mnuEditPaste", tr("&Paste"), QKeySequence("Ctrl+V"));
    mnuEditPasteVGF =
        MakeAction(this, "mnuEditPasteVGF", tr("Paste VGF Text"), QKeySequence("Ctrl+Shift+V"));
    mnuEditPasteShaped = MakeAction(this, "mnuEditPasteShaped", tr("Paste Shaped Text"));
    mnuEditDelete = MakeAction(this, "mnuEditDelete", tr("&Delete"), QKeySequence("Del"));
    mnuEditSelectAll =
        MakeAction(this, "mnuEditSelectAll", tr("Select &All"), QKeySequence("Ctrl+A"));

    mnuViewStatusBar = MakeAction(this, "mnuViewStatusBar", tr("&Status Bar"));
    // A checkable item flips its mark before triggered is sent, so the handler in ConnectCommands
    // receives the new state, not the old one.
    mnuViewStatusBar->setCheckable(true);
    mnuViewOptions = MakeAction(this, "mnuViewOptions", tr("&Options"));

    mnuHelpHelp = MakeAction(this, "mnuHelpHelp", tr("&Help"), QKeySequence("F1"));
    mnuHelpKeyboard = MakeAction(this, "mnuHelpKeyboard", tr("&Keyboard"));
    mnuHelpAbout = MakeAction(this, "mnuHelpAbout", tr("&About"));
}

// Items appear in the order they are added, and a submenu takes its place at the addMenu call, not
// where it is created. The window still owns the actions, so other menus can show the same
// objects.
void frmMain::BuildMenus() {
    mnuFile = MakeMenu(this, "mnuFile", tr("&File"));
    mnuFile->addAction(mnuFileNew);
    mnuFile->addAction(mnuFileOpen);
    AddSeparator(mnuFile, "mnuFileBar0");
    mnuFile->addAction(mnuFileSave);
    mnuFile->addAction(mnuFileSaveAs);
    mnuFileSaveAsFile = MakeMenu(this, "mnuFileSaveAsFile", tr("Save As &File"));
    mnuFileSaveAsFile->addAction(mnuFileSaveAsFileHTML);
    mnuFile->addMenu(mnuFileSaveAsFile);
    AddSeparator(mnuFile, "mnuFileBar1");
    mnuFileImport = MakeMenu(this, "mnuFileImport", tr("Import"));
    mnuFileImport->addAction(mnuFileImportUTF8Char);
    mnuFileImport->addAction(mnuFileImportUTF8Number);
    mnuFileImport->addAction(mnuFileImportVGF);
    mnuFile->addMenu(mnuFileImport);
    mnuFileExport = MakeMenu(this, "mnuFileExport", tr("Export"));
    mnuFileExport->addAction(mnuFileExportUTF8Char);
    mnuFileExport->addAction(mnuFileExportUTF8Number);
    mnuFileExport->addAction(mnuFileExportUTF8Shaped);
    mnuFile->addMenu(mnuFileExport);
    AddSeparator(mnuFile, "mnuFileBar2");
    mnuFile->addAction(mnuFileExit);

    mnuEdit = MakeMenu(this, "mnuEdit", tr("&Edit"));
    mnuEdit->addAction(mnuEditUndo);
    AddSeparator(mnuEdit, "mnuEditBar0");
    mnuEdit->addAction(mnuEditCut);
    mnuEdit->addAction(mnuEditCopy);
    mnuEdit->addAction(mnuEditCopyShaped);
    mnuEdit->addAction(mnuEditPaste);
    mnuEdit->addAction(mnuEditPasteVGF);
    mnuEdit->addAction(mnuEditPasteShaped);
    mnuEdit->addAction(mnuEditDelete);
    AddSeparator(mnuEdit, "mnuEditBar1");
    mnuEdit->addAction(mnuEditSelectAll);

    mnuView = MakeMenu(this, "mnuView", tr("&View"));
    mnuView->addAction(mnuViewStatusBar);
    mnuView->addAction(mnuViewOptions);

    mnuHelp = MakeMenu(this, "mnuHelp", tr("&Help"));
    mnuHelp->addAction(mnuHelpHelp);
    mnuHelp->addAction(mnuHelpKeyboard);
    mnuHelp->addAction(mnuHelpAbout);

    // The shortcuts work wherever the focus is in the window, the page included.
    addActions({mnuFileNew, mnuFileOpen, mnuFileSave, mnuEditUndo, mnuEditCut, mnuEditCopy,
                mnuEditCopyShaped, mnuEditPaste, mnuEditPasteVGF, mnuEditDelete, mnuEditSelectAll,
                mnuHelpHelp});

    menuBar()->addMenu(mnuFile);
    menuBar()->addMenu(mnuEdit);
    menuBar()->addMenu(mnuView);
    menuBar()->addMenu(mnuHelp);
}

// Adds, in this order, the buttons of the table, a stretching spacer, the Convert frame and a thin
// strip at the edge. It has to run before ConnectCommands, which needs cmdConvert and also
// collects the toolbar's actions.
void frmMain::BuildToolBar() {
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Sizes are given in twips, 1440 to the inch: 240 twips are a sixth of an inch, which is 16
    // pixels at 96 dots per inch.
    const int iconSize = kvd::ui::TwipsToPixels(240, *this);
    tbToolBar->setIconSize(QSize(iconSize, iconSize));
    addToolBar(Qt::TopToolBarArea, tbToolBar);

    for (const ToolBarButton& button : kToolBarButtons) {
        if (button.key == nullptr) {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        // The toolbar owns this action and is itself a child of the window, so findChildren in
        // ConnectCommands reaches it as well as the menu actions.
        QAction* action =
            tbToolBar->addAction(kvd::ui::ThemeIcon(QString::fromLatin1(button.themeIcon),
                                                    QString::fromLatin1(button.fallback)),
                                 tr(button.key));
        action->setObjectName(QStringLiteral("tbToolBar") + key);
        action->setData(key);
        action->setToolTip(tr(button.key));
        // The lambda holds its own copy of key, because the loop's string is gone by the time of a
        // click.
        connect(action, &QAction::triggered, this, [this, key] { ToolBarButtonClick(key); });
    }

    // The Convert frame stays at the right end, 100 twips inside the window's edge.
    auto* spacer = new QWidget(tbToolBar);
    // Expanding makes this empty widget take up the spare width of the bar, which pushes the frame
    // to the far end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(spacer);

    fraConvert = new QFrame(tbToolBar);
    fraConvert->setObjectName(QStringLiteral("fraConvert"));
    fraConvert->setMinimumWidth(kvd::ui::TwipsToPixels(3885, *this));
    auto* layout = new QHBoxLayout(fraConvert);
    layout->setContentsMargins(kvd::ui::TwipsToPixels(90, *this), 0,
                               kvd::ui::TwipsToPixels(210, *this), 0);
    layout->setSpacing(kvd::ui::TwipsToPixels(75, *this));
    lblConvert = new QLabel(tr("Convert:"), fraConvert);
    lblConvert->setObjectName(QStringLiteral("lblConvert"));
    cmbConvert = new QComboBox(fraConvert);
    cmbConvert->setObjectName(QStringLiteral("cmbConvert"));
    cmbConvert->setEditable(false);
    cmbConvert->setMinimumWidth(kvd::ui::TwipsToPixels(2085, *this));
    cmbConvert->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmdConvert = new QPushButton(tr("&Ok"), fraConvert);
    cmdConvert->setObjectName(QStringLiteral("cmdConvert"));
    cmdConvert->setMinimumWidth(kvd::ui::TwipsToPixels(795, *this));
    cmdConvert->setAutoDefault(false);
    layout->addWidget(lblConvert);
    layout->addWidget(cmbConvert);
    layout->addWidget(cmdConvert);
    tbToolBar->addWidget(fraConvert);

    // The toolbar's own margin and item spacing count towards those 100 twips.
    const int toolbarRoom = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, tbToolBar) +
                            style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, tbToolBar) +
                            style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, tbToolBar);
    auto* edge = new QWidget(tbToolBar);
    // The strip supplies what the style does not already leave free. If 100 twips come to 7 pixels
    // and the style takes 4, the strip is 3 wide; if the style takes 9, the difference is -2 and
    // the floor of 0 keeps the width valid.
    edge->setFixedWidth(std::max(0, kvd::ui::TwipsToPixels(100, *this) - toolbarRoom));
    tbToolBar->addWidget(edge);
}

// Passes each key on to the matching menu action, so a button and its menu item share one handler.
// The comparison is case-sensitive and uses the English key, not the translated caption.
void frmMain::ToolBarButtonClick(const QString& key) {
    if (key == QLatin1String("New")) {
        mnuFileNew->trigger();
    } else if (key == QLatin1String("Open")) {
        mnuFileOpen->trigger();
    } else if (key == QLatin1String("Save")) {
        mnuFileSave->trigger();
    } else if (key == QLatin1String("Undo")) {
        mnuEditUndo->trigger();
    } else if (key == QLatin1String("Cut")) {
        mnuEditCut->trigger();
    } else if (key == QLatin1String("Copy")) {
        mnuEditCopy->trigger();
    } else if (key == QLatin1String("Paste")) {
        mnuEditPaste->trigger();
    }
}

// Text crosses the system clipboard here: it is read before a paste and written after a command
// that hands text back. The names passed by ConnectCommands must be ones that RunEditCommand
// understands.
void frmMain::RunPageCommand(const QString& name) {
    // The page does the editing, at once or not at all: a keystroke queued for a page that is
    // not ready for it would act later, at another place.
    const QString pasted =
        name == QLatin1String("paste") ? QApplication::clipboard()->text() : QString();
    QString taken;
    QString error;
    // The clipboard changes only when the command succeeded and returned some text; otherwise it
    // keeps what it held, so an empty copy does not wipe an earlier one.
    if (page_->RunEditCommand(name, pasted, taken, error) && !taken.isEmpty()) {
        QApplication::clipboard()->setText(taken);
    }
    page_->Focus();
}

// Connected after the commands' own handlers, so it runs once a handler, with any dialog it opened
// by exec(), has returned. It gives up when the window is hidden, as after Exit, or while a modal
// window is open, which must keep the focus.
void frmMain::ReturnFocusToPage() {
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    // Activation comes before the focus call, because a focused widget receives keys only while
    // its window is active. After Help > Keyboard this also takes the activation back from the
    // window just shown.
    if (!isActiveWindow()) {
        activateWindow(); // the window a dialog or message box has just left
    }
    page_->Focus();
}

// The window stays open while the user types in the page, which gets the focus back.
void frmMain::ShowKeyboard() {
    // Built on the first request and reused afterwards. The new object stays in a unique_ptr until
    // Load succeeds, so a failure deletes it, leaves keyboard_ null and lets the next request try
    // again.
    if (keyboard_ == nullptr) {
        auto keyboard = std::make_unique<frmKeyboard>(this);
        QString error;
        if (!keyboard->Load(kvd::ui::FromPath(modVars::gAppPath) +
                                QStringLiteral("resource/keyboard_layout.svg"),
                            error)) {
            kvd::ui::ReportFailure(*this, tr("The keyboard cannot be shown."), error);
            return;
        }
        keyboard_ = keyboard.release();
    }
    keyboard_->show();
    keyboard_->raise();
}

// Shows the Edit menu's own actions, so a choice here runs the same handlers. exec() blocks until
// the menu closes; destroying the local menu then leaves the actions alone, as the window owns
// them.
void frmMain::ShowPageContextMenu(const QPoint& position) {
    QMenu menu(this);
    menu.addAction(mnuEditUndo);
    menu.addSeparator();
    menu.addAction(mnuEditCut);
    menu.addAction(mnuEditCopy);
    menu.addAction(mnuEditPaste);
    menu.addAction(mnuEditDelete);
    menu.addSeparator();
    menu.addAction(mnuEditSelectAll);
    menu.exec(webMain->mapToGlobal(position));
}

// Must run once, after the actions, the toolbar and webMain exist; a second run would connect the
// lambdas again and make commands act twice. Qt calls slots in the order they were connected,
// which is why the commands come first and the return of the focus last.
void frmMain::ConnectCommands() {
    connect(mnuFileNew, &QAction::triggered, this, [this] { kvd::ui::New(*this); });
    connect(mnuFileOpen, &QAction::triggered, this, [this] { kvd::ui::Open(*this); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { kvd::ui::Save(*this); });
    connect(mnuFileSaveAs, &QAction::triggered, this, [this] { kvd::ui::SaveAs(*this); });
    connect(mnuFileSaveAsFileHTML, &QAction::triggered, this,
            [this] { kvd::ui::SaveAsHtml(*this); });
    connect(mnuFileImportUTF8Char, &QAction::triggered, this,
            [this] { kvd::ui::ImportUtf8(*this, false); });
    connect(mnuFileImportUTF8Number, &QAction::triggered, this,
            [this] { kvd::ui::ImportUtf8(*this, true); });
    connect(mnuFileImportVGF, &QAction::triggered, this,
            [this] { kvd::ui::ImportGlyphText(*this); });
    connect(mnuFileExportUTF8Char, &QAction::triggered, this,
            [this] { kvd::ui::ExportUtf8(*this, false); });
    connect(mnuFileExportUTF8Number, &QAction::triggered, this,
            [this] { kvd::ui::ExportUtf8(*this, true); });
    connect(mnuFileExportUTF8Shaped, &QAction::triggered, this,
            [this] { kvd::ui::ExportShapedText(*this); });
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    connect(mnuEditUndo, &QAction::triggered, this, [this] { RunPageCommand("undo"); });
    connect(mnuEditCut, &QAction::triggered, this, [this] { RunPageCommand("cut"); });
    connect(mnuEditCopy, &QAction::triggered, this, [this] { RunPageCommand("copy"); });
    connect(mnuEditPaste, &QAction::triggered, this, [this] { RunPageCommand("paste"); });
    connect(mnuEditPasteVGF, &QAction::triggered, this, [this] { kvd::ui::PasteGlyphText(*this); });
    connect(mnuEditCopyShaped, &QAction::triggered, this,
            [this] { kvd::ui::CopyShapedText(*this); });
    connect(mnuEditPasteShaped, &QAction::triggered, this,
            [this] { kvd::ui::PasteShapedText(*this); });
    connect(mnuEditDelete, &QAction::triggered, this, [this] { RunPageCommand("delete"); });
    connect(mnuEditSelectAll, &QAction::triggered, this, [this] { RunPageCommand("selectAll"); });

    // triggered reports the user's choice, whereas toggled would also fire on setChecked.
    // SetStatusBarShown can therefore set the mark itself without being called back.
    connect(mnuViewStatusBar, &QAction::triggered, this,
            [this](bool checked) { SetStatusBarShown(checked); });
    connect(mnuViewOptions, &QAction::triggered, this, [this] { kvd::ui::ShowOptions(*this); });

    // The busy pointer goes up before the dialog is constructed, so it covers the time that takes.
    // The dialog is local, so each request builds a new one and destroys it after exec() returns.
    connect(mnuHelpHelp, &QAction::triggered, this, [this] {
        kvd::ui::ShowBusyPointer();
        frmHelp help(this);
        help.exec();
    });
    connect(mnuHelpKeyboard, &QAction::triggered, this, &frmMain::ShowKeyboard);
    connect(mnuHelpAbout, &QAction::triggered, this, [this] {
        kvd::ui::ShowBusyPointer();
        frmAbout about(this);
        about.exec();
    });

    connect(cmdConvert, &QPushButton::clicked, this, [this] { kvd::ui::Convert(*this); });
    connect(webMain, &QWidget::customContextMenuRequested, this, &frmMain::ShowPageContextMenu);

    // After every command and the windows it opened, typing goes on in the page at once.
    for (QAction* action : findChildren<QAction*>()) {
        // findChildren sees only the actions that exist now, so one created later needs its own
        // connection. A toolbar click gets here twice, once for the menu action it triggers and
        // once for its own; the second call just sets the same focus again.
        connect(action, &QAction::triggered, this, &frmMain::ReturnFocusToPage);
    }
    // cmdConvert is a button and not an action, so the loop does not cover it.
    connect(cmdConvert, &QPushButton::clicked, this, &frmMain::ReturnFocusToPage);
}
