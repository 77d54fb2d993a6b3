#pragma once
// The [View] StatusBar setting: whether the main window shows its status bar.

class clsINI;

namespace kvd::settings {

// Shown unless the stored value is other than "YES"; shown when the key is missing.
bool ReadStatusBarShown(const clsINI& ini);

void WriteStatusBarShown(clsINI& ini, bool shown);

} // namespace kvd::settings
