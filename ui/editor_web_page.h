#pragma once
// The page object of webMain: it loads only the temporary editor page the program has just
// built. Links, reloads, form posts, script navigation and dropped files are refused, so the
// view never leaves the document being edited.

#include <QUrl>
#include <QWebEnginePage>

namespace modEditor {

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
    QUrl expected_;
};

} // namespace modEditor
