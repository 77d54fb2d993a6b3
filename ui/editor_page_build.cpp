/*
 * Feeds the page builders from the modVars globals, so that callers supply only the text or the
 * document bytes. The appearance is read afresh for each build, so a changed font or colour shows
 * from the next build on.
 */
#include "ui/editor_page_build.h"

#include "settings/mod_vars.h"
#include "ui/page_file.h"

namespace modEditor {

kvd::documents::EditorAppearance CurrentAppearance() {
    kvd::documents::EditorAppearance appearance;
    appearance.fontName = modVars::gFontName;
    appearance.fontSize = modVars::gFontSize;
    appearance.textColor = modVars::gTextColor;
    appearance.backgroundColor = modVars::gBackgroundColor;
    return appearance;
}

bool WriteEditorPage(std::string_view text, std::string& error) {
    // Runs before the builder puts the text into gTempFile; afterwards, the text would have lain
    // there under the file's former access.
    kvd::ui::MakePageFilePrivate(modVars::gTempFile);
    return kvd::documents::BuildEditorPageFile(modVars::gAppPath, modVars::gTempFile, text,
                                               CurrentAppearance(), error);
}

bool WriteDocumentPage(std::string_view document, std::string& error,
                       const kvd::documents::BuildProgress& onProgress) {
    kvd::ui::MakePageFilePrivate(modVars::gTempFile);
    return kvd::documents::BuildDocumentPageFile(modVars::gAppPath, modVars::gTempFile, document,
                                                 CurrentAppearance(), error, onProgress);
}

} // namespace modEditor
