/*
 * Registers a document type as a small tree of keys: the default value of the extension key names
 * a class key, and the class key carries the description, icon, verb and command. RegisterFileType
 * builds that tree through the helpers, which close a key before they return, so no handle is
 * carried from one step to the next. The switches for the New menu and quick view follow, and
 * then, where the desktop integration is compiled in, the same values are handed to it.
 */
#include "system/file_type.h"

#include <algorithm>

#if !defined(_WIN32) && !defined(__APPLE__)
#include "system/desktop_integration.h"
// Stays undefined on Windows and macOS, where RegisterFileType ends with the registry keys.
#define KVD_DESKTOP_INTEGRATION 1
#endif

namespace modFileType {
namespace {

using namespace modRegistryAccess;

std::string ExtensionKey(const std::string& extension) {
    return "." + extension;
}

// For the extension "vgf" the class is "vgffile", and RegisterFileType stores that name in ".vgf"
// to link the two.
std::string ClassKey(const std::string& extension) {
    return extension + "file";
}

// "Open with" becomes the key "Open_with"; the spaced form is kept as the verb's menu text.
std::string VerbKey(std::string verb) {
    std::replace(verb.begin(), verb.end(), ' ', '_');
    return verb;
}

// An empty subkey must not leave a backslash at the end, because JoinKeyPath refuses such a path.
std::string JoinKey(const std::string& key, const std::string& subkey) {
    return subkey.empty() ? key : key + "\\" + subkey;
}

} // namespace

void CreateRegistryKey(HKEY root, const std::string& key, const std::string& subkey) {
    // Remains null when the call below fails. The store's calls answer a null handle with
    // ERROR_INVALID_HANDLE and do not use it.
    HKEY opened = nullptr;
    RegCreateKeyA(root, JoinKey(key, subkey).c_str(), &opened);
    RegCloseKey(opened);
}

void SetRegistryString(HKEY root, const std::string& key, const std::string& subkey,
                       const std::string& valueName, const std::string& data) {
    HKEY opened = nullptr;
    RegCreateKeyA(root, JoinKey(key, subkey).c_str(), &opened);
    // The whole text with its terminating zero.
    RegSetValueExA(opened, valueName.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(opened);
}

void DeleteRegistryKey(HKEY root, const std::string& key) {
    RegDeleteKeyA(root, key.c_str());
}

bool SetShellNew(const std::string& extension, bool flag) {
    try {
        const std::string key = ExtensionKey(extension);
        if (flag) {
            CreateRegistryKey(HKEY_CLASSES_ROOT, key, "ShellNew");
            SetRegistryString(HKEY_CLASSES_ROOT, key, "ShellNew", "NullFile", "");
        } else {
            // Removing a key that is not there counts as done, as the return code is dropped.
            DeleteRegistryKey(HKEY_CLASSES_ROOT, key + "\\ShellNew");
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool SetQuickView(const std::string& extension, bool flag) {
    try {
        const std::string key = ClassKey(extension);
        if (flag) {
            CreateRegistryKey(HKEY_CLASSES_ROOT, key, "QuickView");
            SetRegistryString(HKEY_CLASSES_ROOT, key, "QuickView", "", "*");
        } else {
            DeleteRegistryKey(HKEY_CLASSES_ROOT, key + "\\QuickView");
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool RegisterFileType(const std::string& extension, const std::string& description,
                      const std::string& icon, const std::string& verb, const std::string& command,
                      bool shellNew, bool quickView,
                      [[maybe_unused]] const std::string& programFolder) {
    try {
        const std::string extensionKey = ExtensionKey(extension);
        const std::string classKey = ClassKey(extension);
        const std::string verbKey = VerbKey(verb);
        const std::string shellKey = classKey + "\\Shell";
        const std::string verbPath = shellKey + "\\" + verbKey;

        CreateRegistryKey(HKEY_CLASSES_ROOT, extensionKey);
        CreateRegistryKey(HKEY_CLASSES_ROOT, classKey);
        CreateRegistryKey(HKEY_CLASSES_ROOT, classKey, "DefaultIcon");
        CreateRegistryKey(HKEY_CLASSES_ROOT, classKey, "Shell");
        CreateRegistryKey(HKEY_CLASSES_ROOT, shellKey, verbKey);
        CreateRegistryKey(HKEY_CLASSES_ROOT, verbPath, "command");

        SetRegistryString(HKEY_CLASSES_ROOT, extensionKey, "", "", classKey);
        SetRegistryString(HKEY_CLASSES_ROOT, classKey, "", "", description);
        SetRegistryString(HKEY_CLASSES_ROOT, classKey, "DefaultIcon", "", icon);
        // The default value of Shell picks the verb a double-click runs. It must match the name of
        // the verb's key, hence verbKey and not verb.
        SetRegistryString(HKEY_CLASSES_ROOT, classKey, "Shell", "", verbKey);
        // The "&" makes the first letter the menu's access key: "Open" is stored as "&Open".
        SetRegistryString(HKEY_CLASSES_ROOT, shellKey, verbKey, "", "&" + verb);
        SetRegistryString(HKEY_CLASSES_ROOT, verbPath, "command", "", command);

        // A failure here also skips the desktop integration below.
        if (!SetShellNew(extension, shellNew) || !SetQuickView(extension, quickView)) {
            return false;
        }
#ifdef KVD_DESKTOP_INTEGRATION
        // IntegrateFileType catches its own exceptions, so trouble there does not turn the result
        // to false.
        kvd::system::IntegrateFileType(extension, description, shellNew, programFolder);
#endif
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace modFileType
