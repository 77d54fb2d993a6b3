# The Debian package: "cpack -G DEB" in the build folder gives
# kelvane-vgf-editor_<version>_<architecture>.deb, installed under /usr. Its dependencies are
# computed from the binaries (Chromium's helper process comes with the web engine's libraries).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane-vgf-editor)
# The version and the one-line summary are the project's.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvane Persian VGF Editor team")
set(CPACK_PACKAGE_CONTACT "Kelvane Persian VGF Editor team <editor@kelvane.example.org>")
# Lines of at most 80 characters, as package managers show them; an empty line parts paragraphs.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kelvane Persian VGF Editor is a desktop editor for Persian text. It converts\n"
  "the text into glyph text for legacy 8-bit VGF fonts: every letter as the font\n"
  "position of its isolated, initial, medial or final form, every line in visual\n"
  "order, ready for programs that can neither shape Persian nor lay out\n"
  "right-to-left text. It also converts into UTF-8 and into HTML numeric\n"
  "character references, keeps its own .kvd documents, imports and exports UTF-8\n"
  "text and saves the text as an HTML page.\n"
  "\n"
  "kvd-convert runs the same conversions from the command line, for batch work.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelvane.example.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the editor page falls back to for Persian text and the icon theme of the icons;
# shared-mime-info and desktop-file-utils, whose triggers add the package's MIME type and
# desktop entry to the system's databases when it is installed; Qt's own translations, for the
# standard dialogs and buttons of the Persian interface.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-core, fonts-dejavu-core, hicolor-icon-theme, shared-mime-info, desktop-file-utils, qt6-translations-l10n")
include(CPack)
