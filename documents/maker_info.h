#pragma once
// Who made the program, as the exported HTML page names it.

#include <string_view>

namespace kvd::documents {

inline constexpr std::string_view kProductName = "Kelvane Persian VGF Editor";
inline constexpr std::string_view kMakerWebAddress = "https://kelvane.example.org";
inline constexpr std::string_view kAuthorName = "Kelvane Persian VGF Editor team";
inline constexpr std::string_view kAuthorEmail = "editor@kelvane.example.org";

} // namespace kvd::documents
