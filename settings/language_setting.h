#pragma once
// The [View] Language setting: the interface language the user chose, or the system's.

class clsINI;

namespace kvd::settings {

enum class LanguageChoice { System, English, Persian };

// English for "en", Persian for "fa", the system's choice for a missing key or any other value.
LanguageChoice ReadLanguageChoice(const clsINI& ini);

// The system's choice removes the key, so that the locale decides again.
void WriteLanguageChoice(clsINI& ini, LanguageChoice choice);

} // namespace kvd::settings
