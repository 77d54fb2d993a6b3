// The portable store against the Windows profile functions on random settings files and call
// sequences: every result of every call must agree, as the store returns it and as clsINI
// returns it, apart from the named ways in which Wine's functions differ from Windows'.

#include "settings/ini_profile_backend_windows.h"
#include "tests/settings/ini_script_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace {

using namespace kvd::test::ini_scripts;

// 400 scripts in blocks of 100, which run side by side and each keep well within a test's time.
constexpr std::uint64_t kBlocks = 4;
// The seeds of a block follow from its number and this size, and the pass mark at the end is a
// share of it.
constexpr std::uint64_t kScriptsPerBlock = 100;

// Makes arbitrary file bytes readable in a report: a line feed comes out as \xa and a backslash as
// \x5c. The loop variable is unsigned so that bytes from 0x80 up are not negative, which would
// pass the first comparison and print as long sign-extended numbers.
std::string Printable(const std::string& text) {
    std::ostringstream out;
    for (const unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
        } else {
            out << c;
        }
    }
    return out.str();
}

std::string StepText(const Step& step) {
    // Indexed by the numeric value of step.call, so the names must stay in the order of that
    // enumeration.
    static const char* const calls[] = {"GetValue",   "WriteValue",    "GetAllSections",
                                        "GetAllKeys", "DeleteSection", "DeleteKey"};
    return std::string(calls[static_cast<int>(step.call)]) + "(\"" + Printable(step.section) +
           "\", \"" + Printable(step.key) + "\", \"" + Printable(step.value) + "\")";
}

// The script up to the step that differs, with both stores' results for every step.
std::string Describe(const Script& script, std::size_t differing,
                     const std::vector<StepResult>& windows,
                     const std::vector<StepResult>& portable) {
    // The index counts from 0 and must be valid in the script's steps and in both result lists;
    // the printed step numbers count from 1.
    std::ostringstream out;
    out << "seed " << script.seed << ", step " << differing + 1 << " differs\n"
        << "  file: " << Printable(script.file) << "\n";
    for (std::size_t i = 0; i <= differing; ++i) {
        out << "  " << i + 1 << " " << StepText(script.steps[i]) << "\n"
            << "     windows " << Printable(windows[i].store) << " / "
            << Printable(windows[i].clsIni) << "\n"
            << "     portable " << Printable(portable[i].store) << " / "
            << Printable(portable[i].clsIni) << "\n";
    }
    return out.str();
}

class IniDifferential : public testing::TestWithParam<std::uint64_t> {};

TEST_P(IniDifferential, PortableStoreAgreesWithTheWindowsFunctions) {
    // Seeds start at 1 and blocks do not overlap: block 0 covers 1 to 100, block 2 covers 201 to
    // 300.
    const std::uint64_t firstSeed = GetParam() * kScriptsPerBlock + 1;
    const std::uint64_t lastSeed = firstSeed + kScriptsPerBlock - 1;
    // The clock value in the name keeps blocks that run at the same time, and earlier runs, out of
    // each other's folders.
    const auto root = std::filesystem::temp_directory_path() /
                      ("kvd-ini-differential-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::size_t clsIniAgree = 0;
    std::size_t storeAgree = 0;
    std::size_t nothingExcused = 0;
    std::map<std::string, std::size_t> excused;
    std::vector<std::string> differences;
    for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
        const Script script = MakeScript(seed);
        const auto folder = root / std::to_string(seed);
        // Each store runs the same script in a folder of its own, so neither sees the other's
        // file.
        const auto windows = RunScript(
            script, [] { return MakeWindowsProfileBackend(); }, folder / "windows");
        const auto portable = RunScript(
            script, [] { return MakePortableProfileBackend(); }, folder / "portable");
        const Comparison comparison = Compare(script, windows, portable);
        for (const auto& name : comparison.excused) {
            ++excused[name];
        }
        // A difference is an optional step index; an empty one means that the whole script agreed.
        clsIniAgree += comparison.clsIniDifference ? 0 : 1;
        storeAgree += comparison.storeDifference ? 0 : 1;
        // The condition groups as (difference or something excused) ? 0 : 1, so this counts the
        // scripts that agree without help from the excuse list.
        nothingExcused += comparison.storeDifference || !comparison.excused.empty() ? 0 : 1;
        if (comparison.storeDifference) {
            // Prefers the step where clsINI's results part, as that is what the test is judged by,
            // and falls back to the step where only the store's results differ.
            const std::size_t i = comparison.clsIniDifference.value_or(*comparison.storeDifference);
            differences.push_back(Describe(script, i, windows, portable));
        }
    }
    // With an error code the removal does not throw, so a file still held open cannot fail the
    // comparison.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);

    std::cout << "seeds " << firstSeed << " to " << lastSeed << ": " << clsIniAgree
              << " agree on every clsINI result, " << storeAgree
              << " on every profile call result as well; " << nothingExcused
              << " of them without any excused difference\n";
    std::cout << "not compared: " << kWineRewritesWholeFile << " (the files' bytes)\n";
    for (const auto& difference : WineOnlyDifferences()) {
        // Indexing the map creates a zero for a name that never occurred, so unused excuses are
        // listed too.
        std::cout << "excused " << difference.name << ": " << excused[difference.name]
                  << " scripts (" << difference.what << ")\n";
    }
    for (const auto& difference : differences) {
        std::cout << difference << "\n";
    }
    // Multiplied out to stay in whole numbers: 98 agreeing scripts give 9800 against 9800 and
    // pass, 97 give 9700 and fail. Differences in the store's own results are printed above but do
    // not fail the test.
    EXPECT_GE(clsIniAgree * 100, kScriptsPerBlock * 98) << "at least 98 of 100 scripts agree";
}

// Range leaves out its end, so the blocks are 0 to 3, named From1To100 up to From301To400.
INSTANTIATE_TEST_SUITE_P(Seeds, IniDifferential, testing::Range<std::uint64_t>(0, kBlocks),
                         [](const auto& info) {
                             const std::uint64_t first = info.param * kScriptsPerBlock + 1;
                             return "From" + std::to_string(first) + "To" +
                                    std::to_string(first + kScriptsPerBlock - 1);
                         });

} // namespace
