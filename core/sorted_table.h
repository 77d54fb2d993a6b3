#pragma once

// Finds an entry of a table sorted by code point, as the generated tables are.

#include <algorithm>
#include <iterator>

namespace kvd::core {

// The entry whose codePoint is codePoint; nullptr when the table has none.
template <typename Table>
auto FindByCodePoint(const Table& table, char32_t codePoint) -> decltype(&*std::begin(table)) {
    const auto end = std::end(table);
    const auto found =
        std::lower_bound(std::begin(table), end, codePoint, [](const auto& entry, char32_t cp) {
            return static_cast<char32_t>(entry.codePoint) < cp;
        });
    return found != end && found->codePoint == codePoint ? &*found : nullptr;
}

} // namespace kvd::core
