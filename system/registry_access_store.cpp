// The registry calls over our own store file, for systems without a Windows registry. Each call
// changes the file read-modify-write under an advisory lock, so two programs registering at once
// never lose each other's keys, and writes it back only when its text changes, so starting again
// with the same registration leaves the file untouched. The file is read once and kept: a later
// call reads it again only when another program has changed it since.

#include "system/registry_access.h"

#include "core/file_io.h"
#include "core/file_lock.h"
#include "system/registry_store.h"
#include "system/xdg_dirs.h"

#include <sys/stat.h>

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

using kvd::system::JoinKeyPath;
using kvd::system::RegistryStore;

constexpr std::string_view kProgramFolderName = "kelvane-vgf-editor";
constexpr std::string_view kStoreFileName = "classes.reg";

RegistryKey gClassesRoot;
std::string gStoreFolder;

// What identifies one version of the store file: a rename puts a new file in its place, and an
// edit in place changes its size or time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The store as it is on disk, with the revision the file holds.
struct LoadedStore {
    RegistryStore store;
    std::size_t savedRevision = 0;
};

// The store as this program last read or wrote it.
struct CachedStore {
    std::string path;
    FileStamp stamp;
    LoadedStore loaded;
};
std::optional<CachedStore> gCache;

// The store under the lock: the kept copy when the file is still the one it was read from,
// else the file read afresh. None when the file cannot be read: writing then would replace
// entries we never saw.
LoadedStore* LoadStore(const std::string& path) {
    const auto stamp = StampOf(path);
    if (!stamp) {
        return nullptr;
    }
    if (gCache && gCache->path == path && gCache->stamp == *stamp) {
        return &gCache->loaded;
    }
    gCache.reset();
    LoadedStore loaded;
    std::string text;
    std::string error;
    if (!kvd::core::ReadFileBytes(path, text, error)) {
        return nullptr;
    }
    loaded.store = RegistryStore::Parse(text);
    loaded.savedRevision = loaded.store.Revision();
    gCache = CachedStore{path, *stamp, std::move(loaded)};
    return &gCache->loaded;
}

bool SaveStore(const std::string& path, LoadedStore& loaded) {
    if (loaded.store.Revision() == loaded.savedRevision) {
        return true;
    }
    std::string error;
    if (!kvd::core::WriteFileAtomically(path, loaded.store.Serialize(), error)) {
        return false;
    }
    loaded.savedRevision = loaded.store.Revision();
    if (const auto stamp = StampOf(path)) {
        gCache->stamp = *stamp;
    } else {
        gCache.reset();
    }
    return true;
}

// Lets change edit the store as it is on disk and writes it back when change gives
// ERROR_SUCCESS; any other result is the call's, with nothing written. The lock is held from the
// read to the replace.
template <class Change>
LONG ChangeStore(Change change) {
    const std::string folder = StoreFolder();
    if (folder.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = StoreFilePath();
    kvd::core::FileLock lock;
    std::string error;
    if (!lock.Acquire(path, kvd::core::FileLock::Mode::Exclusive, error)) {
        return ERROR_ACCESS_DENIED;
    }
    LoadedStore* loaded = LoadStore(path);
    if (loaded == nullptr) {
        return ERROR_ACCESS_DENIED;
    }
    // After a refused or unwritten change the kept copy may differ from the file: read again.
    if (const LONG changed = change(loaded->store); changed != ERROR_SUCCESS) {
        gCache.reset();
        return changed;
    }
    if (!SaveStore(path, *loaded)) {
        gCache.reset();
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

std::optional<std::string> SubkeyPath(HKEY key, const char* subKey) {
    return JoinKeyPath(key->path, subKey == nullptr ? std::string_view() : subKey);
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &gClassesRoot;

void SetStoreFolder(std::string folder) {
    gStoreFolder = std::move(folder);
    gCache.reset();
}

std::string StoreFolder() {
    if (!gStoreFolder.empty()) {
        return gStoreFolder;
    }
    const std::string dataHome = kvd::system::DataHome();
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
