/*
 * Shows an SVG picture in a separate window that takes the picture's size. The window is built
 * empty, and Load then fills it and reports failure through its result and the error text.
 */
#include "ui/frm_keyboard.h"

#include "ui/mod_forms.h"

#include <QFile>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

frmKeyboard::frmKeyboard(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmKeyboard"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    imgKeyboard = new QSvgWidget(this);
    imgKeyboard->setObjectName(QStringLiteral("imgKeyboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgKeyboard);
    modForms::SetupForm(tr("Keyboard"), *this);
}

bool frmKeyboard::Load(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both values go into one arg call, so a "%2" within the path is not taken for a
        // placeholder.
        error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    imgKeyboard->load(file.readAll());
    // The widget's load returns nothing, so the renderer is asked whether the data could be read.
    if (!imgKeyboard->renderer()->isValid()) {
        error = tr("%1: not a picture the program can draw").arg(path);
        return false;
    }
    // The picture at its own size: a stretched keyboard would distort its characters.
    imgKeyboard->setFixedSize(imgKeyboard->renderer()->defaultSize());
    // Ties the window to the layout's size hint, which is the picture's size as the margins are 0.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    return true;
}
