/*
 * Puts itself in front of the dialogs in use, passes each request through Uncovered to the ones it
 * found there, and reinstates them when destroyed.
 */
#include "ui/dialogs_above_splash.h"

#include "ui/frm_splash.h"

#include <QCoreApplication>

DialogsAboveSplash::DialogsAboveSplash(frmSplash& splash)
    : splash_(splash), inner_(kvd::ui::AppDialogs()) {
    // Comes after inner_ is fetched; the other way round, AppDialogs would return this object and
    // each call would recurse without end.
    kvd::ui::SetAppDialogs(this);
}

DialogsAboveSplash::~DialogsAboveSplash() {
    // The dialogs in use before, whether the real ones or a test's.
    kvd::ui::SetAppDialogs(&inner_);
}

kvd::ui::Dialogs& DialogsAboveSplash::Uncovered() {
    if (splash_.isVisible()) {
        splash_.close();
        // Lets the pending events of the close run before the modal dialog opens; later calls find
        // the splash hidden and skip this.
        QCoreApplication::processEvents();
    }
    return inner_;
}

QString DialogsAboveSplash::OpenFileName(QWidget* parent, const kvd::ui::FileRequest& request) {
    return Uncovered().OpenFileName(parent, request);
}

QString DialogsAboveSplash::SaveFileName(QWidget* parent, const kvd::ui::FileRequest& request) {
    return Uncovered().SaveFileName(parent, request);
}

std::optional<int> DialogsAboveSplash::PickColor(QWidget* parent, int initialColor) {
    return Uncovered().PickColor(parent, initialColor);
}

void DialogsAboveSplash::ShowMessage(QWidget* parent, const QString& text,
                                     kvd::ui::MessageKind kind) {
    Uncovered().ShowMessage(parent, text, kind);
}
