/*
 * Rewrites the program's filter pairs as a Qt filter string. QtFileFilter walks the pairs and
 * builds each entry from QtPatterns and BareDescription.
 */
#include "ui/file_filter.h"

#include <QStringList>

namespace kvd::ui {
namespace {

// "*.htm; *.html" becomes "*.htm *.html"; an empty pattern becomes "*", so an entry never has
// empty parentheses.
QString QtPatterns(const QString& pattern) {
    QStringList patterns;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

QString BareDescription(const QString& description) {
    QString text = description.trimmed();
    if (text.endsWith(QLatin1Char(')'))) {
        // The last "(" is taken, so only the final group goes: "Text (old) (*.txt)" becomes "Text
        // (old)".
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            text = text.left(open).trimmed();
        }
    }
    return text;
}

} // namespace

QString QtFileFilter(const QString& pairs) {
    // Without this check the split would give one empty part, and the result would be "* (*)".
    if (pairs.isEmpty()) {
        return {};
    }
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
        const QString patterns = QtPatterns(pattern);
        QString description = BareDescription(parts[i]);
        // A pair without a description is named by its patterns: "|*.txt" gives "*.txt (*.txt)".
        if (description.isEmpty()) {
            description = patterns;
        }
        entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace kvd::ui
