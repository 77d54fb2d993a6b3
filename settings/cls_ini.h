#pragma once
// The settings file: section, key and value strings in, strings out. Holds no cache, so a
// value written is seen by the next read.

#include "settings/ini_profile_backend.h"

#include <memory>
#include <string>
#include <vector>

class clsINI {
public:
    clsINI();
    explicit clsINI(std::unique_ptr<IniProfileBackend> backend);
    clsINI(const clsINI&) = delete;
    clsINI& operator=(const clsINI&) = delete;
    ~clsINI();

    // Set or Get the ini file name,required for working with the file
    void FileName(std::string INIFileName);
    // Set or Get the ini file name,required for working with the file
    std::string FileName() const;

    // retrive the value of a key in a section
    std::string GetValue(std::string Section, std::string Key, std::string DefaultValue) const;

    // Write the valueto the ini file
    bool WriteValue(std::string Section, std::string Key, std::string Value);

    // Retrive the list of section in the ini file
    std::vector<std::string> GetAllSections() const;

    // retrive all the key in the specified section
    std::vector<std::string> GetAllKeys(std::string Section) const;

    // Delete all the keys in the specified section
    bool DeleteSection(std::string Section);

    // Delete key in the ini file
    bool DeleteKey(std::string Section, std::string Key);

    // Replaces the store the calls go to (for example the platform's profile functions).
    void UseBackend(std::unique_ptr<IniProfileBackend> backend);

private:
    std::string fileName_;
    std::unique_ptr<IniProfileBackend> backend_;
};
