#include "ui/webengine_logging.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

namespace kvd::ui {

void QuietenWebEngineLogging() {
    if (qEnvironmentVariableIsSet("KVD_WEBENGINE_LOG")) {
        return;
    }
    // QT_LOGGING_RULES, where set, still overrides these.
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.debug=false\nqt.webenginecontext.info=false"));
    // Chromium's fatal errors only. Flags from the environment come after, so theirs win.
    QByteArray flags = "--log-level=3";
    const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!given.isEmpty()) {
        flags += ' ' + given;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace kvd::ui
