#pragma once
// Every running editor has a temporary page file of its own, so that editors started together
// never show or save each other's text: "~temp-<process id>.html" in the temp folder.

#include <string>

namespace kvd::ui {

// The page file of the editor with the given process id inside tempFolder (which ends in the
// path separator).
std::string PageFileFor(const std::string& tempFolder, long long processId);

// Whether name is the file name of some editor's page file; gives its process id.
bool IsPageFileName(const std::string& name, long long& processId);

// Removes the page files in tempFolder of editors that no longer run.
void RemoveStalePageFiles(const std::string& tempFolder);

// This editor's page file in tempFolder: removes the stale ones of ended editors first, and
// arranges for this one to be removed when the program ends.
std::string ThisEditorsPageFile(const std::string& tempFolder);

} // namespace kvd::ui
