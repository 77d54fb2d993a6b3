#pragma once
// The page builds of the running program: the templates of gAppPath, the page gTempFile and
// the appearance globals, handed to the builds of documents/editor_page.h. Each build first
// makes gTempFile a file only its user may read (MakePageFilePrivate).

#include "documents/editor_page.h"

#include <string>
#include <string_view>

namespace modEditor {

// The appearance globals of modVars.
kvd::documents::EditorAppearance CurrentAppearance();

// The page build of every New, Open and import (BuildEditorPageFile).
bool WriteEditorPage(std::string_view text, std::string& error);

// The page build of Open's document bytes (BuildDocumentPageFile).
bool WriteDocumentPage(std::string_view document, std::string& error,
                       const kvd::documents::BuildProgress& onProgress = {});

} // namespace modEditor
