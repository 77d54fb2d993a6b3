#include "ui/editor_web_page.h"

#include "settings/mod_vars.h"

#include <QDebug>
#include <QDir>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace kvd::ui {

namespace {

#ifdef _WIN32
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

} // namespace

// Local files the page may load: the page itself and the program's resources. The page's script
// comes from a file beside it, so the engine's own switch for local files must stay on; this
// keeps a script in the page (or in a document pasted into it) from reading any other file.
class EditorWebPage::LocalFileGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void AllowPage(const QUrl& url) { page_ = QDir::cleanPath(url.toLocalFile()); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (!url.isLocalFile()) {
            return;
        }
        const QString path = QDir::cleanPath(url.toLocalFile());
        const QString resources = QDir::cleanPath(QString::fromLocal8Bit(modVars::gAppPath) +
                                                  QStringLiteral("resource")) +
                                  QLatin1Char('/');
        const bool allowed = (!page_.isEmpty() && path.compare(page_, kPathCase) == 0) ||
                             path.startsWith(resources, kPathCase);
        info.block(!allowed);
    }

private:
    QString page_;
};

EditorWebPage::EditorWebPage(QObject* parent)
    : QWebEnginePage(parent), guard_(new LocalFileGuard(this)) {
    QWebEngineSettings* page = settings();
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    page->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    setUrlRequestInterceptor(guard_);
}

void EditorWebPage::LoadBuiltPage(const QUrl& url) {
    expected_ = url;
    guard_->AllowPage(url);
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

} // namespace kvd::ui
