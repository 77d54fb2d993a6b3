/*
 * Cuts the text of a registry export into lines and sections and reads or writes the quoted names
 * in it. SectionsOf walks the offsets from LinesOf once and hands each bracketed line to
 * SectionKey, which passes the part below the root on to JoinKeyPath. ValueLineName reads a line
 * from its front and leaves the quoted part to TakeQuoted, whose escapes are the ones AppendQuoted
 * writes. Nothing is kept between calls; views and offsets refer to the caller's text, while
 * sections own copies.
 */
#include "system/registry_store_text.h"

#include "system/registry_store.h"

namespace kvd::system {
namespace {

constexpr char kSeparator = '\\';

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<TextLine> LinesOf(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // CR LF counts as one line end: "a\r\nb" gives end 1 and next 3. A last line without a
        // line end gets next equal to the text size, which stops the loop.
        const std::size_t next =
            end +
            (end == text.size()
                 ? 0
                 : ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1));
        lines.push_back(TextLine{start, end, next});
        start = next;
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<TextSection> SectionsOf(std::string_view text) {
    std::vector<TextSection> sections;
    std::size_t start = 0;
    std::optional<std::string> key;
    for (const TextLine& line : LinesOf(text)) {
        const std::string_view content = TrimBlanks(text.substr(line.start, line.end - line.start));
        if (!content.empty() && content.front() == '[') {
            // False only for a header at offset 0, so a text that opens with a header gets no
            // empty section in front of it.
            if (line.start > start || !sections.empty() || key) {
                sections.push_back(TextSection{std::string(text.substr(start, line.start - start)),
                                               std::move(key)});
            }
            start = line.start;
            // The move above leaves key engaged with an unspecified string, so it must be assigned
            // here before it is tested again.
            key = SectionKey(content);
        }
    }
    if (text.size() > start || key) {
        sections.push_back(TextSection{std::string(text.substr(start)), std::move(key)});
    }
    return sections;
}

std::size_t AfterLastContent(std::string_view section) {
    const std::vector<TextLine> lines = LinesOf(section);
    // The first line counts even when blank, as it is the header. In "[k]\r\n@=\"1\"\r\n\r\n" the
    // header ends at 5 and the value at 12, so the result is 12, ahead of the blank line.
    std::size_t after = lines.empty() ? 0 : lines.front().next;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!TrimBlanks(section.substr(lines[i].start, lines[i].end - lines[i].start)).empty()) {
            after = lines[i].next;
        }
    }
    return after;
}

std::optional<std::string> SectionKey(std::string_view line) {
    // Searching from the back keeps a bracket inside a key name: "[HKEY_CLASSES_ROOT\a]b]" gives
    // "a]b". Text after the last bracket is ignored.
    const auto close = line.rfind(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(1, close - 1);
    // The size test comes first because it guarantees that the separator's index exists with at
    // least one character after it. The root alone gives none.
    if (name.size() <= kClassesRootName.size() + 1 ||
        !SameName(name.substr(0, kClassesRootName.size()), kClassesRootName) ||
        name[kClassesRootName.size()] != kSeparator) {
        return std::nullopt;
    }
    return JoinKeyPath({}, name.substr(kClassesRootName.size() + 1));
}

std::optional<std::string> ValueLineName(std::string_view line) {
    line = TrimBlanks(line);
    std::string name;
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else if (auto quoted = TakeQuoted(line)) {
        name = std::move(*quoted);
    } else {
        return std::nullopt;
    }
    // Blanks may stand between the name and "=". What follows "=" is not looked at, so the value's
    // type does not matter.
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> TakeQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // rest changes only here, once the closing quote is found; on failure the caller still
            // has the whole text. From "C:\\x"=1 the result is C:\x and rest is =1.
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c == '\\' && i + 1 < rest.size()) {
            ++i;
        }
        text += rest[i];
    }
    return std::nullopt;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

} // namespace kvd::system
