#pragma once
// The import and export commands of the File menu, and the Convert command.

class frmMain;

namespace kvd::ui {

// File > Import > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ImportUtf8(frmMain& window, bool numbers);
// File > Export > "UTF-8 (Char)" (numbers false) and "UTF-8 (Number)" (numbers true).
void ExportUtf8(frmMain& window, bool numbers);
// File > Save As File > "HTML".
void SaveAsHtml(frmMain& window);

} // namespace kvd::ui

namespace kvd::ui {

// Click of cmdConvert: converts the page's text by the item of cmbConvert and shows frmConvert.
void Convert(frmMain& window);

} // namespace kvd::ui

namespace kvd::ui {

// View > "&Options": shows frmOptions modally.
void ShowOptions(frmMain& window);

} // namespace kvd::ui
