/*
 * Runs the File menu's imports and exports between the page and files. ImportUtf8 reads a file,
 * shows its text and makes the document untitled. ExportUtf8 only picks a mode and a writer and
 * leaves the dialog, the page read and the reporting to ExportStream, which can serve further
 * formats through other writers. SaveAsHtml follows the same steps itself, since it has its own
 * filter, remembers the folder and takes its mode from the conversion list. No export changes
 * gFileName.
 */
#include "ui/file_import_export_commands.h"

#include "documents/html_export.h"
#include "documents/utf8_export.h"
#include "documents/utf8_import.h"
#include "settings/mod_vars.h"
#include "ui/command_support.h"
#include "ui/dialogs.h"
#include "ui/file_commands.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

#include <QComboBox>
#include <QCoreApplication>

#include <cstdint>
#include <string>

namespace kvd::ui {
namespace {

using kvd::ui::FromPath;
using kvd::ui::kReady;
using kvd::ui::ReportFailure;
using kvd::ui::ToPath;

// As a function this looks the translation up at each call; a constant at namespace scope would be
// set before main could install a translator.
QString AllFilesFilter() {
    return QCoreApplication::translate("FileImportExport", "All Files (*.*)|*.*");
}

QString HtmlFilter() {
    return QCoreApplication::translate("FileImportExport", "HTML Document (*.html)|*.html");
}

// The result is put into the %1 of other translated texts, so true gives the title "Export to
// UTF-8 (Number)" in English.
QString Kind(bool numbers) {
    return numbers ? QCoreApplication::translate("FileImportExport", "UTF-8 (Number)")
                   : QCoreApplication::translate("FileImportExport", "UTF-8 (Char)");
}

} // namespace

// Both import commands read a file in the same way: the flag reaches only the title and the status
// text, not ReadImportFile.
void ImportUtf8(frmMain& window, bool numbers) {
    const kvd::ui::FileRequest request{
        QCoreApplication::translate("FileImportExport", "Import from %1").arg(Kind(numbers)),
        AllFilesFilter(), kvd::ui::DialogFolder()};
    const QString name = kvd::ui::AppDialogs().OpenFileName(&window, request);
    // An empty name means the dialog was cancelled; nothing has changed yet, so there is nothing
    // to put back.
    if (name.isEmpty()) {
        return;
    }
    kvd::ui::ShowBusyPointer();
    window.SetStatusText(
        QCoreApplication::translate("FileImportExport", "Importing from %1, Please wait ...")
            .arg(Kind(numbers)));

    // The file is read, and the page built, before the document becomes untitled: a file that
    // cannot be read leaves the document, its name and the caption as they were.
    std::string text;
    std::string reason;
    if (!kvd::documents::ReadImportFile(ToPath(name), text, reason)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileImportExport", "The file could not be imported."),
            FromPath(reason));
        return;
    }
    QString error;
    if (!window.Page().ShowText(text, error)) {
        ReportFailure(window,
                      QCoreApplication::translate("FileImportExport",
                                                  "The imported text could not be shown."),
                      error);
        return;
    }
    // Clearing the name makes the next Save run Save As, so the imported text cannot overwrite the
    // document that was open before.
    modVars::gFileName.clear();
    window.ShowDocumentCaption();
    // The status is not set to kReady here, as the exports do; that is left to this call once the
    // page has its new text.
    window.ShowReadyWhenPageIsShown();
}

// The caller supplies only what differs between formats: kind for the texts and write for the
// file. The order is fixed here: name, page read, then write, so write is never called for a
// cancelled dialog or a failed read.
void ExportStream(frmMain& window, const QString& kind, const StreamFileWriter& write) {
    const kvd::ui::FileRequest request{
        QCoreApplication::translate("FileImportExport", "Export to %1").arg(kind), AllFilesFilter(),
        kvd::ui::DialogFolder()};
    const QString name = kvd::ui::AppDialogs().SaveFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    kvd::ui::ShowBusyPointer();
    window.SetStatusText(
        QCoreApplication::translate("FileImportExport", "Exporting to %1, Please wait ...")
            .arg(kind));

    std::string stream;
    QString error;
    // A failure here comes before write has run, so a file already at that path is still whole.
    if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileImportExport", "The text could not be exported to %1.")
                .arg(name),
            error);
        return;
    }
    // The file is replaced only once the whole export is written.
    std::string reason;
    // The writer gets a view of the local stream, valid only during this call; a writer that needs
    // the bytes later must copy them. It has to fill reason when it returns false, as that is the
    // text shown to the user.
    if (!write(ToPath(name), stream, reason)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileImportExport", "The text could not be exported."),
            FromPath(reason));
        return;
    }

    window.SetStatusText(kReady);
    kvd::ui::RestorePointer();
}

void ExportUtf8(frmMain& window, bool numbers) {
    const auto mode =
        numbers ? modConvert::UnicodeMode::Numbers : modConvert::UnicodeMode::Characters;
    // The mode is captured by value and the writer runs before ExportStream returns, so nothing in
    // it outlives this call.
    ExportStream(window, Kind(numbers),
                 [mode](const std::string& path, std::string_view stream, std::string& reason) {
                     return kvd::documents::WriteUtf8ExportFile(path, stream, mode, reason);
                 });
}

void SaveAsHtml(frmMain& window) {
    const kvd::ui::FileRequest request{
        QCoreApplication::translate("FileImportExport", "Save as HTML"), HtmlFilter(),
        kvd::ui::DialogFolder()};
    const QString name = kvd::ui::AppDialogs().SaveFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    // Remembered as soon as a name is chosen, so the folder changes even if the export then fails;
    // ExportStream leaves it alone.
    kvd::ui::RememberFolderOf(name);
    window.SetStatusText(
        QCoreApplication::translate("FileImportExport", "Saving as HTML, Please wait ..."));
    kvd::ui::ShowBusyPointer();

    // The selected conversion picks the mode: "Persian VGF Convert" (0) gives characters, the
    // separator and "UTF8 (Numbers)" give references.
    const auto mode =
        modConvert::UnicodeModeOf(static_cast<std::int16_t>(window.cmbConvert->currentIndex()));
    // The stream does not depend on the mode, which is passed only to the writer below.
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(window,
                      QCoreApplication::translate("FileImportExport",
                                                  "The text could not be saved as HTML to %1.")
                          .arg(name),
                      error);
        return;
    }
    std::string reason;
    if (!kvd::documents::WriteHtmlExportFile(ToPath(name), stream, mode, reason)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileImportExport", "The text could not be saved as HTML."),
            FromPath(reason));
        return;
    }

    // Only the successful path gets here; each failure above has returned through ReportFailure,
    // so the status and the pointer are reset here for success alone.
    window.SetStatusText(kReady);
    kvd::ui::RestorePointer();
}

} // namespace kvd::ui
