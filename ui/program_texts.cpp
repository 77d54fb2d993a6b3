#include "ui/program_texts.h"

#include "documents/maker_info.h"

namespace kvd::ui {

QString MakerName() {
    return QString::fromLatin1(kvd::documents::kAuthorName.data(),
                               kvd::documents::kAuthorName.size());
}

QString MakerWebAddress() {
    return QString::fromLatin1(kvd::documents::kMakerWebAddress.data(),
                               kvd::documents::kMakerWebAddress.size());
}

QString CopyrightLine() {
    return QStringLiteral("Copyright \u00A9 2024");
}

} // namespace kvd::ui
