#pragma once
// The Options command of the View menu.

class frmMain;

namespace kvd::ui {

// View > "&Options": shows frmOptions modally.
void ShowOptions(frmMain& window);

} // namespace kvd::ui
