/*
 * Covers the making of the editor's HTML page, from the color text through the merge in memory to
 * the file on disk. MergeEditorPage joins top template, text and bottom template and fills in the
 * placeholders; its expected pages are spelled out here. Most file tests then use it as the
 * measure of what the two build functions write into a program folder set up anew for each test.
 * The failure tests check that the message names the file at fault and what is left in the temp
 * folder.
 */
#include "documents/document_html.h"
#include "documents/editor_page.h"

#include "documents/folder_of_path.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using kvd::documents::EditorAppearance;
using kvd::documents::MergeEditorPage;

struct ColorCase {
    std::int32_t color;
    const char* text;
};

class ColorText : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorText, SplitsRedFromTheLowestByte) {
    EXPECT_EQ(kvd::documents::ColorText(GetParam().color), GetParam().text);
}

// The value is red + 256 * green + 65536 * blue: 51 * 65536 + 102 * 256 + 153 has red 153, green
// 102 and blue 51, the reverse of the order in which the sum is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorText,
    testing::Values(ColorCase{0, "rgb(0, 0, 0)"}, ColorCase{16777215, "rgb(255, 255, 255)"},
                    ColorCase{255, "rgb(255, 0, 0)"}, ColorCase{255 * 65536, "rgb(0, 0, 255)"},
                    ColorCase{51 * 65536 + 102 * 256 + 153, "rgb(153, 102, 51)"}));

// The values go in by position: font name, font size, text color, background color. 16777215 is
// 255 in all three parts, hence white.
EditorAppearance Plain() {
    return EditorAppearance{"nesf, tahoma, arial", "12 px", 0, 16777215};
}

struct MergeCase {
    const char* name;
    std::string top;
    std::string bottom;
    std::string text;
    std::string page;
};

class PageMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(PageMerge, PutsTheTextOnTheTopsLastLine) {
    std::string page;
    ASSERT_TRUE(MergeEditorPage(GetParam().top, GetParam().bottom, GetParam().text, Plain(), page));
    EXPECT_EQ(page, GetParam().page);
}

// Top lines are joined with CR LF and the last stays open for the text. Each bottom line gets a CR
// LF and one more ends the page, so "C\r\nD" gives "C\r\nD\r\n\r\n" with or without a final line
// end of its own, and an empty bottom leaves just one. A lone LF ends no line, and the text's own
// line ends are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMerge,
    testing::Values(
        MergeCase{"ThreeLines", "A\r\nB\r\n", "C\r\nD\r\n", "x", "A\r\nBxC\r\nD\r\n\r\n"},
        MergeCase{"LoneCrLineEnds", "A\rB\r", "C\rD\r", "x", "A\r\nBxC\r\nD\r\n\r\n"},
        MergeCase{"NoFinalLineEnds", "A\r\nB", "C\r\nD", "x", "A\r\nBxC\r\nD\r\n\r\n"},
        MergeCase{"EmptyText", "T\r\n", "B\r\n", "", "TB\r\n\r\n"},
        MergeCase{"EmptyBottom", "T", "", "x", "Tx\r\n"},
        MergeCase{"TopOfOneEmptyLine", "\r\n", "B", "x", "xB\r\n\r\n"},
        MergeCase{"TopEndingWithEmptyLine", "A\r\n\r\n", "B", "x", "A\r\nxB\r\n\r\n"},
        MergeCase{"LoneLfStaysInLine", "A\nB", "C\nD", "x", "A\nBxC\nD\r\n\r\n"},
        MergeCase{"TextPassesUnchanged", "T", "", "a\rb\r\nc\n", "Ta\rb\r\nc\n\r\n"},
        MergeCase{"PlaceholderTwice", "<!--FONTSIZE--><!--FONTSIZE-->", "", "", "12 px12 px\r\n"},
        MergeCase{"LowerCaseNotReplaced", "<!--fontsize-->", "", "", "<!--fontsize-->\r\n"},
        MergeCase{"ColorsInTheTextToo", "<!--TEXTCOLOR-->", "", "<!--BACKGROUNDCOLOR-->",
                  "rgb(0, 0, 0)rgb(255, 255, 255)\r\n"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Each replacement runs over the result of the one before.
TEST(PageMerge, ReplacesThePlaceholdersInOrder) {
    EditorAppearance appearance = Plain();
    appearance.fontName = "<!--FONTSIZE-->";
    appearance.fontSize = "<!--FONTNAME-->";
    std::string page;
    // The font name goes in first and makes both sides the FONTSIZE placeholder; the font size
    // step then turns both into the FONTNAME one, which stays because its step is over.
    ASSERT_TRUE(MergeEditorPage("<!--FONTNAME-->|<!--FONTSIZE-->", "", "", appearance, page));
    EXPECT_EQ(page, "<!--FONTNAME-->|<!--FONTNAME-->\r\n");
}

// Values longer and shorter than their placeholders, several times, around a text between.
TEST(PageMerge, ReplacesEveryOccurrenceWhateverTheValuesLength) {
    EditorAppearance appearance = Plain();
    // The name has 30 characters against the 15 of its placeholder and the size has 1, so the text
    // after them shifts both ways.
    appearance.fontName = "a much longer font family list";
    appearance.fontSize = "9";
    std::string page;
    ASSERT_TRUE(MergeEditorPage("<!--FONTNAME-->1<!--FONTSIZE-->2<!--FONTNAME-->",
                                "<!--FONTSIZE--><!--FONTNAME-->3", "text", appearance, page));
    EXPECT_EQ(page, "a much longer font family list192a much longer font family listtext9"
                    "a much longer font family list3\r\n\r\n");
}

// An empty top has no last line for the text to go on, unlike a top of "\r\n", which has one empty
// line. The failure must leave page as it was.
TEST(PageMerge, EmptyTopTemplateFails) {
    std::string page = "untouched";
    EXPECT_FALSE(MergeEditorPage("", "B\r\n", "x", Plain(), page));
    EXPECT_EQ(page, "untouched");
}

// A program folder with the two templates and a temp folder, as installed.
class PageFile : public testing::Test {
protected:
    PageFile() {
        std::filesystem::create_directory(folder_.Path() / "resource");
        std::filesystem::create_directory(folder_.Path() / "temp");
        kvd::test::WriteBytes(folder_.Path() / "resource" / "editor_top.html",
                              kvd::test::Fixture("editor_top.html"));
        kvd::test::WriteBytes(folder_.Path() / "resource" / "editor_bottom.html",
                              kvd::test::Fixture("editor_bottom.html"));
        // The paths below the program folder are made by plain joining, so appPath_ has to end
        // with the separator.
        appPath_ = folder_.Path().string() + kvd::documents::kPathSeparator;
        tempFile_ = appPath_ + "temp" + kvd::documents::kPathSeparator + "~temp.html";
        appearance_ = Plain();
        appearance_.textColor = 51 * 65536 + 102 * 256 + 153;
    }

    bool Build(std::string_view text) {
        return kvd::documents::BuildEditorPageFile(appPath_, tempFile_, text, appearance_, error_);
    }

    kvd::test::TemporaryFolder folder_;
    std::string appPath_;
    std::string tempFile_;
    EditorAppearance appearance_;
    std::string error_;
};

TEST_F(PageFile, MatchesTheFixture) {
    ASSERT_TRUE(Build(kvd::test::Fixture("editor_page.text"))) << error_;
    const std::string page = kvd::test::ReadBytes(tempFile_);
    EXPECT_EQ(page, kvd::test::Reference("editor_page_expected.html", page));
}

// Open's page, written as its text is made, is the page of that text built whole: for
// short and long documents, a CR LF where the pieces meet, and placeholders where the
// templates meet the text.
TEST_F(PageFile, DocumentPageEqualsThePageOfItsHtmlText) {
    const std::string top = "<!--FONTNAME-->\r\nA<!--FONTSIZE-->";
    const std::string bottom = "<!--TEXTCOLOR-->B\r\n<!--BACKGROUNDCOLOR-->";
    kvd::test::WriteBytes(folder_.Path() / "resource" / "editor_top.html", top);
    kvd::test::WriteBytes(folder_.Path() / "resource" / "editor_bottom.html", bottom);
    const std::vector<std::string_view> tokens = {
        "\r", "\n", "\r\n", "a", "<", "&", "\x8b", "\xc8", "\xff", std::string_view("\0", 1)};
    std::vector<std::string> documents;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        documents.push_back(kvd::test::RandomText(tokens, seed, seed % 30));
    }
    std::string large = kvd::test::RandomText(tokens, 99, 200000);
    // This CR is the last of the first 131072 bytes and the LF after it the next one, so a single
    // line end lies across that mark. Both writes need a document longer than that, as operator[]
    // does not extend the string.
    large[128 * 1024 - 1] = '\r';
    large[128 * 1024] = '\n';
    documents.push_back(large);
    for (const std::string& document : documents) {
        // All documents go to the same file, so a short page also has to replace a longer one
        // before it.
        ASSERT_TRUE(kvd::documents::BuildDocumentPageFile(appPath_, tempFile_, document,
                                                          appearance_, error_))
            << error_;
        std::string expected;
        ASSERT_TRUE(MergeEditorPage(top, bottom, kvd::documents::DocumentPageText(document),
                                    appearance_, expected));
        ASSERT_EQ(kvd::test::ReadBytes(tempFile_), expected) << document.size() << " bytes";
    }
}

TEST_F(PageFile, SecondBuildReplacesTheWholePage) {
    // The long page comes first so that any of its bytes left behind the shorter one would show.
    ASSERT_TRUE(Build(std::string(10000, 'x'))) << error_;
    ASSERT_TRUE(Build("")) << error_;
    std::string expected;
    ASSERT_TRUE(MergeEditorPage(kvd::test::Fixture("editor_top.html"),
                                kvd::test::Fixture("editor_bottom.html"), "", appearance_,
                                expected));
    EXPECT_EQ(kvd::test::ReadBytes(tempFile_), expected);
}

struct BrokenFolder {
    const char* name;
    const char* removed; // below the program folder
    const char* named;   // the file the failure names
};

// PageFile already is a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PageFileFailure : public PageFile, public testing::WithParamInterface<BrokenFolder> {};

TEST_P(PageFileFailure, NamesTheFile) {
    std::filesystem::remove_all(folder_.Path() / GetParam().removed);
    EXPECT_FALSE(Build("x"));
    std::string named = appPath_ + GetParam().named;
    // The rows are written with /, while the message holds the path with the platform's separator.
    std::replace(named.begin(), named.end(), '/', kvd::documents::kPathSeparator);
    EXPECT_NE(error_.find(named), std::string::npos) << error_;
    EXPECT_FALSE(std::filesystem::exists(tempFile_));
}

// With the whole resource folder gone both templates are missing, and the top one is the one
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFileFailure,
    testing::Values(BrokenFolder{"NoResourceFolder", "resource", "resource/editor_top.html"},
                    BrokenFolder{"NoTopTemplate", "resource/editor_top.html",
                                 "resource/editor_top.html"},
                    BrokenFolder{"NoBottomTemplate", "resource/editor_bottom.html",
                                 "resource/editor_bottom.html"},
                    BrokenFolder{"NoTempFolder", "temp", "temp/~temp.html"}),
    [](const testing::TestParamInfo<BrokenFolder>& info) { return info.param.name; });

TEST_F(PageFile, EmptyTopTemplateFailsNamingIt) {
    // The template exists and can be read; what fails is that it has no line, and the message must
    // still name it.
    kvd::test::WriteBytes(folder_.Path() / "resource" / "editor_top.html", "");
    EXPECT_FALSE(Build("x"));
    EXPECT_NE(error_.find(kvd::documents::TopTemplatePath(appPath_)), std::string::npos) << error_;
}

#ifndef _WIN32
TEST_F(PageFile, FailedWriteLeavesTheEarlierPageWhole) {
    ASSERT_TRUE(Build("first")) << error_;
    const std::string earlier = kvd::test::ReadBytes(tempFile_);
    {
        // The page is over 100000 bytes and the cap 4096, so the write cannot complete. The block
        // lifts the cap before the checks and before later tests write.
        kvd::test::FileSizeLimit limit(4096);
        EXPECT_FALSE(Build(std::string(100000, 'x')));
    }
    EXPECT_NE(error_.find(tempFile_), std::string::npos) << error_;
    EXPECT_EQ(kvd::test::ReadBytes(tempFile_), earlier);
    // A single entry means that the failed write left no partial file beside the page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path() / "temp"),
                            std::filesystem::directory_iterator()),
              1);
}
#endif

} // namespace
