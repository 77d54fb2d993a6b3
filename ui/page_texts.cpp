/*
 * Turns the page's messages into a line of JavaScript and registers it with the web page. The
 * table is a JSON object keyed by the English text, and the layout direction goes beside it. Both
 * are read when the script is built, so an installed script keeps the language of that moment.
 */
#include "ui/page_texts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace kvd::ui {
namespace {

// The English texts exactly as the page's scripts write them.
constexpr const char* kPageTexts[] = {
    QT_TRANSLATE_NOOP("EditorPage", "Persian keyboard: on (%1 switches it off)"),
    QT_TRANSLATE_NOOP("EditorPage", "Persian keyboard: off (%1 switches it on)"),
    QT_TRANSLATE_NOOP("EditorPage", "1 character removed: %1"),
    QT_TRANSLATE_NOOP("EditorPage", "%1 characters removed: %2"),
};

} // namespace

QString PageTextsScript() {
    QJsonObject table;
    for (const char* english : kPageTexts) {
        table.insert(QString::fromLatin1(english),
                     QCoreApplication::translate("EditorPage", english));
    }
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // Both values go into one arg call, which fills the places in a single pass. Chained calls
    // would also replace the %1 and %2 inside the JSON texts, which the page needs intact.
    return QStringLiteral("window.KVD_PAGE_TEXTS = %1; window.KVD_PAGE_DIRECTION = '%2';")
        .arg(QString::fromUtf8(QJsonDocument(table).toJson(QJsonDocument::Compact)),
             rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
}

void InstallPageTexts(QWebEnginePage& page) {
    QWebEngineScript script;
    script.setName(QStringLiteral("kvdPageTexts"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world shares its window object with the page's own scripts; variables set in an
    // isolated world would be invisible to them.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(PageTextsScript());
    page.scripts().insert(script);
}

} // namespace kvd::ui
