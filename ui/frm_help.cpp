/*
 * Builds a small fixed-size dialog that stacks headings and their texts in one column, with a
 * closing button at the lower right. Everything happens in the constructor: the layout is filled
 * from top to bottom, then the form is set up and its size fixed. The only action afterwards is
 * the button, which accepts the dialog.
 */
#include "ui/frm_help.h"

#include "ui/mod_forms.h"
#include "ui/program_texts.h"
#include "ui/window_parts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a white-on-black heading. A label normally leaves its background unpainted, so without
// auto-fill the black Window colour would not show and the white text could be lost on a light
// dialog. The fixed width gives the headings bars of equal length, whatever their text.
QLabel* Heading(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = kvd::ui::MakeLabel(parent, name, text, 8.25, true);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setFixedWidth(kvd::ui::TwipsToPixels(1635, *parent));
    return label;
}

} // namespace

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QCoreApplication::translate("frmHelp", "Help"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Heading(this, "Label7(0)", QCoreApplication::translate("frmHelp", "Description:")));
    layout->addWidget(
        kvd::ui::MakeLabel(this, "Label8(0)", kvd::ui::TitleAndVersion(), 8.25, false));
    layout->addWidget(
        Heading(this, "Label5(0)", QCoreApplication::translate("frmHelp", "Requirements:")));
    QLabel* requirements = kvd::ui::MakeLabel(
        this, "Label6(0)",
        QCoreApplication::translate("frmHelp",
                                    "This Program needs Internet Explorer 5+ to run correctly."),
        8.25, false);
    // Lets the sentence run over several lines, since the window cannot be widened.
    requirements->setWordWrap(true);
    layout->addWidget(requirements);
    layout->addWidget(
        Heading(this, "Label7(1)", QCoreApplication::translate("frmHelp", "Attention:")));
    layout->addWidget(kvd::ui::MakeLabel(this, "Label8(1)", QString(), 8.25, true));
    // Takes up the spare height, which keeps the texts together at the top and the button at the
    // bottom.
    layout->addStretch(1);

    cmdExit = new QPushButton(QCoreApplication::translate("frmHelp", "E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Enter presses this button.
    cmdExit->setDefault(true);
    cmdExit->setMinimumWidth(kvd::ui::TwipsToPixels(1155, *this));
    // Created without a parent; addLayout below gives it to the main layout, which then owns it.
    // The stretch pushes the button to the right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    modForms::SetupForm(QCoreApplication::translate("frmHelp", "Help"), *this);
    kvd::ui::FixSize(*this, 5295, 2910);
}
