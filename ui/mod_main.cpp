/*
 * Takes the program from process entry to the event loop. Main prepares the engine's environment
 * and reads the command line before it creates the QApplication, then calls StartUp. StartUp fills
 * the modVars globals that later steps read, applies the language, shows the splash, loads the
 * options, checks the needed files and builds the main window. A null window means the reason has
 * been reported, and Main returns 1; otherwise Main owns the window while the event loop runs.
 */
#include "ui/mod_main.h"

#include "documents/folder_of_path.h"
#include "settings/editor_options.h"
#include "settings/mod_vars.h"
#include "ui/dialogs.h"
#include "ui/dialogs_above_splash.h"
#include "ui/file_commands.h"
#include "ui/frm_main.h"
#include "ui/frm_splash.h"
#include "ui/interface_language.h"
#include "ui/mod_forms.h"
#include "ui/page_file.h"
#include "ui/program_file_type.h"
#include "ui/program_locations.h"
#include "ui/webengine_logging.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace modMain {
namespace {

QString FromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

void ReportCannotStart(const QString& reason) {
    // StartUp has set the busy pointer, which must not stay over a message that waits for the
    // user.
    kvd::ui::RestorePointer();
    kvd::ui::AppDialogs().ShowMessage(
        nullptr,
        QCoreApplication::translate("StartUp", "The program cannot start.\n\n%1").arg(reason),
        kvd::ui::MessageKind::Error);
}

// The scripts the top template loads from "../resource/", in its order.
QStringList PageScriptsOf(const QString& topTemplate) {
    QFile file(topTemplate);
    // An unreadable template gives an empty list; MissingProgramFiles checks for the template
    // itself separately.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Only tags with src as the first attribute and a file directly in the resource folder match:
    // "../resource/a.js" gives a.js, "../resource/sub/a.js" gives nothing. A script written
    // another way is not checked at start-up.
    static const QRegularExpression script(
        QStringLiteral(R"re(<script\s+src="\.\./resource/([^"/]+)")re"));
    QStringList names;
    for (const QRegularExpressionMatch& match :
         script.globalMatch(QString::fromUtf8(file.readAll()))) {
        names << match.captured(1);
    }
    return names;
}

QString NativeCommandLine(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    // The raw line keeps runs of spaces and characters that the narrow argv could lose.
    return TextAfterProgramName(QString::fromWCharArray(GetCommandLineW()));
#else
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return CommandLineText(arguments);
#endif
}

} // namespace

std::string AppPathOf(const QString& programFolder) {
    std::string path = QDir::toNativeSeparators(programFolder).toLocal8Bit().toStdString();
    // An empty folder also gets a separator, so the result is never empty and back() is not called
    // on an empty string.
    if (path.empty() || path.back() != kvd::documents::kPathSeparator) {
        path += kvd::documents::kPathSeparator;
    }
    return path;
}

QString CommandLineText(const QStringList& argumentsAfterProgram) {
    return argumentsAfterProgram.join(QLatin1Char(' '));
}

QString TextAfterProgramName(const QString& rawCommandLine) {
    qsizetype i = 0;
    if (rawCommandLine.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rawCommandLine.indexOf(QLatin1Char('"'), 1);
        // Without a closing quote the whole line counts as the program's name and the result is
        // empty.
        i = close < 0 ? rawCommandLine.size() : close + 1;
    } else {
        while (i < rawCommandLine.size() && rawCommandLine[i] != QLatin1Char(' ') &&
               rawCommandLine[i] != QLatin1Char('\t')) {
            ++i;
        }
    }
    // Just one separator is dropped. After k.exe, two spaces and a.htm, the result still starts
    // with one space.
    if (i < rawCommandLine.size() &&
        (rawCommandLine[i] == QLatin1Char(' ') || rawCommandLine[i] == QLatin1Char('\t'))) {
        ++i;
    }
    return rawCommandLine.mid(i);
}

QStringList MissingProgramFiles(const std::string& appPath, const std::string& tempFolder) {
    const QString folder = FromPath(appPath);
    QStringList missing;
    for (const char* name : {"resource/editor_top.html", "resource/editor_bottom.html"}) {
        const QString path = QDir::toNativeSeparators(folder + QString::fromLatin1(name));
        if (!QFileInfo(path).isFile()) {
            missing << QCoreApplication::translate("StartUp", "the page template %1").arg(path);
        }
    }
    QString temp = QDir::toNativeSeparators(FromPath(tempFolder));
    // This relies on tempFolder ending in a separator; without one, the last letter of the
    // folder's name would be cut off.
    temp.chop(1); // named without its final separator
    if (!QFileInfo(temp).isDir()) {
        missing << QCoreApplication::translate("StartUp", "the folder %1").arg(temp);
        return missing;
    }
    // Without its scripts the page shows but never answers. They are looked for where the
    // page loads them, "../resource/" from its own folder: the program's resources, or the
    // link to them beside a per-user page folder.
    const QString scripts =
        QDir::cleanPath(temp + QStringLiteral("/../resource")) + QLatin1Char('/');
    // cleanPath works on the text alone: /a/temp/../resource becomes /a/resource. The names come
    // from the template, so a script added there in the matched form is checked without a change
    // here.
    for (const QString& name : PageScriptsOf(folder + QStringLiteral("resource/editor_top.html"))) {
        const QString path = QDir::toNativeSeparators(scripts + name);
        if (!QFileInfo(path).isFile()) {
            missing << QCoreApplication::translate("StartUp", "the page script %1").arg(path);
        }
    }
    return missing;
}

void PrepareWebEngineEnvironment() {
    kvd::ui::QuietenWebEngineLogging();
#ifndef _WIN32
    // A value already in the environment is kept, whatever it is. This has to run before the
    // engine starts, as it reads the variable then.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
}

std::unique_ptr<frmMain> StartUp(const QString& programFolder, const QString& commandLine) {
    kvd::ui::ShowBusyPointer();
    const kvd::ui::ProgramLocations locations = kvd::ui::FindProgramLocations(programFolder);
    modVars::gAppPath = locations.appPath;
    modVars::gTempFile = kvd::ui::ThisEditorsPageFile(locations.tempFolder);
    // Must come before ReadLanguageChoice below, which reads the language from gINI.
    modVars::gINI.FileName(locations.iniFile);
    modVars::gFileName.clear();
    QCoreApplication::setApplicationName(QString::fromLatin1(kvd::ui::kApplicationTitle));
    // Before the first window, the splash too, so that every window shows the language.
    kvd::ui::ApplyInterfaceLanguage(kvd::ui::ChoosesPersian(
        kvd::settings::ReadLanguageChoice(modVars::gINI), QLocale::system()));

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->SetTopMost();
    // Lives until StartUp returns, so the failure messages below fall within its lifetime.
    // Declared after the splash, it is destroyed before the window it refers to.
    DialogsAboveSplash reachableDialogs(*splash);
    // The event loop starts only in Main, so pending events are handled here to let the splash
    // paint before the slower steps.
    QCoreApplication::processEvents();

    // The document type is registered with the desktop here, before the settings are read.
    kvd::ui::RegisterProgramFileType();

    modMain::LoadEditorOptions();

    // The main window's first page needs the templates and the temp folder.
    const QStringList missing = MissingProgramFiles(modVars::gAppPath, locations.tempFolder);
    if (!missing.isEmpty()) {
        ReportCannotStart(QCoreApplication::translate("StartUp", "Missing: %1.")
                              .arg(missing.join(QCoreApplication::translate("StartUp", "; "))));
        return nullptr;
    }
    auto window = std::make_unique<frmMain>();
    QString error;
    if (!window->Load(error)) {
        ReportCannotStart(error);
        return nullptr;
    }
    // The whole command line is taken as one path, so a name with spaces works unquoted. Text that
    // names no existing file is ignored and the program starts normally.
    if (!commandLine.isEmpty() && QFileInfo(commandLine).isFile()) {
        kvd::ui::OpenStartupDocument(*window, commandLine);
    }
    // The splash gives up its top place first, and is closed only after the main window has been
    // shown and its events handled, so the screen is not left empty in between. If the user closed
    // it earlier, these calls do not bring it back.
    splash->ClearTopMost();
    window->show();
    QCoreApplication::processEvents();
    splash->close();
    return window;
}

int Main(int argc, char** argv) {
    PrepareWebEngineEnvironment();
    // Read before the application object takes out the options it knows.
    const QString commandLine = NativeCommandLine(argc, argv);
    // Qt WebEngine needs shared contexts, and the attribute takes effect only when set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after app, so the window is destroyed first; a widget must not outlive the
    // application object.
    std::unique_ptr<frmMain> window = StartUp(QCoreApplication::applicationDirPath(), commandLine);
    if (!window) {
        return 1;
    }
    window->SetEndsProgramOnClose(true);
    return app.exec();
}

} // namespace modMain
