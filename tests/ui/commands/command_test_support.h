#pragma once
// What the command GUI tests share beyond the common GUI support: typing whole texts, the
// status texts as they were painted, answering the next modal window, and kvd-convert.

#include "ui/frm_main.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kvd::test {

// Types text into the focused page: "\n" as the Return key, every other character as a key
// event carrying only that character. True once the page holds the text.
bool TypeText(frmMain& window, const QString& text);

// Every text the first status panel painted, with whether the hourglass showed meanwhile.
class StatusRecorder : public QObject {
public:
    explicit StatusRecorder(frmMain& window);
    struct Entry {
        QString text;
        bool busy;
    };
    QList<Entry> entries;
    QStringList Texts() const;
    bool BusyWhile(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Runs answer on the next modal window once it shows; the window is closed afterwards if the
// answer left it open. Returns at once; the command that opens the window runs after it.
void AnswerNextModal(std::function<void(QWidget& modal)> answer);

// What the Convert window showed, and the state of the main window when it opened.
struct ConvertShown {
    bool opened = false;
    QString text;
    QString status;
    bool pointerNormal = false;
};

// Selects the item of the Convert list and clicks the Convert button; the window it opens is
// read and closed.
ConvertShown Convert(frmMain& window, int item);

// The command-line converter built with the tests, when there is one.
bool HaveKvdConvert();
// Runs kvd-convert with the arguments and input on standard input; nothing when it failed.
std::optional<QByteArray> RunKvdConvert(const QStringList& arguments, const QByteArray& input);

// The hourglass is off: no override pointer is left.
bool PointerIsNormal();

// What the page's notice line says.
QString PageNotice(frmMain& window);

} // namespace kvd::test
