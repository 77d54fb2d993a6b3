#pragma once
// The document commands of the File menu: New, Open, Save, Save As, the start-up open and the
// opening of a document dropped on the window. Each reports its own failures (a message box
// naming the file and the reason) and leaves the status bar at "Ready".

#include <QCoreApplication>
#include <QString>

class frmMain;

namespace kvd::ui {

inline constexpr const char* kDocumentFilter =
    QT_TRANSLATE_NOOP("FileCommands", "Kelvane Persian VGF Editor files (*.kvd)|*.kvd");
inline constexpr const char* kOpenFilter =
    QT_TRANSLATE_NOOP("FileCommands", "Kelvane Persian VGF Editor files (*.kvd)|*.kvd"
                                      "|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

// An untitled, empty document. False, with the reason in error, when the page cannot be built;
// the document, gFileName and the caption then stay as they were.
bool New(frmMain& window, QString& error);
// The same from the menu and the toolbar, reporting a failure itself.
void New(frmMain& window);

void Open(frmMain& window);
// Save on an untitled document runs Save As. True when the file was written.
bool Save(frmMain& window);
bool SaveAs(frmMain& window);

// Opens path without a dialog. rememberFolder: whether [Settings] Directory follows (a dropped
// file does, the start-up open does not). True when the document was opened; on failure the
// document, gFileName and the caption stay as they were.
bool OpenPath(frmMain& window, const QString& path, bool rememberFolder);

// The document named on the command line, opened after the main window has loaded.
bool OpenStartupDocument(frmMain& window, const QString& path);

} // namespace kvd::ui
