#pragma once
// The four registry calls the file type registration makes, under HKEY_CLASSES_ROOT.
// On Windows they are the system's own functions. Elsewhere they are a small registry of our
// own with the same arguments and return codes, kept as one ".reg" export file in the user's
// data folder; every change is written to that file atomically before the call returns.

#ifdef _WIN32

#include "core/windows_api.h"

namespace modRegistryAccess {
using ::BYTE;
using ::DWORD;
using ::HKEY;
using ::LONG;
using ::PHKEY;
using ::RegCloseKey;
using ::RegCreateKeyA;
using ::RegDeleteKeyA;
using ::RegSetValueExA;
} // namespace modRegistryAccess

#else

#include <cstdint>
#include <string>

namespace modRegistryAccess {

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = unsigned char;

// An open key: the path of the key below the root it was opened from.
struct RegistryKey;
using HKEY = RegistryKey*;
using PHKEY = HKEY*;

extern const HKEY HKEY_CLASSES_ROOT;

inline constexpr DWORD REG_SZ = 1;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

// Creates subKey below key (with every missing parent) or opens it when it exists; an empty or
// null subKey opens key itself. The new handle goes to *result, which is left alone on failure.
LONG RegCreateKeyA(HKEY key, const char* subKey, PHKEY result);

// Writes one value of the open key. Only REG_SZ is kept: data is the text up to its first zero
// (within size bytes). A null or empty name is the key's default value. Text holding a line
// end cannot be stored in the file and is refused with ERROR_INVALID_PARAMETER.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

LONG RegCloseKey(HKEY key);

// Deletes subKey below key with its values. A key that still has subkeys is not deleted
// (ERROR_ACCESS_DENIED); a missing one gives ERROR_FILE_NOT_FOUND.
LONG RegDeleteKeyA(HKEY key, const char* subKey);

// The folder of the store file; empty (the default) means the user's data folder,
// $XDG_DATA_HOME or else ~/.local/share, followed by "kelvane-vgf-editor".
void SetStoreFolder(std::string folder);
std::string StoreFolder();
// The store file itself, inside StoreFolder().
std::string StoreFilePath();

} // namespace modRegistryAccess

#endif
