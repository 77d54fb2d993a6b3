/*
 * Finds a code point's parts by binary search in a sorted table; an unlisted one gives an empty
 * view.
 */
#include "core/presentation_forms.h"

#include "core/presentation_forms_data.h"
#include "core/sorted_table.h"

namespace kvd::core {

std::u16string_view PresentationFormParts(char32_t codePoint) {
    const auto* form = FindByCodePoint(presentationFormData::kForms, codePoint);
    return form != nullptr ? form->parts : std::u16string_view{};
}

} // namespace kvd::core
