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

namespace {

constexpr char16_t kLeftToRightOverride = 0x202D;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

// Appends the rows of one line of the preview, body being the line inside its override.
void AppendRows(QStringView body, qreal width, const PreviewMeasures& measures, QStringList& rows) {
    const auto held = [](QStringView row) {
        return QChar(kLeftToRightOverride) + row.toString() + QChar(kPopDirectionalFormatting);
    };
    // The characters' widths tell a line well short of the width at once; drawn, a line takes a
    // little more or less than they say.
    qreal total = 0;
    for (const QChar c : body) {
        total += measures.character(c);
    }
    if (total <= 0.9 * width || measures.row(body) <= width) {
        rows << held(body);
        return;
    }
    // Where a row ending at end starts if it starts at start or after: not inside a word when a
    // space after start leaves anything on the row, and not at the spaces of a cut.
    const auto rowStart = [&](qsizetype start, qsizetype end) {
        if (start > 0 && body[start - 1] != u' ' && body[start] != u' ') {
            const qsizetype space = body.sliced(start, end - start).indexOf(u' ');
            if (space >= 0 && start + space + 1 < end) {
                start += space + 1;
            }
        }
        return start;
    };
    const auto firstShown = [&](qsizetype start, qsizetype end) {
        while (start > 0 && start < end && body[start] == u' ') {
            ++start;
        }
        return start;
    };
    qsizetype end = body.size();
    while (end > 0) {
        // The most of the line's end that fits by the widths of its characters, at least one
        // character; then fewer while the row as drawn is still too wide.
        qsizetype start = end;
        qreal used = 0;
        while (start > 0 && used + measures.character(body[start - 1]) <= width) {
            used += measures.character(body[--start]);
        }
        start = rowStart(std::min(start, end - 1), end);
        qsizetype first = firstShown(start, end);
        while (end - first > 1 && measures.row(body.sliced(first, end - first)) > width) {
            start = rowStart(first + 1, end);
            first = firstShown(start, end);
        }
        if (first < end) {
            rows << held(body.sliced(first, end - first));
        }
        end = start;
        while (end > 0 && body[end - 1] == u' ') {
            --end;
        }
    }
}

} // namespace

QString WrappedPreviewText(const QString& preview, qreal width, const PreviewMeasures& measures) {
    QStringList rows;
    for (const QStringView line : QStringView(preview).split(u'\n')) {
        if (line.size() < 2 || line.front() != kLeftToRightOverride ||
            line.back() != kPopDirectionalFormatting) {
            rows << line.toString();
            continue;
        }
        AppendRows(line.sliced(1, line.size() - 2), width, measures, rows);
    }
    return rows.join(QLatin1Char('\n'));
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
