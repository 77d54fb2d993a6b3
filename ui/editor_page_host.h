#pragma once
// The program's side of the editor page: building the page around a text and showing it, and
// reading the code stream back from it.

#include <QObject>
#include <QString>

#include <string>

class QWebEngineView;

namespace modEditor {

class EditorPageHost : public QObject {
    Q_OBJECT
public:
    explicit EditorPageHost(QWebEngineView* view, QObject* parent = nullptr);

    // Builds the temporary page around htmlText (WriteEditorPage) and navigates the view to
    // it. False, with the file and the reason in error, when the page could not be built.
    bool ShowText(const std::string& htmlText, QString& error);

    // Fires the change handler of txtPersian and reads txtMessage: the code stream of the
    // whole text. Runs to its end before any user input is handled, with a bounded wait;
    // false, with the reason in error, when the page does not answer.
    bool ReadCodeStream(std::string& stream, QString& error);

    QWebEngineView* View() const { return view_; }

private:
    QWebEngineView* view_;
};

} // namespace modEditor
