#pragma once
// The two forms a settings file takes: 8-bit text in the code page (Windows-1252), or, when it
// starts with the UTF-16LE byte order mark, UTF-16 as Notepad's "Unicode" files are. The INI
// text functions work on bytes, so UTF-16 text is handed to them as UTF-8, which keeps every
// line structure character a single byte; names and values cross between the two forms.

#include <string>
#include <string_view>

namespace kvd::settings {

struct IniFileText {
    bool utf16 = false;
    std::string text;     // the file's bytes, or its UTF-16 text as UTF-8
    std::string trailing; // a last odd byte of a UTF-16 file, written back as it was
};

// Lossless: EncodeIniFile(DecodeIniFile(bytes)) == bytes for every input.
IniFileText DecodeIniFile(std::string_view bytes);
std::string EncodeIniFile(const IniFileText& file);

// Code page text to what the file's text holds, and back. For an 8-bit file both return their
// input. Back from UTF-16, a character the code page lacks becomes "?" for each of its UTF-16
// units, as the system's conversion does.
std::string FromCodePage(const IniFileText& file, std::string_view text);
std::string ToCodePage(const IniFileText& file, std::string_view text);

} // namespace kvd::settings
