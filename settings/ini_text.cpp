#include "settings/ini_text.h"

#include <cstddef>

namespace kvd::settings {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A bare line holds a name without "=": the functions take it for a key without a value, which
// a read of that name finds and answers with its default, and a write turns into an entry.
enum class LineKind { Header, Entry, Bare, Blank };

struct Line {
    std::size_t begin = 0;      // first byte of the line
    std::size_t contentEnd = 0; // first byte of its line end (or the end of the text)
    std::size_t end = 0;        // first byte after its line end
    LineKind kind = LineKind::Blank;
    std::string_view name;  // section name of a header, key name of an entry or bare line
    std::string_view value; // everything after the "=" of an entry
};

// Names given to a call lose line ends too, as the functions' own trim of their arguments does.
bool IsNameBlank(char c) {
    return IsIniBlank(c) || c == '\r' || c == '\n';
}

template <typename IsTrimmed>
std::string_view Trim(std::string_view text, IsTrimmed isTrimmed) {
    while (!text.empty() && isTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimBlanks(std::string_view text) {
    return Trim(text, IsIniBlank);
}

std::string_view CallName(std::string_view name) {
    return Trim(name, IsNameBlank);
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// What a read returns of the text after "=": the blanks around the whole rest of the line go
// first, a NUL then ends the value, and one pair of enclosing quotes comes off what is left.
std::string_view ReturnedValue(std::string_view stored) {
    std::string_view value = TrimBlanks(stored);
    value = value.substr(0, value.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// A comment is found by its whole text like any name, but is never listed.
bool IsCommentName(std::string_view name) {
    return !name.empty() && name.front() == ';';
}

void Classify(std::string_view content, Line& line) {
    const std::string_view trimmed = TrimBlanks(content);
    if (trimmed.empty()) {
        line.kind = LineKind::Blank;
        return;
    }
    if (trimmed.front() == '[') {
        if (const auto close = trimmed.rfind(']'); close != std::string_view::npos) {
            line.kind = LineKind::Header;
            line.name = TrimBlanks(trimmed.substr(1, close - 1));
            return;
        }
        // A "[" without its "]" starts no section; the line may still be an entry.
    }
    if (const auto equals = content.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = TrimBlanks(content.substr(0, equals));
        line.value = content.substr(equals + 1);
    } else {
        line.kind = LineKind::Bare;
        line.name = trimmed;
    }
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        Line line;
        line.begin = begin;
        const auto lineEnd = text.find_first_of("\r\n", begin);
        if (lineEnd == std::string_view::npos) {
            line.contentEnd = line.end = text.size();
        } else {
            line.contentEnd = lineEnd;
            const bool crLf =
                text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
            line.end = lineEnd + (crLf ? 2 : 1);
        }
        Classify(text.substr(line.begin, line.contentEnd - line.begin), line);
        lines.push_back(line);
        begin = line.end;
    }
    return lines;
}

// The lines of one section: its header at first, the next header (or the end) at last.
struct SectionRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The section of that name whose header is at or after line from.
std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view name,
                                        std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Header && SameName(lines[i].name, name)) {
            std::size_t next = i + 1;
            while (next < lines.size() && lines[next].kind != LineKind::Header) {
                ++next;
            }
            return SectionRange{i, next};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, SectionRange section,
                                     std::string_view key) {
    for (std::size_t i = section.first + 1; i < section.last; ++i) {
        if ((lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Bare) &&
            SameName(lines[i].name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// The line of key in the first section of that name: an entry or a bare line.
const Line* FindSectionEntry(const std::vector<Line>& lines, std::string_view section,
                             std::string_view key) {
    const auto range = FindSection(lines, section);
    if (!range) {
        return nullptr;
    }
    const auto entry = FindEntry(lines, *range, key);
    return entry ? &lines[*entry] : nullptr;
}

bool HasLineEnd(const Line& line) {
    return line.end > line.contentEnd;
}

// text with the bytes [from, to) replaced by insert.
std::string Splice(std::string_view text, std::size_t from, std::size_t to,
                   std::string_view insert) {
    std::string result;
    result.reserve(text.size() - (to - from) + insert.size());
    result.append(text.substr(0, from));
    result.append(insert);
    result.append(text.substr(to));
    return result;
}

std::string EntryLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=").append(value).append(kLineEnd);
    return line;
}

} // namespace

bool IsIniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
    const auto lines = SplitLines(text);
    const Line* entry = FindSectionEntry(lines, CallName(section), CallName(key));
    if (entry == nullptr || entry->kind == LineKind::Bare) {
        return std::nullopt;
    }
    return ReturnedValue(entry->value);
}

std::vector<std::string_view> ListIniSections(std::string_view text) {
    std::vector<std::string_view> names;
    for (const Line& line : SplitLines(text)) {
        if (line.kind == LineKind::Header) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::optional<std::vector<std::string_view>> ListIniKeys(std::string_view text,
                                                         std::string_view section) {
    const auto lines = SplitLines(text);
    const auto range = FindSection(lines, CallName(section));
    if (!range) {
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    for (std::size_t i = range->first + 1; i < range->last; ++i) {
        if (lines[i].kind == LineKind::Entry && !IsCommentName(lines[i].name)) {
            names.push_back(lines[i].name);
        }
    }
    return names;
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = CallName(section);
    key = CallName(key);
    const auto lines = SplitLines(text);
    const auto range = FindSection(lines, section);
    if (!range) {
        // A new section goes at the end, after a line end for a last line that lacks one.
        std::string result(text);
        if (!lines.empty() && !HasLineEnd(lines.back())) {
            result.append(kLineEnd);
        }
        result.append("[").append(section).append("]").append(kLineEnd);
        result.append(EntryLine(key, value));
        return result;
    }
    if (const auto entry = FindEntry(lines, *range, key)) {
        // The stored spelling of the key is kept; only the value changes.
        const Line& line = lines[*entry];
        return Splice(text, line.begin, line.end, EntryLine(line.name, value));
    }
    // After the section's last entry, so that comments and blank lines before the next section
    // stay with it.
    std::size_t after = range->first;
    for (std::size_t i = range->first + 1; i < range->last; ++i) {
        if ((lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Bare) &&
            !IsCommentName(lines[i].name)) {
            after = i;
        }
    }
    const Line& previous = lines[after];
    std::string insert;
    if (!HasLineEnd(previous)) {
        insert.append(kLineEnd);
    }
    insert.append(EntryLine(key, value));
    return Splice(text, previous.end, previous.end, insert);
}

std::optional<std::string> RemoveIniKey(std::string_view text, std::string_view section,
                                        std::string_view key) {
    section = CallName(section);
    key = CallName(key);
    const auto lines = SplitLines(text);
    for (auto range = FindSection(lines, section); range;
         range = FindSection(lines, section, range->last)) {
        if (const auto entry = FindEntry(lines, *range, key)) {
            return Splice(text, lines[*entry].begin, lines[*entry].end, {});
        }
    }
    return std::nullopt;
}

std::optional<std::string> RemoveIniSection(std::string_view text, std::string_view section) {
    const auto lines = SplitLines(text);
    const auto range = FindSection(lines, CallName(section));
    if (!range) {
        return std::nullopt;
    }
    const std::size_t from = lines[range->first].begin;
    const std::size_t to = range->last < lines.size() ? lines[range->last].begin : text.size();
    return Splice(text, from, to, {});
}

} // namespace kvd::settings
