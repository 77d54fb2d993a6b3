/*
 * Chooses between English and Persian, installs or removes the translators for it, and formats the
 * date and time for the status bar. ApplyInterfaceLanguage is the one writer of the record behind
 * Installed(), which IsPersianInterface reads. That record owns the translators, so the next call
 * can take them out again.
 */
#include "ui/interface_language.h"

#include <QApplication>
#include <QCalendar>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace kvd::ui {
namespace {

struct InstalledLanguage {
    bool persian = false;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

InstalledLanguage& Installed() {
    static InstalledLanguage installed;
    return installed;
}

std::unique_ptr<QTranslator> LoadedTranslator(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // A translation that fails to load is not installed: its texts stay as in the sources, while
    // the layout still turns right to left.
    if (!translator->load(name, folder)) {
        return nullptr;
    }
    // Qt keeps only the pointer, so the caller must hold the returned object for as long as it is
    // installed.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

QLocale PersianLocale() {
    return QLocale(QLocale::Persian, QLocale::Iran);
}

} // namespace

bool IsPersianLocale(const QLocale& locale) {
    return locale.language() == QLocale::Persian;
}

bool ChoosesPersian(kvd::settings::LanguageChoice choice, const QLocale& system) {
    switch (choice) {
    case kvd::settings::LanguageChoice::English:
        return false;
    case kvd::settings::LanguageChoice::Persian:
        return true;
    case kvd::settings::LanguageChoice::System:
        break;
    }
    return IsPersianLocale(system);
}

void ApplyInterfaceLanguage(bool persian) {
    InstalledLanguage& installed = Installed();
    Remove(installed.program);
    Remove(installed.qt);
    installed.persian = persian;
    // English is the sources' own text; Persian brings Qt's standard dialogs and buttons too.
    if (persian) {
        installed.program =
            LoadedTranslator(QStringLiteral("kelvane_fa"), QStringLiteral(":/kvd/translations"));
        installed.qt = LoadedTranslator(QStringLiteral("qtbase_fa"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QApplication::setLayoutDirection(persian ? Qt::RightToLeft : Qt::LeftToRight);
}

bool IsPersianInterface() {
    return Installed().persian;
}

QString StatusDateText(const QDate& date, bool persian) {
    if (!persian) {
        return QLocale::system().toString(date, QLocale::ShortFormat);
    }
    const QLocale locale = PersianLocale();
    // The calendar must be passed, as a date is otherwise written in the Gregorian one: 21 March
    // 2021 becomes 1 Farvardin 1400.
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat),
                           QCalendar(QCalendar::System::Jalali));
}

QString StatusTimeText(const QTime& time, bool persian) {
    const QLocale locale = persian ? PersianLocale() : QLocale::system();
    return locale.toString(time, QLocale::ShortFormat);
}

} // namespace kvd::ui
