/*
 * Takes its entries from the portable store's file, parsed afresh on every call, so a test sees
 * what reached the disk and not what the registry calls hold in memory.
 */
#include "registry_probe.h"

#include "core/file_io.h"
#include "system/registry_access.h"
#include "system/registry_store.h"

#include <filesystem>

namespace kvd::test::registry_probe {

Entries Read(const std::vector<std::string>& keys) {
    std::string text;
    std::string error;
    kvd::core::ReadFileBytes(modRegistryAccess::StoreFilePath(), text, error);
    Entries entries;
    for (const auto& key : kvd::system::RegistryStore::Parse(text).Keys()) {
        bool wanted = false;
        for (const std::string& root : keys) {
            // The added backslash limits the match to real subkeys: "kvdfile" takes
            // "kvdfile\Shell" but not "kvdfile2".
            wanted = wanted || key.path == root || key.path.rfind(root + "\\", 0) == 0;
        }
        if (!wanted) {
            continue;
        }
        entries[key.path] = kKeyMarker;
        for (const auto& value : key.values) {
            entries[key.path + " : " + (value.name.empty() ? std::string("@") : value.name)] =
                value.data;
        }
    }
    return entries;
}

void Remove(const std::vector<std::string>&) {
    // Each test has a store folder of its own.
}

} // namespace kvd::test::registry_probe
