#pragma once
// Random settings files and call sequences for comparing two stores under clsINI. A script is
// fixed by its seed, on every platform and compiler, so the same scripts run wherever the
// stores do: the generator draws from its own random numbers and names only ASCII and
// Latin-1 characters, which every store holds alike.

#include "tests/settings/ini_calls.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvd::test::ini_scripts {

// SplitMix64: small, and the same numbers everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool Percent(unsigned p) { return Below(100) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

private:
    std::uint64_t state_;
};

using kvd::test::ini_calls::Call;
using Step = kvd::test::ini_calls::CallArguments;

enum class FileForm { Missing, EightBit, Utf16, Utf8WithByteOrderMark };

struct Script {
    std::uint64_t seed = 0;
    FileForm form = FileForm::EightBit;
    std::string file; // the starting file's bytes (none when form is Missing)
    std::vector<Step> steps;
};

inline const std::vector<std::string> kSections = {"Options", "View", "Settings", "Convert", "S"};
inline const std::vector<std::string> kKeys = {"TextColor", "FontName",  "FontSize",
                                               "Directory", "StatusBar", "K"};

inline std::string VariedCase(Random& random, std::string name) {
    for (char& c : name) {
        if (random.Percent(25)) {
            c = static_cast<char>(c >= 'a' && c <= 'z'   ? c - 'a' + 'A'
                                  : c >= 'A' && c <= 'Z' ? c - 'A' + 'a'
                                                         : c);
        }
    }
    return name;
}

// The blanks around names and values: mostly spaces and tabs, now and then the rarer ones the
// profile functions trim as well.
inline constexpr std::string_view kBlanks = " \t\v\f\x1A";

inline std::string Padding(Random& random, unsigned percent) {
    static const std::vector<std::string> pads = {" ",   "  ", "\t", " \t",
                                                  "\t ", "\v", "\f", "\x1A "};
    return random.Percent(percent) ? random.Pick(pads) : std::string();
}

inline std::string Word(Random& random, std::size_t length) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789\\:.-_";
    std::string word;
    for (std::size_t i = 0; i < length; ++i) {
        word += letters[random.Below(letters.size())];
    }
    return word;
}

// A value as a user or the program stores it: words, spaces and tabs inside and around,
// quotes (paired or not), "=" and ";", Latin-1 letters, lengths around the 254-character
// limit, and, in a file only, a NUL byte.
inline std::string Value(Random& random, bool inFile) {
    std::string value;
    switch (random.Below(10)) {
    case 0:
        return {};
    case 1: // near the limit, the quotes or padding taking it over or under
        value = Word(random, 248 + random.Below(10));
        break;
    case 2:
        value = Word(random, 3) + (random.Percent(50) ? "\t" : "  ") + Word(random, 4);
        break;
    case 3:
        value = Word(random, 2) + "=" + Word(random, 3) + ";" + Word(random, 2);
        break;
    case 4:
        value = "Caf\xE9 \xC0\xFF" + Word(random, 2);
        break;
    case 5:
        if (inFile) {
            // No blank before the NUL: Wine's rewrite of the file would then trim it away.
            value = Word(random, 3) + std::string(1, '\0') + Word(random, 3);
            break;
        }
        [[fallthrough]];
    default:
        value = Word(random, 1 + random.Below(10));
        break;
    }
    if (random.Percent(30)) {
        const char quote = random.Percent(50) ? '"' : '\'';
        const char close = random.Percent(85) ? quote : random.Percent(50) ? 'x' : '"';
        value = quote + (random.Percent(30) ? Padding(random, 100) : "") + value + close;
    }
    return Padding(random, 30) + value + Padding(random, 30);
}

inline std::string LineEnd(Random& random, std::size_t style) {
    static const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
    return style < ends.size() ? ends[style] : random.Pick(ends);
}

// One line of a section's body, without its line end.
inline std::string BodyLine(Random& random) {
    const std::size_t kind = random.Below(20);
    if (kind == 0) {
        return "; " + Word(random, 6);
    }
    if (kind == 1) {
        return ";" + random.Pick(kKeys) + "=" + Word(random, 3);
    }
    if (kind == 2) {
        return Padding(random, 50);
    }
    if (kind == 3) {
        return random.Pick(kKeys); // no "=": a key without a value
    }
    if (kind == 4) {
        return "[" + Word(random, 4) + (random.Percent(50) ? "=1" : ""); // no "]": no header
    }
    return Padding(random, 20) + VariedCase(random, random.Pick(kKeys)) + Padding(random, 25) +
           "=" + Value(random, true);
}

inline std::string EightBitFile(Random& random, bool utf16) {
    const std::size_t style = random.Below(5); // CR LF, LF, CR, or mixed line by line
    std::vector<std::string> lines;
    if (random.Percent(30)) {
        lines.push_back("; settings " + Word(random, 4));
    }
    const std::size_t sections = random.Below(5);
    std::vector<std::string> used;
    for (std::size_t s = 0; s < sections; ++s) {
        const std::string name =
            !used.empty() && random.Percent(15) ? random.Pick(used) : random.Pick(kSections);
        used.push_back(name);
        lines.push_back(Padding(random, 10) + "[" + Padding(random, 15) + VariedCase(random, name) +
                        Padding(random, 15) + "]" +
                        (random.Percent(10) ? " ; " + Word(random, 3) : ""));
        const std::size_t body = random.Below(6);
        for (std::size_t i = 0; i < body; ++i) {
            lines.push_back(BodyLine(random));
        }
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (utf16) {
            line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
        }
        text += line;
        if (i + 1 < lines.size() || random.Percent(80)) {
            text += LineEnd(random, style);
        }
    }
    return text;
}

// Latin-1 text as UTF-16LE with its byte order mark: each byte is its own code point.
inline std::string Latin1AsUtf16(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

inline std::string CallName(Random& random, const std::vector<std::string>& pool,
                            std::string_view missing, bool padded = true) {
    const std::string name = random.Percent(10) ? std::string(missing) : random.Pick(pool);
    const unsigned pads = padded ? 15 : 0;
    return Padding(random, pads) + VariedCase(random, name) + Padding(random, pads);
}

inline Step RandomStep(Random& random) {
    static const std::vector<std::string> defaults = {"", "d", " d ", "\td\t", "0", "x  "};
    Step step;
    const std::size_t kind = random.Below(100);
    step.call = kind < 40   ? Call::GetValue
                : kind < 65 ? Call::WriteValue
                : kind < 73 ? Call::GetAllSections
                : kind < 85 ? Call::GetAllKeys
                : kind < 93 ? Call::DeleteKey
                            : Call::DeleteSection;
    // Deletes name their section and key without blanks around: Wine compares those names
    // untrimmed, and a delete it misses would change every later read.
    const bool padded = step.call != Call::DeleteKey && step.call != Call::DeleteSection;
    step.section = CallName(random, kSections, "Nowhere", padded);
    step.key = CallName(random, kKeys, "Missing", padded);
    step.value = step.call == Call::GetValue ? random.Pick(defaults) : Value(random, false);
    return step;
}

// Every name of the pools read back at the end, so that the two files must hold the same.
inline void AppendSurvey(std::vector<Step>& steps) {
    steps.push_back({Call::GetAllSections, {}, {}, {}});
    for (const auto& section : kSections) {
        steps.push_back({Call::GetAllKeys, section, {}, {}});
        for (const auto& key : kKeys) {
            steps.push_back({Call::GetValue, section, key, "-"});
        }
    }
}

inline Script MakeScript(std::uint64_t seed) {
    Random random(seed * 0x2545F4914F6CDD1Dull + 1);
    Script script;
    script.seed = seed;
    const std::size_t form = random.Below(100);
    if (form < 8) {
        script.form = FileForm::Missing;
    } else if (form < 22) {
        script.form = FileForm::Utf16;
        script.file = Latin1AsUtf16(EightBitFile(random, true));
    } else if (form < 24) {
        script.form = FileForm::Utf8WithByteOrderMark;
        script.file = "\xEF\xBB\xBF" + EightBitFile(random, false);
    } else {
        script.file = EightBitFile(random, false);
    }
    const std::size_t steps = 6 + random.Below(12);
    for (std::size_t i = 0; i < steps; ++i) {
        script.steps.push_back(RandomStep(random));
    }
    AppendSurvey(script.steps);
    return script;
}

} // namespace kvd::test::ini_scripts
