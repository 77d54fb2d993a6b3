/*
 * Maps the status bar's stored text to a bool and back: reading passes the shown text as the
 * default, and writing true stores the one text that IsStatusBarShown accepts.
 */
#include "settings/status_bar_setting.h"

#include "settings/cls_ini.h"
#include "settings/settings_keys.h"

#include <string>

namespace kvd::settings {

bool ReadStatusBarShown(const clsINI& ini) {
    using namespace kvd::settings;
    return IsStatusBarShown(ini.GetValue(std::string(kSectionView), std::string(kKeyStatusBar),
                                         std::string(kDefaultStatusBar)));
}

void WriteStatusBarShown(clsINI& ini, bool shown) {
    using namespace kvd::settings;
    ini.WriteValue(std::string(kSectionView), std::string(kKeyStatusBar),
                   std::string(shown ? kStatusBarShown : kStatusBarHidden));
}

} // namespace kvd::settings
