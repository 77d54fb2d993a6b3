#pragma once
// Runs a random script on a store and compares what two stores gave. Every call's result is
// kept twice: what the store itself returned (count and buffer of the profile call) and what
// clsINI made of it. Differences between the Windows functions under Wine and real Windows
// are named below and only those are excused; every other difference counts.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/settings/ini_random_scripts.h"
#include "tests/support/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvd::test::ini_scripts {

struct StepResult {
    std::string store;  // the profile call's count and characters; "" for writes
    std::string clsIni; // clsINI's result: the text, the names joined by "|", or the flag
};

using BackendFactory = std::function<std::unique_ptr<IniProfileBackend>()>;

inline std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) {
        joined += name + "|";
    }
    return joined;
}

// The profile call clsINI makes for a read, made directly.
inline std::string StoreRead(IniProfileBackend& store, const Step& step, const std::string& path) {
    std::string buffer(255, '\0');
    std::uint32_t n = 0;
    if (step.call == Call::GetValue) {
        n = store.GetString(step.section.c_str(), step.key.c_str(), step.value.c_str(),
                            buffer.data(), 255, path.c_str());
    } else if (step.call == Call::GetAllSections) {
        n = store.GetString(nullptr, "", "", buffer.data(), 255, path.c_str());
    } else {
        n = store.GetString(step.section.c_str(), nullptr, "", buffer.data(), 255, path.c_str());
    }
    return std::to_string(n) + ":" + buffer.substr(0, std::min<std::size_t>(n, 255));
}

inline std::vector<StepResult> RunScript(const Script& script, const BackendFactory& factory,
                                         const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "settings.ini").string();
    if (script.form != FileForm::Missing) {
        kvd::test::WriteBytes(path, script.file);
    }
    const auto store = factory();
    clsINI ini(factory());
    ini.FileName(path);
    if (script.form == FileForm::Missing) {
        std::filesystem::remove(path); // setting the name made an empty one
    }
    std::vector<StepResult> results;
    for (const Step& step : script.steps) {
        StepResult result;
        switch (step.call) {
        case Call::GetValue:
            result.store = StoreRead(*store, step, path);
            result.clsIni = ini.GetValue(step.section, step.key, step.value);
            break;
        case Call::GetAllSections:
            result.store = StoreRead(*store, step, path);
            result.clsIni = Joined(ini.GetAllSections());
            break;
        case Call::GetAllKeys:
            result.store = StoreRead(*store, step, path);
            result.clsIni = Joined(ini.GetAllKeys(step.section));
            break;
        case Call::WriteValue:
            result.clsIni = ini.WriteValue(step.section, step.key, step.value) ? "true" : "false";
            break;
        case Call::DeleteKey:
            result.clsIni = ini.DeleteKey(step.section, step.key) ? "true" : "false";
            break;
        case Call::DeleteSection:
            result.clsIni = ini.DeleteSection(step.section) ? "true" : "false";
            break;
        }
        results.push_back(std::move(result));
    }
    return results;
}

// A way Wine's profile functions differ from real Windows, recognised in one script.
struct WineOnlyDifference {
    const char* name;
    const char* what;
    // Whether the step's difference is this one; reference is Wine, candidate our store.
    std::function<bool(const Script&, const Step&, const StepResult& reference,
                       const StepResult& candidate)>
        explains;
};

inline const std::vector<WineOnlyDifference>& WineOnlyDifferences() {
    static const std::vector<WineOnlyDifference> differences = {
        {"WineReadsUtf8Files",
         "Wine reads a file that starts with the UTF-8 byte order mark as UTF-8; Windows reads "
         "it in the code page, the mark being part of the first line",
         [](const Script& script, const Step&, const StepResult&, const StepResult&) {
             return script.form == FileForm::Utf8WithByteOrderMark;
         }},
        {"WineCutsA254CharacterQuotedValueOneShort",
         "a value of exactly 254 characters inside quotes loses its last character under Wine, "
         "which cuts before it removes the closing quote",
         [](const Script&, const Step&, const StepResult& reference, const StepResult& candidate) {
             const std::string full = "254:";
             return candidate.store.rfind(full, 0) == 0 &&
                    reference.store == "253:" + candidate.store.substr(full.size(), 253);
         }},
        {"WineListsKeysOnlyForUnpaddedSectionNames",
         "Wine lists the keys of a section only when the name given has no blanks around it; "
         "it trims them for every other call",
         [](const Script&, const Step& step, const StepResult& reference, const StepResult&) {
             return step.call == Call::GetAllKeys && reference.store == "0:" &&
                    step.section.find_first_of(kBlanks) != std::string::npos;
         }},
    };
    return differences;
}

// What Wine does that changes no result and so is not compared at all: it rewrites the whole
// file on every write (dropping blank lines, re-spacing "key = value", CR LF everywhere),
// where Windows and our store change only the line written. The files' bytes are therefore
// never compared; the reads of every name at the end of each script compare their content.
inline constexpr const char* kWineRewritesWholeFile = "WineRewritesWholeFile";

struct Comparison {
    std::optional<std::size_t> clsIniDifference; // the first step whose clsINI result differs
    std::optional<std::size_t> storeDifference;  // the first whose profile call result differs
    std::vector<std::string> excused;            // names of the Wine-only differences met
};

inline Comparison Compare(const Script& script, const std::vector<StepResult>& reference,
                          const std::vector<StepResult>& candidate) {
    Comparison comparison;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const bool clsIniSame = reference[i].clsIni == candidate[i].clsIni;
        const bool storeSame = reference[i].store == candidate[i].store;
        if (clsIniSame && storeSame) {
            continue;
        }
        const auto& differences = WineOnlyDifferences();
        const auto excuse =
            std::find_if(differences.begin(), differences.end(), [&](const auto& d) {
                return d.explains(script, script.steps[i], reference[i], candidate[i]);
            });
        if (excuse != differences.end()) {
            if (std::find(comparison.excused.begin(), comparison.excused.end(), excuse->name) ==
                comparison.excused.end()) {
                comparison.excused.push_back(excuse->name);
            }
            continue;
        }
        if (!clsIniSame && !comparison.clsIniDifference) {
            comparison.clsIniDifference = i;
        }
        if (!storeSame && !comparison.storeDifference) {
            comparison.storeDifference = i;
        }
    }
    return comparison;
}

} // namespace kvd::test::ini_scripts
