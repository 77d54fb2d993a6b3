/*
 * Carries out the document commands around one shared state, modVars::gFileName, where an empty
 * name means an untitled document. An open, with or without a dialog, goes through OpenPath, and
 * both save commands end in Save, which writes the page's bytes to gFileName. New and OpenPath
 * change the name and the caption only after the steps that can fail. SaveAs sets the name first,
 * because Save takes its target from there.
 */
#include "ui/file_commands.h"

#include "documents/document_file.h"
#include "documents/file_error.h"
#include "documents/folder_of_path.h"
#include "settings/mod_vars.h"
#include "settings/settings_keys.h"
#include "ui/command_support.h"
#include "ui/dialogs.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <string>

namespace kvd::ui {

bool New(frmMain& window, QString& error) {
    // The page is built before the document loses its name, as Open does: a page that cannot
    // be built leaves the document, its name and the caption as they were.
    if (!window.Page().ShowText(std::string(), error)) {
        return false;
    }
    modVars::gFileName.clear();
    window.ShowDocumentCaption();
    return true;
}

// The two-argument overload does the work and fills error; this one only turns its false into a
// message.
void New(frmMain& window) {
    QString error;
    if (!New(window, error)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileCommands", "A new document could not be started."),
            error);
    }
}

bool OpenPath(frmMain& window, const QString& path, bool rememberFolder) {
    if (rememberFolder) {
        // The folder is remembered before the file is read, so it changes even if the open then
        // fails.
        RememberFolderOf(path);
    }
    window.SetStatusText(QCoreApplication::translate("FileCommands", "Opening, Please wait ..."));
    OpenProgress& progress = window.OpeningProgress();
    // QFileInfo gives size 0 for a file that does not exist; the read below is what reports it.
    // From here on, each failure path has to stop the progress before it returns.
    progress.Start(QFileInfo(path).size());
    kvd::ui::ShowBusyPointer();
    // The file is read before it becomes the document: a file that cannot be read leaves the
    // document and its name as they were, so the next Save cannot overwrite the wrong file.
    std::string document;
    std::string reason;
    if (!kvd::documents::ReadNamedFile(ToPath(path), document, reason)) {
        progress.Stop();
        ReportFailure(
            window,
            QCoreApplication::translate("FileCommands", "The document could not be opened."),
            FromPath(reason));
        return false;
    }
    progress.FileRead();
    QString error;
    if (!window.Page().ShowDocument(
            document, error,
            [&progress](std::size_t done, std::size_t total) { progress.Building(done, total); })) {
        progress.Stop();
        ReportFailure(
            window, QCoreApplication::translate("FileCommands", "The document could not be shown."),
            error);
        return false;
    }
    progress.Loading();
    modVars::gFileName = ToPath(path);
    window.ShowDocumentCaption();
    // Unlike Save, which sets kReady itself, an open leaves the final status text to this call.
    window.ShowReadyWhenPageIsShown();
    return true;
}

void Open(frmMain& window) {
    // The context has to stay "FileCommands", under which the header marks the filter texts for
    // translation; under another one the lookup would give back the untranslated text.
    const kvd::ui::FileRequest request{QCoreApplication::translate("FileCommands", "Open"),
                                       QCoreApplication::translate("FileCommands", kOpenFilter),
                                       DialogFolder()};
    const QString name = kvd::ui::AppDialogs().OpenFileName(&window, request);
    if (name.isEmpty()) {
        return;
    }
    OpenPath(window, name, true);
}

bool OpenStartupDocument(frmMain& window, const QString& path) {
    return OpenPath(window, path, false);
}

bool Save(frmMain& window) {
    // An untitled document has no target yet, so the result is that of SaveAs: false also stands
    // for a cancelled dialog, not just for a failed write.
    if (modVars::gFileName.empty()) {
        return SaveAs(window);
    }
    window.SetStatusText(QCoreApplication::translate("FileCommands", "Saving, Please wait ..."));
    kvd::ui::ShowBusyPointer();
    std::string bytes;
    QString error;
    const QString file = FromPath(modVars::gFileName);
    // The bytes are fetched in full before the file is touched, so a page that cannot be read
    // leaves the file on disk as it was.
    if (!window.Page().ReadDocumentBytes(bytes, error)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileCommands", "The document could not be saved to %1.")
                .arg(file),
            error);
        return false;
    }
    std::string reason;
    if (!kvd::documents::WriteNamedFile(modVars::gFileName, bytes, reason)) {
        ReportFailure(
            window, QCoreApplication::translate("FileCommands", "The document could not be saved."),
            FromPath(reason));
        return false;
    }
    kvd::ui::RestorePointer();
    window.SetStatusText(kReady);
    return true;
}

bool SaveAs(frmMain& window) {
    const kvd::ui::FileRequest request{QCoreApplication::translate("FileCommands", "Save as"),
                                       QCoreApplication::translate("FileCommands", kDocumentFilter),
                                       DialogFolder()};
    const QString name = kvd::ui::AppDialogs().SaveFileName(&window, request);
    // A cancel returns before the folder, the name or the caption has changed.
    if (name.isEmpty()) {
        return false;
    }
    RememberFolderOf(name);
    // The name must be set before Save is called: with gFileName still empty, Save would call
    // SaveAs again and the dialog would come back.
    modVars::gFileName = ToPath(name);
    window.ShowDocumentCaption();
    return Save(window);
}

} // namespace kvd::ui
