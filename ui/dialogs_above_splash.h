#pragma once
// While the program starts, the splash stays above every other window, so a dialog opened then
// would lie beneath it, out of the user's reach. For as long as it lives, this takes the place
// of the dialogs in use and closes the splash before any of them opens.

#include "ui/dialogs.h"

class frmSplash;

class DialogsAboveSplash final : public kvd::ui::Dialogs {
public:
    explicit DialogsAboveSplash(frmSplash& splash);
    ~DialogsAboveSplash() override;
    DialogsAboveSplash(const DialogsAboveSplash&) = delete;
    DialogsAboveSplash& operator=(const DialogsAboveSplash&) = delete;

    QString OpenFileName(QWidget* parent, const kvd::ui::FileRequest& request) override;
    QString SaveFileName(QWidget* parent, const kvd::ui::FileRequest& request) override;
    std::optional<int> PickColor(QWidget* parent, int initialColor) override;
    void ShowMessage(QWidget* parent, const QString& text, kvd::ui::MessageKind kind) override;

private:
    kvd::ui::Dialogs& Uncovered();

    frmSplash& splash_;
    kvd::ui::Dialogs& inner_;
};
