/*
 * Moves text between the page and files of other formats. An import goes from ReadImportFile to
 * the page's ShowText and leaves the document untitled; the exports take the page's code stream
 * and pass it, with a UnicodeMode, to a writer. The exports never touch gFileName, so the document
 * keeps its own name and a later save still goes there. In each command a cancelled dialog returns
 * before the pointer or the status text changes.
 */
#include "ui/file_exchange_commands.h"

#include "documents/html_export.h"
#include "documents/utf8_export.h"
#include "documents/utf8_import.h"
#include "settings/mod_vars.h"
#include "ui/dialogs.h"
#include "ui/document_commands.h"
#include "ui/exchange_command_support.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

#include <QComboBox>

#include <cstdint>
#include <string>

namespace modFileExchange {
namespace {

using modExchange::FromPath;
using modExchange::kReady;
using modExchange::ReportFailure;
using modExchange::ToPath;

// These texts are not translated, so they can be constants built at start-up; a translated text
// would have to be looked up after a translator is installed.
const QString kAllFilesFilter = QStringLiteral("All Files (*.*)|*.*");
const QString kHtmlFilter = QStringLiteral("HTML Document (*.html)|*.html");

// The dialog title and the status text both take their wording from here, so they agree: true
// gives "Import from UTF-8 (Number)".
QString Kind(bool numbers) {
    return numbers ? QStringLiteral("UTF-8 (Number)") : QStringLiteral("UTF-8 (Char)");
}

} // namespace

// The flag changes only the texts shown. ReadImportFile is not told of it, so a file is read the
// same way whichever of the two forms was asked for.
void ImportUtf8(frmMain& window, bool numbers) {
    const modForms::FileRequest request{QStringLiteral("Import from ") + Kind(numbers),
                                        kAllFilesFilter, modFileCommands::DialogFolder()};
    const QString name = modForms::AppDialogs().OpenFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    modForms::ShowBusyPointer();
    window.SetStatusText(QStringLiteral("Importing from %1, Please wait ...").arg(Kind(numbers)));

    // The file is read, and the page built, before the document becomes untitled: a file that
    // cannot be read leaves the document, its name and the caption as they were.
    std::string text;
    std::string reason;
    if (!modDocuments::ReadImportFile(ToPath(name), text, reason)) {
        ReportFailure(window, QStringLiteral("The file could not be imported."), FromPath(reason));
        return;
    }
    QString error;
    if (!window.Page().ShowText(text, error)) {
        ReportFailure(window, QStringLiteral("The imported text could not be shown."), error);
        return;
    }
    // With the name empty the document counts as untitled, so a later save has to ask for a name
    // and cannot overwrite the file that was open before the import.
    modVars::gFileName.clear();
    window.ShowDocumentCaption();

    window.SetStatusText(kReady);
    modForms::RestorePointer();
}

void ExportUtf8(frmMain& window, bool numbers) {
    const modForms::FileRequest request{QStringLiteral("Export to ") + Kind(numbers),
                                        kAllFilesFilter, modFileCommands::DialogFolder()};
    const QString name = modForms::AppDialogs().SaveFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    modForms::ShowBusyPointer();
    window.SetStatusText(QStringLiteral("Exporting to %1, Please wait ...").arg(Kind(numbers)));

    std::string stream;
    QString error;
    // The stream is read before the writer is called, so a failure here leaves an existing file of
    // that name untouched.
    if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(window, QStringLiteral("The text could not be exported to %1.").arg(name),
                      error);
        return;
    }
    // The file is replaced only once the whole export is written.
    std::string reason;
    // Here the caller's flag alone decides the mode; SaveAsHtml takes it from the conversion list
    // instead.
    const auto mode =
        numbers ? modConvert::UnicodeMode::Numbers : modConvert::UnicodeMode::Characters;
    if (!modDocuments::WriteUtf8ExportFile(ToPath(name), stream, mode, reason)) {
        ReportFailure(window, QStringLiteral("The text could not be exported."), FromPath(reason));
        return;
    }

    window.SetStatusText(kReady);
    modForms::RestorePointer();
}

void SaveAsHtml(frmMain& window) {
    const modForms::FileRequest request{QStringLiteral("Save as HTML"), kHtmlFilter,
                                        modFileCommands::DialogFolder()};
    const QString name = modForms::AppDialogs().SaveFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    // The folder is remembered once a name is chosen, whether or not the write succeeds.
    // ExportUtf8 does not remember it.
    modFileCommands::RememberFolderOf(name);
    window.SetStatusText(QStringLiteral("Saving as HTML, Please wait ..."));
    modForms::ShowBusyPointer();

    // The selected conversion picks the mode: "Persian VGF Convert" (0) gives characters, the
    // separator and "UTF8 (Numbers)" give references.
    const auto mode =
        modConvert::UnicodeModeOf(static_cast<std::int16_t>(window.cmbConvert->currentIndex()));
    // ReadCodeStream takes no mode: the page hands over the same stream for either one, and the
    // mode matters only to the writer.
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(
            window, QStringLiteral("The text could not be saved as HTML to %1.").arg(name), error);
        return;
    }
    std::string reason;
    if (!modDocuments::WriteHtmlExportFile(ToPath(name), stream, mode, reason)) {
        ReportFailure(window, QStringLiteral("The text could not be saved as HTML."),
                      FromPath(reason));
        return;
    }

    window.SetStatusText(kReady);
    modForms::RestorePointer();
}

} // namespace modFileExchange
