/*
 * Turns glyph text from a file or the clipboard into a code stream with UnshapeGlyphs, then into
 * page text, and hands that to the editor page. The import replaces the whole page through
 * ShowText, while the paste goes through InsertStreamAtCaret, which runs a script in the page.
 * Both then tell the user how many positions were left out. The helpers return false and pass the
 * error text back by reference, and the commands report it with ReportFailure.
 */
#include "ui/glyph_text_commands.h"

#include "core/file_io.h"
#include "documents/stream_page_text.h"
#include "settings/mod_vars.h"
#include "shaping/unshape_glyphs.h"
#include "ui/command_support.h"
#include "ui/dialogs.h"
#include "ui/file_commands.h"
#include "ui/frm_convert_content.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"
#include "ui/windows1252_text.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

namespace kvd::ui {
namespace {

using kvd::ui::FromPath;
using kvd::ui::kReady;
using kvd::ui::ReportFailure;
using kvd::ui::ToPath;

QString Kind() {
    return QCoreApplication::translate("GlyphTextCommands", "VGF Glyph Text");
}

// A JavaScript string literal of the text.
QString ScriptString(const QString& text) {
    // The text is wrapped in a one-element array, serialised, and the two brackets are cut off
    // again. JSON escaping keeps quotes and line breaks from ending the literal: a"b becomes
    // "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Runs a call of the page's script that answers true once it is done.
bool CallPage(frmMain& window, const QString& script, QString& error) {
    QVariant result;
    // The wait comes first because the scripts use window.kvdPage, an object of the page. If the
    // wait fails, the script is not run.
    if (!window.Page().WaitUntilLoaded(error) || !window.Page().Evaluate(script, result, error)) {
        return false;
    }
    // The type is checked too, because toBool alone would also accept a non-zero number or most
    // non-empty strings. Evaluate has succeeded at this point, so the error text is set here.
    if (result.typeId() != QMetaType::Bool || !result.toBool()) {
        error = QCoreApplication::translate("GlyphTextCommands",
                                            "The editor page did not take the text.");
        return false;
    }
    return true;
}

// Shows the notice in the page, if there is one.
bool Tell(frmMain& window, const QString& notice, QString& error) {
    // An empty notice counts as success and the page is not called. The script ends in true to
    // give CallPage the answer it demands, whatever tell returns.
    return notice.isEmpty() ||
           CallPage(window,
                    QStringLiteral("window.kvdPage.tell(%1); true").arg(ScriptString(notice)),
                    error);
}

// Shows the notice in the page when positions were left out.
bool TellUnreadable(frmMain& window, std::size_t count, QString& error) {
    return Tell(window, count == 0 ? QString() : UnreadableNotice(count), error);
}

} // namespace

QString UnreadableNotice(std::size_t count) {
    // Whole sentences, one for each number, so that every language words them its own way.
    if (count == 1) {
        return QCoreApplication::translate("GlyphTextCommands",
                                           "1 position was left out: glyph text never holds it.");
    }
    return QCoreApplication::translate("GlyphTextCommands",
                                       "%1 positions were left out: glyph text never holds them.")
        .arg(count);
}

std::string GlyphBytesOf(const QMimeData& clipboard) {
    const QString bytesFormat = QString::fromLatin1(kvd::ui::kGlyphBytesMimeType);
    // The raw format wins even when text is offered as well, since it needs no way back from
    // characters to bytes.
    if (clipboard.hasFormat(bytesFormat)) {
        return clipboard.data(bytesFormat).toStdString();
    }
    return kvd::ui::StringToWindows1252(clipboard.text());
}

void ImportGlyphText(frmMain& window) {
    const kvd::ui::FileRequest request{
        QCoreApplication::translate("FileImportExport", "Import from %1").arg(Kind()),
        QCoreApplication::translate("FileImportExport", "All Files (*.*)|*.*"),
        kvd::ui::DialogFolder()};
    const QString name = kvd::ui::AppDialogs().OpenFileName(&window, request);
    // Leaves before the pointer, the status text or the document has been touched, so nothing has
    // to be undone.
    if (name.isEmpty()) {
        return;
    }
    kvd::ui::ShowBusyPointer();
    window.SetStatusText(
        QCoreApplication::translate("FileImportExport", "Importing from %1, Please wait ...")
            .arg(Kind()));

    // As the UTF-8 import: read and built before the document becomes untitled.
    std::string bytes;
    std::string reason;
    if (!kvd::core::ReadFileBytes(ToPath(name), bytes, reason)) {
        ReportFailure(
            window,
            QCoreApplication::translate("FileImportExport", "The file could not be imported."),
            FromPath(ToPath(name) + ": " + reason));
        return;
    }
    const kvd::shaping::UnshapedText text = kvd::shaping::UnshapeGlyphs(bytes);
    QString error;
    if (!window.Page().ShowText(kvd::documents::PageTextOfStream(text.stream), error)) {
        ReportFailure(window,
                      QCoreApplication::translate("FileImportExport",
                                                  "The imported text could not be shown."),
                      error);
        return;
    }
    modVars::gFileName.clear();
    window.ShowDocumentCaption();
    // The imported text is already in the page here. If the page cannot show the notice, its
    // wording becomes the message of the failure report, so the count still reaches the user.
    if (!TellUnreadable(window, text.unreadable.count, error)) {
        ReportFailure(window, UnreadableNotice(text.unreadable.count), error);
        return;
    }

    window.SetStatusText(kReady);
    kvd::ui::RestorePointer();
}

void InsertStreamAtCaret(frmMain& window, const std::string& stream, const QString& notice,
                         const QString& failure) {
    // The page text is HTML, but insertText is given plain text. A textarea that is never added to
    // the page does the decoding: setting its innerHTML resolves character references without
    // creating elements, and value returns the result.
    const QString script =
        QStringLiteral("(function (html) {"
                       "  var box = document.createElement('textarea');"
                       "  box.innerHTML = html;"
                       "  window.kvdPage.insertText(box.value);"
                       "  return true;"
                       "})(%1)")
            .arg(ScriptString(QString::fromStdString(kvd::documents::PageTextOfStream(stream))));
    QString error;
    // The text goes in before the notice, and a failed insertion skips the notice. Either failure
    // is reported under the caller's message.
    if (!CallPage(window, script, error) || !Tell(window, notice, error)) {
        ReportFailure(window, failure, error);
    }
}

void PasteGlyphText(frmMain& window) {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    // A clipboard without a data object is treated as empty bytes and takes the same path as other
    // input.
    const kvd::shaping::UnshapedText text = kvd::shaping::UnshapeGlyphs(
        clipboard != nullptr ? GlyphBytesOf(*clipboard) : std::string());
    InsertStreamAtCaret(
        window, text.stream,
        text.unreadable.count == 0 ? QString() : UnreadableNotice(text.unreadable.count),
        QCoreApplication::translate("GlyphTextCommands", "The glyph text could not be pasted."));
}

} // namespace kvd::ui
