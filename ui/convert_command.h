#pragma once
// The Convert command of the toolbar.

class frmMain;

namespace kvd::ui {

// Click of cmdConvert: converts the page's text by the item of cmbConvert and shows frmConvert.
void Convert(frmMain& window);

} // namespace kvd::ui
