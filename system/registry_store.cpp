/*
 * Keeps a registry in memory in two forms: a sorted map of keys with their string values for
 * lookups, and the ".reg" text cut into sections for writing back. Parse fills both; a later
 * change edits the map and then patches the text of the key concerned, so untouched sections are
 * written back as they were read. sectionsOfKey_ joins the two by holding iterators to a key's
 * sections, and it relies on them staying valid while other sections come and go. revision_ rises
 * with edits of the text and not during Parse, so a caller can compare it with a saved number and
 * leave an unchanged file alone.
 */
#include "system/registry_store.h"

#include <iterator>
#include <utility>

namespace kvd::system {
namespace {

constexpr char kSeparator = '\\';
constexpr std::string_view kLineEnd = "\r\n";

// Folds the ASCII letters and nothing else; paths that differ in the case of other letters are
// different keys.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HoldsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A line of the form @="data" or "name"="data".
std::optional<RegistryStore::Value> ParseValueLine(std::string_view line) {
    RegistryStore::Value value;
    if (!line.empty() && line.front() == '@') {
        // The default value is kept under an empty name, which ValueLine turns back into "@".
        line.remove_prefix(1);
    } else if (auto name = TakeQuoted(line)) {
        value.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    line = TrimBlanks(line.substr(1));
    auto data = TakeQuoted(line);
    // The data must be one quoted text with nothing after it. A line such as "x"=dword:00000001
    // gives no value, so it stays in the section's text without appearing among the key's values.
    if (!data || !TrimBlanks(line).empty()) {
        return std::nullopt;
    }
    value.data = std::move(*data);
    return value;
}

// Gives the line without a line end; SetValueText adds one where it inserts a new line.
std::string ValueLine(std::string_view name, std::string_view data) {
    std::string line;
    if (name.empty()) {
        line += '@';
    } else {
        AppendQuoted(line, name);
    }
    line += '=';
    AppendQuoted(line, data);
    return line;
}

// Where new text may go at offset: after a line end, so that it starts a line of its own.
std::string LineStartAt(const std::string& text, std::size_t offset) {
    return offset > 0 && text[offset - 1] != '\n' && text[offset - 1] != '\r'
               ? std::string(kLineEnd)
               : std::string();
}

// Sets a value of the key, keeping the spelling its name was first given. Returns the value.
RegistryStore::Value& SetValueOf(RegistryStore::Key& key, std::string_view name,
                                 std::string_view data) {
    // A name set twice in one key ends up with the later data, which is how Parse settles repeated
    // lines and sections.
    for (RegistryStore::Value& value : key.values) {
        if (SameName(value.name, name)) {
            value.data = data;
            return value;
        }
    }
    key.values.push_back(RegistryStore::Value{std::string(name), std::string(data)});
    return key.values.back();
}

} // namespace

std::optional<std::string> JoinKeyPath(std::string_view parent, std::string_view child) {
    std::string path(parent);
    if (!path.empty() && !child.empty()) {
        path += kSeparator;
    }
    path += child;
    // A section header is a single line, so a line end cannot stand in a path, and neither can an
    // empty step such as "a\\b". Two empty parts, meaning the root itself, are refused as well,
    // which keeps RegDeleteKeyA from deleting the root.
    if (path.empty() || HoldsLineEnd(path) || path.front() == kSeparator ||
        path.back() == kSeparator || path.find("\\\\") != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

bool RegistryStore::PathLess::operator()(std::string_view a, std::string_view b) const {
    // The separator sorts before every other character, so a key's subkeys follow it at once.
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // In plain byte order "vgf-x" ('-' is 45) would come between "vgf" and "vgf\Shell" (the
        // backslash is 92), and HasSubkeys, which looks at the next key alone, would miss the
        // subkey. The unsigned type puts bytes above 127 after ASCII whatever the sign of char.
        const auto ca = static_cast<unsigned char>(a[i] == kSeparator ? '\0' : FoldCase(a[i]));
        const auto cb = static_cast<unsigned char>(b[i] == kSeparator ? '\0' : FoldCase(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    // A parent sorts before its subkeys. Equal lengths give false both ways round, so spellings
    // that differ in ASCII case are one key.
    return a.size() < b.size();
}

RegistryStore RegistryStore::Parse(std::string_view text) {
    RegistryStore store;
    for (TextSection& section : SectionsOf(text)) {
        // The section is moved into the list before it is read, because the iterator is what
        // sectionsOfKey_ keeps. A section without a key is carried along as text.
        const auto at = store.sections_.insert(store.sections_.end(), std::move(section));
        if (!at->key) {
            continue;
        }
        // The text is already in the list, so AddKey must not write a section for it.
        Key& key = store.AddKey(*at->key, false);
        const std::string& path = key.path;
        auto& sections = store.sectionsOfKey_;
        // As in AddKey, a path that sorts after the last one is appended without a search.
        const bool last = !sections.empty() && PathLess{}(sections.rbegin()->first, path);
        (last ? sections.emplace_hint(sections.end(), path, std::vector<SectionList::iterator>{})
              : sections.try_emplace(path).first)
            ->second.push_back(at);
        const std::vector<TextLine> lines = LinesOf(at->text);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = TrimBlanks(
                std::string_view(at->text).substr(lines[i].start, lines[i].end - lines[i].start));
            if (auto value = ParseValueLine(line)) {
                SetValueOf(key, value->name, value->data);
            }
        }
    }
    return store;
}

std::string RegistryStore::Serialize() const {
    if (sections_.empty()) {
        std::string out(kRegFileHeader);
        out += kLineEnd;
        out += kLineEnd;
        return out;
    }
    std::size_t size = 0;
    for (const TextSection& section : sections_) {
        size += section.text.size();
    }
    std::string out;
    out.reserve(size);
    for (const TextSection& section : sections_) {
        out += section.text;
    }
    return out;
}

const RegistryStore::Key& RegistryStore::CreateKey(std::string_view path) {
    return AddKey(path, true);
}

RegistryStore::Key& RegistryStore::AddKey(std::string_view path, bool editText) {
    std::string stored;
    Key* key = nullptr;
    std::size_t start = 0;
    // Makes each missing parent on the way down. For ".vgf\ShellNew" (13 characters) the first
    // step ends at 4 and yields ".vgf"; the second starts at 5, ends at 13 and yields the whole
    // path; start is then 14 and the loop stops. The body runs at least once, so key is set at the
    // return.
    while (start <= path.size()) {
        auto end = path.find(kSeparator, start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string candidate = stored;
        if (!candidate.empty()) {
            candidate += kSeparator;
        }
        candidate += path.substr(start, end - start);
        // A file in tree order gives its keys in order: they go at the end at once.
        const bool last = !keys_.empty() && PathLess{}(keys_.rbegin()->first, candidate);
        auto found = last ? keys_.end() : keys_.find(candidate);
        if (last) {
            // Sorting after the last key also proves that the key is new.
            found = keys_.emplace_hint(keys_.end(), candidate, Key{candidate, {}});
            if (editText) {
                InsertSectionText(candidate);
            }
        } else if (found == keys_.end()) {
            found = keys_.emplace(candidate, Key{candidate, {}}).first;
            if (editText) {
                InsertSectionText(candidate);
            }
        }
        // Going on from the stored spelling keeps one spelling per key: asking for "VGFFILE\Shell"
        // when "vgffile" exists makes "vgffile\Shell".
        stored = found->first;
        key = &found->second;
        start = end + 1;
    }
    return *key;
}

bool RegistryStore::HasKey(std::string_view path) const {
    return keys_.find(path) != keys_.end();
}

bool RegistryStore::HasSubkeys(std::string_view path) const {
    // Subkeys follow their parent directly, so one look is enough. For "vgffile" (7 characters)
    // the next key "vgffile\Shell" has the separator at index 7 and counts, while "vgffile2" has a
    // '2' there and does not.
    const auto next = keys_.upper_bound(path);
    return next != keys_.end() && next->first.size() > path.size() &&
           next->first[path.size()] == kSeparator &&
           SameName(std::string_view(next->first).substr(0, path.size()), path);
}

bool RegistryStore::SetString(std::string_view path, std::string_view name, std::string_view data) {
    const auto found = keys_.find(path);
    if (found == keys_.end()) {
        return false;
    }
    const Value& value = SetValueOf(found->second, name, data);
    // Takes the stored spellings of the path and the name, so a new line repeats the name as it
    // was first given.
    SetValueText(found->first, value.name, data);
    return true;
}

// Subkeys are not removed with the key; RegDeleteKeyA asks HasSubkeys first.
bool RegistryStore::DeleteKey(std::string_view path) {
    const auto found = keys_.find(path);
    if (found == keys_.end()) {
        return false;
    }
    RemoveSectionText(path);
    keys_.erase(found);
    return true;
}

std::optional<std::string> RegistryStore::FindString(std::string_view path,
                                                     std::string_view name) const {
    const auto found = keys_.find(path);
    if (found == keys_.end()) {
        return std::nullopt;
    }
    for (const Value& value : found->second.values) {
        if (SameName(value.name, name)) {
            return value.data;
        }
    }
    // Nothing is returned for a missing key or a missing value alike, whereas an empty text means
    // the value exists.
    return std::nullopt;
}

// Returns copies in tree order, parents first, which later changes to the store do not affect.
std::vector<RegistryStore::Key> RegistryStore::Keys() const {
    std::vector<Key> keys;
    keys.reserve(keys_.size());
    for (const auto& entry : keys_) {
        keys.push_back(entry.second);
    }
    return keys;
}

void RegistryStore::InsertSectionText(const std::string& path) {
    // The file header becomes a section without a key. No entry of sectionsOfKey_ points to it, so
    // it stays when keys are deleted.
    if (sections_.empty()) {
        sections_.push_back(TextSection{Serialize(), std::nullopt});
    }
    // Before the section of the first key that sorts after this one.
    SectionList::iterator at = sections_.end();
    // Keys known only as a parent in another key's path have no section and are passed over. With
    // ".vgf" and "vgffile" present, ".vgf\ShellNew" goes in front of the section of "vgffile".
    for (auto next = keys_.upper_bound(path); next != keys_.end(); ++next) {
        const auto found = sectionsOfKey_.find(next->first);
        if (found != sectionsOfKey_.end() && !found->second.empty()) {
            at = found->second.front();
            break;
        }
    }
    // The text before may end without a line end, and the new header would then be glued to its
    // last line.
    if (at != sections_.begin()) {
        std::string& previous = std::prev(at)->text;
        previous += LineStartAt(previous, previous.size());
    }
    const std::string header =
        "[" + std::string(kClassesRootName) + kSeparator + path + "]" + std::string(kLineEnd);
    ++revision_;
    const auto inserted = sections_.insert(at, TextSection{header + std::string(kLineEnd), path});
    sectionsOfKey_[path].push_back(inserted);
}

void RegistryStore::SetValueText(const std::string& path, const std::string& name,
                                 std::string_view data) {
    const auto found = sectionsOfKey_.find(path);
    if (found == sectionsOfKey_.end() || found->second.empty()) {
        return;
    }
    const std::string line = ValueLine(name, data);
    // Every line of the key that sets this name, whatever its type, becomes the new line; the
    // last of them is what the key holds. Later lines first, so earlier offsets stay valid.
    bool replaced = false;
    for (const SectionList::iterator& section : found->second) {
        std::string& text = section->text;
        const std::vector<TextLine> lines = LinesOf(text);
        // Counts down to 1 and leaves the header line alone: with three lines, i is 2 and then 1.
        for (std::size_t i = lines.size(); i-- > 1;) {
            const std::size_t start = lines[i].start;
            const std::string_view existing =
                std::string_view(text).substr(start, lines[i].end - start);
            const auto named = ValueLineName(existing);
            if (!named || !SameName(*named, name)) {
                continue;
            }
            // Set before the data is compared, so a line that already holds it is not added a
            // second time below.
            replaced = true;
            const auto value = ParseValueLine(TrimBlanks(existing));
            if (value && value->data == data) {
                continue; // already holds it, however it is spelled
            }
            // A value of another type may go on over lines that end with a backslash.
            std::size_t last = i;
            while (last + 1 < lines.size()) {
                const std::string_view so_far = TrimBlanks(std::string_view(text).substr(
                    lines[last].start, lines[last].end - lines[last].start));
                // A hex value spread over two lines is replaced as a whole; otherwise its second
                // line would be left behind as stray text. A quoted text ends with its quote, so
                // there the loop stops at once.
                if (so_far.empty() || so_far.back() != '\\') {
                    break;
                }
                ++last;
            }
            // existing points into text and must not be used after this.
            text.replace(start, lines[last].end - start, line);
            ++revision_;
        }
    }
    if (!replaced) {
        // No section of the key sets this name yet, so the first one can take it without a later
        // line overriding it.
        std::string& text = found->second.front()->text;
        const std::size_t at = AfterLastContent(text);
        text.insert(at, LineStartAt(text, at) + line + std::string(kLineEnd));
        ++revision_;
    }
}

void RegistryStore::RemoveSectionText(std::string_view path) {
    const auto found = sectionsOfKey_.find(path);
    if (found == sectionsOfKey_.end()) {
        return;
    }
    for (const SectionList::iterator& section : found->second) {
        // Takes the whole section, including lines that were not understood as values.
        sections_.erase(section);
    }
    ++revision_;
    sectionsOfKey_.erase(found);
}

} // namespace kvd::system
