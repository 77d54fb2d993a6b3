#pragma once
// The settings file: section, key and value strings in, strings out. Holds no cache, so a
// value written is seen by the next read. Each member's description text stands before it.

#include "settings/ini_profile_backend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class clsINI {
public:
    clsINI();
    explicit clsINI(std::unique_ptr<IniProfileBackend> backend);
    clsINI(const clsINI&) = delete;
    clsINI& operator=(const clsINI&) = delete;
    ~clsINI();

    // Setting it creates an empty file when none exists and leaves an existing one alone.
    static constexpr std::string_view FileNameDescription =
        "Set or Get the ini file name,required for working with the file";
    void FileName(std::string INIFileName);
    std::string FileName() const;

    // The stored value (at most 254 characters, spaces at both ends removed), or DefaultValue
    // when the file, section or key is missing.
    static constexpr std::string_view GetValueDescription =
        "retrive the value of a key in a section";
    std::string GetValue(std::string Section, std::string Key, std::string DefaultValue) const;

    // Creates the file, section or key as needed, changing no other line. False, with nothing
    // written, when the file cannot be written or the call would change the file's structure:
    // CR, LF or NUL in a name or the value, "]" in the section, a key starting with "[" or ";"
    // or holding "=". The deletes refuse such names too.
    static constexpr std::string_view WriteValueDescription = "Write the valueto the ini file";
    bool WriteValue(std::string Section, std::string Key, std::string Value);

    // Names in file order, as many as fit in 254 characters (the last one possibly cut).
    static constexpr std::string_view GetAllSectionsDescription =
        "Retrive the list of section in the ini file";
    std::vector<std::string> GetAllSections() const;

    static constexpr std::string_view GetAllKeysDescription =
        "retrive all the key in the specified section";
    std::vector<std::string> GetAllKeys(std::string Section) const;

    // Deleting what is not there succeeds and changes nothing.
    static constexpr std::string_view DeleteSectionDescription =
        "Delete all the keys in the specified section";
    bool DeleteSection(std::string Section);

    static constexpr std::string_view DeleteKeyDescription = "Delete key in the ini file ";
    bool DeleteKey(std::string Section, std::string Key);

private:
    std::string fileName_;
    std::unique_ptr<IniProfileBackend> backend_;
};
