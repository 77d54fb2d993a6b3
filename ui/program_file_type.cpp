/*
 * Reads gAppPath at the moment of the call, so the path must be set before it.
 */
#include "ui/program_file_type.h"

#include "settings/mod_vars.h"
#include "system/startup_registration.h"

namespace kvd::ui {

bool RegisterProgramFileType() {
    return kvd::system::RegisterStartUpFileType(modVars::gAppPath);
}

} // namespace kvd::ui
