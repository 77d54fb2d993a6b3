#pragma once
// The keys below HKEY_CLASSES_ROOT and their string values, read from and written as the text
// of a ".reg" export file. Key and value names compare without regard to ASCII case and keep
// the spelling they were first given, as in the Windows registry. A change rewrites only its own
// lines: what the store does not own (comments, other roots, values of other types) stays byte
// for byte.

#include "system/registry_store_text.h"

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::system {

inline constexpr std::string_view kRegFileHeader = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kClassesRootName = "HKEY_CLASSES_ROOT";

// Joins parent and child key paths ("a\b" and "c" give "a\b\c"). Empty when the result names
// no key: an empty name between separators, a line end, or nothing at all.
std::optional<std::string> JoinKeyPath(std::string_view parent, std::string_view child);

class RegistryStore {
public:
    struct Value {
        std::string name; // empty for the key's default value, "@" in the file
        std::string data;
    };
    struct Key {
        std::string path; // below the root, names joined by "\"
        std::vector<Value> values;
    };

    // Reads every key below HKEY_CLASSES_ROOT with its string values. Lines it does not
    // understand (other roots, other value types) are kept as they are but not read.
    static RegistryStore Parse(std::string_view text);

    // The whole store as a ".reg" file: the text it was read from with the changes made since.
    // A new store starts with the header; a new key goes before the first key that sorts after
    // it, a new value after the last line of its key. New lines end with CR LF.
    std::string Serialize() const;

    // Creates path and every missing parent. Returns the key as stored.
    const Key& CreateKey(std::string_view path);
    bool HasKey(std::string_view path) const;
    bool HasSubkeys(std::string_view path) const;

    // Sets one value of an existing key; false when the key does not exist.
    bool SetString(std::string_view path, std::string_view name, std::string_view data);
    // Removes the key and its values; the caller checks for subkeys first.
    bool DeleteKey(std::string_view path);

    std::optional<std::string> FindString(std::string_view path, std::string_view name) const;
    // Counts the changes to the text, so that a caller knows whether there is anything to write.
    std::size_t Revision() const { return revision_; }
    std::vector<Key> Keys() const;

private:
    struct PathLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    Key& AddKey(std::string_view path, bool editText);
    void InsertSectionText(const std::string& path);
    void SetValueText(const std::string& path, const std::string& name, std::string_view data);
    void RemoveSectionText(std::string_view path);

    using SectionList = std::list<TextSection>;

    std::map<std::string, Key, PathLess> keys_;
    SectionList sections_; // the file's text, cut at its sections
    std::map<std::string, std::vector<SectionList::iterator>, PathLess> sectionsOfKey_;
    std::size_t revision_ = 0;
};

} // namespace kvd::system
