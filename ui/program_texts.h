#pragma once
// The fixed texts of the splash, About and Help windows.

#include <QString>

namespace modForms {

inline constexpr const char* kVersionText = "Version 4.53.0";

// The maker's name, the copyright line with its year and the maker's web address.
QString MakerName();
QString MakerWebAddress();
QString CopyrightLine();

} // namespace modForms
