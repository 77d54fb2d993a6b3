#include "ui/shaped_text_commands.h"

#include "core/text_mapping.h"
#include "documents/shaped_export.h"
#include "documents/shaped_import.h"
#include "ui/command_support.h"
#include "ui/file_import_export_commands.h"
#include "ui/frm_main.h"
#include "ui/glyph_text_commands.h"

#include <QApplication>
#include <QClipboard>

namespace kvd::ui {

QString LeftOutNotice(std::size_t count) {
    return (count == 1 ? QStringLiteral("1 character was")
                       : QStringLiteral("%1 characters were").arg(count)) +
           QStringLiteral(" left out: the editor has no code for ") +
           (count == 1 ? QStringLiteral("it.") : QStringLiteral("them."));
}

void CopyShapedText(frmMain& window) {
    // The page's copy gives the selection and changes nothing; without one, the whole text.
    QString selected;
    QString error;
    if (!window.Page().RunEditCommand(QStringLiteral("copy"), QString(), selected, error)) {
        ReportFailure(window, QStringLiteral("The shaped text could not be copied."), error);
        return;
    }
    std::string stream;
    if (!selected.isEmpty()) {
        stream = kvd::core::TextToStream(selected.toStdString()).stream;
    } else if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(window, QStringLiteral("The shaped text could not be copied."), error);
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(kvd::documents::ShapedText(stream)));
    window.Page().Focus();
}

void ExportShapedText(frmMain& window) {
    ExportStream(window, QStringLiteral("UTF-8 (Shaped)"),
                 [](const std::string& path, std::string_view stream, std::string& reason) {
                     return kvd::documents::WriteShapedExportFile(path, stream, reason);
                 });
}

void PasteShapedText(frmMain& window) {
    kvd::core::UnmappedChars leftOut;
    const std::string stream = kvd::documents::ShapedTextToStream(
        QApplication::clipboard()->text().toStdString(), &leftOut);
    InsertStreamAtCaret(window, stream,
                        leftOut.count == 0 ? QString() : LeftOutNotice(leftOut.count),
                        QStringLiteral("The shaped text could not be pasted."));
}

} // namespace kvd::ui
