/*
 * Carries shaped text between the editor and the clipboard or a file. Going out, the page's text
 * is brought to the editor's code stream and shaped from there; coming in, the clipboard text is
 * converted back to a stream and inserted at the caret. The conversion back also counts what it
 * could not map or order with certainty, and those counts become the notices handed over with the
 * insertion.
 */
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
#include <QCoreApplication>
#include <QStringList>

namespace kvd::ui {
namespace {

QString CopyFailure() {
    return QCoreApplication::translate("ShapedTextCommands",
                                       "The shaped text could not be copied.");
}

} // namespace

QString LeftOutNotice(std::size_t count) {
    // Whole sentences, one for each number, so that every language words them its own way.
    if (count == 1) {
        return QCoreApplication::translate(
            "ShapedTextCommands", "1 character was left out: the editor has no code for it.");
    }
    return QCoreApplication::translate(
               "ShapedTextCommands",
               "%1 characters were left out: the editor has no code for them.")
        .arg(count);
}

QString UncertainLinesNotice(const kvd::documents::UncertainLines& uncertain) {
    if (uncertain.count == 0) {
        return {};
    }
    // One line needs only its number, while the plural sentence takes the count as %1 and the
    // first line as %2.
    if (uncertain.count == 1) {
        return QCoreApplication::translate(
                   "ShapedTextCommands",
                   "Line %1 of the pasted text may have come back in another order: its Latin "
                   "words, numbers or punctuation could not be put back with certainty.")
            .arg(uncertain.firstLine);
    }
    return QCoreApplication::translate(
               "ShapedTextCommands",
               "%1 lines of the pasted text may have come back in another order (the first is "
               "line %2): their Latin words, numbers or punctuation could not be put back with "
               "certainty.")
        .arg(uncertain.count)
        .arg(uncertain.firstLine);
}

void CopyShapedText(frmMain& window) {
    // The page's copy gives the selection and changes nothing; without one, the whole text.
    QString selected;
    QString error;
    // A failure here or in the read below returns before the clipboard is touched, so its earlier
    // contents stay.
    if (!window.Page().RunEditCommand(QStringLiteral("copy"), QString(), selected, error)) {
        ReportFailure(window, CopyFailure(), error);
        return;
    }
    std::string stream;
    // The selection arrives as Unicode text and has to be mapped to the code stream first; the
    // whole text can be read as a stream directly. An empty selection is no error, it just chooses
    // the second way.
    if (!selected.isEmpty()) {
        stream = kvd::core::TextToStream(selected.toStdString()).stream;
    } else if (!window.Page().ReadCodeStream(stream, error)) {
        ReportFailure(window, CopyFailure(), error);
        return;
    }
    // Both ways meet here with a code stream, so a selection and the whole text are shaped by the
    // same function.
    QApplication::clipboard()->setText(QString::fromStdString(kvd::documents::ShapedText(stream)));
    window.Page().Focus();
}

void ExportShapedText(frmMain& window) {
    ExportStream(window, QCoreApplication::translate("FileImportExport", "UTF-8 (Shaped)"),
                 [](const std::string& path, std::string_view stream, std::string& reason) {
                     // ExportStream supplies the path and the stream; this function only chooses
                     // the writer, which passes its failure text back through reason.
                     return kvd::documents::WriteShapedExportFile(path, stream, reason);
                 });
}

void PasteShapedText(frmMain& window) {
    kvd::core::UnmappedChars leftOut;
    kvd::documents::UncertainLines uncertain;
    // The conversion fills both records, so they can be read only after it.
    const std::string stream = kvd::documents::ShapedTextToStream(
        QApplication::clipboard()->text().toStdString(), &leftOut, &uncertain);
    // Either notice can occur without the other. Two are joined by a space into one message, and
    // with none the joined text is empty.
    QStringList notices;
    if (leftOut.count > 0) {
        notices << LeftOutNotice(leftOut.count);
    }
    if (uncertain.count > 0) {
        notices << kvd::ui::UncertainLinesNotice(uncertain);
    }
    InsertStreamAtCaret(
        window, stream, notices.join(QLatin1Char(' ')),
        QCoreApplication::translate("ShapedTextCommands", "The shaped text could not be pasted."));
}

} // namespace kvd::ui
