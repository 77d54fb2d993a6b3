#pragma once
// The fixed texts of the splash, About and Help windows.

#include <QString>

namespace kvd::ui {

// KVD_VERSION is the project's version, given by the build.
inline constexpr const char* kVersionText = "Version " KVD_VERSION;
inline constexpr const char* kTitleAndVersion = "Kelvane Persian VGF Editor " KVD_VERSION;

// The same, as the interface language shows them.
QString ApplicationTitle();
QString VersionText();
QString TitleAndVersion();

// The maker's name, the copyright line with its year and the maker's web address.
QString MakerName();
QString MakerWebAddress();
QString CopyrightLine();

} // namespace kvd::ui
