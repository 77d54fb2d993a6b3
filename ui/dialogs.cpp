/*
 * Supplies the application's modal dialogs from Qt's colour and message boxes and from
 * AskFileName. AppDialogs looks at the replacement pointer on each call, so a swap by
 * SetAppDialogs takes effect at the next call, while a reference fetched earlier still leads to
 * the former object.
 */
#include "ui/dialogs.h"

#include "ui/file_name_dialog.h"
#include "ui/mod_forms.h"
#include "ui/program_texts.h"

#include <QColorDialog>
#include <QMessageBox>

namespace kvd::ui {
namespace {

class QtDialogs final : public Dialogs {
public:
    QString OpenFileName(QWidget* parent, const FileRequest& request) override {
        return AskFileName(parent, request, QFileDialog::AcceptOpen);
    }

    QString SaveFileName(QWidget* parent, const FileRequest& request) override {
        return AskFileName(parent, request, QFileDialog::AcceptSave);
    }

    std::optional<int> PickColor(QWidget* parent, int initialColor) override {
        // Red comes from the lowest byte, so 0xFF8000 gives red 0, green 128, blue 255; bits above
        // the lowest 24 are dropped.
        const QColor initial(initialColor & 0xFF, (initialColor >> 8) & 0xFF,
                             (initialColor >> 16) & 0xFF);
        const QColor chosen = QColorDialog::getColor(initial, parent);
        // A cancelled picker gives an invalid colour; this test keeps that apart from black, which
        // packs to 0.
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    }

    void ShowMessage(QWidget* parent, const QString& text, MessageKind kind) override {
        const QString title = ApplicationTitle();
        switch (kind) {
        case MessageKind::Notice: {
            QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
            box.exec();
            break;
        }
        case MessageKind::Information:
            QMessageBox::information(parent, title, text);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text);
            break;
        }
    }
};

// Not owned: an installed object must be taken out before it is destroyed, or AppDialogs would
// return a dangling reference.
Dialogs* replacement = nullptr;

} // namespace

Dialogs& AppDialogs() {
    static QtDialogs real;
    return replacement != nullptr ? *replacement : real;
}

void SetAppDialogs(Dialogs* dialogs) {
    replacement = dialogs;
}

} // namespace kvd::ui
