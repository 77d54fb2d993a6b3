#include "ui/file_name_dialog.h"

#include "ui/dialogs.h"
#include "ui/file_filter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kvd::ui {
namespace {

// The name field of Qt's own dialog; a native dialog has none.
QLineEdit* NameField(const QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit != nullptr && edit->isVisible() ? edit : nullptr;
}

QPushButton* AcceptButton(const QFileDialog& dialog) {
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (buttons == nullptr) {
        return nullptr;
    }
    QPushButton* button = buttons->button(QDialogButtonBox::Open);
    return button != nullptr ? button : buttons->button(QDialogButtonBox::Save);
}

} // namespace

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

QString FileNameDialog::QuotedName() const {
    // Qt reads double quotes in the name field as a list of names; every other name it takes
    // as typed.
    const QLineEdit* edit = NameField(*this);
    if (edit == nullptr || !edit->text().contains(QLatin1Char('"'))) {
        return {};
    }
    const QString typed = edit->text();
    return QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
}

bool FileNameDialog::QuotedNameAcceptable() const {
    const QString name = QuotedName();
    return !name.isEmpty() && (acceptMode() == AcceptSave || QFileInfo::exists(name));
}

void FileNameDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // Qt disables Open for a quoted name whose pieces name no file; the button follows the
    // whole name instead, whenever the name or the button changes.
    QPushButton* button = AcceptButton(*this);
    QLineEdit* edit = NameField(*this);
    if (!watching_ && button != nullptr && edit != nullptr) {
        watching_ = true;
        button->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &FileNameDialog::EnableAcceptLater);
    }
}

bool FileNameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        EnableAcceptLater();
    }
    return QFileDialog::eventFilter(watched, event);
}

void FileNameDialog::EnableAcceptLater() {
    // Once Qt has finished its own update of the button.
    QTimer::singleShot(0, this, [this] {
        QPushButton* button = AcceptButton(*this);
        if (button != nullptr && !button->isEnabled() && QuotedNameAcceptable()) {
            button->setEnabled(true);
        }
    });
}

void FileNameDialog::accept() {
    const QString path = QuotedName();
    if (path.isEmpty()) {
        QFileDialog::accept(); // a native dialog's name, or one Qt takes whole
        return;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        NameField(*this)->clear();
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
