#pragma once
// The store under clsINI: one pair of calls with the arguments and results of the Windows
// profile-string functions, so that clsINI runs unchanged on the portable reader and writer or
// on the platform's own GetPrivateProfileStringA / WritePrivateProfileStringA.

#include <cstdint>
#include <memory>

class IniProfileBackend {
public:
    virtual ~IniProfileBackend() = default;

    // As GetPrivateProfileStringA. Names are compared without regard to case.
    // - section and key given: copies the key's value, or defaultValue (trailing spaces removed,
    //   null meaning "") when the file, section or key is missing. A value that does not fit is
    //   cut to bufferSize - 1 characters. Returns the characters copied, not counting the zero.
    // - section null: copies every section name; key null: every key name of the section.
    //   Each name ends with a zero, the list with an extra zero. A list that does not fit is cut
    //   and ended with two zeros, returning bufferSize - 2.
    // Writes nothing when bufferSize is 0.
    virtual std::uint32_t GetString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, std::uint32_t bufferSize,
                                    const char* fileName) = 0;

    // As WritePrivateProfileStringA: creates the file, section or key as needed and replaces an
    // existing value. A null key removes the whole section, a null value removes the key.
    // Returns true on success.
    virtual bool WriteString(const char* section, const char* key, const char* value,
                             const char* fileName) = 0;
};

// The reader and writer of our own, used on every platform unless another backend is given.
std::unique_ptr<IniProfileBackend> MakePortableProfileBackend();
