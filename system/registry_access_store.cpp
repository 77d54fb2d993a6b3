// The registry calls over our own store file, for systems without a Windows registry. Each call
// reads the file, changes what it asks for and writes the file back only when its text changes,
// so starting again with the same registration leaves the file untouched.

#include "system/registry_access.h"

#include "core/file_io.h"
#include "system/registry_store.h"
#include "system/xdg_dirs.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

namespace modRegistryAccess {

struct RegistryKey {
    std::string path; // empty for the root
};

namespace {

constexpr std::string_view kProgramFolderName = "kelvane-vgf-editor";
constexpr std::string_view kStoreFileName = "classes.reg";

RegistryKey gClassesRoot;
std::string gStoreFolder;

// The store as it is on disk. None when the file exists but cannot be read: writing then
// would replace entries we never saw.
struct LoadedStore {
    RegistryStore store;
    std::string text;
};

std::optional<LoadedStore> LoadStore() {
    const std::string path = StoreFilePath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        return ec ? std::nullopt : std::optional<LoadedStore>(LoadedStore{});
    }
    LoadedStore loaded;
    std::string error;
    if (!modFunctions::ReadFileBytes(path, loaded.text, error)) {
        return std::nullopt;
    }
    loaded.store = RegistryStore::Parse(loaded.text);
    return loaded;
}

LONG SaveStore(const LoadedStore& loaded) {
    const std::string text = loaded.store.Serialize();
    if (text == loaded.text) {
        return ERROR_SUCCESS;
    }
    const std::string folder = StoreFolder();
    if (folder.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    return modFunctions::WriteFileAtomically(StoreFilePath(), text, error) ? ERROR_SUCCESS
                                                                           : ERROR_ACCESS_DENIED;
}

// Lets change edit the store as it is on disk and writes it back when change gives
// ERROR_SUCCESS; any other result is the call's, with nothing written.
template <class Change>
LONG ChangeStore(Change change) {
    auto loaded = LoadStore();
    if (!loaded) {
        return ERROR_ACCESS_DENIED;
    }
    if (const LONG changed = change(loaded->store); changed != ERROR_SUCCESS) {
        return changed;
    }
    return SaveStore(*loaded);
}

std::optional<std::string> SubkeyPath(HKEY key, const char* subKey) {
    return JoinKeyPath(key->path, subKey == nullptr ? std::string_view() : subKey);
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &gClassesRoot;

void SetStoreFolder(std::string folder) {
    gStoreFolder = std::move(folder);
}

std::string StoreFolder() {
    if (!gStoreFolder.empty()) {
        return gStoreFolder;
    }
    const std::string dataHome = modDesktop::DataHome();
    return dataHome.empty() ? std::string() : dataHome + "/" + std::string(kProgramFolderName);
}

std::string StoreFilePath() {
    const std::string folder = StoreFolder();
    return folder.empty() ? std::string() : folder + "/" + std::string(kStoreFileName);
}

LONG RegCreateKeyA(HKEY key, const char* subKey, PHKEY result) {
    if (key == nullptr || result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    if (subKey == nullptr || subKey[0] == '\0') {
        *result = key == HKEY_CLASSES_ROOT ? key : new (std::nothrow) RegistryKey{key->path};
        return *result == nullptr ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    }
    const auto path = SubkeyPath(key, subKey);
    if (!path) {
        return ERROR_BAD_PATHNAME;
    }
    std::string stored;
    const LONG saved = ChangeStore([&](RegistryStore& store) {
        stored = store.CreateKey(*path).path;
        return ERROR_SUCCESS;
    });
    if (saved != ERROR_SUCCESS) {
        return saved;
    }
    *result = new (std::nothrow) RegistryKey{stored};
    return *result == nullptr ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
    if (key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (reserved != 0 || type != REG_SZ || (data == nullptr && size != 0) ||
        key == HKEY_CLASSES_ROOT) {
        return ERROR_INVALID_PARAMETER;
    }
    std::string_view text(reinterpret_cast<const char*>(data), data == nullptr ? 0 : size);
    text = text.substr(0, text.find('\0'));
    const std::string_view name = valueName == nullptr ? std::string_view() : valueName;
    if (text.find_first_of("\r\n") != std::string_view::npos ||
        name.find_first_of("\r\n") != std::string_view::npos) {
        return ERROR_INVALID_PARAMETER;
    }
    return ChangeStore([&](RegistryStore& store) {
        return store.SetString(key->path, name, text) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    });
}

LONG RegCloseKey(HKEY key) {
    if (key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    if (key != HKEY_CLASSES_ROOT) {
        delete key;
    }
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY key, const char* subKey) {
    if (key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    const auto path = SubkeyPath(key, subKey);
    if (!path) {
        return ERROR_BAD_PATHNAME;
    }
    return ChangeStore([&](RegistryStore& store) {
        if (!store.HasKey(*path)) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (store.HasSubkeys(*path)) {
            return ERROR_ACCESS_DENIED;
        }
        store.DeleteKey(*path);
        return ERROR_SUCCESS;
    });
}

} // namespace modRegistryAccess
