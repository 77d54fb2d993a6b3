/*
 * Turns a table of scripted INI sessions into one parameterised test per case. Cases() builds each
 * Case from Steps made by small helpers such as Get and Write; RunCase puts the starting file into
 * a new folder, sends the steps in order through one clsINI on a backend from the factory, and
 * compares each result and then the file's lines. The steps of a case share one file, so a later
 * step sees what an earlier one wrote. The macro declares a fixture class named after its Prefix,
 * so each use in a program needs a Prefix of its own.
 */
#pragma once
// The behaviour every store under clsINI must show, whichever backend it runs on: one table of
// cases, each a file to start from, calls with their expected results, and the lines the file
// must hold afterwards. A test executable reuses the table for its backend with
//
//     KVD_INI_CONTRACT_TESTS(Portable, [] { return MakePortableProfileBackend(); })
//
// Fixture files are written in the form every backend keeps unchanged ("key=value" without
// spaces around "="), and the lines after a write are compared without blank lines, so the
// table holds for backends that rewrite the whole file as well as for those editing in place.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/settings/ini_calls.h"
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kvd::test::ini_contract {

using Names = std::vector<std::string>;

using kvd::test::ini_calls::Call;

// The call decides which expected field counts: RunCase looks at that one and ignores the other
// two, which keep their defaults.
struct Step : kvd::test::ini_calls::CallArguments {
    std::string expectedText; // GetValue
    bool expectedFlag = true; // WriteValue, DeleteSection, DeleteKey
    Names expectedNames;      // GetAllSections, GetAllKeys
};

// Sets the call and its arguments only; the helper that calls it then fills in the expected field
// belonging to that call.
inline Step MakeStep(Call call, std::string section, std::string key, std::string value) {
    Step step;
    step.call = call;
    step.section = std::move(section);
    step.key = std::move(key);
    step.value = std::move(value);
    return step;
}
// The fallback travels in the value field and reaches GetValue as its default. To prove that a
// stored value was read, give a fallback that differs from the expected text, as in a fallback of
// 0 for a stored 255.
inline Step Get(std::string section, std::string key, std::string fallback, std::string expected) {
    Step step = MakeStep(Call::GetValue, std::move(section), std::move(key), std::move(fallback));
    step.expectedText = std::move(expected);
    return step;
}
// Pass false for a write that must be reported as failed, such as one with a line end in a name or
// one into a folder that does not exist.
inline Step Write(std::string section, std::string key, std::string value, bool expected = true) {
    Step step = MakeStep(Call::WriteValue, std::move(section), std::move(key), std::move(value));
    step.expectedFlag = expected;
    return step;
}
inline Step Sections(Names expected) {
    Step step = MakeStep(Call::GetAllSections, {}, {}, {});
    step.expectedNames = std::move(expected);
    return step;
}
// An unknown section is expected to give an empty list, just like a section without keys, so this
// step cannot tell the two apart.
inline Step Keys(std::string section, Names expected) {
    Step step = MakeStep(Call::GetAllKeys, std::move(section), {}, {});
    step.expectedNames = std::move(expected);
    return step;
}
// Leave expected at true even for a section that is not in the file: deleting what is absent
// counts as success, and false is for names the store refuses.
inline Step RemoveSection(std::string section, bool expected = true) {
    Step step = MakeStep(Call::DeleteSection, std::move(section), {}, {});
    step.expectedFlag = expected;
    return step;
}
// As with sections, an absent key or section still gives true; Font=Name or a key with a line end
// gives false.
inline Step RemoveKey(std::string section, std::string key, bool expected = true) {
    Step step = MakeStep(Call::DeleteKey, std::move(section), std::move(key), {});
    step.expectedFlag = expected;
    return step;
}

struct Case {
    // The defaults let a table entry stop after its steps. In the initialisers the name inside the
    // brackets is the parameter, not the member it hides, and it is empty once moved from.
    Case(std::string name, std::optional<std::string> file, std::vector<Step> steps,
         std::optional<Names> linesAfter = std::nullopt, bool fileInMissingFolder = false)
        : name(std::move(name)), file(std::move(file)), steps(std::move(steps)),
          linesAfter(std::move(linesAfter)), fileInMissingFolder(fileInMissingFolder) {}

    std::string name;
    // An empty string is not the same as none: it gives a file of zero bytes, as in
    // EmptyFileHasNoSections, while none makes RunCase remove the file before the first step.
    std::optional<std::string> file; // bytes of the file at the start; none: no file
    std::vector<Step> steps;
    // None skips the comparison, while an empty list would demand a file without any non-blank
    // line.
    std::optional<Names> linesAfter; // the file's non-blank lines after the steps
    // Moves the path into a subfolder that RunCase does not create, so that writes have nowhere to
    // go.
    bool fileInMissingFolder = false;
};

// gtest would otherwise have no readable form for a Case; the name is enough to find its entry in
// the table.
inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The file's lines split at CR LF, blank lines left out.
inline Names NonBlankLines(const std::string& bytes) {
    Names lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        // For "[S]\r\n\r\nK=1", 10 bytes long, the ends found are 3, 5 and none. The first gives
        // "[S]", the second is a blank line because begin is 5 as well, and the third takes the
        // rest, "K=1". A lone LF does not split, so a file written with other line ends fails the
        // comparison.
        auto end = bytes.find("\r\n", begin);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        if (end > begin) {
            lines.push_back(bytes.substr(begin, end - begin));
        }
        // Steps over the CR LF. After a last line without one, begin lands past the size and the
        // loop ends.
        begin = end + 2;
    }
    return lines;
}

inline std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Thirteen names of 20 letters each ("AAAA..." to "MMMM...", the last one lastLength letters);
// the first twelve fill 252 of the 253 characters a list can hold.
inline Names ThirteenNames(std::size_t lastLength = 20) {
    Names names;
    for (int i = 0; i < 13; ++i) {
        // Twelve names of 20 letters, with one ending character each, take 12 * 21 = 252 places,
        // so a single letter of the thirteenth still fits. The lists in Cases() therefore end in
        // "M". Changing the count or the length of 20 breaks that sum.
        names.push_back(Repeat(static_cast<char>('A' + i), i < 12 ? 20 : lastLength));
    }
    return names;
}

// Writes bare headers, so a section without keys has to be listed too.
inline std::string SectionsNamed(const Names& names) {
    std::string file;
    for (const auto& name : names) {
        file += "[" + name + "]\r\n";
    }
    return file;
}

// Puts all names into the one section S, each with the value 1, so that the key list alone reaches
// the limit.
inline std::string KeysNamed(const Names& names) {
    std::string file = "[S]\r\n";
    for (const auto& name : names) {
        file += name + "=1\r\n";
    }
    return file;
}

// What fits of ThirteenNames: the first twelve and keptOfLast letters of the last.
inline Names FittingNames(std::size_t lastLength, std::size_t keptOfLast) {
    Names names = ThirteenNames(lastLength);
    // keptOfLast must not exceed lastLength, because resize would then lengthen the name with NUL
    // characters instead of cutting it.
    names.back().resize(keptOfLast);
    // With nothing kept, resize leaves an empty name at the end; it is dropped, since the list
    // should then stop after the twelfth.
    if (keptOfLast == 0) {
        names.pop_back();
    }
    return names;
}

// Each name serves as the test's name and as part of its folder's name, so it has to be unique and
// made of letters and digits. A case that changes the file lists all its remaining lines, which
// also shows that untouched comments and sections stay in place.
inline std::vector<Case> Cases() {
    // One comment stands before the first section and one between two keys of [Options], so a
    // write or delete that loses or moves comments shows up in the lines afterwards.
    const std::string sample = "; settings of the editor\r\n"
                               "[Options]\r\n"
                               "TextColor=255\r\n"
                               "; chosen in the Options dialog\r\n"
                               "FontName=3\r\n"
                               "[View]\r\n"
                               "StatusBar=YES\r\n";
    const std::string longValue = Repeat('x', 300);
    // 250 letters, then spaces across the cut at 254, then more letters.
    const std::string spacesAtCut = Repeat('a', 250) + Repeat(' ', 10) + Repeat('b', 40);

    // The order of cutting and trimming matters in CutValueLosesSpacesAtItsEnd: the cut at 254
    // leaves 250 letters and 4 spaces, and trimming after it leaves 250. In the refusal cases the
    // value "1\r\n[Evil]" would become a header line of its own if written as it is, and the
    // explicit length 5 keeps the text after the NUL, which a plain literal would lose. Each
    // refused step is followed by a check that the stored 255 is still there.
    std::vector<Case> cases = {
        {"MissingKeyGivesDefault",
         sample,
         {Get("Options", "FontSize", "2", "2"), Get("Nowhere", "TextColor", "7", "7"),
          Get("Options", "TextColor", "0", "255")}},
        {"NamesIgnoreCase",
         sample,
         {Get("OPTIONS", "textcolor", "0", "255"), Get("view", "STATUSBAR", "", "YES")}},
        {"MissingFileGivesDefaultsAndEmptyLists",
         std::nullopt,
         {Get("Options", "TextColor", "16", "16"), Sections({}), Keys("Options", {})}},
        {"StoredSpacesAroundValueAreRemoved",
         "[S]\r\nK=  two  words  \r\n",
         {Get("S", "K", "", "two  words")}},
        {"DefaultLosesSpacesButKeepsTabs",
         "[S]\r\n",
         {Get("S", "Missing", "  spaced  ", "spaced"), Get("S", "Missing", "\tx\t", "\tx\t")}},
        {"LongValueIsCutTo254Characters",
         "[S]\r\nK=" + longValue + "\r\n",
         {Get("S", "K", "", Repeat('x', 254))}},
        {"CutValueLosesSpacesAtItsEnd",
         "[S]\r\nK=" + spacesAtCut + "\r\n",
         {Get("S", "K", "", Repeat('a', 250))}},
        {"SectionsInFileOrder",
         "[Zeta]\r\nA=1\r\n[alpha]\r\n[Mid]\r\nB=2\r\n",
         {Sections({"Zeta", "alpha", "Mid"})}},
        {"EmptyFileHasNoSections", "", {Sections({})}},
        {"SectionListIsCutAtBufferLimit",
         SectionsNamed(ThirteenNames()),
         {Sections(FittingNames(20, 1))}},
        {"KeyListIsCutAtBufferLimit", KeysNamed(ThirteenNames()), {Keys("S", FittingNames(20, 1))}},
        {"KeysOfOneSectionInFileOrder",
         sample,
         {Keys("options", {"TextColor", "FontName"}), Keys("View", {"StatusBar"}),
          Keys("Missing", {})}},
        {"WriteCreatesFileSectionAndKey",
         std::nullopt,
         {Write("Options", "TextColor", "65280"), Get("Options", "TextColor", "0", "65280")},
         Names{"[Options]", "TextColor=65280"}},
        {"WriteReplacesValueAndKeepsOtherLines",
         sample,
         {Write("Options", "FontName", "5"), Get("Options", "FontName", "0", "5")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=5", "[View]", "StatusBar=YES"}},
        {"WriteInOtherCaseReplacesStoredKey",
         sample,
         {Write("options", "fontname", "1"), Keys("Options", {"TextColor", "FontName"}),
          Get("Options", "FontName", "0", "1")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=1", "[View]", "StatusBar=YES"}},
        {"WriteAddsKeyToItsSection",
         sample,
         {Write("View", "Toolbar", "NO"), Keys("View", {"StatusBar", "Toolbar"})},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[View]", "StatusBar=YES",
               "Toolbar=NO"}},
        {"WriteAddsSectionAtEnd",
         sample,
         {Write("Convert", "FontSize", "08"), Sections({"Options", "View", "Convert"}),
          Get("Convert", "FontSize", "", "08")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[View]", "StatusBar=YES",
               "[Convert]", "FontSize=08"}},
        {"WriteIsSeenByNextRead",
         sample,
         {Write("View", "StatusBar", "NO"), Get("View", "StatusBar", "YES", "NO"),
          Write("View", "StatusBar", "YES"), Get("View", "StatusBar", "NO", "YES")}},
        {"DeleteKeyRemovesOneLine",
         sample,
         {RemoveKey("Options", "TextColor"), Get("Options", "TextColor", "0", "0"),
          Keys("Options", {"FontName"})},
         Names{"; settings of the editor", "[Options]", "; chosen in the Options dialog",
               "FontName=3", "[View]", "StatusBar=YES"}},
        {"DeleteSectionRemovesHeaderAndKeys",
         sample + "[Convert]\r\nFontName=Arial\r\n",
         {RemoveSection("View"), Sections({"Options", "Convert"}),
          Get("View", "StatusBar", "gone", "gone")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[Convert]", "FontName=Arial"}},
        {"DeletingWhatIsMissingChangesNothing",
         sample,
         {RemoveKey("Options", "Nothing"), RemoveKey("Nowhere", "TextColor"),
          RemoveSection("Nowhere")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[View]", "StatusBar=YES"}},
        {"LineEndsInNamesOrValuesAreRefused",
         sample,
         {Write("Options", "TextColor", "1\r\n[Evil]", false),
          Write("Options", "Text\nColor", "1", false), Write("Opt\rions", "TextColor", "1", false),
          Write("Options", "TextColor", "1\n", false), RemoveKey("Options", "TextColor\r\n", false),
          RemoveSection("View\n", false), Get("Options", "TextColor", "0", "255")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[View]", "StatusBar=YES"}},
        {"StructureChangingNamesAreRefused",
         sample,
         {Write("Options]", "TextColor", "1", false), Write("Options", "[View", "1", false),
          Write("Options", ";TextColor", "1", false), Write("Options", "Text=Color", "1", false),
          Write("Options", "TextColor", std::string("1\0[x]", 5), false),
          RemoveKey("Options", "Font=Name", false), RemoveSection("View]", false),
          Get("Options", "TextColor", "0", "255")},
         Names{"; settings of the editor", "[Options]", "TextColor=255",
               "; chosen in the Options dialog", "FontName=3", "[View]", "StatusBar=YES"}},
        {"WriteIntoMissingFolderFails",
         std::nullopt,
         {Write("Options", "TextColor", "1", false), Get("Options", "TextColor", "0", "0")},
         std::nullopt,
         true},
    };
    return cases;
}

using BackendFactory = std::function<std::unique_ptr<IniProfileBackend>()>;

// A new folder for each case, so that no backend can answer from what it saw before.
inline std::filesystem::path NewCaseFolder(const std::string& name) {
    // The counter separates folders made within one process, and the clock stamp makes a clash
    // with those of another run unlikely. Being a static of an inline function, the counter is
    // shared by all source files that include this header.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    auto folder =
        std::filesystem::temp_directory_path() /
        ("kvd-ini-" + name + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

// The checks are EXPECT, so a wrong step does not stop the later ones, and the folder is still
// removed at the end.
inline void RunCase(const Case& c, const BackendFactory& factory) {
    const auto folder = NewCaseFolder(c.name);
    const auto path =
        c.fileInMissingFolder ? folder / "missing" / "settings.ini" : folder / "settings.ini";
    // Tests whether there is a file at all, not whether it has content, so an empty string is
    // written too.
    if (c.file) {
        kvd::test::WriteBytes(path, *c.file);
    }
    {
        // Lives in its own block, so that the store and its backend are destroyed before the file
        // is compared and the folder deleted.
        clsINI ini(factory());
        ini.FileName(path.string()); // creates an empty file, removed again for "no file"
        if (!c.file) {
            // Has to come after FileName, which would otherwise leave an empty file behind. When
            // the folder itself is missing there is nothing to remove, and remove just returns
            // false.
            std::filesystem::remove(path);
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // All cases and steps share the same few EXPECT lines, so the failing line alone would
            // not tell which step went wrong. Steps count from 1, in the order of the table.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            switch (step.call) {
            case Call::GetValue:
                EXPECT_EQ(ini.GetValue(step.section, step.key, step.value), step.expectedText);
                break;
            case Call::WriteValue:
                EXPECT_EQ(ini.WriteValue(step.section, step.key, step.value), step.expectedFlag);
                break;
            case Call::GetAllSections:
                EXPECT_EQ(ini.GetAllSections(), step.expectedNames);
                break;
            case Call::GetAllKeys:
                EXPECT_EQ(ini.GetAllKeys(step.section), step.expectedNames);
                break;
            case Call::DeleteSection:
                EXPECT_EQ(ini.DeleteSection(step.section), step.expectedFlag);
                break;
            case Call::DeleteKey:
                EXPECT_EQ(ini.DeleteKey(step.section, step.key), step.expectedFlag);
                break;
            }
        }
    }
    // Checked once, after the last step; what the file held between steps shows only through the
    // reads in the case.
    if (c.linesAfter) {
        EXPECT_EQ(NonBlankLines(kvd::test::ReadBytes(path)), *c.linesAfter);
    }
    // The overload with an error code does not throw for a file system error, so a folder that
    // cannot be deleted does not fail the case.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace kvd::test::ini_contract

// Runs the whole table against the backends that factory makes, as tests named Prefix/<case>.
#define KVD_INI_CONTRACT_TESTS(Prefix, factory)                                                    \
    class Prefix##IniContract : public ::testing::TestWithParam<::kvd::test::ini_contract::Case> { \
    };                                                                                             \
    TEST_P(Prefix##IniContract, Holds) {                                                           \
        ::kvd::test::ini_contract::RunCase(GetParam(), factory);                                   \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(Prefix, Prefix##IniContract,                                          \
                             ::testing::ValuesIn(::kvd::test::ini_contract::Cases()),              \
                             [](const auto& info) { return info.param.name; })
