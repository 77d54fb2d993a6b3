/*
 * Turns the page's code stream into the text chosen in cmbConvert and shows it in a modal
 * frmConvert. The result is left in the global modVars::gConverted before the form is constructed,
 * not passed to it as an argument.
 */
#include "ui/convert_command.h"
#include "core/stream_to_unicode.h"
#include "settings/mod_vars.h"
#include "shaping/shape_glyphs.h"
#include "ui/command_support.h"
#include "ui/frm_convert.h"
#include "ui/frm_convert_content.h"
#include "ui/frm_main.h"
#include "ui/mod_forms.h"

#include <QComboBox>
#include <QCoreApplication>

#include <string>

namespace kvd::ui {
namespace {

constexpr int kUtf8NumbersItem = 2; // "UTF8 (Numbers)"; the other two items give glyph text

} // namespace

void Convert(frmMain& window) {
    kvd::ui::ShowBusyPointer();
    window.SetStatusText(
        QCoreApplication::translate("ConvertCommand", "Converting, Please wait ..."));

    // Taken before ReadCodeStream, which runs an event loop while it waits for the page.
    const int item = window.cmbConvert->currentIndex();
    std::string stream;
    QString error;
    if (!window.Page().ReadCodeStream(stream, error)) {
        kvd::ui::ReportFailure(
            window,
            QCoreApplication::translate("ConvertCommand", "The text could not be converted."),
            error);
        // gConverted still holds the result of an earlier conversion here.
        return;
    }
    // Every index but 2 counts as glyph text, even the -1 that currentIndex gives when nothing is
    // selected.
    const bool glyphText = item != kUtf8NumbersItem;
    modVars::gConverted =
        glyphText
            ? kvd::shaping::ShapeGlyphs(stream)
            : modConvert::StreamToUnicode(stream, modConvert::UnicodeMode::ConvertListNumbers);
    window.SetStatusText(kvd::ui::kReady);

    // Its Load puts the pointer back to the arrow.
    frmConvert converted(&window);
    if (glyphText) {
        // Must come before exec, which returns only when the form is closed.
        converted.ShowGlyphText(kvd::ui::LeftOutText(stream));
    }
    converted.exec();
}

} // namespace kvd::ui
