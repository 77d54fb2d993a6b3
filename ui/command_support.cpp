#include "ui/command_support.h"

#include "ui/dialogs.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

namespace kvd::ui {

std::string ToPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

QString FromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

void ReportFailure(frmMain& window, const QString& what, const QString& reason) {
    window.SetStatusText(kReady);
    kvd::ui::RestorePointer();
    kvd::ui::AppDialogs().ShowMessage(&window, what + QStringLiteral("\n\n") + reason,
                                      kvd::ui::MessageKind::Error);
}

} // namespace kvd::ui
