#include "ui/frm_convert_content.h"

#include "ui/exchange_windows1252.h"

#include <QByteArray>

#include <algorithm>

namespace modConvertWindow {

QStringList SortedFontNames(QStringList families) {
    families.removeIf([](const QString& name) { return name.isEmpty(); });
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

QStringList FontSizeTexts() {
    QStringList sizes;
    for (int size = 4; size <= 40; size += 2) {
        sizes.append(QStringLiteral("%1").arg(size, 2, 10, QLatin1Char('0')));
    }
    return sizes;
}

QString DisplayText(std::string_view converted) {
    QString text = modGlyphText::Windows1252ToString(converted);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::unique_ptr<QMimeData> ClipboardData(std::string_view converted) {
    auto data = std::make_unique<QMimeData>();
    data->setText(modGlyphText::Windows1252ToString(converted));
    data->setData(QString::fromLatin1(kGlyphBytesMimeType),
                  QByteArray(converted.data(), static_cast<qsizetype>(converted.size())));
    return data;
}

} // namespace modConvertWindow
