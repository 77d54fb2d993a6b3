#pragma once
// Reads the document type's keys back from the registry the registration wrote to: the Windows
// registry through its API, or elsewhere our own store file.

#include <map>
#include <string>
#include <vector>

namespace kvd::test::registry_probe {

// Every key below (and including) the given keys: the key's path maps to "(key)", each of its
// values to its data under "path : name", "@" naming the default value.
using Entries = std::map<std::string, std::string>;
inline constexpr const char* kKeyMarker = "(key)";

Entries Read(const std::vector<std::string>& keys);

// Removes the keys and everything below them, so that a test starts on a clean system.
void Remove(const std::vector<std::string>& keys);

} // namespace kvd::test::registry_probe
