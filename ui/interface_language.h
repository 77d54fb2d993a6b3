#pragma once
// The interface language: English, or Persian laid out right to left when the settings or the
// system's locale ask for it.

#include "settings/language_setting.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kvd::ui {

// Persian in any of its regions (fa, fa_IR, fa_AF).
bool IsPersianLocale(const QLocale& locale);

// The stored choice, or the system's locale when the settings leave it open.
bool ChoosesPersian(kvd::settings::LanguageChoice choice, const QLocale& system);

// Installs the program's translation and Qt's own for the language, or removes them for
// English, and sets the application's layout direction. Called again, it replaces what the
// call before installed; windows made afterwards show the new language.
void ApplyInterfaceLanguage(bool persian);

// Whether the language applied last is Persian.
bool IsPersianInterface();

// The status bar's date and time: the Solar Hijri calendar with Persian digits under Persian,
// the system locale's short formats under English.
QString StatusDateText(const QDate& date, bool persian);
QString StatusTimeText(const QTime& time, bool persian);

} // namespace kvd::ui
