#pragma once
// The import and export commands of the File menu.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class frmMain;

namespace kvd::ui {

// File > Import > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ImportUtf8(frmMain& window, bool numbers);
// File > Export > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ExportUtf8(frmMain& window, bool numbers);
// An export of the File menu: asks for the file name, reads the page's code stream and has
// write put the file of kind there; write gives false and the reason when it failed.
using StreamFileWriter =
    std::function<bool(const std::string& path, std::string_view stream, std::string& reason)>;
void ExportStream(frmMain& window, const QString& kind, const StreamFileWriter& write);
// File > Save As File > "HTML".
void SaveAsHtml(frmMain& window);

} // namespace kvd::ui
