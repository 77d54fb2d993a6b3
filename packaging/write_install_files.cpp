// Writes what an installation adds around the editor for the desktop, into one folder laid out
// as share/ is: the desktop entry and the MIME package, from the same code as the registration
// the editor makes for its user, and the program's icon in the hicolor theme at its usual sizes,
// scaled from the logo.
//
//     write_install_files OUTPUT_FOLDER LOGO_PNG

#include "system/desktop_files.h"
#include "system/desktop_integration.h"
#include "system/startup_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr auto kProgramName = "kelvane-vgf-editor"; // on the PATH once installed
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool Fail(const QString& message) {
    std::fprintf(stderr, "write_install_files: %s\n", qPrintable(message));
    return false;
}

bool WriteText(const QString& path, const std::optional<std::string>& text) {
    if (!text) {
        return Fail(QStringLiteral("no text for %1").arg(path));
    }
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text->data(), qint64(text->size())) != qint64(text->size()) || !file.commit()) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    return true;
}

bool WriteIcons(const QString& share, const QString& logoPath) {
    const QImage logo(logoPath);
    if (logo.isNull()) {
        return Fail(QStringLiteral("cannot read the logo %1").arg(logoPath));
    }
    const QString id = QString::fromLatin1(kvd::system::kDesktopId.data(),
                                           qsizetype(kvd::system::kDesktopId.size()));
    for (const int size : kIconSizes) {
        const QString folder = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
        const QString path = folder + QLatin1Char('/') + id + QStringLiteral(".png");
        const QImage icon = logo.convertToFormat(QImage::Format_ARGB32)
                                .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !icon.save(path, "PNG")) {
            return Fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_install_files OUTPUT_FOLDER LOGO_PNG\n");
        return 2;
    }
    const QString share = QString::fromLocal8Bit(argv[1]);
    const std::string id(kvd::system::kDesktopId);
    const bool written =
        WriteText(share + QStringLiteral("/applications/") + QString::fromStdString(id) +
                      QStringLiteral(".desktop"),
                  kvd::system::DesktopEntryText(kvd::system::kApplicationName, kProgramName,
                                                kvd::system::kDocumentExtension)) &&
        WriteText(share + QStringLiteral("/mime/packages/") + QString::fromStdString(id) +
                      QStringLiteral(".xml"),
                  kvd::system::MimePackageXml(kvd::system::kDocumentExtension,
                                              kvd::system::kDocumentDescription)) &&
        WriteIcons(share, QString::fromLocal8Bit(argv[2]));
    return written ? 0 : 1;
}
