#pragma once
// The [Settings] Directory setting: the folder the file dialogs open in, that of the file last
// chosen in Open, Save As or an export.

#include <string>

class clsINI;

namespace kvd::settings {

// The stored folder; programFolder when none is stored.
std::string ReadDialogFolder(const clsINI& ini, const std::string& programFolder);

void WriteDialogFolder(clsINI& ini, const std::string& folder);

} // namespace kvd::settings
