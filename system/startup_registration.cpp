/*
 * Builds the file type entry as plain values and passes them field by field to RegisterFileType,
 * so they can be had without registering anything.
 */
#include "system/startup_registration.h"

#include "system/file_type.h"

namespace kvd::system {

FileTypeRegistration StartUpRegistration(const std::string& appPath) {
    const std::string program = appPath + std::string(kProgramFileName);
    FileTypeRegistration registration;
    registration.extension = kDocumentExtension;
    registration.description = kDocumentDescription;
    registration.icon = program + ",0";
    registration.verb = "Open";
    // The quotation marks keep the path one argument although the file name holds spaces; the icon
    // above takes the same path unquoted.
    registration.command = "\"" + program + "\" %1";
    registration.shellNew = true;
    registration.quickView = true;
    return registration;
}

bool RegisterStartUpFileType(const std::string& appPath) {
    const FileTypeRegistration r = StartUpRegistration(appPath);
    return modFileType::RegisterFileType(r.extension, r.description, r.icon, r.verb, r.command,
                                         r.shellNew, r.quickView, appPath);
}

} // namespace kvd::system
