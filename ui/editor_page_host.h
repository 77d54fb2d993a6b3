#pragma once
// The program's side of the editor page: building the page around a text and showing it, and
// reading the code stream back from it.

#include "documents/editor_page.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <string>

class QWebEngineView;

namespace kvd::ui {

class EditorWebPage;

class EditorPageHost : public QObject {
    Q_OBJECT
public:
    explicit EditorPageHost(QWebEngineView* view, QObject* parent = nullptr);

    // Builds the temporary page around htmlText (WriteEditorPage) and navigates the view to
    // it. False, with the file and the reason in error, when the page could not be built.
    bool ShowText(const std::string& htmlText, QString& error);
    // The same for a document given as its bytes (the HTML text of Open, WriteDocumentPage).
    // Once the page has loaded it tells, in its notice, how many bytes it could not keep.
    // onProgress hears how far the page build has come.
    bool ShowDocument(const std::string& document, QString& error,
                      const kvd::documents::BuildProgress& onProgress = {});

    // Fires the change handler of txtPersian and reads txtMessage: the code stream of the
    // whole text. Runs to its end before any user input is handled, with a bounded wait;
    // false, with the reason in error, when the page does not answer.
    bool ReadCodeStream(std::string& stream, QString& error);
    // The same read, giving the document bytes of the stream (DocumentBytesOfStream) straight
    // from the page's packed form when it has one.
    bool ReadDocumentBytes(std::string& bytes, QString& error);

    // Runs a script in the page and waits for its result the same way (user input held back,
    // bounded wait). False, with the reason in error, when the page does not answer in time.
    bool Evaluate(const QString& script, QVariant& result, QString& error);

    // Runs an Edit command in the page at once, at the selection the page keeps: "undo",
    // "redo", "cut", "copy", "paste" (argument: the text), "delete" or "selectAll". text is
    // what copy and cut took. False, with the reason in error, when the page cannot take
    // commands now (loading, busy, not answering): then the command does nothing at all.
    bool RunEditCommand(const QString& name, const QString& argument, QString& text,
                        QString& error);

    // Gives the page the keyboard focus with the caret where it is, without waiting.
    void Focus();

    // Waits, holding user input back, until the last page shown has loaded. False when it did
    // not load in time or failed to load.
    bool WaitUntilLoaded(QString& error);

    // True while the last page shown is still loading.
    bool IsLoading() const { return loading_; }
    // True while a command waits for the page to answer.
    bool IsBusy() const { return busy_; }

    // How long one wait for the page may take, in milliseconds.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    int Timeout() const { return timeoutMs_; }

    QWebEngineView* View() const { return view_; }

signals:
    // A page has been built and starts to load.
    void PageLoadStarted();
    // The page shown last has finished loading (ok false when it failed to load).
    void PageLoaded(bool ok);

private:
    void OnLoadFinished(bool ok);
    // Navigates to the page just built, or gives the reason it was not.
    bool ShowBuiltPage(bool built, const std::string& reason, QString& error);
    bool RunScript(const QString& script, QVariant& result, QString& error);
    // The bytes the page kept with txtMessage's value, and whether they are its packed form.
    bool ReadKeptStream(std::string& read, bool& packed, QString& error);

    QWebEngineView* view_;
    EditorWebPage* page_;
    QString noticeOnLoad_; // for the page being loaded
    bool loading_ = false;
    bool loadedOk_ = false;
    bool busy_ = false;
    int timeoutMs_ = 5000;
    unsigned build_ = 0;
};

} // namespace kvd::ui
