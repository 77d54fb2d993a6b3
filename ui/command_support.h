#pragma once
// What the commands share: paths between Qt and the libraries, the folder file dialogs start
// in, and the report of a failure.

#include <QString>

#include <string>

class frmMain;

namespace kvd::ui {

inline const QString kReady = QStringLiteral("Ready");

// Paths go to the libraries in the system's 8-bit encoding.
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// The folder file dialogs start in: [Settings] Directory, else the program folder.
QString DialogFolder();
// Stores the folder of a chosen file in [Settings] Directory.
void RememberFolderOf(const QString& path);

// Puts the status text back to "Ready" and the pointer to the arrow, then tells the user what
// failed and why (the reason names the file).
void ReportFailure(frmMain& window, const QString& what, const QString& reason);

} // namespace kvd::ui
