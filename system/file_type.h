#pragma once
// The shell registration of the document type: its icon, the command that opens a document on a
// double-click, an empty document in the shell's New menu and a quick-view entry. Written again
// at every start, so a program moved to another folder repairs its own entries.

#include "system/registry_access.h"

#include <string>

namespace modFileType {

using modRegistryAccess::HKEY;

// Writes the keys of the extension and its class below HKEY_CLASSES_ROOT. The registry calls'
// return codes are not examined (without the right to write, nothing is written and the result
// is still true); false only when a failure is raised on the way. Off Windows the desktop's own
// file type integration is written from the same registration, silently, with the program's
// icon from programFolder (the executable's folder when it is empty).
bool RegisterFileType(const std::string& extension, const std::string& description,
                      const std::string& icon, const std::string& verb, const std::string& command,
                      bool shellNew = false, bool quickView = false,
                      const std::string& programFolder = {});

// Creates or opens key (or key\subkey when subkey is given) and closes it at once.
void CreateRegistryKey(HKEY root, const std::string& key, const std::string& subkey = {});

// Writes a REG_SZ value into key\subkey (key itself when subkey is empty), creating the key.
void SetRegistryString(HKEY root, const std::string& key, const std::string& subkey,
                       const std::string& valueName, const std::string& data);

void DeleteRegistryKey(HKEY root, const std::string& key);

// The extension key's subkey "ShellNew" with an empty "NullFile" value, or its removal.
bool SetShellNew(const std::string& extension, bool flag = false);
// The class key's subkey "QuickView" with the default value "*", or its removal.
bool SetQuickView(const std::string& extension, bool flag = false);

} // namespace modFileType
