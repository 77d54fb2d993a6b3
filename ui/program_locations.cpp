#include "ui/program_locations.h"

#include "documents/folder_of_path.h"
#include "settings/settings_keys.h"
#include "ui/mod_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// KVD_INSTALLED_PROGRAM_FOLDER: the installed resource folder relative to the installed
// executable's, given by the build. A program folder of its own has no such folder.
#ifndef KVD_INSTALLED_PROGRAM_FOLDER
#define KVD_INSTALLED_PROGRAM_FOLDER "."
#endif

namespace kvd::ui {
namespace {

// The name of the program's own folder in each of the user's locations.
constexpr auto kUserFolderName = "kelvane-vgf-editor";

std::string LocalPath(const QString& path) {
    return QDir::toNativeSeparators(path).toLocal8Bit().toStdString();
}

bool HasResources(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QStringLiteral("resource"))).isDir();
}

// Creates folder so that only its owner may enter it, or makes an existing one so: it holds the
// pages, and with them the text of every document open.
void MakePrivateFolder(const QString& folder) {
    constexpr QFile::Permissions kOwnerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo info(folder);
    if (info.isDir()) {
        QFile::setPermissions(folder, kOwnerOnly);
    } else if (QDir().mkpath(info.absolutePath())) {
        QDir().mkdir(folder, kOwnerOnly);
    }
}

// The page loads its scripts from "../resource/", as the program folder's temp/ sees them; in
// the user's page folder that name is a link to the installed resources. A link that leads
// elsewhere (another install) is made again.
void LinkResources(const QString& pageFolder, const QString& programFolder) {
    const QString link = QDir(pageFolder).filePath(QStringLiteral("resource"));
    const QString resources = QDir(programFolder).filePath(QStringLiteral("resource"));
    const QFileInfo existing(link);
    if (existing.isSymLink() && existing.symLinkTarget() == resources) {
        return;
    }
    if (existing.isSymLink() || existing.isFile()) {
        QFile::remove(link);
    }
    QFile::link(resources, link);
}

} // namespace

FileLayout ChooseFileLayout(bool resourcesBesideExecutable, bool programFolderWritable) {
    return resourcesBesideExecutable && programFolderWritable ? FileLayout::BesideProgram
                                                              : FileLayout::PerUser;
}

ProgramLocations LocationsFor(FileLayout layout, const std::string& appPath,
                              const std::string& userConfigFolder,
                              const std::string& userPageFolder) {
    constexpr char separator = kvd::documents::kPathSeparator;
    const std::string iniName(kvd::settings::kIniFileName);
    ProgramLocations locations;
    locations.layout = layout;
    locations.appPath = appPath;
    if (layout == FileLayout::BesideProgram) {
        locations.iniFile = appPath + iniName;
        locations.tempFolder = appPath + "temp" + separator;
    } else {
        locations.iniFile = userConfigFolder + separator + iniName;
        locations.tempFolder = userPageFolder + separator + "temp" + separator;
    }
    return locations;
}

QString InstalledProgramFolderOf(const QString& executableFolder) {
    return QDir::cleanPath(
        QDir(executableFolder).absoluteFilePath(QStringLiteral(KVD_INSTALLED_PROGRAM_FOLDER)));
}

QString ProgramFolderOf(const QString& executableFolder) {
    if (HasResources(executableFolder)) {
        return executableFolder;
    }
    const QString installed = InstalledProgramFolderOf(executableFolder);
    return HasResources(installed) ? installed : executableFolder;
}

QString UserConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(kUserFolderName);
}

QString UserPageFolder() {
    // Without XDG_RUNTIME_DIR Qt would invent a folder under /tmp; the cache is the user's own.
    QString base;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    }
    return base + QLatin1Char('/') + QLatin1String(kUserFolderName);
}

ProgramLocations FindProgramLocations(const QString& executableFolder) {
    const QString programFolder = ProgramFolderOf(executableFolder);
    const FileLayout layout =
        ChooseFileLayout(programFolder == executableFolder && HasResources(programFolder),
                         QFileInfo(programFolder).isWritable());
    std::string configFolder;
    std::string pageFolder;
    if (layout == FileLayout::PerUser) {
        const QString config = UserConfigFolder();
        const QString pages = UserPageFolder();
        QDir().mkpath(config);
        MakePrivateFolder(pages);
        MakePrivateFolder(pages + QStringLiteral("/temp"));
        LinkResources(pages, programFolder);
        configFolder = LocalPath(config);
        pageFolder = LocalPath(pages);
    }
    return LocationsFor(layout, modMain::AppPathOf(programFolder), configFolder, pageFolder);
}

} // namespace kvd::ui
