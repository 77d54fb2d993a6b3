/*
 * Turns glyph text into Unicode text line by line. For each position it takes the set of forms
 * that the position can be, lets the form sets of the bytes on either side settle which one is
 * meant, and looks up the character for that letter and form. The readings come from tables
 * derived from the shaping tables, and no state is kept between calls.
 */
#include "shaping/glyph_preview.h"

#include "core/shown_code_point.h"
#include "core/windows1252.h"
#include "shaping/glyph_readings.h"
#include "shaping/letter_presentation_forms.h"

#include <array>
#include <bit>

namespace kvd::shaping {
namespace {

constexpr char16_t kLeftToRightOverride = 0x202D;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

constexpr std::array<GlyphForm, 4> kForms = {GlyphForm::kBase, GlyphForm::kFinal,
                                             GlyphForm::kInitial, GlyphForm::kMedial};

char16_t CharacterOf(unsigned char position, GlyphForm form) {
    const GlyphReading reading = GlyphReadings()[position];
    if (reading.baseGlyph == kNoGlyph) {
        return kvd::core::kWindows1252[position];
    }
    // A reading with a base glyph always has a code here, so the -1 entries of the table never
    // reach the ASCII test below.
    const int code = CodesOfBaseGlyphs(CodeChoice::kPersian)[reading.baseGlyph];
    // ASCII signs are drawn as the position's own character: a mirrored bracket (29 for "(")
    // shows as the bracket the font draws there.
    if (code < 0x80) {
        return static_cast<char16_t>(position);
    }
    const auto shown = static_cast<char16_t>(kvd::core::ShownCodePoint(code));
    // A result of 0 means there is no presentation form for this letter and form, so the plain
    // character is shown.
    const char16_t presentation = LetterPresentationForm(shown, form);
    return presentation != 0 ? presentation : shown;
}

GlyphForm FirstForm(FormSet forms) {
    for (const GlyphForm form : kForms) {
        if ((forms & FormBit(form)) != 0) {
            return form;
        }
    }
    return GlyphForm::kBase;
}

// Of the forms a position can be, the one its neighbours agree with best: joined on a side
// where the neighbour reaches toward it, unjoined where it does not.
GlyphForm FormBetween(FormSet forms, FormSet left, FormSet right) {
    // With one form there is nothing to choose, and an empty set gives kBase.
    if (std::popcount(forms) < 2) {
        return FirstForm(forms);
    }
    const bool leftJoins = (left & kJoinsPrevious) != 0; // the letter after, in reading order
    const bool rightJoins = (right & kJoinsNext) != 0;   // the letter before
    GlyphForm best = FirstForm(forms);
    int bestScore = -1;
    for (const GlyphForm form : kForms) {
        if ((forms & FormBit(form)) == 0) {
            continue;
        }
        // One point for each side that agrees. For a position that is base or initial, with a
        // joining neighbour only on the left, base scores 0 + 1 and initial 1 + 1, so initial
        // wins.
        const int score = int(((FormBit(form) & kJoinsNext) != 0) == leftJoins) +
                          int(((FormBit(form) & kJoinsPrevious) != 0) == rightJoins);
        // Strictly greater, so a tie keeps the earlier form in kForms, where the unjoined one
        // comes first.
        if (score > bestScore) {
            best = form;
            bestScore = score;
        }
    }
    return best;
}

void AppendLine(std::string_view line, std::u16string& text) {
    if (line.empty()) {
        return;
    }
    const std::array<GlyphReading, 256>& readings = GlyphReadings();
    text += kLeftToRightOverride;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto position = static_cast<unsigned char>(line[i]);
        // Past either end of the line the set is 0, which joins to nothing, so letters never join
        // across a line break.
        const FormSet left = i > 0 ? readings[static_cast<unsigned char>(line[i - 1])].forms : 0;
        const FormSet right =
            i + 1 < line.size() ? readings[static_cast<unsigned char>(line[i + 1])].forms : 0;
        text += CharacterOf(position, FormBetween(readings[position].forms, left, right));
    }
    text += kPopDirectionalFormatting;
}

} // namespace

char16_t PreviewCharacter(unsigned char position) {
    return CharacterOf(position, FirstForm(GlyphReadings()[position].forms));
}

std::u16string PreviewGlyphText(std::string_view glyphs) {
    std::u16string text;
    text.reserve(glyphs.size() + 2);
    while (true) {
        const std::size_t end = glyphs.find_first_of("\r\n");
        AppendLine(glyphs.substr(0, end), text);
        if (end == std::string_view::npos) {
            return text;
        }
        text += u'\n';
        // CR LF is skipped as one break, or it would give an extra empty line. After a final break
        // the loop runs once more on an empty rest and returns, so that break stays as LF.
        const bool crLf = glyphs[end] == '\r' && end + 1 < glyphs.size() && glyphs[end + 1] == '\n';
        glyphs.remove_prefix(end + (crLf ? 2 : 1));
    }
}

} // namespace kvd::shaping
