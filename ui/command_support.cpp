/*
 * Carries paths between Qt strings and the 8-bit strings of the settings and document code, and
 * gives commands one way to end in failure. RememberFolderOf stores the folder that DialogFolder
 * later reads back, both through modVars::gINI.
 */
#include "ui/command_support.h"

#include "documents/folder_of_path.h"
#include "settings/dialog_folder_setting.h"
#include "settings/mod_vars.h"
#include "ui/dialogs.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

namespace kvd::ui {
namespace {

QString ProgramFolder() {
    // The program folder as the platform reports it: gAppPath without its final separator.
    QString folder = FromPath(modVars::gAppPath);
    if (folder.size() > 1 &&
        (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) {
        // A drive root keeps its separator: "C:\" has size 3 with a colon at index 1, and a bare
        // "C:" would mean that drive's current folder. "C:\App\" becomes "C:\App".
        if (!(folder.size() == 3 && folder[1] == QLatin1Char(':'))) {
            folder.chop(1);
        }
    }
    return folder;
}

} // namespace

std::string ToPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

QString FromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

QString DialogFolder() {
    return FromPath(kvd::settings::ReadDialogFolder(modVars::gINI, ToPath(ProgramFolder())));
}

void RememberFolderOf(const QString& path) {
    kvd::settings::WriteDialogFolder(modVars::gINI, modFunctions::FolderOfPath(ToPath(path)));
}

void ReportFailure(frmMain& window, const QString& what, const QString& reason) {
    // Both resets come before the message box, which holds this call until the user closes it.
    window.SetStatusText(kReady);
    kvd::ui::RestorePointer();
    kvd::ui::AppDialogs().ShowMessage(&window, what + QStringLiteral("\n\n") + reason,
                                      kvd::ui::MessageKind::Error);
}

} // namespace kvd::ui
