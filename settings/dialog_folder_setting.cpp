/*
 * Keeps one folder path through clsINI; the fallback goes through GetValue as a stored path does,
 * so outer spaces are trimmed from either.
 */
#include "settings/dialog_folder_setting.h"

#include "settings/cls_ini.h"
#include "settings/settings_keys.h"

namespace kvd::settings {

std::string ReadDialogFolder(const clsINI& ini, const std::string& programFolder) {
    return ini.GetValue(std::string(kSectionSettings), std::string(kKeyDirectory), programFolder);
}

void WriteDialogFolder(clsINI& ini, const std::string& folder) {
    ini.WriteValue(std::string(kSectionSettings), std::string(kKeyDirectory), folder);
}

} // namespace kvd::settings
