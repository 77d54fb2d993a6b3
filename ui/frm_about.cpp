/*
 * Builds the About dialog entirely in its constructor. It first creates the widgets, several of
 * them with empty text, then arranges them in nested layouts, and last fills in the texts from the
 * program's shared text functions and the settings object. The dialog keeps no state beyond its
 * widgets, so the texts show the values as they were when it was constructed.
 */
#include "ui/frm_about.h"

#include "settings/mod_vars.h"
#include "ui/mod_forms.h"
#include "ui/program_texts.h"
#include "ui/window_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    // This replaces the whole set of flags, so Qt::Dialog and the close button have to be named
    // again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    imgLogo = kvd::ui::MakeLogo(this, 735);
    lblTitle = kvd::ui::MakeLabel(this, "lblTitle", tr("Application Title"), 14.25, true);
    lblVersion = kvd::ui::MakeLabel(this, "lblVersion", QString(), 8.25, true);
    lblDescription = kvd::ui::MakeLabel(this, "lblDescription", QString(), 8.25, false);
    // Without wrapping, the longest line of the description would set the label's minimum width
    // and push the layout wider.
    lblDescription->setWordWrap(true);
    lblSettingsFile = kvd::ui::MakeLabel(this, "lblSettingsFile", QString(), 8.25, false);
    // Lets the user select the path with the mouse and copy it.
    lblSettingsFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel* attention = kvd::ui::MakeLabel(this, "Label8(1)", QString(), 8.25, true);
    attention->setAlignment(Qt::AlignCenter);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1(1)"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken); // with its light edge, the etched separator
    lblCopyright = kvd::ui::MakeLabel(this, "lblCopyright", QString(), 8.25, true);
    lblCopyright->setAlignment(Qt::AlignCenter);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // A twip is 1/1440 inch, so 1467 of them are about 98 pixels at 96 dpi.
    cmdOK->setMinimumWidth(kvd::ui::TwipsToPixels(1467, *this));

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    texts->addWidget(lblSettingsFile);
    // The inner layouts are made without a parent; addLayout hands each to the one around it, and
    // the outermost belongs to the dialog, which frees them all.
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCopyright, 1);
    bottom->addWidget(cmdOK, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(attention);
    layout->addWidget(line);
    layout->addLayout(bottom);

    // Enter presses OK through the default button; Escape rejects the dialog, which also closes.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Load.
    lblVersion->setText(kvd::ui::VersionText());
    // Replaces the placeholder title given when the label was created.
    lblTitle->setText(kvd::ui::ApplicationTitle());
    lblDescription->setText(
        tr("This program needs Internet Explorer 5+ to run correctly!\r\n"
           "If you do not have IE5+ in your system, this program might not work properly."));
    // Start-up chose the file once: beside the program or in the user's configuration folder.
    lblSettingsFile->setText(
        tr("Settings file: %1").arg(QString::fromLocal8Bit(modVars::gINI.FileName())));
    lblCopyright->setText(kvd::ui::CopyrightLine() + QLatin1Char(' ') + kvd::ui::MakerName() +
                          QStringLiteral("\r\n") + kvd::ui::MakerWebAddress());
    modForms::SetupForm(tr("About"), *this);
    kvd::ui::FixSize(*this, 6015, 3255);
}
