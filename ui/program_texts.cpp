#include "ui/program_texts.h"

#include "documents/maker_info.h"

#include <QCoreApplication>

namespace kvd::ui {

QString ApplicationTitle() {
    return QCoreApplication::translate("ProgramTexts", "Kelvane Persian VGF Editor");
}

QString VersionText() {
    return QCoreApplication::translate("ProgramTexts", "Version %1")
        .arg(QString::fromLatin1(KVD_VERSION));
}

QString TitleAndVersion() {
    // The pattern itself is translatable, so a language may put the version before the title.
    return QCoreApplication::translate("ProgramTexts", "%1 %2")
        .arg(ApplicationTitle(), QString::fromLatin1(KVD_VERSION));
}

QString MakerName() {
    return QString::fromLatin1(kvd::documents::kAuthorName.data(),
                               kvd::documents::kAuthorName.size());
}

QString MakerWebAddress() {
    return QString::fromLatin1(kvd::documents::kMakerWebAddress.data(),
                               kvd::documents::kMakerWebAddress.size());
}

QString CopyrightLine() {
    return QCoreApplication::translate("ProgramTexts", "Copyright \u00A9 2024");
}

} // namespace kvd::ui
