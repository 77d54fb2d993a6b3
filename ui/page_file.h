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

// Before a page is built into pageFile: makes it a file only its owner may read or write, as it
// holds the document's text. Created empty when missing, its permissions set when it is this
// user's, and removed first when it is another user's (left by an editor that had the same
// process id). Every build replaces the file keeping its permissions, so the page stays private.
void MakePageFilePrivate(const std::string& pageFile);

} // namespace kvd::ui
