#pragma once
// What the import, export and Convert commands share: paths between Qt and the libraries, and
// the report of a failure.

#include <QString>

#include <string>

class frmMain;

namespace kvd::ui {

inline const QString kReady = QStringLiteral("Ready");

// Paths go to the libraries in the system's 8-bit encoding, as the document commands pass them.
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// Puts the status text back to "Ready" and the pointer to the arrow, then tells the user what
// failed and why (the reason names the file).
void ReportFailure(frmMain& window, const QString& what, const QString& reason);

} // namespace kvd::ui
