/*
 * Builds the borderless start-up window, fills its labels once in the constructor and centres it
 * on its screen. A key that gives text or a press on bare frame area closes it early. SetTopMost
 * and ClearTopMost switch the stay-on-top flag and have to show the window again afterwards,
 * because Qt hides a window whose flags change.
 */
#include "ui/frm_splash.h"

#include "ui/mod_forms.h"
#include "ui/program_texts.h"
#include "ui/window_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing must only hide the window: StartUp owns it through a unique_ptr and still calls
    // ClearTopMost and close after the user may have closed it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // At 96 dots per inch, 15 twips to the pixel, this is 492 by 256 pixels.
    setFixedSize(kvd::ui::TwipsToPixels(7380, *this), kvd::ui::TwipsToPixels(3840, *this));
    setWindowIcon(kvd::ui::ProgramIcon());

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kvd::ui::TwipsToPixels(150, *this), kvd::ui::TwipsToPixels(60, *this),
                              kvd::ui::TwipsToPixels(150, *this),
                              kvd::ui::TwipsToPixels(180, *this));
    outer->addWidget(Frame1);

    imgLogo = kvd::ui::MakeLogo(Frame1, 735);
    lblCompanyProduct = kvd::ui::MakeLabel(Frame1, "lblCompanyProduct", QString(), 12, true);
    lblProductName = kvd::ui::MakeLabel(Frame1, "lblProductName", QString(), 14.25, true);
    lblPlatform = kvd::ui::MakeLabel(Frame1, "lblPlatform", tr("All Windows"), 9.75, true);
    lblPlatform->setAlignment(Qt::AlignRight);
    lblVersion = kvd::ui::MakeLabel(Frame1, "lblVersion", QString(), 9.75, true);
    lblVersion->setAlignment(Qt::AlignRight);
    lblCopyright = kvd::ui::MakeLabel(Frame1, "lblCopyright", QString(), 8.25, false);
    lblCopyright->setAlignment(Qt::AlignCenter);
    lblCompany = kvd::ui::MakeLabel(Frame1, "lblCompany", QString(), 8.25, false);
    lblCompany->setAlignment(Qt::AlignCenter);
    lblWarning =
        kvd::ui::MakeLabel(Frame1, "lblWarning",
                           tr("You need IE 5.5+ on your system to run this program!"), 8.25, false);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(imgLogo, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblCompanyProduct, 0, 1);
    grid->addWidget(lblProductName, 1, 1, Qt::AlignTop);
    // Row 2 holds no widget and takes the spare height, which pushes the platform line and all
    // below it to the bottom.
    grid->setRowStretch(2, 1);
    grid->addWidget(lblPlatform, 3, 1, Qt::AlignRight);
    grid->addWidget(lblVersion, 4, 1, Qt::AlignRight);
    grid->addWidget(lblCopyright, 5, 1, Qt::AlignRight);
    grid->addWidget(lblCompany, 6, 1, Qt::AlignRight);
    grid->addWidget(lblWarning, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // Load.
    lblVersion->setText(kvd::ui::VersionText());
    lblProductName->setText(kvd::ui::ApplicationTitle());
    lblCompanyProduct->setText(kvd::ui::MakerName());
    lblCopyright->setText(kvd::ui::CopyrightLine() + QLatin1Char(' ') + kvd::ui::MakerName());
    lblCompany->setText(kvd::ui::MakerName() + QStringLiteral("\r\n") + kvd::ui::MakerWebAddress());

    // The fixed size set above makes geometry() final here. On a free area of 1920 by 1040 at the
    // origin the top left corner lands at 714, 392.
    if (QScreen* screen = this->screen()) {
        QRect area = geometry();
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
}

void frmSplash::SetTopMost() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    raise();
}

void frmSplash::ClearTopMost() {
    // Read before the flag changes, as the change itself hides the window; a splash the user has
    // already closed must stay closed.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (visible) {
        show(); // changing the flags hides the window
    }
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key that gives a character code closes the window: Enter, Escape and Backspace too.
    const int key = event->key();
    if (!event->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    // A click on the frame itself closes the window; the labels inside it take their clicks.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Qt passes a press that a label ignores on to its parent, the frame, with the position
        // mapped to the frame. So a press seen here may still lie on a label, and childAt tells
        // the two apart.
        if (Frame1->childAt(at) == nullptr) {
            close();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
