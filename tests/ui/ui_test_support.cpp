/*
 * Builds the surroundings a GUI test needs and drives the editor's web page from outside. A
 * ProgramFolder comes first, because it sets the process-wide paths and appearance values;
 * LoadedMainWindow then loads and shows a window and waits for its page. Script access goes
 * through Evaluate, which the waiting, reading and writing helpers share. Key events go to the web
 * view's focus proxy instead, so FocusPage has to succeed before PressKey or TypeCharacter is
 * used.
 */
#include "tests/ui/ui_test_support.h"

#include "settings/mod_vars.h"
#include "settings/settings_keys.h"
#include "tests/support/file_bytes.h"
#include "ui/mod_main.h"
#include "ui/page_file.h"
#include "ui/program_locations.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWebEngineView>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvd::test {

void PrepareApplication() {
    modMain::PrepareWebEngineEnvironment();
    // Qt reads this attribute when the application object is created, so setting it later would
    // have no effect.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Each early return leaves valid_ false and the globals untouched, so a test must check IsValid
// before it goes on.
ProgramFolder::ProgramFolder() {
    if (!dir_.isValid()) {
        return;
    }
    const QString source = QStringLiteral(KVD_SOURCE_RESOURCE_DIR);
    const QDir target(dir_.path());
    if (!target.mkpath(QStringLiteral("resource")) || !target.mkpath(QStringLiteral("temp"))) {
        return;
    }
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // The path below the source folder is kept, so a file in a subfolder lands in the same
        // subfolder under resource/.
        const QString relative = QDir(source).relativeFilePath(from);
        const QString to = target.filePath(QStringLiteral("resource/") + relative);
        // QFile::copy does not create missing folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(from, to)) {
            return;
        }
    }
    // The folder is laid out as a program folder, so start-up's own choice keeps everything in it.
    const kvd::ui::ProgramLocations locations = kvd::ui::FindProgramLocations(dir_.path());
    modVars::gAppPath = locations.appPath;
    modVars::gTempFile = kvd::ui::ThisEditorsPageFile(locations.tempFolder);
    // The globals outlast a single folder, so the file name and the appearance are set outright
    // and nothing from earlier use remains.
    modVars::gFileName.clear();
    modVars::gINI.FileName(locations.iniFile);
    modVars::gFontName = std::string(kvd::settings::kFontFamilies[0]);
    modVars::gFontSize = std::string(kvd::settings::kFontSizes[2]);
    modVars::gTextColor = 0;
    modVars::gBackgroundColor = 16777215;
    valid_ = true;
}

QString ProgramFolder::Path() const {
    return dir_.path();
}
QString ProgramFolder::FilePath(const QString& name) const {
    return dir_.filePath(name);
}
QString ProgramFolder::IniPath() const {
    return dir_.filePath(QStringLiteral("Kelvane Persian VGF Editor.ini"));
}

// Waits in two steps: first for the load to finish, then, by polling, for the page to set
// data-ready to "yes". The second wait gives up at qWaitFor's default time limit.
bool WaitForPage(frmMain& window) {
    QString error;
    if (!window.Page().WaitUntilLoaded(error)) {
        qWarning() << error;
        return false;
    }
    return QTest::qWaitFor([&] {
        return Evaluate(window, QStringLiteral("document.documentElement.getAttribute("
                                               "'data-ready')"))
                   .toString() == QLatin1String("yes");
    });
}

std::unique_ptr<frmMain> LoadedMainWindow() {
    auto window = std::make_unique<frmMain>();
    QString error;
    if (!window->Load(error)) {
        qWarning() << error;
        return nullptr;
    }
    window->show();
    // The window must be on screen before the page is waited for. On failure the unique_ptr
    // destroys the window on return.
    if (!QTest::qWaitForWindowExposed(window.get()) || !WaitForPage(*window)) {
        return nullptr;
    }
    return window;
}

// A failure is logged and gives an invalid QVariant, which converts to an empty string or false.
// Callers that poll simply try again.
QVariant Evaluate(frmMain& window, const QString& script) {
    QVariant result;
    QString error;
    if (!window.Page().Evaluate(script, result, error)) {
        qWarning() << error;
        return {};
    }
    return result;
}

QString PageText(frmMain& window) {
    return Evaluate(window, QStringLiteral("document.getElementById('txtPersian').value"))
        .toString();
}

// Pasting over a full selection replaces the old text. JsString escapes each character, so quotes
// and line breaks in the text cannot end the literal early.
void SetPageText(frmMain& window, const QString& text) {
    Evaluate(window, QStringLiteral("kvdPage.command('selectAll');"
                                    " kvdPage.command('paste', %1)")
                         .arg(JsString(text)));
}

// Focus is needed at two levels: the view's inner widget must hold it in Qt, and then the editing
// area must be the active element in the page. The proxy may not exist at first, so it is tested
// for null on each poll.
bool FocusPage(frmMain& window) {
    window.activateWindow();
    window.webMain->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([&] {
            return window.webMain->focusProxy() != nullptr &&
                   window.webMain->focusProxy()->hasFocus();
        })) {
        return false;
    }
    Evaluate(window, QStringLiteral("kvdPage.focus()"));
    return QTest::qWaitFor([&] {
        return Evaluate(window, QStringLiteral("document.hasFocus() && "
                                               "document.activeElement.id === 'txtPersian'"))
            .toBool();
    });
}

void PressKey(frmMain& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.webMain->focusProxy(), key, modifiers);
}

void TypeCharacter(frmMain& window, QChar character) {
    QWidget* target = window.webMain->focusProxy();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine;
    // postEvent would need them on the heap.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

QByteArray ReadAll(const QString& path) {
    const std::optional<std::string> bytes = TryReadBytes(QFile::encodeName(path).toStdString());
    // The marker keeps an unreadable file distinct from an empty one, so a comparison with empty
    // contents still fails.
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    try {
        WriteBytes(QFile::encodeName(path).toStdString(),
                   std::string_view(bytes.constData(), bytes.size()));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

QString JsString(const QString& text) {
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return literal + QLatin1Char('"');
}

} // namespace kvd::test
