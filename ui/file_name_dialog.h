#pragma once
// The program's open and save dialogs. A name typed into the dialog is taken whole, spaces,
// double quotes and all (Qt's own dialog would read "a "b" c" as the list of names it quotes),
// and a save dialog asks nothing before a file is replaced: the commands replace it whole.

#include <QFileDialog>
#include <QString>

class QWidget;

namespace kvd::ui {

struct FileRequest;

class FileNameDialog : public QFileDialog {
    Q_OBJECT
public:
    FileNameDialog(QWidget* parent, const FileRequest& request, AcceptMode mode);

    // The name chosen, or an empty one when the dialog was cancelled.
    QString ChosenName() const;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name in the name field when it holds a double quote (else empty), as a path.
    QString QuotedName() const;
    // Whether the quoted name can be chosen: any name to save, an existing one to open.
    bool QuotedNameAcceptable() const;
    void EnableAcceptLater();

    QString typedName_; // a typed name that Qt would have cut into pieces
    bool watching_ = false;
};

// Shows the dialog and gives the name chosen, or an empty one for a cancel.
QString AskFileName(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode);

} // namespace kvd::ui
