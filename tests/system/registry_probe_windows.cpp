/*
 * Walks the Windows registry depth first below HKEY_CLASSES_ROOT and gathers all roots into one
 * map. ReadKey notes a key, then its values, then calls itself for each subkey; Remove deletes the
 * same kind of roots.
 */
#include "registry_probe.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace kvd::test::registry_probe {
namespace {

void ReadKey(HKEY parent, const std::string& name, const std::string& path, Entries& entries) {
    HKEY key = nullptr;
    // A key that does not exist adds no entry, which is how a test sees its absence.
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    entries[path] = kKeyMarker;
    for (DWORD index = 0;; ++index) {
        char valueName[256];
        // Both sizes are set again on each pass, because the call overwrites them with the lengths
        // it found.
        DWORD nameSize = sizeof valueName;
        BYTE data[2048];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueA(key, index, valueName, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS) {
            break;
        }
        std::string text(reinterpret_cast<const char*>(data), dataSize);
        // String data normally includes its closing null; one is dropped so that the text compares
        // equal to a plain string.
        if (type == REG_SZ && !text.empty() && text.back() == '\0') {
            text.pop_back();
        } else if (type != REG_SZ) {
            text = "(type " + std::to_string(type) + ")";
        }
        entries[path + " : " + (nameSize == 0 ? std::string("@") : std::string(valueName))] = text;
    }
    for (DWORD index = 0;; ++index) {
        char subkey[256];
        DWORD size = sizeof subkey;
        if (RegEnumKeyExA(key, index, subkey, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        ReadKey(key, subkey, path + "\\" + subkey, entries);
    }
    RegCloseKey(key);
}

} // namespace

Entries Read(const std::vector<std::string>& keys) {
    Entries entries;
    for (const std::string& key : keys) {
        ReadKey(HKEY_CLASSES_ROOT, key, key, entries);
    }
    return entries;
}

void Remove(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
}

} // namespace kvd::test::registry_probe
