/*
 * Gives the table declared extern in the header its generated values.
 */
#include "core/code_set.h"

#include "core/code_set_data.h"

namespace kvd::core {

const std::array<std::uint16_t, 82> CodePointTable = codeSetData::kCodePoints;

} // namespace kvd::core
