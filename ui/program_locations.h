#pragma once
// Where the running program keeps its settings file and its temporary editor pages. A program
// folder the user may write (a build folder, a portable copy) keeps both beside the program, as
// the program has always done; an installed program, or a copy in a folder the user may not
// write, keeps them in the user's own folders. The choice is made once, at start-up.

#include <QString>

#include <string>

namespace kvd::ui {

enum class FileLayout {
    BesideProgram, // the settings file and temp/ in the program folder
    PerUser,       // the settings file and the pages in the user's configuration and page folders
};

// BesideProgram only when the resources lie beside the executable and the user may write that
// folder. An installed program keeps nothing under its install prefix, even when root runs it.
FileLayout ChooseFileLayout(bool resourcesBesideExecutable, bool programFolderWritable);

struct ProgramLocations {
    FileLayout layout = FileLayout::BesideProgram;
    std::string appPath;    // the program folder, ending in the path separator
    std::string iniFile;    // the settings file
    std::string tempFolder; // the folder of the temporary pages, ending in the path separator
};

// The locations for a layout. userConfigFolder and userPageFolder are the program's own folders
// in the user's configuration and page locations, without a final separator. The pages go to
// temp/ in the page folder, beside a link to the resources, as in a program folder.
ProgramLocations LocationsFor(FileLayout layout, const std::string& appPath,
                              const std::string& userConfigFolder,
                              const std::string& userPageFolder);

// Where an installed executable in executableFolder finds its resources.
QString InstalledProgramFolderOf(const QString& executableFolder);

// The program folder, the folder of the executable's resources: executableFolder itself when
// resource/ lies beside the executable, else the installed resource folder when it holds
// resource/, else executableFolder (start-up then reports what is missing there).
QString ProgramFolderOf(const QString& executableFolder);

// The program's folders in the user's configuration location and in the user's runtime
// location (when the session has one) or else cache location.
QString UserConfigFolder();
QString UserPageFolder();

// The locations of the program whose executable lies in executableFolder. For the per-user
// layout it creates the configuration folder and the page folder, and makes the page folder and
// its temp/ ones only the user may enter, also when they were there before; a folder that cannot
// be created is reported by start-up as missing. A program folder's own temp/ keeps its
// permissions: a portable copy may serve several users, and the pages in it are private.
ProgramLocations FindProgramLocations(const QString& executableFolder);

} // namespace kvd::ui
