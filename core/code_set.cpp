#include "core/code_set.h"

#include "core/code_set_data.h"

namespace modEditor {

const std::array<std::uint16_t, 82> CodePointTable = codeSetData::kCodePoints;

} // namespace modEditor
