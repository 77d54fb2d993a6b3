#pragma once
// The modal dialogs the windows open: file names, the colour picker and message boxes. The
// windows reach them only through this interface, so tests can answer them.

#include <QString>

#include <optional>

class QWidget;

namespace kvd::ui {

// A file dialog request. filter uses "description|pattern|description|pattern" pairs.
struct FileRequest {
    QString title;
    QString filter;
    QString initialFolder;
};

// Notice: a plain message with an OK button only and no icon.
enum class MessageKind { Notice, Information, Warning, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty name means the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual QString SaveFileName(QWidget* parent, const FileRequest& request) = 0;
    // Colours are RGB with red in the lowest byte; nothing when the user cancelled.
    virtual std::optional<int> PickColor(QWidget* parent, int initialColor) = 0;
    // A message box titled with the application title.
    virtual void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) = 0;
};

// The dialogs in use: the real ones unless a test has put others in their place.
Dialogs& AppDialogs();
// Replaces the dialogs in use (nullptr restores the real ones); the caller keeps ownership.
void SetAppDialogs(Dialogs* dialogs);

} // namespace kvd::ui
