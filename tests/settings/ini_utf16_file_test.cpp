// A settings file saved as UTF-16LE with its byte order mark (Notepad's "Unicode") reads as
// UTF-16 and stays UTF-16LE when written; names and values cross in the 8-bit code page.

#include "settings/cls_ini.h"
#include "settings/ini_file_encoding.h"
#include "settings/ini_profile_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::ReadBytes;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

// The byte order mark and text as UTF-16LE, from UTF-16 units.
std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    // Units go out one by one, so a surrogate pair takes four bytes and a lone surrogate passes
    // unchanged. U+20AC, for example, becomes AC 20.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class Utf16File : public testing::Test {
protected:
    // The file is on disk before ini_ is given its path. Inside the fixture the plain name
    // Utf16File means the class, so the :: is needed to reach the function.
    void Start(std::u16string_view text) {
        path_ = folder_.File("settings.ini");
        WriteBytes(path_, ::Utf16File(text));
        ini_.FileName(path_);
    }

    // Declared before ini_, so the folder is destroyed after it.
    TemporaryFolder folder_;
    std::string path_;
    clsINI ini_{MakePortableProfileBackend()};
};

TEST_F(Utf16File, ReadsInTheCodePage) {
    // CR LF, a lone LF and a lone CR each have to end a line here. The value of Other is three
    // UTF-16 units, one for U+0628 and two for U+1F600.
    Start(u"[Options]\r\nTextColor=255\n[Convert]\rFontName=Caf\u00E9 \u20AC\r\n"
          u"Other=\u0628\U0001F600\r\n");

    EXPECT_EQ(ini_.GetValue("Options", "TextColor", "0"), "255");
    EXPECT_EQ(ini_.GetValue("convert", "FontName", ""), "Caf\xE9 \x80");
    // A character the code page lacks is "?" for each of its UTF-16 units.
    EXPECT_EQ(ini_.GetValue("Convert", "Other", ""), "???");
    EXPECT_EQ(ini_.GetAllSections(), (std::vector<std::string>{"Options", "Convert"}));
    EXPECT_EQ(ini_.GetAllKeys("Convert"), (std::vector<std::string>{"FontName", "Other"}));
}

TEST_F(Utf16File, WriteKeepsUtf16AndEveryCharacterOfOtherLines) {
    // The code page has neither these Persian letters nor the emoji, so they would turn into "?"
    // if the untouched line were sent through it.
    Start(u"; \u0641\u0627\u0631\u0633\u06CC \U0001F600\n[Options]\nFontName=3\n");

    ASSERT_TRUE(ini_.WriteValue("Options", "FontName", "\xE9"));
    ASSERT_TRUE(ini_.WriteValue("Options", "FontSize", "4"));
    ASSERT_TRUE(ini_.WriteValue("View", "StatusBar", "NO"));

    // The replaced and added lines end in CR LF, while the lines left alone keep their lone LF.
    EXPECT_EQ(ReadBytes(path_),
              ::Utf16File(u"; \u0641\u0627\u0631\u0633\u06CC \U0001F600\n[Options]\n"
                          u"FontName=\u00E9\r\nFontSize=4\r\n[View]\r\nStatusBar=NO\r\n"));
    EXPECT_EQ(ini_.GetValue("Options", "FontName", ""), "\xE9");
}

TEST_F(Utf16File, DeletesKeepUtf16) {
    Start(u"[A]\r\nK=1\r\n[B]\r\nL=2\r\n");

    ASSERT_TRUE(ini_.DeleteKey("A", "K"));
    ASSERT_TRUE(ini_.DeleteSection("B"));

    EXPECT_EQ(ReadBytes(path_), ::Utf16File(u"[A]\r\n"));
}

TEST(Utf16Encoding, AnyBytesSurviveDecodingAndEncoding) {
    // Lone surrogates, an odd last byte, a mark with no text and half a mark have to come back as
    // they were, not repaired.
    const std::string samples[] = {
        ::Utf16File(u"[S]\r\nK=v\r\n"),
        ::Utf16File(u"\xD800 lone high, lone low \xDC00, pair \xD83D\xDE00, \xFFFF"),
        ::Utf16File(u"odd length") + "x",
        "\xFF\xFE",
        "\xFF",
        "8-bit \xE9\x81\r\n",
        "\xFE\xFF big-endian mark is 8-bit text",
    };
    for (const std::string& bytes : samples) {
        EXPECT_EQ(kvd::settings::EncodeIniFile(kvd::settings::DecodeIniFile(bytes)), bytes);
    }
}

TEST(Utf16Encoding, CodePageBytesCrossToUtf16AndBack) {
    const kvd::settings::IniFileText utf16File{true, {}, {}};
    std::string everyByte;
    // Zero is left out. Bytes such as 0x81, to which Windows-1252 assigns no character, have to
    // make the round trip as well.
    for (int byte = 1; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }

    EXPECT_EQ(
        kvd::settings::ToCodePage(utf16File, kvd::settings::FromCodePage(utf16File, everyByte)),
        everyByte);
}

} // namespace
