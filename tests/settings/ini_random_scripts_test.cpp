// The random scripts that compare the stores: fixed by their seeds, and covering the files
// and calls users make of a settings file.

#include "tests/settings/ini_random_scripts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace kvd::test::ini_scripts;

// These tests check the script generator alone; no store is run. One builds scripts twice from the
// same seed and pins the generator's first number, so that a seed reported by a comparison can be
// replayed. The other builds the scripts of seeds 1 to 400 and counts how many show each feature,
// so that a change to the generator's odds cannot quietly drop a kind of file or call.
constexpr std::uint64_t kScripts = 400; // as many as the comparison runs

// The seed field is left out on purpose: it differs between any two seeds, so comparing it would
// make the check that seeds 1 and 2 give different scripts pass without looking at their content.
bool SameScript(const Script& a, const Script& b) {
    if (a.form != b.form || a.file != b.file || a.steps.size() != b.steps.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        const Step &x = a.steps[i], &y = b.steps[i];
        if (x.call != y.call || x.section != y.section || x.key != y.key || x.value != y.value) {
            return false;
        }
    }
    return true;
}

TEST(IniRandomScripts, SeedFixesTheScript) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EXPECT_TRUE(SameScript(MakeScript(seed), MakeScript(seed)));
    }
    EXPECT_FALSE(SameScript(MakeScript(1), MakeScript(2)));
    // The first numbers of the generator, so that a change to it is seen.
    Random random(1);
    EXPECT_EQ(random.Next(), 0x910A2DEC89025CC1ull);
}

TEST(IniRandomScripts, CoverWhatUsersWriteAndCall) {
    // The predicates search the file's raw bytes, whatever its form, and the steps including the
    // closing survey.
    const std::vector<std::pair<const char*, std::function<bool(const Script&)>>> features = {
        {"missing file", [](const Script& s) { return s.form == FileForm::Missing; }},
        {"UTF-16 file", [](const Script& s) { return s.form == FileForm::Utf16; }},
        {"CR LF lines", [](const Script& s) { return s.file.find("\r\n") != std::string::npos; }},
        {"LF-only file",
         [](const Script& s) {
             return s.file.find('\n') != std::string::npos &&
                    s.file.find('\r') == std::string::npos;
         }},
        {"CR-only file",
         [](const Script& s) {
             return s.file.find('\r') != std::string::npos &&
                    s.file.find('\n') == std::string::npos;
         }},
        {"tab", [](const Script& s) { return s.file.find('\t') != std::string::npos; }},
        {"quoted value", [](const Script& s) { return s.file.find("=\"") != std::string::npos; }},
        {"comment", [](const Script& s) { return s.file.find("\n;") != std::string::npos; }},
        {"blank line",
         [](const Script& s) { return s.file.find("\r\n\r\n") != std::string::npos; }},
        {"NUL in a value", [](const Script& s) { return s.file.find('\0') != std::string::npos; }},
        {"value near the limit",
         [](const Script& s) {
             for (const Step& step : s.steps) {
                 if (step.call == Call::WriteValue && step.value.size() >= 250) {
                     return true;
                 }
             }
             return false;
         }},
        {"padded name in a read",
         [](const Script& s) {
             for (const Step& step : s.steps) {
                 // The call is tested first because the survey's GetAllSections step has an empty
                 // section, on which front() is undefined.
                 if (step.call == Call::GetValue && step.section.front() == ' ') {
                     return true;
                 }
             }
             return false;
         }},
        {"every call",
         [](const Script& s) {
             unsigned seen = 0;
             for (const Step& step : s.steps) {
                 seen |= 1u << static_cast<unsigned>(step.call);
             }
             // 0x3F is six set bits, one for each call RandomStep can draw, so the enumerators
             // must number 0 to 5. The survey supplies the three reads; the write and both deletes
             // must come from the random steps.
             return seen == 0x3F;
         }},
    };
    for (const auto& [name, present] : features) {
        std::size_t scripts = 0;
        for (std::uint64_t seed = 1; seed <= kScripts; ++seed) {
            scripts += present(MakeScript(seed)) ? 1 : 0;
        }
        EXPECT_GE(scripts, 5u) << name;
    }
}

} // namespace
