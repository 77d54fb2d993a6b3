/*
 * Maps the stored language text to a LanguageChoice and back through clsINI. System is represented
 * by the key's absence, so writing it deletes the key, and the next read falls through to System.
 */
#include "settings/language_setting.h"

#include "settings/cls_ini.h"
#include "settings/settings_keys.h"

#include <string>

namespace kvd::settings {

LanguageChoice ReadLanguageChoice(const clsINI& ini) {
    const std::string stored = ini.GetValue(std::string(kSectionView), std::string(kKeyLanguage),
                                            std::string(kDefaultLanguage));
    // The comparison is exact and regards case: "EN" matches neither language and ends as System,
    // with no error reported.
    if (stored == kLanguageEnglish) {
        return LanguageChoice::English;
    }
    if (stored == kLanguagePersian) {
        return LanguageChoice::Persian;
    }
    return LanguageChoice::System;
}

void WriteLanguageChoice(clsINI& ini, LanguageChoice choice) {
    const std::string section(kSectionView);
    const std::string key(kKeyLanguage);
    switch (choice) {
    case LanguageChoice::English:
        ini.WriteValue(section, key, std::string(kLanguageEnglish));
        break;
    case LanguageChoice::Persian:
        ini.WriteValue(section, key, std::string(kLanguagePersian));
        break;
    case LanguageChoice::System:
        ini.DeleteKey(section, key);
        break;
    }
}

} // namespace kvd::settings
