#include "system/registry_store.h"

#include <utility>

namespace modRegistryAccess {
namespace {

constexpr char kSeparator = '\\';
constexpr std::string_view kLineEnd = "\r\n";

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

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

bool HoldsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The quoted form of a name or string value in a ".reg" file.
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

// Reads a quoted string at the front of rest and removes it from rest.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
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

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line of the form @="data" or "name"="data".
std::optional<RegistryStore::Value> ParseValueLine(std::string_view line) {
    RegistryStore::Value value;
    if (!line.empty() && line.front() == '@') {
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
    if (!data || !TrimBlanks(line).empty()) {
        return std::nullopt;
    }
    value.data = std::move(*data);
    return value;
}

// The key a section line names below HKEY_CLASSES_ROOT, if it names one.
std::optional<std::string> SectionKey(std::string_view line) {
    const auto close = line.rfind(']');
    if (line.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = line.substr(1, close - 1);
    if (name.size() <= kClassesRootName.size() + 1 ||
        !SameName(name.substr(0, kClassesRootName.size()), kClassesRootName) ||
        name[kClassesRootName.size()] != kSeparator) {
        return std::nullopt;
    }
    return JoinKeyPath({}, name.substr(kClassesRootName.size() + 1));
}

} // namespace

std::optional<std::string> JoinKeyPath(std::string_view parent, std::string_view child) {
    std::string path(parent);
    if (!path.empty() && !child.empty()) {
        path += kSeparator;
    }
    path += child;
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
        const auto ca = static_cast<unsigned char>(a[i] == kSeparator ? '\0' : FoldCase(a[i]));
        const auto cb = static_cast<unsigned char>(b[i] == kSeparator ? '\0' : FoldCase(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    return a.size() < b.size();
}

RegistryStore RegistryStore::Parse(std::string_view text) {
    RegistryStore store;
    std::optional<std::string> current;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = TrimBlanks(text.substr(start, end - start));
        start =
            end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            current = SectionKey(line);
            if (current) {
                current = store.CreateKey(*current).path;
            }
        } else if (current) {
            if (auto value = ParseValueLine(line)) {
                store.SetString(*current, value->name, value->data);
            }
        }
    }
    return store;
}

std::string RegistryStore::Serialize() const {
    std::string out(kRegFileHeader);
    out += kLineEnd;
    out += kLineEnd;
    for (const auto& [path, key] : keys_) {
        out += '[';
        out += kClassesRootName;
        out += kSeparator;
        out += path;
        out += ']';
        out += kLineEnd;
        for (const bool defaultValue : {true, false}) {
            for (const Value& value : key.values) {
                if (value.name.empty() != defaultValue) {
                    continue;
                }
                if (defaultValue) {
                    out += '@';
                } else {
                    AppendQuoted(out, value.name);
                }
                out += '=';
                AppendQuoted(out, value.data);
                out += kLineEnd;
            }
        }
        out += kLineEnd;
    }
    return out;
}

const RegistryStore::Key& RegistryStore::CreateKey(std::string_view path) {
    std::string stored;
    const Key* key = nullptr;
    std::size_t start = 0;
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
        auto found = keys_.find(candidate);
        if (found == keys_.end()) {
            found = keys_.emplace(candidate, Key{candidate, {}}).first;
        }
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
    for (Value& value : found->second.values) {
        if (SameName(value.name, name)) {
            value.data = data;
            return true;
        }
    }
    found->second.values.push_back(Value{std::string(name), std::string(data)});
    return true;
}

bool RegistryStore::DeleteKey(std::string_view path) {
    const auto found = keys_.find(path);
    if (found == keys_.end()) {
        return false;
    }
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
    return std::nullopt;
}

std::vector<RegistryStore::Key> RegistryStore::Keys() const {
    std::vector<Key> keys;
    keys.reserve(keys_.size());
    for (const auto& entry : keys_) {
        keys.push_back(entry.second);
    }
    return keys;
}

} // namespace modRegistryAccess
