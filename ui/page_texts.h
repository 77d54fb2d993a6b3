#pragma once
// The editor page's own texts (the keyboard's state line, the removed-characters notice) in the
// interface language: the program hands the page a table from each English text to its
// translation, which the page's lookup reads (KVD_PAGE_TEXT in resource/persian_keyboard.js).

#include <QString>

class QWebEnginePage;

namespace kvd::ui {

// The script that sets window.KVD_PAGE_TEXTS to the table of the current translation and
// window.KVD_PAGE_DIRECTION to the application's layout direction ("ltr" or "rtl").
QString PageTextsScript();

// Runs that script in every page the web page loads, before the page's own scripts.
void InstallPageTexts(QWebEnginePage& page);

} // namespace kvd::ui
