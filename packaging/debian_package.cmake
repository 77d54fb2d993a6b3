# The Debian package: "cpack -G DEB" in the build folder gives
# kelvane-vgf-editor_<version>_<architecture>.deb, installed under /usr. Its dependencies are
# computed from the binaries (Chromium's helper process comes with the web engine's libraries).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane-vgf-editor)
# The version and the one-line summary are the project's.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvane Persian VGF Editor team")
set(CPACK_PACKAGE_CONTACT "Kelvane Persian VGF Editor team <editor@kelvane.example.org>")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kelvane Persian VGF Editor writes Persian text and converts it into glyph text for legacy "
  "8-bit VGF fonts, into UTF-8 or into HTML numeric character references. kvd-convert runs the "
  "same conversions from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelvane.example.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the editor page falls back to for Persian text, and the icon theme of the icons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-dejavu-core, hicolor-icon-theme")
include(CPack)
