#include "ui/editor_web_page.h"

#include <QDebug>

namespace modEditor {

EditorWebPage::EditorWebPage(QObject* parent) : QWebEnginePage(parent) {}

void EditorWebPage::LoadBuiltPage(const QUrl& url) {
    expected_ = url;
    load(url);
}

bool EditorWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                            bool isMainFrame) {
    Q_UNUSED(type);
    if (!isMainFrame) {
        return false;
    }
    if (!expected_.isEmpty() && url == expected_) {
        expected_.clear(); // a later reload of the same address is refused
        return true;
    }
    return false;
}

void EditorWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             const QString& message, int lineNumber,
                                             const QString& sourceID) {
    if (level == ErrorMessageLevel && qEnvironmentVariableIsSet("KVD_PAGE_CONSOLE")) {
        qWarning().noquote() << sourceID << lineNumber << message;
    }
}

} // namespace modEditor
