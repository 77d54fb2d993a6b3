#include "ui/frm_convert_content.h"

#include "shaping/codes_without_glyph.h"
#include "shaping/glyph_preview.h"
#include "ui/windows1252_text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace kvd::ui {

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
    QString text = kvd::ui::Windows1252ToString(converted);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString PreviewText(std::string_view glyphs) {
    return QString::fromStdU16String(kvd::shaping::PreviewGlyphText(glyphs));
}

QString PreviewFontFamily(const QString& chosen) {
    constexpr char32_t kBehInitial = 0xFE91;
    auto draws = [](const QString& family) {
        return QFontDatabase::families().contains(family) &&
               QFontMetrics(QFont(family)).inFontUcs4(kBehInitial);
    };
    if (draws(chosen)) {
        return chosen;
    }
    for (const QString& family :
         {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans Arabic"),
          QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma"), QStringLiteral("Arial")}) {
        if (draws(family)) {
            return family;
        }
    }
    return chosen;
}

QString LeftOutText(std::string_view stream) {
    const kvd::shaping::CodesWithoutGlyph found = kvd::shaping::CountCodesWithoutGlyph(stream);
    if (found.count == 0) {
        return {};
    }
    QStringList kinds;
    if (found.Has(kvd::shaping::GlyphlessKind::kLatinLetter)) {
        kinds << QCoreApplication::translate("ConvertContent", "Latin letters");
    }
    if (found.Has(kvd::shaping::GlyphlessKind::kControl)) {
        kinds << QCoreApplication::translate("ConvertContent", "control characters");
    }
    if (found.Has(kvd::shaping::GlyphlessKind::kSymbol)) {
        kinds << QCoreApplication::translate("ConvertContent", "symbols");
    }
    if (found.Has(kvd::shaping::GlyphlessKind::kOther)) {
        kinds << QCoreApplication::translate("ConvertContent", "other characters");
    }
    const QString listed = kinds.join(QCoreApplication::translate("ConvertContent", ", "));
    // Whole sentences, one for each number, so that every language words them its own way.
    if (found.count == 1) {
        return QCoreApplication::translate("ConvertContent", "1 character has no VGF glyph (%1)")
            .arg(listed);
    }
    return QCoreApplication::translate("ConvertContent", "%1 characters have no VGF glyph (%2)")
        .arg(found.count)
        .arg(listed);
}

std::unique_ptr<QMimeData> ClipboardData(std::string_view converted) {
    auto data = std::make_unique<QMimeData>();
    data->setText(kvd::ui::Windows1252ToString(converted));
    data->setData(QString::fromLatin1(kGlyphBytesMimeType),
                  QByteArray(converted.data(), static_cast<qsizetype>(converted.size())));
    return data;
}

} // namespace kvd::ui
