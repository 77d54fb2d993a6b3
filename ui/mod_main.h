#pragma once
// Start-up: the splash, the program-wide paths and settings, the main window and the document
// named on the command line.

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class frmMain;

namespace modMain {

// The program folder with the path separator appended unless it already ends in one.
std::string AppPathOf(const QString& programFolder);

// The command-line text as one path: the arguments after the program's name joined by single
// spaces, neither trimmed nor unquoted.
QString CommandLineText(const QStringList& argumentsAfterProgram);

// The same from the raw command line of Windows: everything after the program's name (quoted
// or not) and the one space that follows it.
QString TextAfterProgramName(const QString& rawCommandLine);

// What the page build needs and does not find: the templates in the program folder appPath, the
// folder of the temporary pages, tempFolder (both ending in the path separator), and the page's
// scripts in the resource folder beside it.
QStringList MissingProgramFiles(const std::string& appPath, const std::string& tempFolder);

// Chromium will not run its sandbox as root; only then is it switched off. The engine's own
// logging is quietened.
void PrepareWebEngineEnvironment();

// Steps of the start-up after the application object exists, programFolder the executable's
// folder as the platform reports it. Returns the shown main window; nullptr after reporting through
// the dialogs why the program cannot run.
std::unique_ptr<frmMain> StartUp(const QString& programFolder, const QString& commandLine);

// The whole program: returns its exit code.
int Main(int argc, char** argv);

} // namespace modMain
