#include "ui/program_texts.h"

#include "documents/maker_info.h"

namespace modForms {

QString MakerName() {
    return QString::fromLatin1(modDocuments::kAuthorName.data(), modDocuments::kAuthorName.size());
}

QString MakerWebAddress() {
    return QString::fromLatin1(modDocuments::kMakerWebAddress.data(),
                               modDocuments::kMakerWebAddress.size());
}

QString CopyrightLine() {
    return QStringLiteral("Copyright \u00A9 2024");
}

} // namespace modForms
