/*
 * Finds a letter's presentation form by code point; 0 means the letter has no entry, and form
 * indexes the entry's forms unchecked.
 */
#include "shaping/letter_presentation_forms.h"

#include "core/sorted_table.h"
#include "shaping/letter_presentation_forms_data.h"

#include <cstddef>

namespace kvd::shaping {

char16_t LetterPresentationForm(char16_t letter, GlyphForm form) {
    const auto* entry = core::FindByCodePoint(letterFormData::kLetters, letter);
    return entry != nullptr ? entry->forms[static_cast<std::size_t>(form)] : 0;
}

} // namespace kvd::shaping
