#pragma once
// The page object of webMain: it loads only the temporary editor page the program has just
// built. Links, reloads, form posts, script navigation and dropped files are refused, so the
// view never leaves the document being edited. The page may load no local file but itself and
// the program's resources.

#include <QUrl>
#include <QWebEnginePage>

namespace kvd::ui {

class EditorWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit EditorWebPage(QObject* parent = nullptr);

    // Loads url, the page the program has just written; the one navigation let through.
    void LoadBuiltPage(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    class LocalFileGuard;

    QUrl expected_;
    LocalFileGuard* guard_;
};

} // namespace kvd::ui
