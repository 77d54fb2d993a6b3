#pragma once
// The document type registered at every start, for the program in gAppPath.

namespace kvd::ui {

// RegisterStartUpFileType(gAppPath). Start-up ignores the result.
bool RegisterProgramFileType();

} // namespace kvd::ui
