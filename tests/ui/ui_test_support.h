#pragma once
// What the GUI tests share: a program folder of their own (the real page templates, an empty
// temp folder, a fresh settings file), a loaded main window on the real page, typing into the
// page, and reading the page back.

#include "ui/frm_main.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <string>

namespace kvd::test {

// Before the QApplication: the engine's sandbox and shared GL contexts.
void PrepareApplication();

class ProgramFolder {
public:
    // Copies the resource folder of the source tree and creates temp/; points gAppPath,
    // gTempFile, gINI and the appearance globals at it.
    ProgramFolder();

    bool IsValid() const { return valid_; }
    QString Path() const; // without a final separator
    QString FilePath(const QString& name) const;
    QString IniPath() const;

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};

// A loaded and shown main window whose first page has loaded; nullptr on failure.
std::unique_ptr<frmMain> LoadedMainWindow();

// Waits for the page shown last to load and its script to be ready.
bool WaitForPage(frmMain& window);

// Runs a script in the page and returns its result (invalid QVariant on failure).
QVariant Evaluate(frmMain& window, const QString& script);

// The text of txtPersian as the page holds it.
QString PageText(frmMain& window);
// Replaces the text of txtPersian as if typed (through the page's own insertion).
void SetPageText(frmMain& window, const QString& text);

// Gives the editing area the keyboard focus, so that key events reach it.
bool FocusPage(frmMain& window);
// One key, as the physical key (event.code follows from key), with modifiers.
void PressKey(frmMain& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A character from a layout of the system's own: a key event carrying only that text.
void TypeCharacter(frmMain& window, QChar character);

// The shared whole-file read and write for Qt's types: "<unreadable>" for a file that cannot be
// read, false for one that cannot be written.
QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);

// A JavaScript string literal of text.
QString JsString(const QString& text);

} // namespace kvd::test

// main() for a GUI test: the engine prepared before the QApplication exists.
#define KVD_GUI_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        kvd::test::PrepareApplication();                                                           \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
