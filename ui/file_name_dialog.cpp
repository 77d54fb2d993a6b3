#include "ui/file_name_dialog.h"

#include "ui/dialogs.h"
#include "ui/file_filter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace kvd::ui {

FileNameDialog::FileNameDialog(QWidget* parent, const FileRequest& request, AcceptMode mode)
    : QFileDialog(parent, request.title, request.initialFolder, QtFileFilter(request.filter)) {
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    setOption(DontConfirmOverwrite);
}

QString FileNameDialog::ChosenName() const {
    if (result() != Accepted) {
        return {};
    }
    return typedName_.isEmpty() ? selectedFiles().value(0) : typedName_;
}

void FileNameDialog::accept() {
    // Qt reads double quotes in the name field as a list of names; every other name it takes
    // as typed. A native dialog has no such field and gives its name whole.
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr || !edit->isVisible() || !edit->text().contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    const QString typed = edit->text();
    const QString path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->clear();
        return;
    }
    if (fileMode() == ExistingFile && !info.exists()) {
        QMessageBox::warning(this, windowTitle(),
                             QCoreApplication::translate("QFileDialog",
                                                         "%1\nFile not found.\nPlease verify the "
                                                         "correct file name was given.")
                                 .arg(info.fileName()));
        return;
    }
    typedName_ = path;
    QFileDialog::done(Accepted);
}

QString AskFileName(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    FileNameDialog dialog(parent, request, mode);
    dialog.exec();
    return dialog.ChosenName();
}

} // namespace kvd::ui
