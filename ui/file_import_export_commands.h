#pragma once
// The import and export commands of the File menu.

class frmMain;

namespace kvd::ui {

// File > Import > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ImportUtf8(frmMain& window, bool numbers);
// File > Export > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ExportUtf8(frmMain& window, bool numbers);
// File > Save As File > "HTML".
void SaveAsHtml(frmMain& window);

} // namespace kvd::ui
