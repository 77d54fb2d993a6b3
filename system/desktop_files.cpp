/*
 * Builds, as strings, what a Linux desktop needs to know a file type and its program: a MIME
 * package, a desktop entry, a template file name and an icon folder. Nothing here touches the
 * disk. The builders check their input first and give nullopt when it cannot be written, then
 * escape what they insert for the format at hand. The package and the entry both take their type
 * from MimeTypeOf, which is what ties the program to its files.
 */
#include "system/desktop_files.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace kvd::system {
namespace {

// The parameter is unsigned because a signed char from 0x80 up would be negative and pass as below
// 0x20.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Desktop files and MIME packages are UTF-8 and hold no control characters.
bool IsPlainUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsControl(c)) {
                return false;
            }
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its continuation bytes are
        // read.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by length. The bytes C0 AF decode
        // to 0x2F, below the 0x80 that two bytes need, so this overlong form is refused, as are
        // surrogates.
        constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The string escapes of a desktop entry value.
std::string EntryEscaped(std::string_view text) {
    // Only the backslash needs an escape, since DesktopEntryText has already refused line breaks
    // and tabs through IsPlainUtf8.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char c : bytes) {
        value = (value << 8) | static_cast<unsigned char>(c);
    }
    return value;
}

// The size test comes first because the subtraction would otherwise wrap and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

// Dots, slashes, quotes and wildcards are all refused, so an accepted extension goes unescaped
// into XML, a glob and a file name.
bool IsPlainExtension(std::string_view extension) {
    if (extension.empty()) {
        return false;
    }
    for (const char c : extension) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// Lowercases ASCII letters only, so "KVD" and "kvd" share one type. The extension is not checked
// here; callers do that first.
std::string MimeTypeOf(std::string_view extension) {
    std::string type = "application/x-";
    for (const char c : extension) {
        type += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return type;
}

// Two layers, undone by the desktop in reverse: Exec quoting first, then the string escapes of the
// entry. So a$b becomes "a\$b" and then "a\\$b". A percent sign is doubled because a single one
// starts a field code.
std::string QuoteExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    quoted += '"';
    return EntryEscaped(quoted);
}

std::optional<std::string> MimePackageXml(std::string_view extension,
                                          std::string_view description) {
    if (!IsPlainExtension(extension) || !IsPlainUtf8(description)) {
        return std::nullopt;
    }
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    xml += "  <mime-type type=\"" + MimeTypeOf(extension) + "\">\n";
    xml += "    <comment>" + XmlEscaped(description) + "</comment>\n";
    xml += "    <icon name=\"" + std::string(kDesktopId) + "\"/>\n";
    xml += "    <glob pattern=\"*." + std::string(extension) + "\"/>\n";
    xml += "  </mime-type>\n</mime-info>\n";
    return xml;
}

std::optional<std::string> DesktopEntryText(std::string_view applicationName,
                                            std::string_view executable,
                                            std::string_view extension) {
    // An absolute path, or a bare program name that the desktop looks up on the PATH.
    const bool locatable = !executable.empty() && (executable.front() == '/' ||
                                                   executable.find('/') == std::string_view::npos);
    if (!IsPlainExtension(extension) || applicationName.empty() || !IsPlainUtf8(applicationName) ||
        !locatable || !IsPlainUtf8(executable)) {
        return std::nullopt;
    }
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n";
    entry += "Name=" + EntryEscaped(applicationName) + "\n";
    // The field code %f stays outside the quoted argument, where the desktop replaces it with the
    // chosen file.
    entry += "Exec=" + QuoteExecArgument(executable) + " %f\n";
    entry += "Icon=" + std::string(kDesktopId) + "\n";
    entry += "Terminal=false\n";
    entry += "MimeType=" + MimeTypeOf(extension) + ";\n";
    entry += "Categories=Utility;TextEditor;\n";
    // What a menu search finds the program by, beyond the words of its name.
    entry += "Keywords=Farsi;Arabic script;glyph;font;convert;kvd;\n";
    return entry;
}

// A slash would make the name a path, and a leading dot would make the file hidden.
std::optional<std::string> TemplateFileName(std::string_view description,
                                            std::string_view extension) {
    if (!IsPlainExtension(extension) || description.empty() || !IsPlainUtf8(description) ||
        description.find('/') != std::string_view::npos || description.front() == '.') {
        return std::nullopt;
    }
    return std::string(description) + "." + std::string(extension);
}

std::optional<std::string> IconThemeFolder(std::string_view fileName, std::string_view content) {
    if (EndsWith(fileName, ".svg")) {
        return std::string("scalable/apps");
    }
    constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
    // A PNG has 8 signature bytes, a 4-byte chunk length, "IHDR", then width and height of 4 bytes
    // each: 24 bytes in all, with the width at offset 16.
    if (!EndsWith(fileName, ".png") || content.size() < 24 ||
        content.substr(0, kPngSignature.size()) != kPngSignature ||
        content.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(content.substr(16, 4));
    constexpr std::array<std::uint32_t, 10> kSizes = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};
    std::uint32_t best = kSizes.front();
    for (const std::uint32_t size : kSizes) {
        // Subtracts the smaller from the larger, as an unsigned difference would wrap.
        const auto distance = [width](std::uint32_t s) {
            return width > s ? width - s : s - width;
        };
        // The strict comparison keeps the smaller size on a tie: width 40 is 8 away from both 32
        // and 48 and gives 32x32. Widths above 512 give 512x512. The height plays no part.
        if (distance(size) < distance(best)) {
            best = size;
        }
    }
    return std::to_string(best) + "x" + std::to_string(best) + "/apps";
}

} // namespace kvd::system
